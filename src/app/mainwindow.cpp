#include "app/mainwindow.h"

#include "app/chartshelp.h"
#include "app/filedialogs.h"
#include "app/loomcommands.h"
#include "app/projectexporter.h"
#include "app/recentfiles.h"
#include "app/startpage.h"
#include "app/statusindicators.h"
#include "app/weavablerunner.h"
#include "app/windowplacement.h"
#include "base/outputfiles.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "dialogs/coloringstyledialog.h"
#include "dialogs/colorwarpdialog.h"
#include "dialogs/copygroupwarpdialog.h"
#include "dialogs/importpicturedialog.h"
#include "dialogs/insertwarpdialog.h"
#include "dialogs/letteringwarpdialog.h"
#include "dialogs/makeweavabledialog.h"
#include "dialogs/newprojectdialog.h"
#include "dialogs/paramsprojectdialog.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/reducetwistdialog.h"
#include "dialogs/removewarpdialog.h"
#include "dialogs/rollwarpdialog.h"
#include "dialogs/setpatterndialog.h"
#include "dialogs/swapgroupwarpdialog.h"
#include "dialogs/twistwarpdialog.h"
#include "document/loomsettings.h"
#include "document/pictureimport.h"
#include "document/project.h"
#include "document/warpedits.h"
#include "guess/patternguesser.h"
#include "models/backface.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/designwidget.h"
#include "views/loomwatcher.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>

MainWindow::MainWindow(std::unique_ptr<Project> document)
    : QMainWindow(nullptr), project(std::move(document)), commands(*project),
      params(project->params()), guesser(project->guesser()),
      wiring(std::make_unique<PanelWiring>(project.get())),
      fileDialogs(std::make_unique<FileDialogs>())
{
    recentFiles = new RecentFiles(this);
    connect(recentFiles, &RecentFiles::fileChosen, this, &MainWindow::openRecentFile);
    lastDir = recentFiles->lastFolder();
    createActions();
    createLoomViewControls();
    createLoomCommands();
    // Guess with idles is only for projects that do not guess idles on their own.
    connect(wiring.get(), &PanelWiring::guessIdlesChanged, this, [this](bool guessIdles) {
        enableWarpActions(true, ActionMask::GuessWithIdles,
                          guessIdles ? ActionMask::Disable : ActionMask::Enable);
    });

    centralStack = new QStackedWidget;
    centralStack->setObjectName("centralStack");
    centralStack->addWidget(
        new StartPage({newProjectAct, openProjectAct, importGttAct}, recentFiles));
    statusIndicators = new StatusIndicators;
    statusIndicators->setObjectName("statusIndicators");
    statusBar()->addPermanentWidget(statusIndicators);

    connect(project.get(), &Project::modifiedChanged, this, &MainWindow::setWindowModified);
    connect(project.get(), &Project::restored, this, [this] {
        if (params)
            showCreationModeOf(params, true);
    });
    resetToNoProject();
    updateBackOfBandAction();
    setCentralWidget(centralStack);
    resize(startSize);
}

MainWindow::~MainWindow()
{
    // The panels, the status bar and the weaving view show the project's models: they go
    // before the project does (a window closed by its close event has none left).
    if (designWidget) {
        statusIndicators->detach();
        detachLoomViews();
        wiring->clearDesignWidget();
        delete designWidget;
        designWidget = nullptr;
    }
    delete loomCommands;
    // The submenu has no parent, so nothing else would free it.
    delete advancedModesMenu;
}

using Menu = WindowAction::Menu;
using Bar = WindowAction::ToolBar;
using Enabling = WindowAction::Enabling;
using Check = WindowAction::Check;
using Signal = WindowAction::Signal;

QAction *MainWindow::makeAction(const WindowAction &entry)
{
    const QString text = tr(entry.text);
    QAction *act = entry.maker ? entry.maker(*this, text) : new QAction(text, this);
    act->setObjectName(entry.name);
    if (entry.icon)
        act->setIcon(QIcon(entry.icon));
    act->setIconVisibleInMenu(true);
    act->setStatusTip(tr(entry.statusTip));
    if (entry.toolTip)
        act->setToolTip(tr(entry.toolTip));
    if (entry.keys)
        act->setShortcuts(entry.keys());
    act->setShortcutContext(entry.shortcutContext);
    act->setCheckable(entry.check != Check::No);
    act->setChecked(entry.check == Check::On);
    if (const WindowAction::Handler handler = entry.handler) {
        const auto handle = [this, handler](bool checked) { handler(*this, checked); };
        if (entry.signal == Signal::Toggled)
            connect(act, &QAction::toggled, this, handle);
        else
            connect(act, &QAction::triggered, this, handle);
    }
    if (entry.member)
        this->*entry.member = act;
    return act;
}

