/*
 * Edits the name, notes, repeats and pattern length of the project already open. The fields start
 * from the params; on acceptance the name and notes go straight back to them, while repeats and
 * length go through the warp edits, and only if they changed. All checks come before the first
 * write, so a refused value leaves the project as it was and the dialog open.
 */
#include "dialogs/paramsprojectdialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range always holds the current value, so that a project made elsewhere (an imported
// pattern may be longer than a new one can be) keeps its value when the user leaves it alone.
QSpinBox *makeSpin(int min, int max, int value)
{
    auto *spin = new QSpinBox;
    // A pattern of 150 picks gives a range of 2 to 150 here instead of 2 to 100. Were the range
    // not widened, setValue would clamp to 100 and accepting the dialog would shorten the pattern.
    spin->setRange(qMin(min, value), qMax(max, value));
    spin->setValue(value);
    return spin;
}

} // namespace

ParamsProjectDialog::ParamsProjectDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent)
    : BandDialog(tr("Set project parameters"), tr("Parameters"), params, edits, parent)
{
    nameEdit = new QLineEdit;
    nameEdit->setMaxLength(100);
    nameEdit->setText(params->name());
    nameEdit->setObjectName("nameEdit");
    nbPatternsSpin = makeSpin(1, 100, params->nbPatterns());
    nbPatternsSpin->setObjectName("nbPatternsSpin");
    patternLengthSpin = makeSpin(2, 100, params->patternLength());
    patternLengthSpin->setObjectName("patternLengthSpin");
    // The threading of every card depends on it: shown for reference only.
    nbHolesSpin = makeSpin(3, 6, params->nbHoles());
    nbHolesSpin->setObjectName("nbHolesSpin");
    // Although it cannot be edited, its value is still read when a new length is checked.
    nbHolesSpin->setEnabled(false);

    auto *nameRow = new QHBoxLayout;
    addLabelled(nameRow, tr("Name:"), nameEdit);
    auto *patternRow = new QHBoxLayout;
    addLabelled(patternRow, tr("number of holes:"), nbHolesSpin);
    addLabelled(patternRow, tr("pattern length:"), patternLengthSpin);
    addLabelled(patternRow, tr("number of patterns:"), nbPatternsSpin);

    notesEdit = new QPlainTextEdit;
    notesEdit->setObjectName("notesEdit");
    notesEdit->setPlainText(params->notes());
    // Tab moves on to the next control instead of being typed into the notes.
    notesEdit->setTabChangesFocus(true);
    notesEdit->setToolTip(tr("How to weave the pattern, where it comes from: printed with it"));
    auto *notesLabel = new QLabel(tr("Pattern &notes:"));
    notesLabel->setBuddy(notesEdit);

    auto *layout = new QVBoxLayout;
    layout->addLayout(nameRow);
    layout->addLayout(patternRow);
    layout->addWidget(notesLabel);
    layout->addWidget(notesEdit);
    setDialogLayout(layout);
}

void ParamsProjectDialog::checkBeforeAccept()
{
    if (nameEdit->text().isEmpty()) {
        QMessageBox::critical(nullptr, tr("Cannot set project parameters"),
                              tr("Project name is missing."), QMessageBox::Ok);
        return;
    }
    // Worked out once, before any edit, and used both for the check and for the write at the end.
    // The length is checked only when it changes, so a project already shorter than its number of
    // holes can still be renamed or annotated.
    const bool lengthChanged = patternLengthSpin->value() != params->patternLength();
    if (lengthChanged && patternLengthSpin->value() < nbHolesSpin->value()) {
        QMessageBox::critical(nullptr, tr("Cannot set project parameters"),
                              tr("Pattern length is smaller than number of holes."),
                              QMessageBox::Ok);
        return;
    }
    params->setName(nameEdit->text());
    params->setNotes(ProjectParams::cleanNotes(notesEdit->toPlainText()));
    // An unchanged number is not sent, so that renaming a project makes no edit to its warps.
    if (nbPatternsSpin->value() != params->nbPatterns())
        edits->setNbPatterns(nbPatternsSpin->value());
    if (lengthChanged)
        edits->setPatternLength(patternLengthSpin->value());
    accept();
}
