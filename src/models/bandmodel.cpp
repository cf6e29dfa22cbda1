#include "models/bandmodel.h"

#include "base/cardstart.h"
#include "base/projectparams.h"
#include "models/banddrawing.h"
#include "models/movesmodel.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace {

bool slantOf(quint16 cell)
{
    return (cell & PickCell::slantMask) != 0;
}

quint16 withShape(quint16 cell, quint16 shape)
{
    return quint16((cell & ~PickCell::shapeMask) | (shape << PickCell::shapeShift));
}

quint16 withLetter(quint16 cell, int letter)
{
    return quint16((cell & ~PickCell::letterMask) | ((letter & 0xFF) << PickCell::letterShift));
}

quint16 withColor(quint16 cell, int color)
{
    return quint16((cell & ~PickCell::colorMask) | (color & PickCell::colorMask));
}

// New shape of a pick once the pick that follows it has slant nextSlant.
quint16 repairedShape(quint16 shape, bool nextSlant)
{
    using namespace PickCell;
    if (shape == FromSideA && nextSlant)
        return BaseOnSideA;
    if (shape == FromSideB && !nextSlant)
        return BaseOnSideB;
    if (shape == BaseOnSideA && !nextSlant)
        return FromSideA;
    if (shape == BaseOnSideB && nextSlant)
        return FromSideB;
    return shape;
}

// Follows the hole on top of a card through its turns; a reversal keeps the same hole on top.
struct HoleTracker
{
    int nbHoles;
    int hole = 0;
    bool lastBackward = false;

    explicit HoleTracker(int n) : nbHoles(n) {}

    // Before its first turn the card stands as the pattern's last turn left it (CardStart).
    void start(quint8 direction, bool lastTurnBackward)
    {
        if (direction == MoveCell::forward || direction == MoveCell::backward) {
            hole = direction == MoveCell::forward ? nbHoles - 1 : 0;
            lastBackward = direction == MoveCell::backward;
            return;
        }
        hole = CardStart::shownHole(lastTurnBackward, nbHoles);
        lastBackward = lastTurnBackward;
    }

    // Returns true when the turn reverses the card's direction.
    bool turn(quint8 direction)
    {
        if (direction == MoveCell::forward) {
            if (lastBackward) {
                lastBackward = false;
                return true;
            }
            hole = (hole + nbHoles - 1) % nbHoles;
        } else if (direction == MoveCell::backward) {
            if (!lastBackward) {
                lastBackward = true;
                return true;
            }
            hole = (hole + 1) % nbHoles;
        }
        return false;
    }
};

} // namespace

BandModel::BandModel(ProjectParams *params) : params(params)
{
    const int n = qMax(1, params->nbHoles());
    for (int w = 0; w < params->bandWidth(); ++w) {
        QList<quint16> warp(params->totalPicks(), 0);
        for (int j = 1; j < params->totalPicks(); ++j)
            warp[j] = quint16((n - 1 - ((j - 1) % n)) << PickCell::letterShift);
        warps.append(std::move(warp));
        nbColoredPicks.append(0);
        selectedWarps.append(false);
        totalLocks.append(false);
        shapeLocks.append(false);
    }
}

BandModel::~BandModel() = default;

int BandModel::nbPicks() const
{
    return params->patternLength() * params->nbPatterns();
}

bool BandModel::isComplete(int warpId) const
{
    return nbColoredPicks[warpId] + 1 == params->totalPicks();
}

void BandModel::recountColoredPicks(int warpId)
{
    const QList<quint16> &warp = warps[warpId];
    quint16 count = 0;
    for (int p = 1; p < warp.size(); ++p) {
        if (warp[p] & PickCell::colorMask)
            ++count;
    }
    nbColoredPicks[warpId] = count;
}

void BandModel::setRowZero(int warpId)
{
    QList<quint16> &warp = warps[warpId];
    if (warp.size() > 1)
        warp[0] = warp[1] & PickCell::slantMask;
}

