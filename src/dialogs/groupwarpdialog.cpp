#include "dialogs/groupwarpdialog.h"

#include "base/projectparams.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *makeWarpSpin(int value, int bandWidth, const char *name)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(name);
    // The value is set before the range so that a one-warp band clamps it to 1.
    spin->setValue(value);
    spin->setRange(1, bandWidth);
    // While a number is typed, its first digits would collide with the other block.
    spin->setKeyboardTracking(false);
    return spin;
}

} // namespace

GroupWarpDialog::GroupWarpDialog(const QString &title, const QString &verb,
                                 const QString &destination, ProjectParams *params,
                                 WarpEdits *edits, QWidget *parent)
    : BandDialog(title, tr("Parameters"), params, edits, parent)
{
    const bool bandMode = params->creationMode() == CreationMode::BandClick;
    fromSpin = makeWarpSpin(1, params->bandWidth(), "fromSpin");
    nbWarpSpin = makeWarpSpin(1, params->bandWidth(), "nbWarpSpin");
    toSpin = makeWarpSpin(2, params->bandWidth(), "toSpin");
    messageLabel = new QLabel;
    messageLabel->setObjectName("messageLabel");
    mirrorCheck = new QCheckBox(tr("Mirror mode"));
    mirrorCheck->setObjectName("mirrorCheck");

    auto *numbersRow = new QHBoxLayout;
    numbersRow->addWidget(new QLabel(verb));
    numbersRow->addWidget(nbWarpSpin);
    numbersRow->addWidget(new QLabel(bandMode ? tr(" warps at ") : tr(" rotations at ")));
    numbersRow->addWidget(fromSpin);
    numbersRow->addWidget(new QLabel(destination));
    numbersRow->addWidget(toSpin);

    groupLayout = new QVBoxLayout;
    groupLayout->addLayout(numbersRow);
    groupLayout->addWidget(mirrorCheck);
    groupLayout->addWidget(messageLabel);
    setDialogLayout(groupLayout);

    // Two distinct blocks need at least two warps; with fewer, OK would copy a warp onto
    // itself, or reach a warp that does not exist.
    okButton->setEnabled(params->bandWidth() >= 2);

    connect(nbWarpSpin, &QSpinBox::valueChanged, this, &GroupWarpDialog::nbWarpChanged);
    connect(fromSpin, &QSpinBox::valueChanged, this, &GroupWarpDialog::fromChanged);
    connect(toSpin, &QSpinBox::valueChanged, this, &GroupWarpDialog::toChanged);
    connect(mirrorCheck, &QCheckBox::clicked, this, &GroupWarpDialog::setMessage);
}

void GroupWarpDialog::fromChanged(int val)
{
    if (val != toSpin->value()) {
        nbWarpChanged(nbWarpSpin->value());
        return;
    }
    lastFrom = movedOffCollision(val, lastFrom);
    fromSpin->setValue(lastFrom);
}

void GroupWarpDialog::nbWarpChanged(int val)
{
    const int from = fromSpin->value();
    const int to = toSpin->value();
    const int width = params->bandWidth();
    // Each correction re-enters here through valueChanged with the corrected number.
    if (from < to && from + val > to)
        nbWarpSpin->setValue(to - from);
    else if (to < from && to + val > from)
        nbWarpSpin->setValue(from - to);
    else if (from < to && to + val - 1 > width)
        nbWarpSpin->setValue(width + 1 - to);
    else if (to < from && from + val - 1 > width)
        nbWarpSpin->setValue(width + 1 - from);
    else
        setMessage();
}

void GroupWarpDialog::toChanged(int val)
{
    if (val != fromSpin->value()) {
        nbWarpChanged(nbWarpSpin->value());
        return;
    }
    lastTo = movedOffCollision(val, lastTo);
    toSpin->setValue(lastTo);
}

void GroupWarpDialog::setMessage()
{
    const bool bandMode = params->creationMode() == CreationMode::BandClick;
    const QString text = messageTemplate(bandMode, mirrorCheck->isChecked());
    const int from = fromSpin->value();
    const int to = toSpin->value();
    const int count = nbWarpSpin->value();
    messageLabel->setText(text.arg(from).arg(from + count - 1).arg(to).arg(to + count - 1));
}

// A start value that was just moved onto the other block's start is moved one step further
// in the direction of the edit, or back inside the band at its ends.
QList<std::pair<int, int>> GroupWarpDialog::warpPairs() const
{
    const int from = fromSpin->value();
    const int to = toSpin->value();
    const int count = nbWarpSpin->value();
    const bool mirror = mirrorCheck->isChecked();
    QList<std::pair<int, int>> pairs;
    for (int i = 0; i < count; ++i)
        pairs.append({from - 1 + i, mirror ? to + count - 2 - i : to - 1 + i});
    return pairs;
}

int GroupWarpDialog::movedOffCollision(int val, int last) const
{
    const int width = params->bandWidth();
    if (width < 2)
        return val;
    if (val == width)
        return width - 1;
    if (val == 1)
        return 2;
    if (val < last)
        return val - 1;
    return val + 1;
}