// Every action of the table in its menu and toolbar; the recent projects follow Open.
void MainWindow::createActions()
{
    const QList<QMenu *> menus = createMenus();
    const QList<QToolBar *> toolBars = createToolBars();
    QList<QMap<int, QAction *>> toolBarActions(toolBars.size());
    for (const WindowAction &entry : actionTable()) {
        QAction *act = makeAction(entry);
        tableActions.append(act);
        if (QMenu *menu = menus.at(int(entry.menu.menu))) {
            if (entry.menu.separatorBefore)
                menu->addSeparator();
            menu->addAction(act);
        }
        if (entry.toolBar.toolBar != Bar::None)
            toolBarActions[int(entry.toolBar.toolBar)].insert(entry.toolBar.position, act);
    }
    for (int bar = 0; bar < toolBars.size(); ++bar) {
        if (toolBars.at(bar))
            toolBars.at(bar)->addActions(toolBarActions.at(bar).values());
    }
    projectMenu->insertMenu(saveProjectAct, recentFiles->menu());
    warpsMenu->addSeparator();
    warpsMenu->addMenu(advancedModesMenu);
}

// The desktop's keys for a standard command; some platforms define none for Save As or Quit,
// and the weaver still expects the usual ones there.
QList<QKeySequence> MainWindow::standardKeys(QKeySequence::StandardKey key, const char *usual)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(QString::fromLatin1(usual))} : keys;
}

// Copy and paste work on whole patterns, so that the repeats of the band stay alike: a
// rectangle of the selected warps by every pick of the pattern.
void MainWindow::slotCopyPicks()
{
    const QList<int> selection = selectedWarpIds();
    if (!isProjectOpen() || selection.isEmpty())
        return;
    copiedPatterns.clear();
    for (int warpId : selection)
        copiedPatterns.append(bandModel()->patternOf(warpId));
    statusBar()->showMessage(
        tr("Copied %n warp(s) of %1 picks", nullptr, int(copiedPatterns.size()))
            .arg(copiedPatterns.first().size()),
        statusMessageTime);
    enableEditActions();
}

void MainWindow::slotPastePicks()
{
    const QList<int> selection = selectedWarpIds();
    if (!isProjectOpen() || selection.isEmpty() || copiedPatterns.isEmpty())
        return;
    const int length = int(copiedPatterns.first().size());
    if (length != params->patternLength()) {
        QMessageBox::warning(this, tr("Cannot paste picks"),
                             tr("The copied picks are %1 picks long and this pattern is %2 "
                                "picks long: paste them into a pattern of the same length.")
                                 .arg(length)
                                 .arg(params->patternLength()),
                             QMessageBox::Ok);
        return;
    }
    const int first = selection.first();
    const int last = qMin(first + int(copiedPatterns.size()), int(params->bandWidth())) - 1;
    const QString warps =
        first == last ? QString::number(first + 1)
                      : QString::number(first + 1) + QChar(0x2013) + QString::number(last + 1);
    project->edit(tr("Paste picks on warps %1").arg(warps), [&] {
        for (int warpId = first; warpId <= last; ++warpId) {
            // A locked warp keeps its picks, as it does under the other warp commands.
            if (!bandModel()->totalLocks.value(warpId))
                bandModel()->pastePattern(warpId, copiedPatterns.at(warpId - first));
        }
    });
}

void MainWindow::slotSelectAll()
{
    if (!isProjectOpen())
        return;
    // The models' own "select all" clears a partial selection first.
    if (params->creationMode() == CreationMode::RotationsClick) {
        if (movesModel()->selectedMoves.contains(true))
            movesModel()->selectAllMoves();
        movesModel()->selectAllMoves();
    } else {
        if (bandModel()->selectedWarps.contains(true))
            bandModel()->selectAllWarps();
        bandModel()->selectAllWarps();
    }
}

// Copy and paste paint the band, which rotations click mode does not edit.
void MainWindow::enableEditActions()
{
    const bool band = isProjectOpen() && params->creationMode() == CreationMode::BandClick;
    copyPicksAct->setEnabled(band);
    pastePicksAct->setEnabled(band && !copiedPatterns.isEmpty());
    selectAllAct->setEnabled(isProjectOpen());
}

void MainWindow::slotAbout()
{
    QMessageBox::about(
        this, tr("About Velmorante"),
        tr("<h3>Velmorante %1</h3><p>A design tool for tablet weaving: paint the band, and "
           "Velmorante finds how each card is threaded and turned.</p>")
            .arg(QCoreApplication::applicationVersion()));
}

void MainWindow::slotChartsHelp()
{
    ChartsHelp::show(this);
}

// The menus in menu-bar order, indexed by WindowAction::Menu; the submenu has no parent.
QList<QMenu *> MainWindow::createMenus()
{
    const struct
    {
        Menu menu;
        QMenu *MainWindow::*member;
        const char *name;
        QString title;
    } entries[] = {
        {Menu::Project, &MainWindow::projectMenu, "projectMenu", tr("&Project")},
        {Menu::Edit, &MainWindow::editMenu, "editMenu", tr("&Edit")},
        {Menu::View, &MainWindow::viewMenu, "viewMenu", tr("&View")},
        {Menu::Warps, &MainWindow::warpsMenu, "warpsMenu", tr("&Warps")},
        {Menu::AdvancedModes, &MainWindow::advancedModesMenu, "advancedModesMenu",
         tr("&Advanced modes")},
        {Menu::Pattern, &MainWindow::patternMenu, "patternMenu", tr("P&attern")},
        {Menu::Help, &MainWindow::helpMenu, "helpMenu", tr("&Help")},
    };
    QList<QMenu *> menus(int(Menu::Help) + 1, nullptr);
    for (const auto &entry : entries) {
        QMenu *menu = entry.menu == Menu::AdvancedModes ? new QMenu(entry.title)
                                                        : menuBar()->addMenu(entry.title);
        menu->setObjectName(entry.name);
        this->*entry.member = menu;
        menus[int(entry.menu)] = menu;
    }
    return menus;
}

