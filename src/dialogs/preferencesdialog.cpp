/*
 * Edits display sizes, the twist warning and the printing choices. Two pages are built from the
 * current values, some held by the params and some by LoomSettings, and nothing on them is stored
 * until OK runs checkBeforeAccept. That method writes each size through store, which reports
 * whether it changed, and uses the answers to repaint only the panels concerned. The separators
 * are set in a dialog of their own, opened from the printing page.
 */
#include "dialogs/preferencesdialog.h"

#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "dialogs/setseparatordialog.h"
#include "document/loomsettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The range is set before the value, which is clamped to it. The step only governs the arrows and
// the wheel: with a step of 2, an odd size can still be typed.
QSpinBox *makeSizeSpin(int min, int max, int step, int value, const char *name)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

// Writes a spin box's value through a size setter; tells whether it changed.
bool store(const QSpinBox *spin, ProjectParams *params, int (ProjectParams::*size)() const,
           void (ProjectParams::*setSize)(int))
{
    // The getter and setter must be a pair for the same size. An equal value is not written, and
    // the false result spares the caller a repaint.
    if (spin->value() == (params->*size)())
        return false;
    (params->*setSize)(spin->value());
    return true;
}

} // namespace

PreferencesDialog::PreferencesDialog(ProjectParams *params, PanelWiring *wiring, QWidget *parent)
    : QDialog(parent), wiring(wiring), params(params)
{
    setWindowTitle(tr("Options"));
    tabWidget = new QTabWidget;
    // Both pages must exist before the connections at the end, since separatorsButton is created
    // by createPrintingPage.
    visualPage = createVisualPage();
    printingPage = createPrintingPage();
    tabWidget->addTab(visualPage, tr("Visual aspect"));
    tabWidget->addTab(printingPage, tr("Printing"));
    okButton = new QPushButton(tr("OK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"));
    auto *buttonsLayout = new QHBoxLayout;
    buttonsLayout->addStretch();
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(cancelButton);

    auto *layout = new QVBoxLayout;
    layout->addWidget(tabWidget);
    layout->addLayout(buttonsLayout);
    setLayout(layout);

    connect(okButton, &QPushButton::clicked, this, &PreferencesDialog::checkBeforeAccept);
    connect(cancelButton, &QPushButton::clicked, this, &PreferencesDialog::reject);
    connect(separatorsButton, &QPushButton::clicked, this,
            &PreferencesDialog::setVerticalSepLocation);
}

// Creates the spin boxes that checkBeforeAccept later reads and returns the page without a parent;
// the tab widget takes it over in addTab.
QWidget *PreferencesDialog::createVisualPage()
{
    pickWidthSpin = makeSizeSpin(20, 40, 1, params->pickWidth(), "pickWidthSpin");
    pickBaseLengthSpin = makeSizeSpin(15, 40, 1, params->pickBaseLength(), "pickBaseLengthSpin");
    pickTotalLengthSpin = makeSizeSpin(20, 80, 1, params->pickTotalLength(), "pickTotalLengthSpin");
    moveSizeSpin = makeSizeSpin(16, 40, 2, params->moveSize(), "moveSizeSpin");
    threadSizeSpin = makeSizeSpin(16, 40, 2, params->threadSize(), "threadSizeSpin");

    auto *bandBox = new QGroupBox(tr("Band"));
    auto *bandLayout = new QFormLayout;
    // Keeps the spin boxes at their natural width instead of letting them stretch across the page
    // on some styles.
    bandLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    bandLayout->addRow(tr("Pick width"), pickWidthSpin);
    bandLayout->addRow(tr("Pick base length"), pickBaseLengthSpin);
    bandLayout->addRow(tr("Pick total length"), pickTotalLengthSpin);
    bandBox->setLayout(bandLayout);
    auto *movesBox = new QGroupBox(tr("Rotations"));
    auto *movesLayout = new QFormLayout;
    movesLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    movesLayout->addRow(tr("Move size"), moveSizeSpin);
    // Unlike the sizes around it, this value comes from LoomSettings and not from the project's
    // params.
    twistThresholdSpin = makeSizeSpin(LoomSettings::minimumThresholdRotations,
                                      LoomSettings::maximumThresholdRotations, 1,
                                      LoomSettings::thresholdRotations(), "twistThresholdSpin");
    twistThresholdSpin->setSuffix(tr(" full card rotations"));
    twistThresholdSpin->setToolTip(tr("Cards whose warp twists up more than this over the whole "
                                      "band are highlighted under the rotations"));
    movesLayout->addRow(tr("Warn of twist beyond"), twistThresholdSpin);
    movesBox->setLayout(movesLayout);
    auto *threadsBox = new QGroupBox(tr("Threads"));
    auto *threadsLayout = new QFormLayout;
    threadsLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    threadsLayout->addRow(tr("Thread size"), threadSizeSpin);
    threadsBox->setLayout(threadsLayout);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(bandBox);
    layout->addWidget(movesBox);
    layout->addWidget(threadsBox);
    layout->addStretch();
    return page;
}

// Like the visual page, it only shows the current values: ticking a box stores nothing before OK.
QWidget *PreferencesDialog::createPrintingPage()
{
    printVertSepsCheck = new QCheckBox(tr("Print vertical separators"));
    printVertSepsCheck->setObjectName("printVertSepsCheck");
    printVertSepsCheck->setChecked(params->printVertSeps());
    printBackCheck = new QCheckBox(tr("Print and export the back of the band (4 or 6 holes)"));
    printBackCheck->setObjectName("printBackCheck");
    printBackCheck->setChecked(LoomSettings::printBackOfBand());
    separatorsButton = new QPushButton(tr("Setting separators"));
    separatorsButton->setObjectName("separatorsButton");

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(printVertSepsCheck);
    layout->addWidget(printBackCheck);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(separatorsButton);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    layout->addStretch();
    return page;
}

void PreferencesDialog::setVerticalSepLocation()
{
    // The separators are a display option: the dialog edits no warp.
    SetSeparatorDialog dialog(params, nullptr);
    // Runs until that dialog is closed. It works on the params by itself, so cancelling the
    // options afterwards does not undo what it stored.
    dialog.exec();
}

// Stores all five sizes before the first repaint, so that a panel is never drawn from a mixture of
// old and new sizes.
void PreferencesDialog::checkBeforeAccept()
{
    using P = ProjectParams;
    bool bandChanged = store(pickWidthSpin, params, &P::pickWidth, &P::setPickWidth);
    // The |= always calls store. With || a changed pick width would cut the evaluation short and
    // the two lengths would not be saved.
    bandChanged |= store(pickBaseLengthSpin, params, &P::pickBaseLength, &P::setPickBaseLength);
    bandChanged |= store(pickTotalLengthSpin, params, &P::pickTotalLength, &P::setPickTotalLength);
    const bool movesChanged = store(moveSizeSpin, params, &P::moveSize, &P::setMoveSize);
    const bool threadingChanged = store(threadSizeSpin, params, &P::threadSize, &P::setThreadSize);
    // One repaint covers the three pick sizes, however many of them changed.
    if (bandChanged)
        wiring->repaintBand();
    if (movesChanged)
        wiring->repaintMoves();
    if (threadingChanged)
        wiring->repaintThreading();
    // These three are written whether they changed or not, and take no part in the repaint
    // decisions above.
    params->setPrintVertSeps(printVertSepsCheck->isChecked());
    LoomSettings::setThresholdRotations(twistThresholdSpin->value());
    LoomSettings::setPrintBackOfBand(printBackCheck->isChecked());
    accept();
}
