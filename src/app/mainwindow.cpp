#include "app/mainwindow.h"

#include "control/dispatchcontrol.h"
#include "document/projectparams.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"
#include "views/designwidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolBar>

MainWindow::MainWindow(ProjectParams *params, PatternGuesser *guesser, DispatchControl *dispatch,
                       GttExchanger *gttExchanger)
    : QMainWindow(nullptr), params(params), guesser(guesser), gttExchanger(gttExchanger),
      dispatch(dispatch)
{
    createActions();
    createMenus();
    createToolBars();
    connectWarpActions();

    titleLabel = new QLabel(tr("Velmorante : guess cards threading for you !"));
    titleLabel->setObjectName("titleLabel");
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    centralStack = new QStackedWidget;
    centralStack->setObjectName("centralStack");
    centralStack->addWidget(titleLabel);

    resetToNoProject();
    setCentralWidget(centralStack);
    resize(500, 300);
}

MainWindow::~MainWindow()
{
    // The submenu has no parent, so nothing else would free it.
    delete advancedModesMenu;
}

QAction *MainWindow::makeAction(const char *name, const QString &icon, const QString &text,
                                const QString &tip)
{
    auto *act = icon.isEmpty() ? new QAction(text, this) : new QAction(QIcon(icon), text, this);
    act->setObjectName(name);
    act->setIconVisibleInMenu(true);
    act->setStatusTip(tip);
    return act;
}

void MainWindow::createActions()
{
    newProjectAct = makeAction("newProjectAct", ":/icons/filenew.png", tr("Create"),
                               tr("Create a new project"));
    connect(newProjectAct, &QAction::triggered, this, &MainWindow::slotNewProject);
    openProjectAct = makeAction("openProjectAct", ":/icons/fileopen.png", tr("Open"),
                                tr("Open an existing project"));
    connect(openProjectAct, &QAction::triggered, this, &MainWindow::slotOpenProject);
    saveProjectAct = makeAction("saveProjectAct", ":/icons/filesave.png", tr("Save"),
                                tr("Save the current project"));
    connect(saveProjectAct, &QAction::triggered, this, &MainWindow::slotSaveProject);
    saveAsProjectAct = makeAction("saveAsProjectAct", ":/icons/filesaveas.png", tr("Save As"),
                                  tr("Save the current project under a new name"));
    connect(saveAsProjectAct, &QAction::triggered, this, &MainWindow::slotSaveAsProject);
    closeProjectAct = makeAction("closeProjectAct", ":/icons/fileclose.png", tr("Close"),
                                 tr("Close the current project"));
    connect(closeProjectAct, &QAction::triggered, this, &MainWindow::slotCloseProject);
    printProjectAct = makeAction("printProjectAct", ":/icons/print.png", tr("Print"),
                                 tr("Print rotations, threading and band of the current project"));
    connect(printProjectAct, &QAction::triggered, this, &MainWindow::slotPrintProject);
    jpgProjectAct =
        makeAction("jpgProjectAct", ":/icons/exportjpg.png", tr("Export as images"),
                   tr("Save rotations, threading and band of the current project in jpg images"));
    connect(jpgProjectAct, &QAction::triggered, this, &MainWindow::slotJpgProject);
    paramsProjectAct =
        makeAction("paramsProjectAct", ":/icons/params.png", tr("Project parameters"),
                   tr("Set values for some parameters of the project"));
    connect(paramsProjectAct, &QAction::triggered, this, &MainWindow::slotSetParamsProject);
    importGttAct = makeAction("importGttAct", ":/icons/fileopen.png", tr("Import Gtt file"),
                              tr("Import a Gtt file"));
    connect(importGttAct, &QAction::triggered, this, &MainWindow::slotImportGtt);
    preferencesAct = makeAction("preferencesAct", ":/icons/params.png", tr("Options"),
                                tr("Set values for some options"));
    connect(preferencesAct, &QAction::triggered, this, &MainWindow::slotSetPreferences);

    colorWarpAct = makeAction("colorWarpAct", ":/icons/warp-colorize.png", tr("Colorize"),
                              tr("paint all picks of selected warps with the current color"));
    twistWarpAct = makeAction("twistWarpAct", ":/icons/warp-twist.png", tr("Twist"),
                              tr("Twist all picks of selected warps"));
    insertWarpAct = makeAction("insertWarpAct", ":/icons/warp-insert.png", tr("Insert"),
                               tr("Insert warps before or after selected warps"));
    removeWarpAct = makeAction("removeWarpAct", ":/icons/warp-remove.png", tr("Remove"),
                               tr("Remove selected warps"));
    swapGroupWarpAct = makeAction("swapGroupWarpAct", ":/icons/warp-groupswap.png", tr("Swap"),
                                  tr("Swap warps/rotations"));
    copyGroupWarpAct = makeAction("copyGroupWarpAct", ":/icons/warp-groupcopy.png", tr("Copy"),
                                  tr("Copy warps/rotations to others"));
    forceIdleGuessAct =
        makeAction("forceIdleGuessAct", ":/icons/guess-idle.png", tr("Guess with idles"),
                   tr("Guess where are idles when auto-guess is desactivated"));
    letteringWarpAct =
        makeAction("letteringWarpAct", ":/icons/warp-lettering.png", tr("Pick lettering"),
                   tr("Set if hole letters are shown on picks or not"));
    coloringStyleAct = makeAction("coloringStyleAct", ":/icons/warp-colorize.png",
                                  tr("Set coloring style"), tr("Set the coloring style of warps"));
    rollPatternAct = makeAction("rollPatternAct", ":/icons/warp-roll.png", tr("Roll up/down"),
                                tr("Roll up/down X times selected warps/rotations"));
    rollUpPatternAct = makeAction("rollUpPatternAct", ":/icons/warp-rollup.png", tr("Roll up"),
                                  tr("Roll up one time selected warps/rotations"));
    rollDownPatternAct =
        makeAction("rollDownPatternAct", ":/icons/warp-rolldown.png", tr("Roll down"),
                   tr("Roll down one time selected warps/rotations"));
    setPatternAct =
        makeAction("setPatternAct", ":/icons/pattern-twist.png", tr("Set pattern twists"),
                   tr("Set the twist for each pick of the pattern, for selected warps"));
    creationModeAct = makeAction("creationModeAct", QString(), tr("Rotations click mode"),
                                 tr("Change to click-on-rotations mode"));
    connect(creationModeAct, &QAction::triggered, this, &MainWindow::slotChangeCreationMode);
}

