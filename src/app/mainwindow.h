#pragma once

#include "app/actionmask.h"
#include "app/projectcommands.h"
#include "app/projectexporter.h"
#include "app/windowaction.h"
#include "base/encodings.h"
#include "base/outcome.h"

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BandModel;
class DesignWidget;
class FileDialogs;
class MovesModel;
class PanelWiring;
class PatternGuesser;
class Project;
class ProjectParams;
class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class RecentFiles;
class StatusIndicators;
class QPrinter;
class QStackedWidget;
class QToolBar;
class ThreadingModel;

class LoomCommands;

// The one window of the program. Without a project it shows the start page (Create, Open,
// Import Gtt file and the recent projects); with a project it holds the design area.
class MainWindow : public QMainWindow
{
    Q_OBJECT

  public:
    // Shows the project and runs its commands; the window frees the project and what wires
    // its panels when it closes.
    explicit MainWindow(std::unique_ptr<Project> project);
    ~MainWindow() override;
    // What wires the panels to the project; null once the window has closed.
    PanelWiring *panelWiring() const { return wiring.get(); }

    // The project commands once their file is chosen, without any dialog or message box: the
    // window's part (its panels, its title) around the work of ProjectCommands, which the
    // command line runs too. A failure holds the message the commands show.

    // Reads a project file into the project state; a file that cannot be read leaves the
    // window without a project and with the defaults.
    Outcome openProjectFile(const QString &path);
    // Writes the open project through a temporary file, so a failed save leaves any previous
    // file untouched and the project modified.
    Outcome saveProjectFile(const QString &path);
    // Imports a GTT file into a new project whose complete warps are guessed; a failure
    // changes nothing, a notice names the cards no rotations weave.
    Outcome importGttFile(const QString &path);
    // Closes the open project without asking and returns to the no-project state.
    void closeProject();
    // The printer is released, not deleted, when memory ran out while it printed.
    Outcome printProject(std::unique_ptr<QPrinter> &printer);
    Outcome exportProjectImages(const QString &directory,
                                ProjectExporter::ImageFormat format = ProjectExporter::Jpeg);
    Outcome exportGttFile(const QString &path);

    // The same as Open and Import Gtt file after their file dialogs: errors and warnings in
    // message boxes. An empty path (a cancelled dialog) does nothing.
    void openProjectAndReport(const QString &path);
    void importGttAndReport(const QString &path);
    // Import picture after its file dialog: the settings dialog, then Make weavable.
    void importPictureAndReport(const QString &path);