void BandModel::clearWarp(int warpId)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    warps[warpId].fill(0);
    selectedWarps[warpId] = false;
    totalLocks[warpId] = false;
    shapeLocks[warpId] = false;
    nbColoredPicks[warpId] = 0;
    emit warpChanged(warpId);
}

void BandModel::removeWarp(int warpId, bool announce)
{
    warps.removeAt(warpId);
    nbColoredPicks.removeAt(warpId);
    selectedWarps.removeAt(warpId);
    totalLocks.removeAt(warpId);
    shapeLocks.removeAt(warpId);
    if (announce)
        emit allWarpsChanged();
}

void BandModel::insertWarp(int warpId, bool announce)
{
    warps.insert(warpId, QList<quint16>(params->totalPicks(), 0));
    nbColoredPicks.insert(warpId, 0);
    selectedWarps.insert(warpId, false);
    totalLocks.insert(warpId, false);
    shapeLocks.insert(warpId, false);
    // Lettered as the warps of a new project, and as the warp will read back from a file.
    findHoleLettersWithoutIdles(warpId);
    if (announce)
        emit allWarpsChanged();
}

void BandModel::swapWarp(int warpId1, int warpId2, bool twist)
{
    warps.swapItemsAt(warpId1, warpId2);
    selectedWarps.swapItemsAt(warpId1, warpId2);
    totalLocks.swapItemsAt(warpId1, warpId2);
    shapeLocks.swapItemsAt(warpId1, warpId2);
    nbColoredPicks.swapItemsAt(warpId1, warpId2);
    if (twist) {
        // A warp swapped with itself is mirrored once, not twice.
        twistWarp(warpId1);
        if (warpId2 != warpId1)
            twistWarp(warpId2);
    } else {
        emit warpChanged(warpId1);
        emit warpChanged(warpId2);
    }
}

void BandModel::copyWarp(int warpIdSrc, int warpIdDest, bool twist)
{
    params->forgetTargetWarp(warpIdDest);
    // Assignment copes with a warp copied onto itself, where emptying first would lose it.
    warps[warpIdDest] = QList<quint16>(warps[warpIdSrc]);
    const bool wasComplete = isComplete(warpIdDest);
    const bool losesCompleteness =
        wasComplete && nbColoredPicks[warpIdSrc] < nbColoredPicks[warpIdDest];
    nbColoredPicks[warpIdDest] = nbColoredPicks[warpIdSrc];
    // The source's letters belong to its own mount and rotations.
    if (params->creationMode() == CreationMode::BandClick)
        findHoleLettersWithoutIdles(warpIdDest);
    if (twist) {
        twistWarp(warpIdDest);
        if (losesCompleteness) {
            params->setWarpCompleted(warpIdDest, false);
            emit warpUncompleted(warpIdDest);
        }
        return;
    }
    if (losesCompleteness) {
        params->setWarpCompleted(warpIdDest, false);
        emit warpUncompleted(warpIdDest);
    } else {
        translateCompleteWarp(warpIdDest, true);
    }
    emit warpChanged(warpIdDest);
}

QList<quint16> BandModel::patternOf(int warpId) const
{
    const QList<quint16> &warp = warps.at(warpId);
    const int length = qMin(int(params->patternLength()), int(warp.size()) - 1);
    QList<quint16> pattern;
    pattern.reserve(length);
    for (int p = 1; p <= length; ++p)
        pattern.append(warp.at(p) & (PickCell::colorMask | PickCell::shapeMask));
    return pattern;
}

void BandModel::pastePattern(int warpId, const QList<quint16> &pattern)
{
    QList<quint16> &warp = warps[warpId];
    if (pattern.isEmpty() || warp.size() < 2)
        return;
    const bool wasComplete = isComplete(warpId);
    const quint16 countBefore = nbColoredPicks[warpId];
    for (int p = 1; p < warp.size(); ++p)
        warp[p] =
            pattern.at((p - 1) % pattern.size()) & (PickCell::colorMask | PickCell::shapeMask);
    setRowZero(warpId);
    recountColoredPicks(warpId);
    if (params->creationMode() == CreationMode::BandClick)
        findHoleLettersWithoutIdles(warpId);
    if (wasComplete && nbColoredPicks[warpId] < countBefore) {
        params->setWarpCompleted(warpId, false);
        emit warpUncompleted(warpId);
    } else {
        translateCompleteWarp(warpId, true);
    }
    emit warpChanged(warpId);
}

