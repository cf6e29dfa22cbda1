#pragma once

#include "base/projectparams.h"
#include "models/bandmodel.h"

#include <QList>
#include <QString>

#include <vector>

// Shared fixtures of the model tests.
namespace modeltest {

// The per-warp cells the models take, from a list written with QList's operators.
inline std::vector<quint8> cellsOf(const QList<quint8> &list)
{
    return std::vector<quint8>(list.begin(), list.end());
}

// Sizes the document as the new project dialog does, so that every per-warp list and
// translation array has the right size before the models are created.
inline void makeProject(ProjectParams &p, int width, int length, int repeats, int holes)
{
    p.setBandWidth(width);
    p.setNbHoles(holes);
    p.setNbPatterns(repeats);
    p.setPatternLength(length);
}

// Pick cells for the given slants, with the reversal flags of a band that wraps around from
// the last pick to the first.
inline QList<quint16> picksFromSlants(const QList<int> &slants, int color = 0)
{
    QList<quint16> picks;
    for (int i = 0; i < slants.size(); ++i) {
        const int next = slants[(i + 1) % slants.size()];
        quint16 cell = quint16(color);
        if (slants[i])
            cell |= PickCell::slantMask;
        if (slants[i] != next)
            cell |= PickCell::reversalMask;
        picks.append(cell);
    }
    return picks;
}

// Writes picks 1..N of a warp (and row 0) and counts its coloured picks.
inline void setPicks(BandModel &m, int warpId, const QList<quint16> &picks)
{
    QList<quint16> &warp = m.warps[warpId];
    warp.resize(picks.size() + 1);
    for (int p = 0; p < picks.size(); ++p)
        warp[p + 1] = picks[p];
    warp[0] = warp.size() > 1 ? (warp[1] & PickCell::slantMask) : 0;
    quint16 count = 0;
    for (quint16 cell : picks)
        count += (cell & PickCell::colorMask) ? 1 : 0;
    m.nbColoredPicks[warpId] = count;
}

// Repeats one pattern of picks over every repeat of the band.
inline QList<quint16> repeated(const QList<quint16> &pattern, int repeats)
{
    QList<quint16> picks;
    for (int r = 0; r < repeats; ++r)
        picks += pattern;
    return picks;
}

inline QList<int> slantsOf(const BandModel &m, int warpId)
{
    QList<int> slants;
    const QList<quint16> &warp = m.warps[warpId];
    for (int p = 1; p < warp.size(); ++p)
        slants.append((warp[p] & PickCell::slantMask) ? 1 : 0);
    return slants;
}

inline QList<int> lettersOf(const BandModel &m, int warpId)
{
    QList<int> letters;
    const QList<quint16> &warp = m.warps[warpId];
    for (int p = 1; p < warp.size(); ++p)
        letters.append(warp[p] >> PickCell::letterShift);
    return letters;
}

inline QList<int> colorsOf(const BandModel &m, int warpId)
{
    QList<int> colors;
    const QList<quint16> &warp = m.warps[warpId];
    for (int p = 1; p < warp.size(); ++p)
        colors.append(warp[p] & PickCell::colorMask);
    return colors;
}

// Empty string when the warp obeys the cell invariants, else what is wrong with it.
inline QString bandInvariantError(const BandModel &m, const ProjectParams &p, int warpId)
{
    const QList<quint16> &warp = m.warps[warpId];
    if (warp.size() != p.totalPicks())
        return QString("warp %1 has %2 rows, expected %3")
            .arg(warpId)
            .arg(warp.size())
            .arg(p.totalPicks());
    const int last = warp.size() - 1;
    if (warp[0] != (warp[1] & PickCell::slantMask))
        return QString("warp %1: row 0 is %2, pick 1 is %3").arg(warpId).arg(warp[0]).arg(warp[1]);
    int colored = 0;
    for (int i = 1; i <= last; ++i) {
        const quint16 next = i < last ? warp[i + 1] : warp[1];
        const bool flipped = (warp[i] & PickCell::slantMask) != (next & PickCell::slantMask);
        if (bool(warp[i] & PickCell::reversalMask) != flipped)
            return QString("warp %1: reversal flag of pick %2 is wrong").arg(warpId).arg(i);
        if (warp[i] & PickCell::colorMask)
            ++colored;
    }
    if (colored != m.nbColoredPicks[warpId])
        return QString("warp %1: %2 coloured picks counted as %3")
            .arg(warpId)
            .arg(colored)
            .arg(m.nbColoredPicks[warpId]);
    return QString();
}

} // namespace modeltest