void MainWindow::createMenus()
{
    projectMenu = menuBar()->addMenu(tr("Project"));
    projectMenu->setObjectName("projectMenu");
    projectMenu->addActions(
        {newProjectAct, openProjectAct, saveProjectAct, saveAsProjectAct, closeProjectAct});
    projectMenu->addSeparator();
    projectMenu->addActions({paramsProjectAct, preferencesAct});
    projectMenu->addSeparator();
    projectMenu->addActions({importGttAct, printProjectAct, jpgProjectAct});

    warpsMenu = menuBar()->addMenu(tr("Warps"));
    warpsMenu->setObjectName("warpsMenu");
    warpsMenu->addActions({colorWarpAct, twistWarpAct});
    warpsMenu->addSeparator();
    warpsMenu->addActions({copyGroupWarpAct, swapGroupWarpAct});
    warpsMenu->addSeparator();
    warpsMenu->addActions({insertWarpAct, removeWarpAct});
    warpsMenu->addSeparator();
    warpsMenu->addAction(forceIdleGuessAct);
    warpsMenu->addSeparator();
    advancedModesMenu = new QMenu(tr("Advanced modes"));
    advancedModesMenu->setObjectName("advancedModesMenu");
    advancedModesMenu->addActions({letteringWarpAct, coloringStyleAct});
    warpsMenu->addMenu(advancedModesMenu);

    patternMenu = menuBar()->addMenu(tr("Pattern"));
    patternMenu->setObjectName("patternMenu");
    patternMenu->addActions({rollPatternAct, setPatternAct});

    menuBar()->addAction(creationModeAct);
    creationModeAct->setEnabled(false);
}