void BandModel::colorWarp(int warpId)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    QList<quint16> &warp = warps[warpId];
    const int color = params->currentColor() + 1;
    for (int p = 1; p < warp.size(); ++p)
        warp[p] = withColor(warp[p], color);
    emit warpChanged(warpId);
    nbColoredPicks[warpId] = quint16(warp.size() - 1);
    translateCompleteWarp(warpId, true);
}

void BandModel::twistWarp(int warpId)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    QList<quint16> &warp = warps[warpId];
    for (quint16 &cell : warp)
        cell ^= PickCell::slantMask;
    // In band click mode the letters follow the slants until a guess letters the warp from
    // its rotations; in rotations click mode they follow the edited rotations and stay.
    if (params->creationMode() == CreationMode::BandClick)
        findHoleLettersWithoutIdles(warpId);
    emit warpChanged(warpId);
    if (params->creationMode() == CreationMode::BandClick)
        translateCompleteWarp(warpId, true);
}

void BandModel::rollWarp(int warpId, quint32 nbRoll, bool toDown)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    const quint32 length = quint32(params->patternLength());
    if (nbRoll >= length)
        return;
    QList<quint16> &warp = warps[warpId];
    QList<quint16> rolled(int(length), 0);
    for (quint32 i = 0; i < length; ++i) {
        const quint32 to = toDown ? (length + i - nbRoll) % length : (nbRoll + i) % length;
        rolled[int(to)] = warp[int(i) + 1];
    }
    warp[0] = rolled[0] & PickCell::slantMask;
    for (int k = 0; k < params->nbPatterns(); ++k) {
        for (int i = 0; i < int(length); ++i)
            warp[1 + i + k * int(length)] = rolled[i];
    }
    // Later repeats may have been coloured differently from the first one: count again so
    // that completeness is judged on the band as it now is.
    recountColoredPicks(warpId);
    findHoleLettersWithoutIdles(warpId);
    emit warpChanged(warpId);
    translateCompleteWarp(warpId, true);
}

void BandModel::setModel(QList<QList<quint16>> _warps)
{
    warps = std::move(_warps);
    // A band from a file or an import may have the wrong number of warps or rows: fit it to
    // the project so that every later operation stays within its lists.
    while (warps.size() > params->bandWidth())
        warps.removeLast();
    while (warps.size() < params->bandWidth())
        warps.append(QList<quint16>(params->totalPicks(), 0));
    nbColoredPicks.resize(params->bandWidth());
    selectedWarps.resize(params->bandWidth());
    totalLocks.resize(params->bandWidth());
    shapeLocks.resize(params->bandWidth());
    for (int w = 0; w < warps.size(); ++w) {
        warps[w].resize(params->totalPicks());
        // The band is kept as it came: only the last pick's reversal follows the first pick,
        // which comes after it; its slant stays what the weaver painted.
        QList<quint16> &warp = warps[w];
        const int last = int(warp.size()) - 1;
        if (last >= 1)
            warp[last] = withShape(warp[last],
                                   repairedShape(PickCell::shapeOf(warp[last]), slantOf(warp[1])));
        recountColoredPicks(w);
    }
}

void BandModel::selectWarp(int warpId)
{
    selectedWarps[warpId] = !selectedWarps[warpId];
    emit selectionChanged(warpId);
}

void BandModel::selectAllWarps()
{
    // Any selection, whole or partial, is cleared in one click; only an empty selection
    // becomes "every unlocked warp".
    const bool select = !selectedWarps.contains(true);
    for (int w = 0; w < selectedWarps.size(); ++w)
        selectedWarps[w] = select && !totalLocks[w] && !shapeLocks[w];
    allSelected = select;
    emit selectionAllChanged();
}