    bool isProjectOpen() const { return designWidget != nullptr; }
    QString currentFileName() const;
    DesignWidget *getDesignWidget() const { return designWidget; }
    BandModel *bandModel() const;
    MovesModel *movesModel() const;
    ThreadingModel *threadingModel() const;
    // Replaces the file, folder and printer dialogs (tests answer them without a display).
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);

  public slots:
    void enableFileActions(bool enbMenu, quint16 mask = 0, quint8 op = ActionMask::Enable);
    void enableWarpActions(bool enbMenu, quint16 mask = 0, quint8 op = ActionMask::Enable);
    void enablePatternActions(bool enbMenu);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private slots:
    void slotNewProject();
    void slotOpenProject();
    void slotSaveProject();
    void slotSaveAsProject();
    void slotCloseProject();
    void slotPrintProject();
    void slotJpgProject();
    void slotSetParamsProject();
    void slotImportGtt();
    void slotExportGtt();
    void slotImportPicture();
    void slotMakeWeavable();
    void slotAcceptWeavable();
    void slotChangeCreationMode();
    void slotSetPreferences();
    void slotInsertWarp();
    void slotRemoveWarp();
    void slotCopyGroupWarp();
    void slotSwapGroupWarp();
    void slotColorWarp();
    void slotTwistWarp();
    void slotLetteringWarp();
    void slotSetColoringStyle();
    void slotRollPattern();
    void slotRollUpPattern();
    void slotRollDownPattern();
    void slotSetPattern();
    void slotReduceTwist();
    void slotForceIdleGuess();
    void updateBackOfBandAction();
    void openRecentFile(const QString &path);
    void slotCopyPicks();
    void slotPastePicks();
    void slotSelectAll();
    void slotAbout();
    void slotChartsHelp();

  private:
    // The window's commands: what they show, where, what enables them and what they run.
    static const QList<WindowAction> &actionTable();
    static quint16 combineMask(quint16 current, quint16 mask, quint8 op);
    static QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const char *usual);
    template <int panel> static void showPanel(MainWindow &window, bool shown);
    QAction *makeAction(const WindowAction &entry);
    void createActions();
    QList<QMenu *> createMenus();
    QList<QToolBar *> createToolBars();
    void createLoomViewControls();
    void createLoomCommands();
    void attachLoomViews();
    void detachLoomViews();
    void applyFileMask();
    void applyWarpMask();
    void applyMask(WindowAction::Enabling by, quint16 mask);
    void enableDesignActions(bool open);
    void resetToNoProject();
    void openDesign();
    void closeDesign();
    void leaveRotationsClickMode();
    bool confirmCloseOfModifiedProject();
    bool saveProject(bool askName);
    QString startDirectory() const;
    void rememberDirectoryOf(const QString &chosenFile);
    QList<int> selectedWarpIds() const;
    void setWindowTint(const QColor &color);
    void enterRotationsClickMode();
    void enterBandClickMode();
    Outcome refuseWhileProjectOpen() const;
    bool fitsBesideIndicators(const QString &message) const;
    void rollSelectionOnce(bool toDown);
    // Each dialog is one undoable step; the name may depend on what it did, so it is asked
    // for once the dialog is done.
    template <class Dialog> void runOnSelection(const std::function<QString()> &stepName);
    template <class Dialog> void runOnProject(const QString &stepName);
    // "3–5", "2, 7": the selected warps as the weaver numbers them.
    QString selectionText() const;
    static QString warpCountText(const QString &one, const QString &many, int count);
    void enableEditActions();
    void showCreationModeOf(const ProjectParams *document, bool restored);
    QString projectTitle() const;
    void updateTitle();

    // The first window, before any project: the start page needs little room.
    static constexpr QSize startSize{800, 560};
    // How long a passing word stays in the status bar, in milliseconds.
    static constexpr int statusMessageTime = 4000;

    // Most idles the forced guess may place in one warp.
    static constexpr int maxForcedIdles = 10;

    std::unique_ptr<Project> project;
    ProjectCommands commands;
    ProjectParams *params;
    DesignWidget *designWidget = nullptr;
    PatternGuesser *guesser;
    // Goes before the project it wires.
    std::unique_ptr<PanelWiring> wiring;
    quint16 fileActionsMask = 0;
    quint16 warpActionsMask = 0;
    QString lastDir;

    QMenu *projectMenu = nullptr;
    QMenu *editMenu = nullptr;
    QMenu *warpsMenu = nullptr;
    QMenu *advancedModesMenu = nullptr;
    QMenu *patternMenu = nullptr;

    QAction *newProjectAct = nullptr;
    QAction *openProjectAct = nullptr;
    QAction *saveProjectAct = nullptr;
    QAction *saveAsProjectAct = nullptr;
    QAction *closeProjectAct = nullptr;
    QAction *printProjectAct = nullptr;
    QAction *jpgProjectAct = nullptr;
    QAction *paramsProjectAct = nullptr;
    QAction *importGttAct = nullptr;
    QAction *exportGttAct = nullptr;
    QAction *preferencesAct = nullptr;
    QAction *importPictureAct = nullptr;
    QAction *makeWeavableAct = nullptr;
    QAction *acceptWeavableAct = nullptr;
    QAction *targetDifferencesAct = nullptr;
    QAction *colorWarpAct = nullptr;
    QAction *twistWarpAct = nullptr;
    QAction *insertWarpAct = nullptr;
    QAction *removeWarpAct = nullptr;
    QAction *swapGroupWarpAct = nullptr;
    QAction *copyGroupWarpAct = nullptr;
    QAction *forceIdleGuessAct = nullptr;
    QAction *letteringWarpAct = nullptr;
    QAction *coloringStyleAct = nullptr;
    QAction *rollPatternAct = nullptr;
    QAction *rollUpPatternAct = nullptr;
    QAction *rollDownPatternAct = nullptr;
    QAction *setPatternAct = nullptr;
    QAction *reduceTwistAct = nullptr;
    QAction *creationModeAct = nullptr;
    QAction *undoAct = nullptr;
    QAction *redoAct = nullptr;
    QAction *backOfBandAct = nullptr;
    QMenu *viewMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *copyPicksAct = nullptr;
    QAction *pastePicksAct = nullptr;
    QAction *selectAllAct = nullptr;
    QAction *zoomInAct = nullptr;
    QAction *zoomOutAct = nullptr;
    QAction *zoomFitAct = nullptr;
    QAction *zoomResetAct = nullptr;
    // The actions made from actionTable, in its order.
    QList<QAction *> tableActions;
    QAction *aboutAct = nullptr;
    QAction *chartsHelpAct = nullptr;
    QToolBar *modeToolBar = nullptr;
    // One pattern per copied warp, left to right, as BandModel::patternOf gives it.
    QList<QList<quint16>> copiedPatterns;
    QToolBar *viewToolBar = nullptr;
    QLabel *loomStatusLabel = nullptr;
    LoomCommands *loomCommands = nullptr;
    QAction *quitAct = nullptr;

    QToolBar *editToolBar = nullptr;
    QToolBar *warpsToolBar = nullptr;
    QToolBar *patternToolBar = nullptr;

    QStackedWidget *centralStack = nullptr;
    QColor savedWindowColor;
    // The creation mode the menus and the window tint show.
    bool rotationsModeShown = false;
    RecentFiles *recentFiles = nullptr;
    StatusIndicators *statusIndicators = nullptr;
    std::unique_ptr<FileDialogs> fileDialogs;
};
