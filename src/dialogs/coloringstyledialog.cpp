/*
 * Shows the current colouring style as three radio buttons and writes the chosen one back to the
 * parameters on OK. Nothing is written before checkBeforeAccept(), so Cancel leaves the style as
 * it was.
 */
#include "dialogs/coloringstyledialog.h"

#include "base/projectparams.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

ColoringStyleDialog::ColoringStyleDialog(ProjectParams *params, WarpEdits *edits, QWidget *parent)
    : BandDialog(tr("Set coloring style of warps"), tr("Style"), params, edits, parent)
{
    styleBox = new QGroupBox;
    cyclicRadio = new QRadioButton(tr("cyclically (default)"));
    cyclicRadio->setObjectName("style0");
    notCyclicRadio = new QRadioButton(tr("not cyclically"));
    notCyclicRadio->setObjectName("style1");
    letteringRadio = new QRadioButton(tr("following hole letters"));
    letteringRadio->setObjectName("style2");
    // Each button is compared with the stored style, so at most one of them starts checked.
    cyclicRadio->setChecked(params->coloringStyle() == ColoringStyle::cyclic);
    notCyclicRadio->setChecked(params->coloringStyle() == ColoringStyle::notCyclic);
    letteringRadio->setChecked(params->coloringStyle() == ColoringStyle::byHole);
    auto *styleLayout = new QVBoxLayout;
    styleLayout->addWidget(cyclicRadio);
    styleLayout->addWidget(notCyclicRadio);
    styleLayout->addWidget(letteringRadio);
    // Setting the layout makes the buttons children of styleBox; radio buttons with the same
    // parent exclude each other, so no button group is needed.
    styleBox->setLayout(styleLayout);

    auto *layout = new QVBoxLayout;
    layout->addWidget(styleBox);
    setDialogLayout(layout);
}

// With no button checked, the style stays unchanged and the dialog still closes.
void ColoringStyleDialog::checkBeforeAccept()
{
    if (cyclicRadio->isChecked())
        params->setColoringStyle(ColoringStyle::cyclic);
    else if (notCyclicRadio->isChecked())
        params->setColoringStyle(ColoringStyle::notCyclic);
    else if (letteringRadio->isChecked())
        params->setColoringStyle(ColoringStyle::byHole);
    accept();
}