int BandModel::nbSelected()
{
    return int(selectedWarps.count(true));
}

void BandModel::totalLockWarp(int warpId)
{
    totalLocks[warpId] = !totalLocks[warpId];
    if (totalLocks[warpId]) {
        selectedWarps[warpId] = false;
        shapeLocks[warpId] = true;
    }
    emit lockChanged(warpId);
    emit selectionChanged(warpId);
}

void BandModel::shapeLockWarp(int warpId)
{
    if (totalLocks[warpId])
        return;
    shapeLocks[warpId] = !shapeLocks[warpId];
    if (shapeLocks[warpId])
        selectedWarps[warpId] = false;
    emit lockChanged(warpId);
    emit selectionChanged(warpId);
}

void BandModel::insertPicksAfter(int warpId, int pos, int nb)
{
    QList<quint16> &warp = warps[warpId];
    const quint16 shape = PickCell::shapeOf(warp[pos]);
    const quint16 cell =
        (shape == PickCell::FromSideB || shape == PickCell::BaseOnSideA) ? PickCell::slantMask : 0;
    for (int i = 0; i < nb; ++i)
        warp.insert(pos + 1, cell);
}

void BandModel::removePicksAfter(int warpId, int pos, int nb)
{
    QList<quint16> &warp = warps[warpId];
    if (pos + nb + 1 < warp.size())
        warp[pos] = withShape(
            warp[pos], repairedShape(PickCell::shapeOf(warp[pos]), slantOf(warp[pos + nb + 1])));
    for (int i = 0; i < nb && pos + 1 < warp.size(); ++i)
        warp.removeAt(pos + 1);
}

void BandModel::updateHoleColor(int warpId, quint8 numHole, quint8 color)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    QList<quint16> &warp = warps[warpId];
    for (int p = 1; p < warp.size(); ++p) {
        if ((warp[p] >> PickCell::letterShift) == numHole)
            warp[p] = withColor(warp[p], color);
    }
    // The count must follow the new colours, and in rotations click mode completeness is
    // judged the same way as when the warp is rebuilt from its moves.
    recountColoredPicks(warpId);
    if (params->creationMode() == CreationMode::RotationsClick)
        params->setWarpCompleted(warpId, isComplete(warpId));
    emit warpChanged(warpId);
}

void BandModel::updateForNewPatternLength(quint32 oldValue)
{
    const int length = params->patternLength();
    const int old = int(oldValue);
    for (int w = 0; w < warps.size(); ++w) {
        for (int k = 0; k < params->nbPatterns(); ++k) {
            if (old < length)
                insertPicksAfter(w, old + k * length, length - old);
            else
                removePicksAfter(w, length + k * length, old - length);
        }
        adjustLastPickShape(w);
        findHoleLettersWithoutIdles(w);
        recountColoredPicks(w);
        translateCompleteWarp(w, false);
    }
    emit allWarpsChanged();
}

void BandModel::updateForNewNbPatterns(quint32 oldValue)
{
    const int length = params->patternLength();
    const int repeats = params->nbPatterns();
    const int old = int(oldValue);
    for (int w = 0; w < warps.size(); ++w) {
        QList<quint16> &warp = warps[w];
        if (repeats < old) {
            warp.remove(repeats * length + 1, (old - repeats) * length);
        } else {
            for (int i = 0; i < (repeats - old) * length; ++i) {
                const quint16 cell = warp[(i % length) + 1];
                warp.append(cell);
            }
        }
        findHoleLettersWithoutIdles(w);
        recountColoredPicks(w);
    }
}

