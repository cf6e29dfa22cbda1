/*
 * Shows one check box per warp, filled from the document, and writes them all back through the
 * warp edits on acceptance. The two buttons only change the boxes, so cancelling leaves the
 * document as it was.
 */
#include "dialogs/letteringwarpdialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Warps per row of check boxes, so that wide bands stay within the screen.
constexpr int blockSize = 25;
} // namespace

LetteringWarpDialog::LetteringWarpDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent)
    : BandDialog(tr("Show hole letters on picks or not"), tr("Parameters"), params, edits, parent)
{
    selectAllButton = new QPushButton(tr("Select all"));
    selectAllButton->setObjectName("selectAllButton");
    deselectAllButton = new QPushButton(tr("Deselect all"));
    deselectAllButton->setObjectName("deselectAllButton");
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(selectAllButton);
    buttonRow->addStretch();
    buttonRow->addWidget(deselectAllButton);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("lettering?")), 0, 0);
    grid->addWidget(new QLabel(tr("warp #")), 1, 0);
    // Each block of 25 warps takes two grid rows, boxes above and numbers below, with column 0
    // left to the captions. Warp index 30 falls in block 1: its box is at row 2, column 6, and its
    // label, counted from 1, reads 31 in row 3.
    for (int w = 0; w < params->bandWidth(); ++w) {
        const int row = 2 * (w / blockSize);
        const int column = 1 + w % blockSize;
        auto *check = new QCheckBox;
        check->setObjectName(QString("lettering%1").arg(w));
        check->setChecked(params->warpLetterings().value(w));
        // The position in this list is the warp index that checkBeforeAccept writes to, so the
        // order of appending matters.
        warpCheckBoxes.append(check);
        grid->addWidget(check, row, column, Qt::AlignHCenter);
        grid->addWidget(new QLabel(QString::number(w + 1)), row + 1, column, Qt::AlignHCenter);
    }

    auto *layout = new QVBoxLayout;
    layout->addLayout(buttonRow);
    layout->addLayout(grid);
    setDialogLayout(layout);

    connect(selectAllButton, &QPushButton::clicked, this, &LetteringWarpDialog::selectAll);
    connect(deselectAllButton, &QPushButton::clicked, this, &LetteringWarpDialog::deselectAll);
}

void LetteringWarpDialog::checkBeforeAccept()
{
    // Every warp is written, changed or not: the warp edits skip the unchanged ones.
    const int width = qMin(params->bandWidth(), int(warpCheckBoxes.size()));
    // Bounded by both the band and the boxes, so that neither is indexed past its end should their
    // sizes differ.
    for (int w = 0; w < width; ++w)
        edits->setWarpLettering(w, warpCheckBoxes[w]->isChecked());
    accept();
}

void LetteringWarpDialog::selectAll()
{
    for (QCheckBox *check : warpCheckBoxes)
        check->setChecked(true);
}

void LetteringWarpDialog::deselectAll()
{
    for (QCheckBox *check : warpCheckBoxes)
        check->setChecked(false);
}