void MainWindow::createToolBars()
{
    warpsToolBar = addToolBar(tr("Warps"));
    warpsToolBar->setObjectName("warpsToolBar");
    warpsToolBar->addActions({colorWarpAct, twistWarpAct});
    patternToolBar = addToolBar(tr("Pattern"));
    patternToolBar->setObjectName("patternToolBar");
    patternToolBar->addActions({rollUpPatternAct, rollDownPatternAct, setPatternAct});
}

void MainWindow::connectWarpActions()
{
    connect(colorWarpAct, &QAction::triggered, this, &MainWindow::slotColorWarp);
    connect(twistWarpAct, &QAction::triggered, this, &MainWindow::slotTwistWarp);
    connect(insertWarpAct, &QAction::triggered, this, &MainWindow::slotInsertWarp);
    connect(removeWarpAct, &QAction::triggered, this, &MainWindow::slotRemoveWarp);
    connect(swapGroupWarpAct, &QAction::triggered, this, &MainWindow::slotSwapGroupWarp);
    connect(copyGroupWarpAct, &QAction::triggered, this, &MainWindow::slotCopyGroupWarp);
    connect(forceIdleGuessAct, &QAction::triggered, this, &MainWindow::slotForceIdleGuess);
    connect(letteringWarpAct, &QAction::triggered, this, &MainWindow::slotLetteringWarp);
    connect(coloringStyleAct, &QAction::triggered, this, &MainWindow::slotSetColoringStyle);
    connect(rollPatternAct, &QAction::triggered, this, &MainWindow::slotRollPattern);
    connect(rollUpPatternAct, &QAction::triggered, this, &MainWindow::slotRollUpPattern);
    connect(rollDownPatternAct, &QAction::triggered, this, &MainWindow::slotRollDownPattern);
    connect(setPatternAct, &QAction::triggered, this, &MainWindow::slotSetPattern);
}

quint16 MainWindow::combineMask(quint16 current, quint16 mask, quint8 op)
{
    switch (op) {
    case 0:
        return current | mask;
    case 1:
        return current & quint16(~mask);
    case 2:
        return mask;
    default:
        return current;
    }
}

void MainWindow::enableFileActions(bool enbMenu, quint16 mask, quint8 op)
{
    projectMenu->setEnabled(enbMenu);
    fileActionsMask = combineMask(fileActionsMask, mask, op);
    applyFileMask();
}

void MainWindow::enableFileActions(bool enbMenu, quint16 mask)
{
    enableFileActions(enbMenu, mask, 0);
}

void MainWindow::enableFileActions(bool enbMenu)
{
    enableFileActions(enbMenu, 0, 0);
}

void MainWindow::applyFileMask()
{
    const QList<QAction *> byBit = {
        newProjectAct,   openProjectAct, saveProjectAct,   saveAsProjectAct, closeProjectAct,
        printProjectAct, jpgProjectAct,  paramsProjectAct, importGttAct,     preferencesAct};
    for (int bit = 0; bit < byBit.size(); ++bit)
        byBit[bit]->setEnabled(fileActionsMask & (1u << bit));
}

void MainWindow::enableWarpActions(bool enbMenu, quint16 mask, quint8 op)
{
    warpsMenu->setEnabled(enbMenu);
    warpActionsMask = combineMask(warpActionsMask, mask, op);
    applyWarpMask();
}

void MainWindow::enableWarpActions(bool enbMenu, quint16 mask)
{
    enableWarpActions(enbMenu, mask, 0);
}

void MainWindow::enableWarpActions(bool enbMenu)
{
    enableWarpActions(enbMenu, 0, 0);
}

void MainWindow::applyWarpMask()
{
    // Bits 2 and 3 are not used; bit 9 is the "Advanced modes" submenu itself.
    const QList<QAction *> byBit = {colorWarpAct,  twistWarpAct,     nullptr,
                                    nullptr,       copyGroupWarpAct, swapGroupWarpAct,
                                    insertWarpAct, removeWarpAct,    forceIdleGuessAct,
                                    nullptr,       letteringWarpAct, coloringStyleAct};
    for (int bit = 0; bit < byBit.size(); ++bit) {
        if (byBit[bit])
            byBit[bit]->setEnabled(warpActionsMask & (1u << bit));
    }
    advancedModesMenu->setEnabled(warpActionsMask & (1u << 9));
}

