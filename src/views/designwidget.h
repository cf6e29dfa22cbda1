#pragma once

#include <QWidget>

#include <functional>

class BandWidget;
class MovesWidget;
class Project;
class ProjectParams;
class QAction;
class QSplitter;
class ThreadingWidget;
class WeaveCheck;

// The design area of an open project: the band panel on the left, the rotations panel
// above the threading panel on the right, each pair divided by a splitter the weaver can
// drag. It also zooms the band and the rotation chart.
class DesignWidget : public QWidget
{
    Q_OBJECT

  public:
    explicit DesignWidget(Project *project, QWidget *parent = nullptr);

    BandWidget *getBandWidget() const { return bandWidget; }
    ThreadingWidget *getThreadingWidget() const { return threadingWidget; }
    MovesWidget *getMovesWidget() const { return movesWidget; }
    QSplitter *getMainSplitter() const { return mainSplitter; }
    QSplitter *getRightSplitter() const { return rightSplitter; }
    QAction *getZoomInAction() const { return zoomInAct; }
    QAction *getZoomOutAction() const { return zoomOutAct; }
    QAction *getZoomResetAction() const { return zoomResetAct; }

    // The splitter positions, to keep between runs; restoreSplitters ignores what it does
    // not recognise.
    QByteArray saveSplitters() const;
    void restoreSplitters(const QByteArray &state);
    WeaveCheck *getWeaveCheck() const;

  public slots:
    void updateForNewCreationMode();
    // Every view and row laid out again from the sizes in the project.
    void updateForNewSizes();
    // Positive steps enlarge the band and the rotation chart, negative ones shrink them,
    // within the ranges the Options offer.
    void zoom(int steps);
    void resetZoom();

  private:
    void buildZoomActions();
    void giveRotationsTheirHeight();
    void applyZoom(const QString &stepName, const std::function<void()> &resize);

    Project *project;
    ProjectParams *params;
    BandWidget *bandWidget;
    ThreadingWidget *threadingWidget;
    MovesWidget *movesWidget;
    QSplitter *mainSplitter = nullptr;
    QSplitter *rightSplitter = nullptr;
    QAction *zoomInAct = nullptr;
    QAction *zoomOutAct = nullptr;
    QAction *zoomResetAct = nullptr;
};
