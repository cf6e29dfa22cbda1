#pragma once

#include "base/encodings.h"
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
//
// A click changes one warp, and weaving every warp of a large band again for it would cost
// as much as the band: each warp's answer is kept with what it was computed from (its band
// cells, shared rather than copied, the rotations and threading it wove, its mount) and
// woven again only when one of these differs, so an edit costs its warp's weave whether or
// not a model announced it.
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
    // The project settings every answer depends on; any change forgets every answer.
    struct Setting
    {
        CreationMode creationMode = CreationMode::BandClick;
        int nbHoles = 0;
        int patternLength = 0;
        int nbPatterns = 0;
        int letteringType = 0;
        qsizetype warps = 0;
        bool operator==(const Setting &other) const;
    };
    struct WarpAnswer
    {
        bool known = false;
        quint8 mount = 0;
        QList<quint16> cells;
        std::vector<quint8> rotations;
        std::vector<quint8> holes;
        QList<int> flips;
        int firstDiffering = noRotations;
    };

    void recount();
    Setting currentSetting() const;
    void forgetAnswersIfSettingChanged() const;
    const WarpAnswer &answer(int warpId) const;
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
    mutable Setting answeredSetting;
    mutable std::vector<WarpAnswer> answers;
    // Known answers that disagree, kept as answers change so that the count costs no weave.
    mutable int disagreeing = 0;
};