void MainWindow::enablePatternActions(bool enbMenu)
{
    patternMenu->setEnabled(enbMenu);
}

void MainWindow::resetToNoProject()
{
    params->resetParams();
    centralStack->setCurrentIndex(0);
    enableFileActions(true, 0x0103, 2);
    enableWarpActions(false, 0x0FFF, 2);
    enablePatternActions(false);
    warpsToolBar->setEnabled(false);
    patternToolBar->setEnabled(false);
    resize(500, 300);
}

void MainWindow::openDesign()
{
    enableFileActions(true, 0x02FC, 2);
    enableWarpActions(true);
    enablePatternActions(true);
    creationModeAct->setEnabled(true);
    warpsToolBar->setEnabled(true);
    patternToolBar->setEnabled(true);
    designWidget = new DesignWidget(params);
    dispatch->setDesignWidget(designWidget);
    centralStack->addWidget(designWidget);
    centralStack->setCurrentWidget(designWidget);
    // The layout then grows the window to what the design area needs.
    resize(100, 100);
}

void MainWindow::closeDesign()
{
    if (!designWidget)
        return;
    if (params->creationMode == 2)
        slotChangeCreationMode();
    creationModeAct->setEnabled(false);
    centralStack->removeWidget(designWidget);
    // Cut the mediator off before the panels and their models go.
    dispatch->clearDesignWidget();
    designWidget->deleteLater();
    designWidget = nullptr;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once the document is gone (an earlier close went through) there is nothing left to do.
    if (!params) {
        event->accept();
        return;
    }
    // In rotations click mode the band is being rebuilt from the rotations; the weaver must
    // return to band click mode first.
    if (params->creationMode == 2) {
        event->ignore();
        return;
    }
    if (isProjectOpen() && params->modified && !confirmCloseOfModifiedProject()) {
        event->ignore();
        return;
    }
    if (isProjectOpen()) {
        fileName = "";
        closeDesign();
    }
    delete guesser;
    guesser = nullptr;
    delete params;
    params = nullptr;
    delete gttExchanger;
    gttExchanger = nullptr;
    event->accept();
}

// Asks whether to save the modified project; false when the window must stay open, which
// is also the case when the weaver chose Save but the project was not written (save dialog
// cancelled or file not writable), so that closing never silently loses the work.
bool MainWindow::confirmCloseOfModifiedProject()
{
    const auto answer = QMessageBox::warning(
        this, tr("Project is not saved"),
        tr("Project has been modified. would you like to save it ?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save) {
        slotSaveProject();
        return !params->modified;
    }
    return true;
}

// The commands behind the actions arrive with the project, warp, pattern, print and import
// commands; until then the actions that reach them are disabled or do nothing.
void MainWindow::slotNewProject() {}
void MainWindow::slotOpenProject() {}
void MainWindow::slotSaveProject() {}
void MainWindow::slotSaveAsProject() {}
void MainWindow::slotCloseProject() {}
void MainWindow::slotPrintProject() {}
void MainWindow::slotJpgProject() {}
void MainWindow::slotSetParamsProject() {}
void MainWindow::slotImportGtt() {}
void MainWindow::slotChangeCreationMode() {}
void MainWindow::slotSetPreferences() {}
void MainWindow::slotInsertWarp() {}
void MainWindow::slotRemoveWarp() {}
void MainWindow::slotCopyGroupWarp() {}
void MainWindow::slotSwapGroupWarp() {}
void MainWindow::slotColorWarp() {}
void MainWindow::slotTwistWarp() {}
void MainWindow::slotLetteringWarp() {}
void MainWindow::slotSetColoringStyle() {}
void MainWindow::slotRollPattern() {}
void MainWindow::slotRollUpPattern() {}
void MainWindow::slotRollDownPattern() {}
void MainWindow::slotSetPattern() {}
void MainWindow::slotForceIdleGuess() {}
