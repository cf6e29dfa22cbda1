/*
 * Presents the options of the weavable conversion as check boxes and a twist limit, and hands them
 * back as a new Options value. The constructor fills the controls from the options it is given and
 * options() reads them again; nothing is converted here, so the caller acts on the result after
 * the dialog is accepted.
 */
#include "dialogs/makeweavabledialog.h"

#include "document/loomsettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

MakeWeavableDialog::MakeWeavableDialog(const MakeWeavable::Options &options, int warpCount,
                                       QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Make weavable"));
    auto *layout = new QVBoxLayout(this);
    // The number of warps serves this sentence only; it does not affect the options.
    auto *intro = new QLabel(
        tr("Warps chosen: %1. Those that no card weaves will become the nearest band that "
           "cards weave.")
            .arg(warpCount));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    keepThreading = new QCheckBox(tr("&Keep each card's threading (change its turns only)"));
    keepThreading->setObjectName("keepThreading");
    keepThreading->setChecked(options.keepThreading);
    cyclic = new QCheckBox(tr("Cards come &home at the end of the pattern"));
    cyclic->setObjectName("cyclic");
    cyclic->setChecked(options.cyclic);
    allowIdles = new QCheckBox(tr("Allow &idles"));
    allowIdles->setObjectName("allowIdles");
    allowIdles->setChecked(options.allowIdles);
    coloursOnly = new QCheckBox(tr("&Colours only (slants may differ)"));
    coloursOnly->setObjectName("coloursOnly");
    coloursOnly->setChecked(options.coloursOnly);
    for (QCheckBox *box : {keepThreading, cyclic, allowIdles, coloursOnly})
        layout->addWidget(box);
    auto *twistRow = new QHBoxLayout;
    boundTwist = new QCheckBox(tr("Net &twist over the band at most"));
    boundTwist->setObjectName("boundTwist");
    // A negative twistRotations means no limit, so the box is ticked from 0 upwards.
    boundTwist->setChecked(options.twistRotations >= 0);
    twist = new QSpinBox;
    twist->setObjectName("twist");
    twist->setRange(LoomSettings::minimumThresholdRotations,
                    LoomSettings::maximumThresholdRotations);
    // With no limit given, the spin box starts at the loom settings' threshold, so that ticking
    // the box offers a usable number instead of a negative one. The range is set first because
    // setValue clamps to it.
    twist->setValue(options.twistRotations >= 0 ? options.twistRotations
                                                : LoomSettings::thresholdRotations());
    twist->setSuffix(tr(" rotations"));
    // Set by hand because the box got its state before the connection below, which only handles
    // later toggles.
    twist->setEnabled(boundTwist->isChecked());
    connect(boundTwist, &QCheckBox::toggled, twist, &QSpinBox::setEnabled);
    twistRow->addWidget(boundTwist);
    twistRow->addWidget(twist);
    twistRow->addStretch();
    layout->addLayout(twistRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

MakeWeavable::Options MakeWeavableDialog::options() const
{
    MakeWeavable::Options chosen;
    chosen.keepThreading = keepThreading->isChecked();
    chosen.cyclic = cyclic->isChecked();
    chosen.allowIdles = allowIdles->isChecked();
    chosen.coloursOnly = coloursOnly->isChecked();
    // Back to the convention read in the constructor: an unticked box gives -1, whatever number
    // the disabled spin box still shows.
    chosen.twistRotations = boundTwist->isChecked() ? twist->value() : -1;
    return chosen;
}
