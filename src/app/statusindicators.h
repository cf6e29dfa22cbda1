#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class BandModel;
class BandWidget;
class MovesModel;
class ProjectParams;
class QLabel;
class TargetDifferences;
class WeaveCheck;

// The permanent part of the status bar: what a weaver checks at a glance while working, the
// click mode, the current colour, how many warps are selected, how many still have no
// rotations and how many have rotations that do not weave their band. Every change of the models
// asks for one refresh, run once the event loop is back, so that a batch of changes costs a single
// count.
class StatusIndicators : public QWidget
{
    Q_OBJECT

  public:
    explicit StatusIndicators(QWidget *parent = nullptr);
    ~StatusIndicators() override;

    // Follows the models of the open project; detach() before they go.
    void attach(ProjectParams *params, BandModel *band, MovesModel *moves, WeaveCheck *check,
                BandWidget *bandPanel);
    void detach();

    // Counts warps whose rotations (for the card's mount) are still void.
    static int warpsWithoutRotations(const ProjectParams &params, const MovesModel &moves);

  public slots:
    void scheduleRefresh();
    void refresh();

  private:
    int selectedWarps() const;

    QPointer<ProjectParams> params;
    QPointer<BandModel> band;
    QPointer<MovesModel> moves;
    QPointer<WeaveCheck> weaveCheck;
    // Kept warp by warp, so that a click counts its own warp's differences, not the band's.
    std::unique_ptr<TargetDifferences> targetDifferences;
    QLabel *modeLabel;
    QLabel *colorSwatch;
    QLabel *colorLabel;
    QLabel *selectionLabel;
    QLabel *noRotationsLabel;
    QLabel *notWovenLabel;
    QLabel *targetLabel;
    QTimer refreshTimer;
};
