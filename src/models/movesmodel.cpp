/*
 * Holds, warp by warp, the rotations for an S and a Z mount, the list edited in rotations click
 * mode, the flips, and the selection and lock marks. These lists share the warp index, so
 * inserting or removing a warp changes all of them. An edit writes directions into a row, has
 * updateSides work out the side numbers again from the first pick, and tells listeners by signals.
 * On a change of mode, updateForNewCreationMode carries rotations between the edited list and
 * those of the mounts.
 */
#include "models/movesmodel.h"

#include "base/celllists.h"
#include "base/projectparams.h"
#include "models/cardflips.h"
#include "models/movesdrawing.h"

#include <algorithm>
#include <utility>

namespace {

bool isVoid(const std::vector<quint8> &list)
{
    // The first cell alone decides, so the list must not be empty and a list with rotations must
    // not start with a void cell.
    return list[0] == MoveCell::voidMove;
}

void setVoid(std::vector<quint8> &list)
{
    std::fill(list.begin(), list.end(), MoveCell::voidMove);
}

} // namespace

MovesModel::MovesModel(ProjectParams *params) : params(params)
{
    resetVoidWarps();
}

std::vector<quint8> MovesModel::newVoidList() const
{
    // At least one cell is made even for an empty pattern, because isVoid reads the first cell
    // without checking.
    return std::vector<quint8>(size_t(qMax(1, params->patternLength())), MoveCell::voidMove);
}

void MovesModel::resetVoidWarps()
{
    const QList<CellRow> lists(std::max(params->bandWidth(), 0), newVoidList());
    movesForS = lists;
    movesForZ = lists;
    moves = lists;
    flips = QList<QList<int>>(std::max(params->bandWidth(), 0));
    // Unlike the rotations and flips, selection and lock marks survive a reset; only missing
    // entries are added.
    while (selectedMoves.size() < params->bandWidth())
        selectedMoves.append(false);
    while (lockedMoves.size() < params->bandWidth())
        lockedMoves.append(false);
}

QList<CellRow> &MovesModel::listOf(MoveList which)
{
    if (which == ListForS)
        return movesForS;
    if (which == ListForZ)
        return movesForZ;
    return moves;
}

void MovesModel::removeWarp(int warpId, bool announce)
{
    // All the lists drop the warp before the signal goes out, so a listener finds the same warp at
    // the same index in each of them.
    movesForS.removeAt(warpId);
    movesForZ.removeAt(warpId);
    moves.removeAt(warpId);
    if (warpId < flips.size())
        flips.removeAt(warpId);
    selectedMoves.removeAt(warpId);
    lockedMoves.removeAt(warpId);
    if (announce)
        emit allMovesChanged();
}

void MovesModel::insertWarp(int warpId, bool announce)
{
    movesForS.insert(warpId, newVoidList());
    movesForZ.insert(warpId, newVoidList());
    moves.insert(warpId, newVoidList());
    // The position is capped at the end of flips, which may be shorter than the other lists until
    // setFlips extends it.
    flips.insert(std::min(qsizetype(warpId), flips.size()), QList<int>());
    selectedMoves.insert(warpId, false);
    lockedMoves.insert(warpId, false);
    if (announce)
        emit allMovesChanged();
}

void MovesModel::copyWarp(int warpIdSrc, int warpIdDest)
{
    // Only the edited list and the flips are copied; the S and Z lists, the selection and the lock
    // of the target stay. The turns go first because setFlips may already emit moveChanged.
    moves[warpIdDest] = moves.at(warpIdSrc);
    setFlips(warpIdDest, flipsOf(warpIdSrc));
    emit moveChanged(warpIdDest);
}

