#pragma once

#include <QWidget>

class BackBandView;
class BandWidget;
class HomePickMarks;
class LoomWatcher;
class MovesTwistView;
class MovesWidget;
class ProjectParams;
class QScrollArea;
class ThreadingWidget;

// The design area of an open project: the band panel on the left, the rotations panel
// above the threading panel on the right.
class DesignWidget : public QWidget
{
    Q_OBJECT

  public:
    explicit DesignWidget(ProjectParams *params, QWidget *parent = nullptr);

    BandWidget *getBandWidget() const { return bandWidget; }
    ThreadingWidget *getThreadingWidget() const { return threadingWidget; }
    MovesWidget *getMovesWidget() const { return movesWidget; }
    LoomWatcher *getLoomWatcher() const { return loomWatcher; }
    MovesTwistView *getTwistView() const { return twistView; }
    HomePickMarks *getBandHomeMarks() const { return bandHomeMarks; }
    HomePickMarks *getMovesHomeMarks() const { return movesHomeMarks; }
    // Null until the back of the band is first shown.
    BackBandView *getBackView() const { return backView; }
    bool isBackShown() const { return backShown; }

  public slots:
    void updateForNewCreationMode();
    // Shows the back of the band in place of the front in the band panel, or the front again.
    void showBackOfBand(bool on);

  private:
    void addLoomViews();
    void createBackView();
    void applyBandSide();
    void placeTwistRow();

    ProjectParams *params;
    BandWidget *bandWidget;
    ThreadingWidget *threadingWidget;
    MovesWidget *movesWidget;
    LoomWatcher *loomWatcher = nullptr;
    MovesTwistView *twistView = nullptr;
    QScrollArea *twistArea = nullptr;
    HomePickMarks *bandHomeMarks = nullptr;
    HomePickMarks *movesHomeMarks = nullptr;
    BackBandView *backView = nullptr;
    QScrollArea *backArea = nullptr;
    bool backShown = false;
};