// The toolbars from left to right, indexed by WindowAction::ToolBar.
QList<QToolBar *> MainWindow::createToolBars()
{
    const struct
    {
        Bar toolBar;
        QToolBar *MainWindow::*member;
        const char *name;
        QString title;
    } entries[] = {
        {Bar::Edit, &MainWindow::editToolBar, "editToolBar", tr("Edit")},
        {Bar::Mode, &MainWindow::modeToolBar, "modeToolBar", tr("Click mode")},
        {Bar::Warps, &MainWindow::warpsToolBar, "warpsToolBar", tr("Warps")},
        {Bar::Pattern, &MainWindow::patternToolBar, "patternToolBar", tr("Pattern")},
        {Bar::View, &MainWindow::viewToolBar, "viewToolBar", tr("View")},
    };
    QList<QToolBar *> toolBars(int(Bar::View) + 1, nullptr);
    for (const auto &entry : entries) {
        QToolBar *toolBar = addToolBar(entry.title);
        toolBar->setObjectName(entry.name);
        this->*entry.member = toolBar;
        toolBars[int(entry.toolBar)] = toolBar;
    }
    return toolBars;
}

quint16 MainWindow::combineMask(quint16 current, quint16 mask, quint8 op)
{
    switch (op) {
    case ActionMask::Enable:
        return current | mask;
    case ActionMask::Disable:
        return current & quint16(~mask);
    case ActionMask::Replace:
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

void MainWindow::applyFileMask()
{
    applyMask(Enabling::FileMask, fileActionsMask);
    recentFiles->setOpenAllowed(openProjectAct->isEnabled());
}

void MainWindow::enableWarpActions(bool enbMenu, quint16 mask, quint8 op)
{
    warpsMenu->setEnabled(enbMenu);
    warpActionsMask = combineMask(warpActionsMask, mask, op);
    applyWarpMask();
}

void MainWindow::applyWarpMask()
{
    applyMask(Enabling::WarpMask, warpActionsMask);
    advancedModesMenu->setEnabled(warpActionsMask & ActionMask::AdvancedModes);
}

void MainWindow::applyMask(WindowAction::Enabling by, quint16 mask)
{
    for (int index = 0; index < tableActions.size(); ++index) {
        const WindowAction::Enable &enable = actionTable().at(index).enable;
        if (enable.by == by)
            tableActions.at(index)->setEnabled(mask & enable.bit);
    }
}

// Without a design the zoom, the panels and the click mode have nothing to act on, and the
// toggles go back to how a new design starts.
void MainWindow::enableDesignActions(bool open)
{
    for (int index = 0; index < tableActions.size(); ++index) {
        const WindowAction &entry = actionTable().at(index);
        if (entry.enable.by != Enabling::WithDesign)
            continue;
        QAction *act = tableActions.at(index);
        if (!open && act->isCheckable())
            act->setChecked(entry.check == Check::On);
        act->setEnabled(open);
    }
}

void MainWindow::enablePatternActions(bool enbMenu)
{
    patternMenu->setEnabled(enbMenu);
}

void MainWindow::resetToNoProject()
{
    params->resetParams();
    centralStack->setCurrentIndex(0);
    enableFileActions(true, ActionMask::NoProjectFileActions, ActionMask::Replace);
    enableWarpActions(false, ActionMask::AllWarpActions, ActionMask::Replace);
    enablePatternActions(false);
    warpsToolBar->setEnabled(false);
    patternToolBar->setEnabled(false);
    enableEditActions();
    enableDesignActions(false);
    updateTitle();
}

void MainWindow::openDesign()
{
    enableFileActions(true, ActionMask::ProjectFileActions, ActionMask::Replace);
    enableWarpActions(true);
    enablePatternActions(true);
    warpsToolBar->setEnabled(true);
    patternToolBar->setEnabled(true);
    designWidget = new DesignWidget(project.get());
    wiring->setDesignWidget(designWidget);
    centralStack->addWidget(designWidget);
    centralStack->setCurrentWidget(designWidget);
    statusIndicators->attach(params, bandModel(), movesModel(), project->weaveCheck(),
                             designWidget->getBandWidget());
    attachLoomViews();
    designWidget->getBandWidget()->getBandView()->showTargetDifferences(
        targetDifferencesAct->isChecked());
    WindowPlacement::placeForDesign(this, designWidget);
    enableEditActions();
    enableDesignActions(true);
    updateTitle();
}

void MainWindow::closeDesign()
{
    if (!designWidget)
        return;
    if (params->creationMode() == CreationMode::RotationsClick)
        slotChangeCreationMode();
    creationModeAct->setEnabled(false);
    WindowPlacement::remember(this, designWidget);
    statusIndicators->detach();
    detachLoomViews();
    centralStack->removeWidget(designWidget);
    // Cut the wiring off, then the panels go before the project's models they show.
    wiring->clearDesignWidget();
    delete designWidget;
    designWidget = nullptr;
}

// The project's name, or its file's when it has none, so that two windows stay apart.
QString MainWindow::projectTitle() const
{
    if (!params || !isProjectOpen())
        return QString();
    if (!params->name().trimmed().isEmpty())
        return params->name().trimmed();
    if (!project->fileName().isEmpty())
        return QFileInfo(project->fileName()).completeBaseName();
    return tr("Untitled");
}

// "[*]" is where Qt shows the modified mark; the mark itself follows the undo history.
void MainWindow::updateTitle()
{
    const QString program = QStringLiteral("Velmorante");
    if (!isProjectOpen()) {
        setWindowTitle(program);
        setWindowModified(false);
        return;
    }
    setWindowTitle(projectTitle() + QStringLiteral("[*] — ") + program);
    setWindowModified(project->isModified());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once the document is gone (an earlier close went through) there is nothing left to do.
    if (!params) {
        event->accept();
        return;
    }
    leaveRotationsClickMode();
    if (isProjectOpen() && project->isModified() && !confirmCloseOfModifiedProject()) {
        event->ignore();
        return;
    }
    if (isProjectOpen())
        closeDesign();
    wiring.reset();
    project.reset();
    guesser = nullptr;
    params = nullptr;
    event->accept();
}

// Asks whether to save the modified project; false when the window must stay open, which
// is also the case when the weaver chose Save but the project was not written (save dialog
// cancelled or file not writable), so that closing never silently loses the work.
bool MainWindow::confirmCloseOfModifiedProject()
{
    const auto answer = QMessageBox::warning(
        this, tr("Unsaved changes"),
        tr("The project “%1” has changes that are not saved. Save them before "
           "closing?")
            .arg(projectTitle()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save) {
        slotSaveProject();
        return !project->isModified();
    }
    return true;
}

BandModel *MainWindow::bandModel() const
{
    return designWidget ? project->band() : nullptr;
}

MovesModel *MainWindow::movesModel() const
{
    return designWidget ? project->moves() : nullptr;
}

ThreadingModel *MainWindow::threadingModel() const
{
    return designWidget ? project->threading() : nullptr;
}

void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    fileDialogs = std::move(dialogs);
}

QString MainWindow::startDirectory() const
{
    return lastDir.isEmpty() ? QDir::toNativeSeparators(QDir::homePath()) : lastDir;
}

// The folder of the chosen file, taken from the folder itself so that a file about to be
// created (a save) counts as well. A cancelled dialog keeps the folder: the weaver chose
// nothing, so nothing is forgotten. The folder is kept for the next run too.
void MainWindow::rememberDirectoryOf(const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    lastDir = QFileInfo(QFileInfo(chosenFile).absolutePath()).canonicalFilePath();
    recentFiles->setLastFolder(lastDir);
}

// Only one project is open at a time; the menus never get here with one open, the command
// line could.
Outcome MainWindow::refuseWhileProjectOpen() const
{
    if (isProjectOpen())
        return Outcome::failure(tr("A project is already open: close it first."));
    return Outcome::done();
}

Outcome MainWindow::openProjectFile(const QString &path)
{
    if (isProjectOpen())
        return refuseWhileProjectOpen();
    const Outcome opened = commands.open(path, [this] { openDesign(); });
    if (opened.failed())
        resetToNoProject();
    return opened;
}

QString MainWindow::currentFileName() const
{
    return project ? project->fileName() : QString();
}

Outcome MainWindow::saveProjectFile(const QString &path)
{
    if (!isProjectOpen())
        return Outcome::failure(tr("There is no project to save."));
    const Outcome saved = commands.save(path);
    if (saved)
        updateTitle();
    return saved;
}

Outcome MainWindow::importGttFile(const QString &path)
{
    if (isProjectOpen())
        return refuseWhileProjectOpen();
    const Outcome imported = commands.importGtt(path, [this] { openDesign(); });
    // Whatever the importer had read (and the menus its dimensions touched) must not survive
    // into the next project.
    if (imported.failed())
        resetToNoProject();
    return imported;
}

void MainWindow::closeProject()
{
    if (designWidget)
        closeDesign();
    project->close();
    resetToNoProject();
}

Outcome MainWindow::printProject(std::unique_ptr<QPrinter> &printer)
{
    if (!isProjectOpen())
        return Outcome::failure(ProjectCommands::tr("There is no project to print."));
    commands.setIncludeBack(LoomSettings::printBackOfBand());
    return commands.print(printer);
}

Outcome MainWindow::exportProjectImages(const QString &directory,
                                        ProjectExporter::ImageFormat format)
{
    if (!isProjectOpen())
        return Outcome::failure(ProjectCommands::tr("There is no project to export."));
    commands.setIncludeBack(LoomSettings::printBackOfBand());
    return commands.exportImages(directory, format);
}

Outcome MainWindow::exportGttFile(const QString &path)
{
    if (!isProjectOpen())
        return Outcome::failure(ProjectCommands::tr("There is no project to export."));
    return commands.exportGtt(path);
}

// A cancelled file dialog gives an empty path: the weaver chose nothing, so nothing is said.
void MainWindow::openProjectAndReport(const QString &path)
{
    if (path.isEmpty())
        return;
    const Outcome opened = openProjectFile(path);
    if (opened.failed()) {
        QMessageBox::critical(this, tr("Error on opening project file"), opened.message(),
                              QMessageBox::Ok);
        // A file that is gone has no place among the recent ones.
        if (!QFileInfo::exists(path))
            recentFiles->remove(path);
        return;
    }
    recentFiles->add(path);
}

void MainWindow::openRecentFile(const QString &path)
{
    if (isProjectOpen())
        return;
    rememberDirectoryOf(path);
    openProjectAndReport(path);
}

// Project commands work on the rotations of both mounts, which rotations click mode only
// writes back when it ends: end it first.
void MainWindow::leaveRotationsClickMode()
{
    if (params && params->creationMode() == CreationMode::RotationsClick)
        slotChangeCreationMode();
}

void MainWindow::importGttAndReport(const QString &path)
{
    if (path.isEmpty())
        return;
    const Outcome imported = importGttFile(path);
    if (imported.failed())
        QMessageBox::critical(this, tr("Error on opening gtt file"), imported.message(),
                              QMessageBox::Ok);
    else if (imported.hasNotice())
        QMessageBox::warning(this, tr("Warning on opening gtt file"), imported.message(),
                             QMessageBox::Ok);
}

void MainWindow::slotNewProject()
{
    params->resetParams();
    NewProjectDialog dialog(params, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    project->create();
    openDesign();
}

void MainWindow::slotOpenProject()
{
    const QString path = fileDialogs->openFileName(this, tr("Select a File"), startDirectory(),
                                                   tr("Velmorante Project (*.vtd)"));
    rememberDirectoryOf(path);
    openProjectAndReport(path);
}

void MainWindow::slotSaveProject()
{
    saveProject(project->fileName().isEmpty());
}

void MainWindow::slotSaveAsProject()
{
    saveProject(true);
}

// True once the project is written. A cancelled dialog or a failed write keep the file name
// and the modified flag as they were, and a failure is shown: nothing is lost silently.
bool MainWindow::saveProject(bool askName)
{
    QString target = project->fileName();
    if (target.isEmpty())
        target = startDirectory() + "/" + OutputFiles::safeFileName(params->name()) + ".vtd";
    if (askName) {
        target = fileDialogs->saveFileName(this, tr("Save File"), target,
                                           tr("Velmorante projects (*.vtd)"));
        rememberDirectoryOf(target);
    }
    if (target.isEmpty())
        return false;
    const Outcome saved = saveProjectFile(target);
    if (saved) {
        recentFiles->add(target);
        return true;
    }
    QMessageBox::critical(this, tr("Error on saving project file"), saved.message(),
                          QMessageBox::Ok);
    return false;
}

void MainWindow::slotCloseProject()
{
    leaveRotationsClickMode();
    if (project->isModified() && !confirmCloseOfModifiedProject())
        return;
    closeProject();
}

void MainWindow::slotPrintProject()
{
    leaveRotationsClickMode();
    auto printer = ProjectExporter::createPrinter();
    // Printing to a file proposes the project's name in the folder last used. A file name
    // given in advance would turn the dialog away from an installed printer, so it is only
    // given when the file is the one way out.
    printer->setDocName(projectTitle());
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer->setOutputFileName(
            QDir(startDirectory())
                .filePath(OutputFiles::safeFileName(projectTitle()) + QLatin1String(".pdf")));
    }
    if (!fileDialogs->setUpPrinter(printer.get(), tr("Print rotations, threading and band")))
        return;
    if (printer->outputFormat() == QPrinter::PdfFormat)
        rememberDirectoryOf(printer->outputFileName());
    const Outcome printed = printProject(printer);
    if (printed.failed())
        QMessageBox::critical(this, tr("Error on printing"), printed.message(), QMessageBox::Ok);
}

void MainWindow::slotJpgProject()
{
    leaveRotationsClickMode();
    const QString directory =
        fileDialogs->existingDirectory(this, tr("Open Directory"), startDirectory());
    if (directory.isEmpty())
        return;
    lastDir = directory;
    recentFiles->setLastFolder(lastDir);
    const QString formatName = fileDialogs->chooseItem(
        this, tr("Export as images"), tr("Image format:"), ProjectExporter::formatNames());
    ProjectExporter::ImageFormat format = ProjectExporter::Jpeg;
    if (!ProjectExporter::formatFromName(formatName, format))
        return;
    const Outcome exported = exportProjectImages(lastDir, format);
    if (exported.failed())
        QMessageBox::critical(this, tr("Error on exporting images"), exported.message(),
                              QMessageBox::Ok);
}

void MainWindow::slotSetParamsProject()
{
    leaveRotationsClickMode();
    ParamsProjectDialog dialog(params, project->warpEdits(), this);
    project->beginEdit(tr("Project parameters"));
    dialog.exec();
    project->endEdit();
    updateBackOfBandAction();
    updateTitle();
}

void MainWindow::slotImportGtt()
{
    const QString path = fileDialogs->openFileName(this, tr("Select a File"), startDirectory(),
                                                   tr("GTT file (*.gtt *.GTT)"));
    rememberDirectoryOf(path);
    importGttAndReport(path);
}

void MainWindow::slotImportPicture()
{
    if (const Outcome refused = refuseWhileProjectOpen(); refused.failed()) {
        QMessageBox::critical(this, tr("Error on importing picture"), refused.message(),
                              QMessageBox::Ok);
        return;
    }
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QLatin1String("*.") + QString::fromLatin1(format);
    const QString path =
        fileDialogs->openFileName(this, tr("Select a picture"), startDirectory(),
                                  tr("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))));
    if (path.isEmpty())
        return;
    rememberDirectoryOf(path);
    importPictureAndReport(path);
}

void MainWindow::importPictureAndReport(const QString &path)
{
    const Result<QImage> read = PictureImport::read(path);
    if (read.failed()) {
        QMessageBox::critical(this, tr("Error on importing picture"), read.message(),
                              QMessageBox::Ok);
        return;
    }
    const QImage &picture = read.value();
    const ProjectParams defaults;
    ImportPictureDialog dialog(picture, defaults.pickWidth(), defaults.pickBaseLength(),
                               defaults.palette(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.band().warps.isEmpty()) {
        QMessageBox::critical(this, tr("Error on importing picture"),
                              tr("The colours of the picture could not be reduced."),
                              QMessageBox::Ok);
        return;
    }
    PictureImport::createProject(*project, dialog.band(), dialog.settings(),
                                 QFileInfo(path).completeBaseName());
    openDesign();
    // A picture is one pattern with no slants to keep: its cards need not come home.
    MakeWeavable::Options options;
    options.cyclic = false;
    options.coloursOnly = true;
    options.twistRotations = LoomSettings::thresholdRotations();
    QString report;
    WeavableRunner::run(this, project.get(), {}, options, report);
    statusBar()->showMessage(report);
}

void MainWindow::slotMakeWeavable()
{
    leaveRotationsClickMode();
    const QList<int> warps = MakeWeavable::chosenWarps(project.get());
    MakeWeavable::Options options;
    options.twistRotations = LoomSettings::thresholdRotations();
    MakeWeavableDialog dialog(options, int(warps.size()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString report;
    WeavableRunner::run(this, project.get(), warps, dialog.options(), report);
    targetDifferencesAct->setChecked(true);
    QMessageBox::information(this, tr("Make weavable"), report, QMessageBox::Ok);
}

void MainWindow::slotAcceptWeavable()
{
    project->edit(tr("Accept weavable band"), [this] { params->clearTarget(); });
    // The outlines and the status bar's count go with the target.
    if (isProjectOpen())
        emit bandModel()->allWarpsChanged();
}

void MainWindow::slotExportGtt()
{
    leaveRotationsClickMode();
    const QString proposed =
        QDir(startDirectory()).filePath(params->name() + QLatin1String(".gtt"));
    QString path = fileDialogs->saveFileName(this, tr("Export Gtt file"), proposed,
                                             tr("GTT file (*.gtt *.GTT)"));
    if (path.isEmpty())
        return;
    rememberDirectoryOf(path);
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".gtt");
    const Outcome exported = exportGttFile(path);
    if (exported.failed())
        QMessageBox::critical(this, tr("Error on exporting gtt file"), exported.message(),
                              QMessageBox::Ok);
}

void MainWindow::slotChangeCreationMode()
{
    wiring->toggleCreationMode();
    showCreationModeOf(params, false);
}

// Menus and tint follow the document's mode, whether a click or an undo changed it; after an
// undo the panels must follow too.
void MainWindow::showCreationModeOf(const ProjectParams *document, bool restored)
{
    const bool rotations = document->creationMode() == CreationMode::RotationsClick;
    // The check mark follows the document even when a click could not change the mode.
    creationModeAct->setChecked(rotations);
    if (rotations == rotationsModeShown)
        return;
    rotationsModeShown = rotations;
    if (restored)
        wiring->showCreationMode();
    if (rotations)
        enterRotationsClickMode();
    else
        enterBandClickMode();
}

void MainWindow::enterRotationsClickMode()
{
    savedWindowColor = palette().brush(QPalette::Window).color();
    creationModeAct->setChecked(true);
    // In this mode the command turns cards over instead of flipping the slants of the band.
    twistWarpAct->setText(tr("&Flip mounts S/Z"));
    twistWarpAct->setStatusTip(tr("Turn the selected cards over: S becomes Z and Z becomes S"));
    setPatternAct->setText(tr("Set pattern &rotations"));
    setPatternAct->setStatusTip(
        tr("Set the rotation F/B for each pick of the pattern, for selected warps"));
    setWindowTint(QColor(240, 240, 200));
    // The "Project" menu stays usable: its commands end this mode first, Save keeps it.
    enableWarpActions(true, ActionMask::ColorWarp | ActionMask::GuessWithIdles,
                      ActionMask::Disable);
    enableEditActions();
    statusIndicators->refresh();
    // The lock and selection rows just shown must not push the window past the screen.
    WindowPlacement::keepOnScreen(this);
}

void MainWindow::enterBandClickMode()
{
    creationModeAct->setChecked(false);
    twistWarpAct->setText(tr("&Flip slants"));
    twistWarpAct->setStatusTip(tr("Flip the slant of every pick of the selected warps"));
    setPatternAct->setText(tr("Set pattern &slants"));
    setPatternAct->setStatusTip(
        tr("Set the slant of each pick of the pattern, for the selected warps"));
    setWindowTint(savedWindowColor);
    enableWarpActions(true, ActionMask::ColorWarp, ActionMask::Enable);
    // Guess with idles is only for projects that do not guess idles on their own.
    enableWarpActions(true, ActionMask::GuessWithIdles,
                      params->guessIdles() ? ActionMask::Disable : ActionMask::Enable);
    enableEditActions();
    statusIndicators->refresh();
    WindowPlacement::keepOnScreen(this);
}

void MainWindow::setWindowTint(const QColor &color)
{
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, color);
    setPalette(windowPalette);
    update();
}

void MainWindow::slotSetPreferences()
{
    leaveRotationsClickMode();
    PreferencesDialog dialog(params, wiring.get(), this);
    project->beginEdit(tr("Options"));
    dialog.exec();
    project->endEdit();
    // The twist threshold lives outside the project: the rotations panel learns it here.
    if (designWidget)
        designWidget->getLoomWatcher()->invalidate();
}

QList<int> MainWindow::selectedWarpIds() const
{
    if (!isProjectOpen())
        return {};
    const QList<bool> &flags = params->creationMode() == CreationMode::RotationsClick
                                   ? movesModel()->selectedMoves
                                   : bandModel()->selectedWarps;
    QList<int> ids;
    for (int warpId = 0; warpId < params->bandWidth() && warpId < flags.size(); ++warpId) {
        if (flags.at(warpId))
            ids.append(warpId);
    }
    return ids;
}

QString MainWindow::warpCountText(const QString &one, const QString &many, int count)
{
    return count == 1 ? one : many.arg(count);
}

QString MainWindow::selectionText() const
{
    const QList<int> ids = selectedWarpIds();
    QStringList runs;
    for (int i = 0; i < ids.size();) {
        int last = i;
        while (last + 1 < ids.size() && ids.at(last + 1) == ids.at(last) + 1)
            ++last;
        runs << (last == i ? QString::number(ids.at(i) + 1)
                           : QString::number(ids.at(i) + 1) + QChar(0x2013) +
                                 QString::number(ids.at(last) + 1));
        i = last + 1;
    }
    return runs.join(QLatin1String(", "));
}

// Runs a warp dialog on the selected warps; with no warp selected nothing opens.
template <class Dialog> void MainWindow::runOnSelection(const std::function<QString()> &stepName)
{
    const QList<int> selection = selectedWarpIds();
    if (selection.isEmpty())
        return;
    Dialog dialog(params, project->warpEdits(), selection);
    project->beginEdit(QString());
    dialog.exec();
    project->endEdit(stepName());
}

template <class Dialog> void MainWindow::runOnProject(const QString &stepName)
{
    if (!isProjectOpen())
        return;
    Dialog dialog(params, project->warpEdits());
    project->beginEdit(stepName);
    dialog.exec();
    project->endEdit();
}

void MainWindow::slotInsertWarp()
{
    const int before = params->bandWidth();
    runOnSelection<InsertWarpDialog>([this, before] {
        return warpCountText(tr("Insert 1 warp"), tr("Insert %1 warps"),
                             params->bandWidth() - before);
    });
}

void MainWindow::slotRemoveWarp()
{
    const int before = params->bandWidth();
    runOnSelection<RemoveWarpDialog>([this, before] {
        return warpCountText(tr("Remove 1 warp"), tr("Remove %1 warps"),
                             before - params->bandWidth());
    });
}

void MainWindow::slotCopyGroupWarp()
{
    runOnProject<CopyGroupWarpDialog>(tr("Copy warps"));
}

void MainWindow::slotSwapGroupWarp()
{
    runOnProject<SwapGroupWarpDialog>(tr("Swap warps"));
}

void MainWindow::slotColorWarp()
{
    const QString warps = selectionText();
    runOnSelection<ColorWarpDialog>([warps] { return tr("Colorize warps %1").arg(warps); });
}

void MainWindow::slotTwistWarp()
{
    const QString warps = selectionText();
    const bool mounts = params->creationMode() == CreationMode::RotationsClick;
    runOnSelection<TwistWarpDialog>([warps, mounts] {
        return mounts ? tr("Flip mounts of cards %1").arg(warps)
                      : tr("Flip slants of warps %1").arg(warps);
    });
}

void MainWindow::slotLetteringWarp()
{
    runOnProject<LetteringWarpDialog>(tr("Pick lettering"));
    wiring->showLetteringWarning();
}

void MainWindow::slotSetColoringStyle()
{
    runOnProject<ColoringStyleDialog>(tr("Set coloring style"));
}

void MainWindow::slotRollPattern()
{
    const QString warps = selectionText();
    runOnSelection<RollWarpDialog>([warps] { return tr("Roll warps %1").arg(warps); });
}

void MainWindow::slotRollUpPattern()
{
    rollSelectionOnce(false);
}

void MainWindow::slotRollDownPattern()
{
    rollSelectionOnce(true);
}

void MainWindow::rollSelectionOnce(bool toDown)
{
    const QList<int> selection = selectedWarpIds();
    const QString name = toDown ? tr("Roll down warps %1") : tr("Roll up warps %1");
    project->edit(name.arg(selectionText()), [&] {
        for (auto it = selection.crbegin(); it != selection.crend(); ++it)
            project->warpEdits()->rollWarp(*it, 1, toDown);
    });
}

void MainWindow::slotSetPattern()
{
    const QString name = setPatternAct->text();
    runOnSelection<SetPatternDialog>([name] { return name; });
}

// Unlike the warp dialogs, it works on every card when none is selected: twist is a question
// about the whole band.
void MainWindow::slotReduceTwist()
{
    if (!isProjectOpen())
        return;
    ReduceTwistDialog dialog(project.get(), selectedWarpIds(), this);
    dialog.exec();
}

void MainWindow::slotForceIdleGuess()
{
    const BandModel *band = bandModel();
    project->edit(tr("Guess with idles"), [&] {
        for (int warpId : selectedWarpIds()) {
            if (band->nbColoredPicks.at(warpId) + 1 == params->totalPicks())
                guesser->forcedGuessForWarp(warpId, maxForcedIdles);
        }
    });
}

// The status bar's word on the whole pattern.
void MainWindow::createLoomViewControls()
{
    loomStatusLabel = new QLabel;
    loomStatusLabel->setObjectName("loomStatusLabel");
    statusBar()->addPermanentWidget(loomStatusLabel);
    // A passing explanation is read whole: the loom's word steps aside while it shows, and the
    // counts too when the explanation needs their room.
    connect(
        statusBar(), &QStatusBar::messageChanged, loomStatusLabel, [this](const QString &message) {
            loomStatusLabel->setVisible(message.isEmpty() && isProjectOpen());
            if (statusIndicators)
                statusIndicators->setVisible(message.isEmpty() || fitsBesideIndicators(message));
        });
    connect(params, &ProjectParams::dimensionsChanged, this, &MainWindow::updateBackOfBandAction);
}

bool MainWindow::fitsBesideIndicators(const QString &message) const
{
    // The size grip and the bar's margins take about this much beside the two.
    constexpr int frameRoom = 32;
    const int room = statusBar()->width() - statusIndicators->sizeHint().width() - frameRoom;
    return statusBar()->fontMetrics().horizontalAdvance(message) <= room;
}

void MainWindow::updateBackOfBandAction()
{
    const bool evenHoles = BackFace::isAvailable(params->nbHoles());
    backOfBandAct->setEnabled(isProjectOpen() && evenHoles);
    if (evenHoles || !isProjectOpen())
        backOfBandAct->setToolTip(tr("Back of band"));
    else
        backOfBandAct->setToolTip(tr("Back of band: only for cards with 4 or 6 holes. With 3 "
                                     "or 5 holes no hole lies opposite another, so the back "
                                     "shows no single thread per pick."));
    if (!backOfBandAct->isEnabled())
        backOfBandAct->setChecked(false);
}

void MainWindow::attachLoomViews()
{
    LoomWatcher *watcher = designWidget->getLoomWatcher();
    auto showStatus = [this, watcher] {
        loomStatusLabel->setText(LoomWatcher::statusText(watcher->turns()));
        loomStatusLabel->setToolTip(LoomWatcher::statusToolTip(watcher->turns()));
    };
    connect(watcher, &LoomWatcher::changed, loomStatusLabel, showStatus);
    showStatus();
    loomCommands->setProjectOpen(true);
    updateBackOfBandAction();
    designWidget->showBackOfBand(backOfBandAct->isChecked());
}

void MainWindow::detachLoomViews()
{
    disconnect(designWidget->getLoomWatcher(), nullptr, loomStatusLabel, nullptr);
    loomStatusLabel->clear();
    loomCommands->setProjectOpen(false);
    backOfBandAct->setChecked(false);
    backOfBandAct->setEnabled(false);
}

// Packs in the Warps menu, the weaving mode in the View menu, the turning cards beside Print.
void MainWindow::createLoomCommands()
{
    LoomCommands::Hooks hooks;
    hooks.selectedWarps = [this] { return selectedWarpIds(); };
    hooks.dialogs = [this] { return fileDialogs.get(); };
    hooks.leaveRotationsMode = [this] { leaveRotationsClickMode(); };
    loomCommands = new LoomCommands(project.get(), this, hooks);
    warpsMenu->insertActions(forceIdleGuessAct,
                             {loomCommands->makePackAction(), loomCommands->renamePackAction(),
                              loomCommands->dissolvePackAction()});
    warpsMenu->insertSeparator(forceIdleGuessAct);
    viewMenu->addSeparator();
    viewMenu->addAction(loomCommands->weaveAction());
    projectMenu->insertAction(jpgProjectAct, loomCommands->printCardsAction());
}