void MovesModel::swapWarp(int warpId1, int warpId2)
{
    selectedMoves.swapItemsAt(warpId1, warpId2);
    lockedMoves.swapItemsAt(warpId1, warpId2);
    // This has to be a copy: flipsOf returns a reference to the stored list, which the next line
    // replaces.
    const QList<int> firstFlips = flipsOf(warpId1);
    setFlips(warpId1, flipsOf(warpId2));
    setFlips(warpId2, firstFlips);
    // Only the lists that the current mode works on change places.
    if (params->creationMode() == CreationMode::RotationsClick) {
        moves.swapItemsAt(warpId1, warpId2);
    } else {
        movesForS.swapItemsAt(warpId1, warpId2);
        movesForZ.swapItemsAt(warpId1, warpId2);
    }
    emit moveChanged(warpId1);
    emit moveChanged(warpId2);
}

void MovesModel::rollWarp(int warpId, quint32 nbRoll, bool toDown)
{
    const quint32 length = quint32(params->patternLength());
    // Like the band, a roll by the whole pattern or more is no roll at all.
    if (nbRoll >= length || isVoid(moves.at(warpId)))
        return;
    std::vector<quint8> &list = moves[warpId].edit();
    const auto firstOfPattern = list.begin();
    const auto endOfPattern = firstOfPattern + length;
    // Rolling 8 picks down by 3 makes pick 4 the first one; rolling up by 3 makes pick 6 the
    // first.
    std::rotate(firstOfPattern, firstOfPattern + (toDown ? nbRoll : length - nbRoll), endOfPattern);
    // The flips travel with the picks they follow.
    QList<int> rolled;
    for (int pick : flipsOf(warpId)) {
        const int shifted = int(toDown ? pick - int(nbRoll) : pick + int(nbRoll));
        // Adding the length keeps the remainder from going negative. With 8 picks, a flip after
        // pick 2 rolled down by 3 becomes -1 and wraps to 7; one after pick 7 rolled up by 3
        // becomes 10 and wraps to 2.
        rolled.append((shifted - 1 + int(length)) % int(length) + 1);
    }
    // Wrapping can leave the picks out of order, so they are sorted again.
    setFlips(warpId, CardFlips::normalized(rolled, int(length)));
    updateSides(warpId, ListEdited);
    emit moveChanged(warpId);
    emit moveToggled(warpId, 0);
}

void MovesModel::setPattern(int warpId, const QList<bool> &backwardPicks)
{
    std::vector<quint8> &list = moves[warpId].edit();
    // A void list has no turns to keep: the pattern starts from plain cells of the warp's
    // mount, otherwise a forward first pick would leave the list looking void.
    if (isVoid(list))
        std::fill(list.begin(), list.end(), params->warpMounts().value(warpId) & MoveCell::mountMask);
    for (int i = 0; i < params->patternLength(); ++i)
        list[i] = MoveCell::withDirection(list[i], backwardPicks.value(i) ? MoveCell::backward
                                                                          : MoveCell::forward);
    updateSides(warpId, ListEdited);
    emit moveChanged(warpId);
    emit moveToggled(warpId, 0);
}

void MovesModel::updateForNewAllowCyclic()
{
    bool changed = false;
    if (!params->allowNoCyclic() && params->bandWidth() > 0) {
        for (int w = 0; w < params->cyclicPatterns().size(); ++w) {
            if (params->cyclicPatterns()[w] != CyclicMark::notCyclic)
                continue;
            params->setCyclicPattern(w, 1);
            changed = true;
            emit guessNeeded(w);
        }
    }
    // allMovesChanged goes out only if no warp had to be made cyclic; otherwise the guessNeeded
    // signals are the only ones sent from here.
    if (!changed)
        emit allMovesChanged();
}

void MovesModel::updateForNewGuessIdle()
{
    if (params->guessIdles())
        return;
    const int length = params->patternLength();
    bool changed = false;
    for (int w = 0; w < movesForS.size(); ++w) {
        const std::vector<quint8> &list = movesForS.at(w);
        if (isVoid(list))
            continue;
        bool hasIdle = false;
        // Only the S list is searched for idles, but a hit voids the lists of both mounts. The
        // edited list is left alone.
        for (int i = 0; i < length && !hasIdle; ++i)
            hasIdle = MoveCell::directionOf(list[i]) == MoveCell::idle;
        if (!hasIdle)
            continue;
        setVoid(movesForS[w].edit());
        setVoid(movesForZ[w].edit());
        changed = true;
        emit moveCleared(w);
    }
    if (changed)
        emit allMovesChanged();
}

