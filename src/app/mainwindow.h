#pragma once

#include <QColor>
#include <QMainWindow>
#include <QString>

class DesignWidget;
class DispatchControl;
class GttExchanger;
class PatternGuesser;
class ProjectParams;
class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;

// The one window of the program. Without a project it shows the claim and offers only
// Create, Open and Import Gtt file; with a project it holds the design area.
class MainWindow : public QMainWindow
{
    Q_OBJECT

  public:
    MainWindow(ProjectParams *params, PatternGuesser *guesser, DispatchControl *dispatch,
               GttExchanger *gttExchanger);
    ~MainWindow() override;

  public slots:
    void enableFileActions(bool enbMenu, quint16 mask, quint8 op);
    void enableFileActions(bool enbMenu, quint16 mask);
    void enableFileActions(bool enbMenu);
    void enableWarpActions(bool enbMenu, quint16 mask, quint8 op);
    void enableWarpActions(bool enbMenu, quint16 mask);
    void enableWarpActions(bool enbMenu);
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
    void slotForceIdleGuess();

  private:
    static quint16 combineMask(quint16 current, quint16 mask, quint8 op);
    QAction *makeAction(const char *name, const QString &icon, const QString &text,
                        const QString &tip);
    void createActions();
    void createMenus();
    void createToolBars();
    void connectWarpActions();
    void applyFileMask();
    void applyWarpMask();
    void resetToNoProject();
    void openDesign();
    void closeDesign();
    bool isProjectOpen() const { return designWidget != nullptr; }
    bool confirmCloseOfModifiedProject();

    ProjectParams *params;
    DesignWidget *designWidget = nullptr;
    PatternGuesser *guesser;
    GttExchanger *gttExchanger;
    DispatchControl *dispatch;
    quint16 fileActionsMask = 0;
    quint16 warpActionsMask = 0;
    QString fileName;
    QString lastDir;

    QMenu *projectMenu = nullptr;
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
    QAction *preferencesAct = nullptr;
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
    QAction *creationModeAct = nullptr;

    QToolBar *warpsToolBar = nullptr;
    QToolBar *patternToolBar = nullptr;

    QLabel *titleLabel = nullptr;
    QStackedWidget *centralStack = nullptr;
    QColor savedWindowColor;
};
