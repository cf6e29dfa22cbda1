/*
 * Collects the name and dimensions of a project and writes them to the params only once they pass
 * every check. The constructor builds the fields with their ranges and starting values, and
 * checkBeforeAccept validates, asks for confirmation where needsConfirmation says so, then stores.
 * Each refusal returns before the first setter, so the dialog stays open and the document is
 * untouched.
 */
#include "dialogs/newprojectdialog.h"

#include "base/projectparams.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range goes first: a new spin box stops at 99 and setValue clamps to the range in force.
QSpinBox *makeSpin(int min, int max, int value)
{
    auto *spin = new QSpinBox;
    spin->setRange(min, max);
    spin->setValue(value);
    return spin;
}

} // namespace

NewProjectDialog::NewProjectDialog(ProjectParams *params, QWidget *parent)
    : CustomDialog(tr("Create a new project"), tr("Parameters"), parent), params(params)
{
    nameEdit = new QLineEdit;
    nameEdit->setMaxLength(100);
    nameEdit->setObjectName("nameEdit");
    bandWidthSpin = makeSpin(1, 100, 16);
    bandWidthSpin->setObjectName("bandWidthSpin");
    nbHolesSpin = makeSpin(3, 6, 4);
    nbHolesSpin->setObjectName("nbHolesSpin");
    patternLengthSpin = makeSpin(2, 100, 8);
    patternLengthSpin->setObjectName("patternLengthSpin");
    nbPatternsSpin = makeSpin(1, 4, 3);
    nbPatternsSpin->setObjectName("nbPatternsSpin");

    auto *nameRow = new QHBoxLayout;
    addLabelled(nameRow, tr("Name:"), nameEdit);
    auto *cardsRow = new QHBoxLayout;
    addLabelled(cardsRow, tr("number of cards:"), bandWidthSpin);
    addLabelled(cardsRow, tr("number of holes:"), nbHolesSpin);
    auto *patternRow = new QHBoxLayout;
    addLabelled(patternRow, tr("pattern length:"), patternLengthSpin);
    addLabelled(patternRow, tr("number of patterns:"), nbPatternsSpin);

    auto *layout = new QVBoxLayout;
    layout->addLayout(nameRow);
    layout->addLayout(cardsRow);
    layout->addLayout(patternRow);
    setDialogLayout(layout);
}

// The limits are strict: 52 picks twice or 26 picks three times need a confirmation, 51 twice or
// 25 four times do not. A single repeat never does, even at 100.
bool NewProjectDialog::needsConfirmation() const
{
    // Long patterns repeated several times make a band too tall to paint comfortably.
    const int length = patternLengthSpin->value();
    const int repeats = nbPatternsSpin->value();
    return (length > 51 && repeats >= 2) || (length > 25 && repeats >= 3);
}

void NewProjectDialog::checkBeforeAccept()
{
    if (nameEdit->text().isEmpty()) {
        QMessageBox::critical(nullptr, tr("Cannot create project"), tr("Project name is missing."),
                              QMessageBox::Ok);
        return;
    }
    // Equal is allowed: 4 picks with 4 holes pass, 5 picks with 6 holes do not.
    if (patternLengthSpin->value() < nbHolesSpin->value()) {
        QMessageBox::critical(nullptr, tr("Cannot create project"),
                              tr("Pattern length is smaller than number of holes."),
                              QMessageBox::Ok);
        return;
    }
    if (needsConfirmation()) {
        // Cancel is the default button, so pressing Enter without reading goes back to the fields.
        const auto answer = QMessageBox::question(
            nullptr, tr("Confirming number of patterns"),
            tr("Taking account of pattern length, the number of patterns is too high to "
               "comfortably create the band. Do you confirm its value?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    // From here on nothing can refuse, so the document never receives only part of the values.
    params->setName(nameEdit->text());
    params->setNbHoles(nbHolesSpin->value());
    params->setBandWidth(bandWidthSpin->value());
    params->setNbPatterns(nbPatternsSpin->value());
    // Last, because it rebuilds the per-warp arrays for the width and repeats set above.
    params->setPatternLength(patternLengthSpin->value());
    accept();
}