void BandModel::adjustLastPickShape(int warpId)
{
    QList<quint16> &warp = warps[warpId];
    const int last = warp.size() - 1;
    if (last < 1)
        return;
    // A card turned over at the end of its pattern lays each repeat differently, and a band
    // may end on a pick unlike the first repeat's: the last pick keeps its own slant.
    if (params->nbPatterns() > 1 && params->patternLength() <= last && repeatsLayAlike(warpId))
        warp[last] = withShape(warp[last], PickCell::shapeOf(warp[params->patternLength()]));
    else
        warp[last] =
            withShape(warp[last], repairedShape(PickCell::shapeOf(warp[last]), slantOf(warp[1])));
}

bool BandModel::repeatsLayAlike(int warpId) const
{
    const QList<quint16> &warp = warps[warpId];
    const int length = params->patternLength();
    if (length <= 0)
        return true;
    for (int p = length + 1; p < warp.size(); ++p) {
        if (slantOf(warp[p]) != slantOf(warp[(p - 1) % length + 1]))
            return false;
    }
    return true;
}

void BandModel::translateCompleteWarp(int warpId, bool announce)
{
    // In rotations click mode the band follows the edited rotations and nothing is guessed;
    // the warps are translated again on the return to band click mode.
    if (params->creationMode() == CreationMode::RotationsClick)
        return;
    if (!isComplete(warpId)) {
        // Nothing is guessed for a warp that is not complete, so rotations it kept (set by
        // hand in rotations click mode) no longer follow an edited band: they go, and the
        // band is lettered by its slants, as it reads back from its file.
        if (announce)
            emit incompleteWarpEdited(warpId);
        return;
    }
    params->setWarpCompleted(warpId, true);
    std::vector<quint8> &translated = params->editTranslatedWarp(warpId);
    std::fill(translated.begin(), translated.end(), 0);
    std::vector<quint8> &table = params->editWarpColors(warpId);
    QList<quint8> oldCodes;
    const int old =
        qMin(int(params->nbThreadingColors()[warpId]), ProjectParams::warpColorsSize - 1);
    for (int l = 1; l <= old; ++l)
        oldCodes.append(table[l]);
    std::fill(table.begin(), table.end(), 0);

    const QList<quint16> &warp = warps[warpId];
    const int last = qMin(int(warp.size()), params->totalPicks()) - 1;
    bool present[PickCell::colorMask + 1] = {};
    for (int p = 1; p <= last; ++p)
        present[warp[p] & PickCell::colorMask] = true;
    quint8 labelOf[PickCell::colorMask + 1] = {};
    int count = 0;
    for (int code = 1; code <= PickCell::colorMask; ++code) {
        if (!present[code])
            continue;
        labelOf[code] = quint8(++count);
        if (count < ProjectParams::warpColorsSize)
            table[count] = quint8(code);
    }
    params->setNbWarpColors(warpId, quint8(count));
    int labels = count;
    if (old > count) {
        const int maxLabels = qMin(params->nbHoles(), ProjectParams::warpColorsSize - 1);
        for (int code = 1; code <= 16 && labels < maxLabels; ++code) {
            if (!present[code] && oldCodes.contains(quint8(code)))
                table[++labels] = quint8(code);
        }
    }
    params->setNbThreadingColors(warpId, quint8(labels));
    for (int p = 1; p <= last; ++p)
        translated[p - 1] =
            quint8((warp[p] & PickCell::shapeMask) | labelOf[warp[p] & PickCell::colorMask]);
    if (!announce)
        return;
    if (labels <= params->nbHoles())
        emit warpCompleted(warpId);
    else
        emit warpUnweavable(warpId);
}

void BandModel::refresh(bool guess)
{
    if (guess) {
        int count = 0;
        for (int w = 0; w < warps.size(); ++w) {
            if (isComplete(w))
                ++count;
        }
        emit progressStarted(tr("Computing solutions..."), count);
        int done = 0;
        for (int w = 0; w < warps.size(); ++w) {
            if (!isComplete(w))
                continue;
            translateCompleteWarp(w, true);
            emit progressChanged(done++);
        }
        emit progressChanged(count);
        emit progressFinished();
    } else {
        for (int w = 0; w < warps.size(); ++w)
            translateCompleteWarp(w, false);
    }
    emit allWarpsChanged();
}