void MovesModel::updateForNewCreationMode()
{
    if (params->creationMode() == CreationMode::BandClick) {
        storeEditedMoves();
        return;
    }
    if (params->creationMode() != CreationMode::RotationsClick)
        return;
    for (int w = 0; w < moves.size(); ++w) {
        const bool zMount = params->warpMounts().value(w) == WarpMount::Z;
        // The list of the warp's present mount replaces whatever the edited list held before.
        moves[w] = zMount ? movesForZ.at(w) : movesForS.at(w);
        if (!isVoid(moves.at(w))) {
            updateSides(w, ListEdited);
            emit moveToggled(w, 0);
        }
    }
}

void MovesModel::storeEditedMoves()
{
    const size_t length = size_t(params->patternLength());
    for (int w = 0; w < moves.size(); ++w) {
        const bool zMount = params->warpMounts().value(w) == WarpMount::Z;
        const std::vector<quint8> &edited = moves.at(w);
        (zMount ? movesForZ[w] : movesForS[w]) = edited;
        std::vector<quint8> &other = (zMount ? movesForS[w] : movesForZ[w]).edit();
        for (size_t i = 0; i < length; ++i) {
            const quint8 move = edited[i];
            if (move == MoveCell::voidMove)
                other[i] = MoveCell::voidMove;
            else if (MoveCell::directionOf(move) == MoveCell::forward)
                other[i] = MoveCell::withDirection(move, MoveCell::backward);
            else if (MoveCell::directionOf(move) == MoveCell::backward)
                other[i] = MoveCell::withDirection(move, MoveCell::forward);
            else if (MoveCell::directionOf(move) == MoveCell::idle)
                other[i] = move;
        }
        // Only the exchanged list needs new sides, since its card turns the other way from the
        // first pick on.
        updateSides(w, zMount ? ListForS : ListForZ);
    }
}

void MovesModel::updateForNewPatternLength()
{
    // Row lengths follow the pattern length, so no rotations or flips are carried over to the new
    // pattern.
    resetVoidWarps();
    for (int w = 0; w < moves.size(); ++w)
        emit moveCleared(w);
    emit allMovesChanged();
}

void MovesModel::updateWarpMoves(int warpId, const std::vector<quint8> &movesForS,
                                 const std::vector<quint8> &movesForZ)
{
    const size_t length = size_t(params->patternLength());
    // The parameters hide the members of the same name, so the rows to write to need this->.
    std::vector<quint8> *lists[2] = {&this->movesForS[warpId].edit(),
                                     &this->movesForZ[warpId].edit()};
    const std::vector<quint8> *given[2] = {&movesForS, &movesForZ};
    for (int m = 0; m < 2; ++m) {
        // A row shorter than the pattern cannot be woven: the mount is left void.
        std::vector<quint8> &list = *lists[m];
        // The caller may hand in the model's own row, which already holds the result.
        if (given[m] == &list)
            continue;
        if (!given[m]->empty() && given[m]->size() >= length)
            std::copy_n(given[m]->begin(), length, list.begin());
        else
            setVoid(list);
    }
    // Flips belong to the turns they were set on; new turns start without any.
    setFlips(warpId, {});
    emit moveChanged(warpId);
    emit moveGuessed(warpId);
}

void MovesModel::requestGuesses()
{
    for (int w = 0; w < movesForS.size(); ++w) {
        // A guess is asked for only when the warp is completed, and one void mount out of the two
        // is enough.
        if (params->warpCompleted().value(w) &&
            (isVoid(movesForS.at(w)) || isVoid(movesForZ.at(w))))
            emit guessNeeded(w);
    }
}

void MovesModel::selectMove(int warpId)
{
    selectedMoves[warpId] = !selectedMoves[warpId];
    emit selectionChanged(warpId);
}

