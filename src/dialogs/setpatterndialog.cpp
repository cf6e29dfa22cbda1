/*
 * Lets the user compose one pattern, a base and a flag for each pick, and gives it to all the
 * selected warps. The classic choices are a shortcut that only ticks the pick boxes; what
 * checkBeforeAccept writes is read from the boxes, so ticks can still be changed by hand. The
 * click mode changes the wording, not the values written.
 */
#include "dialogs/setpatterndialog.h"

#include "base/projectparams.h"
#include "document/warpedits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Picks per row of check boxes, so that long patterns stay within the screen.
constexpr int blockSize = 25;
// Must match the cases of isClassicTwist and the number of entries in both lists of
// createClassicBox.
constexpr int classicChoiceCount = 6;

// Whether pick i (from 0) of a pattern of the given length is twisted (or backward) in a
// classic choice. With an odd length the middle pick belongs to the second half.
bool isClassicTwist(int choice, int i, int length)
{
    // Rounds down: with 7 picks half is 3, so the first half is picks 0 to 2 and the second is 3
    // to 6.
    const int half = length / 2;
    switch (choice) {
    case 1: // first half
        return i < half;
    case 2: // second half
        return i >= half;
    // The run starts a quarter of the way in: 10 picks give a start of 2 and a half of 5, so picks
    // 2 to 6 are twisted.
    case 3: // half centred
        return i >= length / 4 && i < length / 4 + half;
    // Bit 1 of the index changes every two picks, which selects 2, 3, 6, 7 and so on. A length
    // that is not a multiple of 4 just cuts the last group short.
    case 4: // two of four, starting with two plain picks
        return (i & 2) != 0;
    case 5: // two of four, starting with two twisted picks
        return (i & 2) == 0;
    default: // none
        return false;
    }
}

} // namespace

SetPatternDialog::SetPatternDialog(ProjectParams *params, WarpEdits *edits,
                                   const QList<int> &selectedWarps, QWidget *parent)
    : BandDialog(tr("Set pick shape/rotation for pattern"), tr("Parameters"), params, edits,
                 parent),
      selectedWarps(selectedWarps)
{
    const bool bandMode = params->creationMode() == CreationMode::BandClick;
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(createBaseBox(bandMode));
    topRow->addWidget(createClassicBox(bandMode));
    auto *pickRow = new QHBoxLayout;
    pickRow->addLayout(createPickGrid(bandMode));
    pickRow->addStretch();

    auto *layout = new QVBoxLayout;
    layout->addLayout(topRow);
    layout->addLayout(pickRow);
    setDialogLayout(layout);

    // Connected last, because filling the empty combo box makes entry 0 current and emits this
    // signal before the pick boxes exist.
    connect(classicCombo, &QComboBox::currentIndexChanged, this,
            &SetPatternDialog::setClassicTwists);
}

QGroupBox *SetPatternDialog::createBaseBox(bool bandMode)
{
    baseBox = new QGroupBox(bandMode ? tr("Base pick orientation") : tr("Mount of the first pick"));
    rightRadio = new QRadioButton(bandMode ? tr("right") : tr("S"));
    rightRadio->setObjectName("rightRadio");
    rightRadio->setChecked(true);
    leftRadio = new QRadioButton(bandMode ? tr("left") : tr("Z"));
    leftRadio->setObjectName("leftRadio");
    auto *rightPicture = new QLabel;
    rightPicture->setPixmap(QPixmap(":/icons/pick-right.png"));
    auto *leftPicture = new QLabel;
    leftPicture->setPixmap(QPixmap(":/icons/pick-left.png"));
    auto *grid = new QGridLayout;
    grid->addWidget(rightRadio, 0, 0);
    grid->addWidget(rightPicture, 0, 1);
    grid->addWidget(leftRadio, 1, 0);
    grid->addWidget(leftPicture, 1, 1);
    // The layout gives both radio buttons the same parent, which is what makes them exclude each
    // other.
    baseBox->setLayout(grid);
    return baseBox;
}

QGroupBox *SetPatternDialog::createClassicBox(bool bandMode)
{
    // The index of an entry is passed to isClassicTwist as the choice, so both lists must keep the
    // same order as its cases.
    classicCombo = new QComboBox;
    classicCombo->setObjectName("classicCombo");
    if (bandMode)
        classicCombo->addItems({tr("none"), tr("first half"), tr("second half"),
                                tr("half centered"), tr("2/4 [with #1,2 not flipped]"),
                                tr("2/4 [with #1,2 flipped]")});
    else
        classicCombo->addItems({tr("F for all"), tr("B for first half"), tr("B for second half"),
                                tr("B for half centered"), tr("2B every 4 [with #1,2 F]"),
                                tr("2B every 4 [with #1,2 B]")});
    auto *box = new QGroupBox(tr("Classic choices"));
    auto *boxLayout = new QVBoxLayout;
    boxLayout->addWidget(classicCombo);
    boxLayout->addStretch();
    box->setLayout(boxLayout);
    return box;
}

QLayout *SetPatternDialog::createPickGrid(bool bandMode)
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(bandMode ? tr("flipped?") : tr("B?")), 0, 0);
    grid->addWidget(new QLabel(tr("pick #")), 1, 0);
    for (int i = 0; i < params->patternLength(); ++i) {
        // Each block takes two grid rows, boxes above and numbers below. Pick index 27 lands in
        // row 2, column 3, with its label 28 in row 3; column 0 is left for the headings.
        const int row = 2 * (i / blockSize);
        const int column = 1 + i % blockSize;
        auto *check = new QCheckBox;
        check->setObjectName(QString("pick%1").arg(i));
        pickCheckBoxes.append(check);
        grid->addWidget(check, row, column, Qt::AlignHCenter);
        grid->addWidget(new QLabel(QString::number(i + 1)), row + 1, column, Qt::AlignHCenter);
    }
    return grid;
}

void SetPatternDialog::checkBeforeAccept()
{
    QList<bool> flippedPicks;
    for (const QCheckBox *check : std::as_const(pickCheckBoxes))
        flippedPicks.append(check->isChecked());
    // 1 stands for left, or Z in rotations click mode, and 0 for right, or S.
    const quint16 baseShape = leftRadio->isChecked() ? 1 : 0;
    for (int warpId : selectedWarps)
        edits->setPattern(warpId, baseShape, flippedPicks);
    accept();
}

void SetPatternDialog::setClassicTwists(int index)
{
    // The combo box reports -1 when it has no current entry.
    if (index < 0 || index >= classicChoiceCount)
        return;
    const int length = int(pickCheckBoxes.size());
    for (int i = 0; i < length; ++i)
        pickCheckBoxes[i]->setChecked(isClassicTwist(index, i, length));
}