void BandModel::markWithAllRepeats(QList<bool> &marked, int pickId) const
{
    const int length = params->patternLength();
    const int position = (pickId - 1) % length + 1;
    for (int r = 0; r < params->nbPatterns(); ++r)
        marked[position + r * length] = true;
}

QList<int> BandModel::reversalGroup(int warpId, int pickId) const
{
    const QList<quint16> &warp = warps[warpId];
    const int last = warp.size() - 1;
    QList<int> group{pickId};
    for (int p = pickId - 1; p >= 1 && (warp[p] & PickCell::reversalMask); --p)
        group.append(p);
    if (warp[pickId] & PickCell::reversalMask) {
        for (int p = pickId + 1; p <= last; ++p) {
            group.append(p);
            if (!(warp[p] & PickCell::reversalMask))
                break;
        }
    }
    return group;
}

QList<bool> BandModel::picksToColor(int warpId, int pickId) const
{
    const QList<quint16> &warp = warps[warpId];
    QList<bool> marked(warp.size(), false);
    if (params->coloringStyle() == ColoringStyle::byHole) {
        const quint16 letter = warp[pickId] & PickCell::letterMask;
        for (int p = 1; p < warp.size(); ++p)
            marked[p] = (warp[p] & PickCell::letterMask) == letter;
    } else if (params->coloringStyle() == ColoringStyle::notCyclic) {
        for (int p : reversalGroup(warpId, pickId))
            marked[p] = true;
    } else {
        const int length = params->patternLength();
        const int position = (pickId - 1) % length + 1;
        for (int r = 0; r < params->nbPatterns(); ++r) {
            for (int p : reversalGroup(warpId, position + r * length))
                markWithAllRepeats(marked, p);
        }
    }
    return marked;
}

void BandModel::colorPick(int warpId, int pickId, bool justTwisted)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    bool changed = false;
    {
        // The reference must not outlive this block: a completed warp is guessed below, and
        // the guess letters the warp again through warps[warpId].
        // Read through at(): a pick that keeps its colour does not copy the warp away from
        // the lists that share it.
        QList<quint16> &warp = warps[warpId];
        const int color =
            justTwisted ? (warp.at(pickId) & PickCell::colorMask) : params->currentColor() + 1;
        const QList<bool> marked = picksToColor(warpId, pickId);
        for (int p = 1; p < warp.size(); ++p) {
            if (marked.at(p) && (warp.at(p) & PickCell::colorMask) != color) {
                warp[p] = withColor(warp.at(p), color);
                changed = true;
            }
        }
    }
    recountColoredPicks(warpId);
    translateCompleteWarp(warpId, true);
    if (changed || justTwisted)
        emit warpChanged(warpId);
}

void BandModel::twistPick(int warpId, int pickId)
{
    params->forgetTargetWarp(warpId);
    // New shapes of a pick i and its predecessor j when the slant of i flips, indexed by the
    // shapes of j and i; -1 marks combinations that break the reversal rule.
    static const int newShapes[4][4][2] = {
        {{3, 2}, {-1, -1}, {1, 2}, {-1, -1}},
        {{-1, -1}, {2, 3}, {-1, -1}, {0, 3}},
        {{-1, -1}, {2, 0}, {-1, -1}, {0, 0}},
        {{3, 1}, {-1, -1}, {1, 1}, {-1, -1}},
    };
    QList<quint16> &warp = warps[warpId];
    const int last = warp.size() - 1;
    const int length = params->patternLength();
    const int position = (pickId - 1) % length + 1;
    if (last == 1) {
        // A single pick follows itself: its slant flips and it never reverses.
        warp[1] = withShape(warp[1], PickCell::shapeOf(warp[1]) ^ 1);
        warp[1] &= ~PickCell::reversalMask;
    } else {
        for (int r = 0; r < params->nbPatterns(); ++r) {
            const int i = position + r * length;
            const int j = i == 1 ? last : i - 1;
            const int *shapes = newShapes[PickCell::shapeOf(warp[j])][PickCell::shapeOf(warp[i])];
            if (shapes[0] < 0)
                continue;
            warp[i] = withShape(warp[i], quint16(shapes[0]));
            warp[j] = withShape(warp[j], quint16(shapes[1]));
        }
    }
    if (position == 1)
        setRowZero(warpId);
    if (params->creationMode() == CreationMode::BandClick) {
        findHoleLettersWithoutIdles(warpId);
        colorPick(warpId, pickId, true);
    }
}