void MovesModel::selectAllMoves()
{
    // As in the band: a partial selection is cleared in one click.
    const bool select = !selectedMoves.contains(true);
    // Locked warps stay out of a full selection. With nothing selected and one of four warps
    // locked, three become selected; with even one selected, all are cleared.
    for (int w = 0; w < selectedMoves.size(); ++w)
        selectedMoves[w] = select && !lockedMoves[w];
    allSelected = select;
    emit selectionAllChanged();
}

int MovesModel::nbSelected()
{
    return int(selectedMoves.count(true));
}

void MovesModel::totalLockMove(int warpId)
{
    lockedMoves[warpId] = !lockedMoves[warpId];
    // Locking drops the selection, so that later actions on selected warps pass this one by.
    if (lockedMoves[warpId])
        selectedMoves[warpId] = false;
    emit lockChanged(warpId);
    emit selectionChanged(warpId);
}

bool MovesModel::isVoidMove(int warpId)
{
    // In band click mode a warp is void only if neither mount has rotations; modes other than the
    // two tested here report false.
    if (params->creationMode() == CreationMode::BandClick)
        return isVoid(movesForS.at(warpId)) && isVoid(movesForZ.at(warpId));
    if (params->creationMode() == CreationMode::RotationsClick)
        return isVoid(moves.at(warpId));
    return false;
}

void MovesModel::toggleMove(int warpId, int moveId)
{
    // This refers to the cell itself, so the new direction is in the row before updateSides reads
    // it. A change here can alter the side of this pick and of the later ones.
    quint8 &move = moves[warpId][moveId];
    const quint8 direction = MoveCell::directionOf(move);
    // Forward and backward alternate, while an idle cell becomes forward, so toggling cannot bring
    // an idle back; putIdle does that.
    if (direction == MoveCell::forward)
        move = MoveCell::withDirection(move, MoveCell::backward);
    else if (direction == MoveCell::backward || direction == MoveCell::idle)
        move = MoveCell::withDirection(move, MoveCell::forward);
    updateSides(warpId, ListEdited);
    emit moveChanged(warpId);
    emit moveToggled(warpId, moveId);
}

void MovesModel::putIdle(int warpId, int moveId)
{
    quint8 &move = moves[warpId][moveId];
    move = MoveCell::withDirection(move, MoveCell::idle);
    updateSides(warpId, ListEdited);
    emit moveChanged(warpId);
    emit moveToggled(warpId, moveId);
}

void MovesModel::updateSides(int warpId, MoveList which)
{
    // Follows two neighbouring positions, c and d, round the card's holes and stores in each cell
    // the side between them. The walk starts at the first pick, since a position depends on the
    // turns before it. The local flipped changes with the twist bit of the cells; the flips kept
    // by setFlips play no part.
    std::vector<quint8> &list = listOf(which)[warpId].edit();
    if (isVoid(list))
        return;
    const int a = qMax(1, params->nbHoles());
    int c = 0;
    // c starts one place after d on the ring. While flipped is false that order holds, and while
    // it is true d comes one place after c.
    int d = a - 1;
    bool flipped = false;
    for (int i = 0; i < params->patternLength(); ++i) {
        const quint8 move = list[i];
        const quint8 g = MoveCell::directionOf(move);
        if (move & MoveCell::twistMask) {
            // A twisting turn moves only one of the two positions, to the far side of the other.
            // With 4 holes, a first forward twist leaves c at 0 and takes d from 3 to 1, which is
            // side 1; a twisting idle just swaps them.
            if (g == MoveCell::forward)
                d = (c + (flipped ? a - 1 : 1)) % a;
            else if (g == MoveCell::backward)
                c = (d + (flipped ? 1 : a - 1)) % a;
            else
                std::swap(c, d);
            flipped = !flipped;
        } else if (g == MoveCell::forward || g == MoveCell::backward) {
            // A plain turn moves both positions one place the same way, and flipped reverses that
            // way. Adding a - 1 is a step back without going below zero. A plain idle moves
            // neither, so the side repeats.
            const bool down = (g == MoveCell::forward) != flipped;
            const int step = down ? a - 1 : 1;
            c = (c + step) % a;
            d = (d + step) % a;
        }
        // Neighbours are named by the higher position, and the pair across the end of the ring is
        // side a. With 4 holes, four plain forward turns give 3, 2, 1 and 4.
        int side = a;
        if (d == c + 1)
            side = d;
        else if (c == d + 1)
            side = c;
        list[i] = MoveCell::withSide(move, side);
    }
}

