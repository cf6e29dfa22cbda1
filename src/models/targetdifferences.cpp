/*
 * Sums the differing picks of all warps, recounting lazily inside the const count(). Each call
 * drops the kept counts if the wish is gone, its colour mode changed or the number of warps
 * changed, then visits every warp and compares picks just where a list was replaced.
 */
#include "models/targetdifferences.h"

#include "base/projectparams.h"
#include "models/bandmodel.h"

TargetDifferences::TargetDifferences(const ProjectParams *params, const BandModel *band)
    : params(params), band(band)
{
}

int TargetDifferences::count() const
{
    const BandTarget &target = params->target();
    if (target.isEmpty()) {
        // Nothing to differ from: let the kept cells go with the wish.
        forgetCounts();
        return 0;
    }
    // Whether slants count changes every warp's count.
    if (target.coloursOnly != countedColoursOnly) {
        forgetCounts();
        countedColoursOnly = target.coloursOnly;
    }
    const int warps = int(band->warps.size());
    if (counts.size() != size_t(warps)) {
        forgetCounts();
        counts.resize(size_t(warps));
    }
    for (int w = 0; w < warps; ++w)
        updateWarp(w);
    return total;
}

void TargetDifferences::forgetCounts() const
{
    counts.clear();
    total = 0;
}

void TargetDifferences::updateWarp(int warpId) const
{
    WarpCount &kept = counts[size_t(warpId)];
    const QList<quint16> &cells = band->warps.at(warpId);
    const QList<quint16> &wish = params->target().warp(warpId);
    // Compares the data the lists point to, not their elements, so an unchanged warp costs the
    // same at any length.
    if (kept.cells.isSharedWith(cells) && kept.wish.isSharedWith(wish))
        return;
    // With a total of 10 and a warp going from 3 to 5, 10 - 3 + 5 gives 12.
    total -= kept.differing;
    kept.cells = cells;
    kept.wish = wish;
    kept.differing = params->target().differingPicks(warpId, cells);
    total += kept.differing;
}