void BandModel::setPattern(int warpId, quint16 baseShape, const QList<bool> &flippedPicks)
{
    // The weaver paints over the wish that Make weavable kept.
    params->forgetTargetWarp(warpId);
    QList<quint16> &warp = warps[warpId];
    const int length = params->patternLength();
    const int last = warp.size() - 1;
    for (int p = 1; p <= last; ++p) {
        const bool twisted = flippedPicks.value((p - 1) % length);
        const bool nextTwisted = flippedPicks.value(p % length);
        quint16 cell = ((baseShape & 1) ^ quint16(twisted)) ? PickCell::slantMask : 0;
        if (p < last && twisted != nextTwisted)
            cell |= PickCell::reversalMask;
        warp[p] = cell;
    }
    setRowZero(warpId);
    adjustLastPickShape(warpId);
    findHoleLettersWithoutIdles(warpId);
    nbColoredPicks[warpId] = 0;
    params->setWarpCompleted(warpId, false);
    emit warpUncompleted(warpId);
    emit warpChanged(warpId);
}

void BandModel::findHoleLettersWithoutIdles(int warpId)
{
    QList<quint16> &warp = warps[warpId];
    const int n = qMax(1, params->nbHoles());
    const bool anticlockwise = params->letteringType() == Lettering::anticlockwise;
    const bool zMount = params->warpMounts().value(warpId) == WarpMount::Z;
    int hole = 0;
    for (int p = 1; p < warp.size(); ++p) {
        const bool slant = slantOf(warp[p]);
        if (p == 1) {
            hole = (anticlockwise != slant) ? n - 1 : 0;
        } else if (slant == slantOf(warp[p - 1])) {
            const bool up = slant == anticlockwise;
            hole = (hole + (up ? 1 : n - 1)) % n;
        }
        warp[p] = withLetter(warp[p], zMount ? n - 1 - hole : hole);
    }
}

void BandModel::updateLetteringFromMoves(int warpId, const std::vector<quint8> &moves)
{
    if (moves[0] == MoveCell::voidMove) {
        findHoleLettersWithoutIdles(warpId);
        emit letteringChanged(warpId);
        return;
    }
    // Read until a letter changes: a warp whose letters stay as they are is not copied away
    // from the lists that share it (the undo history, the weave check).
    const QList<quint16> *cells = &warps.at(warpId);
    QList<quint16> *edited = nullptr;
    const int n = qMax(1, params->nbHoles());
    const int period = turnsPeriod(moves);
    HoleTracker tracker(n);
    const bool lastBackward = lastTurnOf(moves) == MoveCell::backward;
    for (int p = 1; p < cells->size(); ++p) {
        const quint8 direction = MoveCell::directionOf(moves[(p - 1) % period]);
        if (p == 1)
            tracker.start(direction, lastBackward);
        else
            tracker.turn(direction);
        const quint16 lettered = withLetter(cells->at(p), letterFor(tracker.hole));
        if (lettered == cells->at(p))
            continue;
        if (!edited)
            cells = edited = &warps[warpId];
        (*edited)[p] = lettered;
    }
    if (edited)
        emit letteringChanged(warpId);
}

int BandModel::letterFor(int hole) const
{
    return params->letteringType() == Lettering::clockwise ? qMax(1, params->nbHoles()) - 1 - hole
                                                           : hole;
}