QRect MovesModel::draw(QPainter *p)
{
    return MovesDrawing(params, movesForS, movesForZ).draw(p);
}

const std::vector<quint8> &MovesModel::shownMoves(int warpId) const
{
    // The edited list has no separate version per mount, so the mount matters only in the other
    // modes.
    if (params->creationMode() == CreationMode::RotationsClick)
        return CellLists::at(moves, warpId);
    return CellLists::at(params->warpMounts().value(warpId) == WarpMount::Z ? movesForZ : movesForS,
                         warpId);
}

const QList<int> &MovesModel::flipsOf(int warpId) const
{
    // The shared empty list lets the function return a reference even when the index has no entry.
    static const QList<int> none;
    return warpId >= 0 && warpId < flips.size() ? flips.at(warpId) : none;
}

void MovesModel::setFlips(int warpId, const QList<int> &picks)
{
    if (warpId < 0 || warpId >= std::max(params->bandWidth(), 0))
        return;
    if (flips.size() < params->bandWidth())
        flips.resize(params->bandWidth());
    const QList<int> valid = CardFlips::normalized(picks, params->patternLength());
    // Setting the same flips again stays silent, so a caller that must announce a change of turns
    // emits moveChanged itself.
    if (flips.at(warpId) == valid)
        return;
    flips[warpId] = valid;
    emit flipsChanged(warpId);
    emit moveChanged(warpId);
}

void MovesModel::toggleFlip(int warpId, int pick)
{
    if (pick < 1 || pick > params->patternLength())
        return;
    QList<int> picks = flipsOf(warpId);
    // A flip already there is taken away, otherwise it is added at the end and setFlips restores
    // the order: toggling 4 in {2, 6} gives {2, 4, 6}, and once more gives {2, 6}.
    if (!picks.removeOne(pick))
        picks.append(pick);
    setFlips(warpId, picks);
    // Like a toggled turn, a flip in rotations click mode changes the band it weaves.
    if (params->creationMode() == CreationMode::RotationsClick)
        emit moveToggled(warpId, pick - 1);
}

std::vector<quint8> MovesModel::shownAsUnflipped(int warpId) const
{
    // The result can be longer than one pattern: 8 picks with a single flip and 5 repeats give 40
    // turns, whereas two flips give 8.
    return CardFlips::wovenTurns(shownMoves(warpId), params->patternLength(), flipsOf(warpId),
                                 params->nbPatterns());
}

void MovesModel::setWovenTurns(int warpId, const std::vector<quint8> &turns,
                               const QList<int> &picks)
{
    // Too few turns for a full pattern leave the warp untouched; turns beyond the pattern are
    // ignored.
    if (warpId < 0 || warpId >= moves.size() || turns.size() < size_t(params->patternLength()))
        return;
    // The turns go to the list that shownMoves reads in the current mode, so what is written here
    // is what gets shown.
    MoveList which = ListEdited;
    if (params->creationMode() != CreationMode::RotationsClick)
        which = params->warpMounts().value(warpId) == WarpMount::Z ? ListForZ : ListForS;
    std::vector<quint8> &list = listOf(which)[warpId].edit();
    std::copy_n(turns.begin(), params->patternLength(), list.begin());
    // The given cells may carry sides from elsewhere, so the sides are worked out again for this
    // row.
    updateSides(warpId, which);
    setFlips(warpId, picks);
    emit moveChanged(warpId);
}
