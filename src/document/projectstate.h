#pragma once

#include "base/bandtarget.h"
#include "base/cellrow.h"
#include "document/warpgroups.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <array>

class BandModel;
class MovesModel;
class ProjectParams;
class ThreadingModel;

// Everything an edit can change in an open project: dimensions, palette, per-warp state, the
// guess translations, the three models with their locks and selection, and the display
// options. Restoring a state puts back exactly what was captured, without re-deriving
// anything, so the published rotations, threadings and letters come back as they were. The
// creation mode is part of it, since switching modes hands the rotations over between the
// lists; the current colour is not: it is how the weaver is working, not what the project is.
//
// A state comes in two forms. As bytes (toBytes) it is a plain copy to compare states with.
// As a ProjectState value it is what the undo history keeps: the few settings as bytes, and
// every per-warp list in groups of warps sharing each warp's data with the models (see
// WarpGroups), so that taking, comparing and keeping a state costs what changed since its
// neighbour, not the size of the band.
class ProjectState
{
  public:
    static QByteArray toBytes(const ProjectParams &params, const BandModel &band,
                              const MovesModel &moves, const ThreadingModel &threading);
    static void fromBytes(const QByteArray &state, ProjectParams &params, BandModel &band,
                          MovesModel &moves, ThreadingModel &threading);

    ProjectState() = default;
    // The state as it stands; groups equal to the neighbour's at the same place are the
    // neighbour's.
    ProjectState(const ProjectParams &params, const BandModel &band, const MovesModel &moves,
                 const ThreadingModel &threading, const ProjectState *neighbour = nullptr);
    void restore(ProjectParams &params, BandModel &band, MovesModel &moves,
                 ThreadingModel &threading) const;

    bool isNull() const { return settings.isEmpty(); }
    bool operator==(const ProjectState &other) const;
    bool operator!=(const ProjectState &other) const { return !(*this == other); }

    // Adds the bytes of this state's storage not in seen and marks them seen (see
    // WarpGroups::countUnseen).
    qsizetype countUnseen(QSet<const void *> &seen) const;

  private:
    QByteArray settings;
    BandTarget target;
    WarpGroups<QList<quint16>> bandWarps;
    WarpGroups<quint16> coloredPicks;
    WarpGroups<QList<int>> flips;
    std::array<WarpGroups<CellRow>, 8> cellLists;
    std::array<WarpGroups<bool>, 7> flagLists;
    std::array<WarpGroups<quint8>, 4> codeLists;
};
