/*
 * Shows one check box per warp, ticked where a separator follows that warp, and stores the ticked
 * numbers when the dialog is accepted. The Set button only changes the boxes, so a regular gap can
 * be adjusted by hand before OK and is forgotten on Cancel. Warps are numbered from 1 throughout,
 * while the list of boxes starts at 0.
 */
#include "dialogs/setseparatordialog.h"

#include "base/projectparams.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int blockSize = 25;
} // namespace

SetSeparatorDialog::SetSeparatorDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent)
    : BandDialog(tr("Set vertical separator locations"), tr("Parameters"), params, edits, parent)
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("sep. after?")), 0, 0);
    grid->addWidget(new QLabel(tr("warp #")), 1, 0);
    for (int i = 1; i <= params->bandWidth(); ++i) {
        // Rows of 25 warps: a single row for a wide band would push OK off the screen.
        const int row = 2 * ((i - 1) / blockSize);
        // Warp 26 opens the second block: row 2, column 1, with its number in row 3.
        const int column = 1 + (i - 1) % blockSize;
        auto *check = new QCheckBox;
        check->setObjectName(QString("sep%1").arg(i));
        check->setChecked(params->movesVertSeps().contains(i));
        sepCheckBoxes.append(check);
        grid->addWidget(check, row, column, Qt::AlignHCenter);
        grid->addWidget(new QLabel(QString::number(i)), row + 1, column, Qt::AlignHCenter);
    }

    auto *layout = new QVBoxLayout;
    layout->addWidget(createGapBox());
    layout->addLayout(grid);
    setDialogLayout(layout);

    // The button is created by createGapBox, so that call has to come before this connection.
    connect(setGapButton, &QPushButton::clicked, this, &SetSeparatorDialog::setRegularGap);
}

QGroupBox *SetSeparatorDialog::createGapBox()
{
    gapBox = new QGroupBox(tr("Gap"));
    gapSpin = new QSpinBox;
    gapSpin->setObjectName("gapSpin");
    // Set before the range, so that a band narrower than 5 warps shows its own width.
    gapSpin->setValue(5);
    // The lower limit of 1 also keeps the remainder in setRegularGap defined, and qMax keeps the
    // range valid for a band without warps.
    gapSpin->setRange(1, qMax(1, params->bandWidth()));
    setGapButton = new QPushButton(tr("Set"));
    setGapButton->setObjectName("setGapButton");

    auto *gapRow = new QHBoxLayout;
    gapRow->addWidget(new QLabel(tr("separators each")));
    gapRow->addWidget(gapSpin);
    gapRow->addWidget(new QLabel(tr("warps")));
    gapRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(setGapButton);
    auto *layout = new QVBoxLayout;
    layout->addLayout(gapRow);
    layout->addLayout(buttonRow);
    gapBox->setLayout(layout);
    return gapBox;
}

void SetSeparatorDialog::checkBeforeAccept()
{
    // Built in ascending order. It replaces the whole stored list, so a separator number beyond
    // the band width, which has no box, is dropped.
    QList<int> separators;
    for (int i = 1; i <= sepCheckBoxes.size(); ++i) {
        if (sepCheckBoxes[i - 1]->isChecked())
            separators.append(i);
    }
    params->setMovesVertSeps(separators);
    accept();
}

void SetSeparatorDialog::setRegularGap()
{
    const int gap = gapSpin->value();
    // A gap of 5 on 12 warps ticks 5 and 10 and clears all the other boxes, including those ticked
    // by hand.
    for (int i = 1; i <= sepCheckBoxes.size(); ++i)
        sepCheckBoxes[i - 1]->setChecked(i % gap == 0);
}
