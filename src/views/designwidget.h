#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <functional>

class AlignedRow;
class BackBandView;
class BandWidget;
class HomePickMarks;
class LoomWatcher;
class MovesPackView;
class MovesTwistView;
class MovesWidget;
class Project;
class ProjectParams;
class QAction;
class QKeySequence;
class QWidget;
class QScrollArea;
class QSplitter;
class ThreadingWidget;
class WeaveCheck;

// The design area of an open project: the band panel on the left, the rotations panel
// above the threading panel on the right (beside it in rotations click mode), each pair
// divided by a splitter the weaver can drag. It also zooms the band and the rotation chart.
class DesignWidget : public QWidget
{
    Q_OBJECT

  public:
    explicit DesignWidget(Project *project, QWidget *parent = nullptr);

    BandWidget *getBandWidget() const { return bandWidget; }
    ThreadingWidget *getThreadingWidget() const { return threadingWidget; }
    MovesWidget *getMovesWidget() const { return movesWidget; }
    WeaveCheck *getWeaveCheck() const;
    LoomWatcher *getLoomWatcher() const { return loomWatcher; }
    MovesTwistView *getTwistView() const { return twistView; }
    MovesPackView *getPackView() const { return packView; }
    HomePickMarks *getBandHomeMarks() const { return bandHomeMarks; }
    HomePickMarks *getMovesHomeMarks() const { return movesHomeMarks; }
    // Null until the back of the band is first shown.
    BackBandView *getBackView() const { return backView; }
    bool isBackShown() const { return backShown; }
    QSplitter *getMainSplitter() const { return mainSplitter; }
    QSplitter *getRightSplitter() const { return rightSplitter; }
    QAction *getZoomInAction() const { return zoomInAct; }
    QAction *getZoomOutAction() const { return zoomOutAct; }
    QAction *getZoomFitAction() const { return zoomFitAct; }
    QAction *getZoomResetAction() const { return zoomResetAct; }
    static QList<QKeySequence> zoomInKeys();
    static QKeySequence zoomFitKey();
    static QKeySequence zoomResetKey();

    // The three panels, which the weaver may hide to give the others room.
    enum Panel { BandPanel, RotationsPanel, ThreadingPanel };
    void setPanelShown(Panel panel, bool shown);
    bool isPanelShown(Panel panel) const;

    // The splitter positions of both click modes, to keep between runs; restoreSplitters
    // ignores what it does not recognise.
    QByteArray saveSplitters() const;
    void restoreSplitters(const QByteArray &state);

  public slots:
    void updateForNewCreationMode();
    // Every view and row laid out again from the sizes in the project.
    void updateForNewSizes();
    // Positive steps enlarge the band and the rotation chart, negative ones shrink them,
    // within the ranges the Options offer.
    void zoom(int steps);
    void resetZoom();
    // The largest sizes at which the whole band and the whole rotation chart fit their
    // panels, within the ranges the Options offer.
    void zoomToFit();
    // Shows the back of the band in place of the front in the band panel, or the front again.
    void showBackOfBand(bool on);

  private:
    // The threading under the rotations, or beside them where they need the height.
    enum class Arrangement { Stacked, Beside };
    void arrange(Arrangement wanted);
    void shareTheWidth();
    void buildZoomActions();
    void showPackRow();
    void applyZoom(const QString &stepName, const std::function<void()> &resize);
    void addLoomViews();
    void createBackView();
    void applyBandSide();

    Project *project;
    ProjectParams *params;
    BandWidget *bandWidget;
    ThreadingWidget *threadingWidget;
    MovesWidget *movesWidget;
    LoomWatcher *loomWatcher = nullptr;
    MovesTwistView *twistView = nullptr;
    MovesPackView *packView = nullptr;
    AlignedRow *twistArea = nullptr;
    AlignedRow *packArea = nullptr;
    HomePickMarks *bandHomeMarks = nullptr;
    HomePickMarks *movesHomeMarks = nullptr;
    BackBandView *backView = nullptr;
    QScrollArea *backArea = nullptr;
    bool backShown = false;
    Arrangement arrangement = Arrangement::Stacked;
    // Both splitters' sizes as each arrangement last had them; empty until it has been shown.
    QList<int> stackedSizes;
    QList<int> besideSizes;
    QAction *zoomInAct = nullptr;
    QAction *zoomOutAct = nullptr;
    QAction *zoomFitAct = nullptr;
    QAction *zoomResetAct = nullptr;
    QSplitter *mainSplitter = nullptr;
    QSplitter *rightSplitter = nullptr;
};
