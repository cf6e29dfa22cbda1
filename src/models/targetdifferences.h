#pragma once

#include <QList>
#include <QtGlobal>

#include <vector>

class BandModel;
class ProjectParams;

// How many band picks differ from the band wished before Make weavable, over the whole band,
// for the status bar. A click changes one warp, and comparing every pick of a large band
// again for it would cost as much as the band: each warp's count is kept with the band cells
// and the wish it was counted from (shared, not copied) and counted again only when either
// differs. A shared list cannot change without being copied first, so a kept count is never
// stale, whichever edit, undo or file changed the band.
class TargetDifferences
{
  public:
    TargetDifferences(const ProjectParams *params, const BandModel *band);

    // Picks of every warp that differ from the wish; 0 while no wish is kept.
    int count() const;

  private:
    struct WarpCount
    {
        QList<quint16> cells;
        QList<quint16> wish;
        int differing = 0;
    };

    void forgetCounts() const;
    void updateWarp(int warpId) const;

    const ProjectParams *params;
    const BandModel *band;
    mutable std::vector<WarpCount> counts;
    mutable bool countedColoursOnly = false;
    // The sum of the kept counts, changed as they change.
    mutable int total = 0;
};
