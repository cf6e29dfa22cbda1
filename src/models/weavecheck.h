#pragma once

#include "models/weavesimulator.h"

#include <QList>
#include <QObject>

#include <vector>

class BandModel;
class MovesModel;
class ProjectParams;
class ThreadingModel;

// Compares every warp's painted band with what its shown instructions weave: the rotations
// and threading of the warp's mount (guessed ones in band click mode, edited ones in
// rotations click mode), woven by WeaveSimulator. The count of disagreeing warps is
// announced once per turn of the event loop, however many model signals came in.
class WeaveCheck : public QObject
{
    Q_OBJECT

  public:
    // No difference: the instructions weave every pick of every repeat.
    static constexpr int noDifference = 0;
    // The warp has no rotations for its mount, so there is nothing to compare.
    static constexpr int noRotations = -1;

    WeaveCheck(const ProjectParams *params, const BandModel *band, const MovesModel *moves,
               const ThreadingModel *threading, QObject *parent = nullptr);

    // Rotations of the warp's mount as shown; empty when that list is void.
    QList<quint8> rotationsOf(int warpId) const;
    QList<quint8> threadingOf(int warpId) const;
    QList<WeaveSimulator::Pick> simulate(int warpId) const;
    // The first band pick (1..N) whose colour or slant the instructions do not give,
    // noDifference when they weave the whole band, noRotations when there are none.
    int firstDifferingPick(int warpId) const;
    // The same for the guessed rotations and threading of one mount (0 = S, 1 = Z),
    // whichever mount the warp has.
    int firstDifferingPickFor(int warpId, quint8 mount) const;
    // True exactly when the warp has rotations and they weave its whole band.
    bool isWoven(int warpId) const;
    // Warps that have rotations which weave something other than their band.
    bool disagrees(int warpId) const;
    int notWovenCount() const;

  signals:
    // After every recount, so views can repaint their marks.
    void recounted();
    void notWovenCountChanged(int count);

  public slots:
    // Schedules one recount; the signal follows only when the count changed.
    void scheduleRecount();

  private:
    void recount();
    const std::vector<quint8> &rotationList(int warpId, quint8 mount) const;
    const std::vector<quint8> &holeList(int warpId, quint8 mount) const;
    int compare(int warpId, const QList<WeaveSimulator::Pick> &woven) const;
    QList<WeaveSimulator::Pick> weave(quint8 mount, const std::vector<quint8> &rotations,
                                      const std::vector<quint8> &holes,
                                      const QList<int> &flips) const;
    // The warp's flips apply to the rotations it is woven with, not to the other mount's.
    QList<int> flipsFor(int warpId, quint8 mount) const;

    const ProjectParams *params;
    const BandModel *band;
    const MovesModel *moves;
    const ThreadingModel *threading;
    bool recountPending = false;
    int lastCount = 0;
};