void BandModel::updateWarpFromMoves(int warpId, const std::vector<quint8> &moves,
                                    const std::vector<quint8> &thread, bool announce)
{
    QList<quint16> &warp = warps[warpId];
    const int n = qMax(1, params->nbHoles());
    const int period = turnsPeriod(moves);
    const int last = nbPicks();
    const bool zMount = params->warpMounts().value(warpId) == WarpMount::Z;
    // A turn lays its thread by its direction and the mount; an idle pick keeps the slant of
    // the card's last turn, which for leading idles is the last turn of the pattern (the
    // weaving was under way before the first pick).
    auto turnSlant = [zMount](quint8 direction) {
        return (direction == MoveCell::backward) != zMount;
    };
    bool slant = turnSlant(lastTurnOf(moves));
    HoleTracker tracker(n);
    warp.clear();
    warp.append(0);
    for (int i = 1; i <= last; ++i) {
        const quint8 direction = MoveCell::directionOf(moves[(i - 1) % period]);
        if (i == 1)
            tracker.start(direction, lastTurnOf(moves) == MoveCell::backward);
        else
            tracker.turn(direction);
        if (direction == MoveCell::forward || direction == MoveCell::backward)
            slant = turnSlant(direction);
        warp.append(quint16((letterFor(tracker.hole) << PickCell::letterShift) |
                            (thread[tracker.hole] & PickCell::colorMask) |
                            (slant ? PickCell::slantMask : 0)));
    }
    for (int i = 1; i <= last; ++i) {
        const bool next = slantOf(warp[i < last ? i + 1 : 1]);
        if (slantOf(warp[i]) != next)
            warp[i] |= PickCell::reversalMask;
    }
    setRowZero(warpId);
    recountColoredPicks(warpId);
    params->setWarpCompleted(warpId, nbColoredPicks[warpId] == last);
    if (announce)
        emit warpChanged(warpId);
}

void BandModel::setWovenPicks(int warpId, const QList<WeaveSimulator::Pick> &picks)
{
    QList<quint16> &warp = warps[warpId];
    const int last = nbPicks();
    if (picks.size() < last)
        return;
    for (int i = 1; i <= last; ++i) {
        const WeaveSimulator::Pick &pick = picks.at(i - 1);
        warp[i] =
            quint16((pick.letter << PickCell::letterShift) | (pick.color & PickCell::colorMask) |
                    (pick.slant ? PickCell::slantMask : 0));
    }
    for (int i = 1; i <= last; ++i) {
        const bool next = slantOf(warp[i < last ? i + 1 : 1]);
        if (slantOf(warp[i]) != next)
            warp[i] |= PickCell::reversalMask;
    }
    setRowZero(warpId);
    recountColoredPicks(warpId);
    params->setWarpCompleted(warpId, nbColoredPicks[warpId] == last);
    emit warpChanged(warpId);
}

// A list of turns holds one pattern, or every pick of the band for a card whose repeats turn
// differently (one left turned over by its flips, see CardFlips::wovenTurns).
int BandModel::turnsPeriod(const std::vector<quint8> &moves) const
{
    const int last = nbPicks();
    return last > params->patternLength() && moves.size() >= size_t(last) ? last
                                                                          : params->patternLength();
}

void BandModel::updateWarpFromMoves(int warpId, const std::vector<quint8> &moves,
                                    const std::vector<quint8> &thread)
{
    updateWarpFromMoves(warpId, moves, thread, true);
}

// Direction of the last turning move of the pattern (of the band, for a list of every pick);
// forward when the card never turns.
quint8 BandModel::lastTurnOf(const std::vector<quint8> &moves) const
{
    for (int i = turnsPeriod(moves) - 1; i >= 0; --i) {
        const quint8 direction = MoveCell::directionOf(moves[i]);
        if (direction == MoveCell::forward || direction == MoveCell::backward)
            return direction;
    }
    return MoveCell::forward;
}

QRect BandModel::draw(QPainter *p)
{
    return BandDrawing(params, warps).draw(p);
}
