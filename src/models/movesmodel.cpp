#include "models/movesmodel.h"

#include "document/projectparams.h"
#include "models/movesdrawing.h"

#include <cstring>
#include <utility>

namespace {

bool isVoid(const quint8 *list)
{
    return list[0] == MoveCell::voidMove;
}

} // namespace

MovesModel::MovesModel(ProjectParams *params) : params(params)
{
    appendVoidWarps();
}

MovesModel::~MovesModel()
{
    freeAll();
}

quint8 *MovesModel::newVoidList() const
{
    const int length = qMax(1, params->patternLength);
    auto *list = new quint8[size_t(length)];
    std::memset(list, MoveCell::voidMove, size_t(length));
    return list;
}

void MovesModel::freeAll()
{
    for (QList<quint8 *> *lists : {&movesForS, &movesForZ, &moves}) {
        for (quint8 *list : std::as_const(*lists))
            delete[] list;
        lists->clear();
    }
}

void MovesModel::appendVoidWarps()
{
    for (int w = 0; w < params->bandWidth; ++w)
        movesForS.append(newVoidList());
    for (int w = 0; w < params->bandWidth; ++w)
        movesForZ.append(newVoidList());
    for (int w = 0; w < params->bandWidth; ++w)
        moves.append(newVoidList());
    while (selectedMoves.size() < params->bandWidth)
        selectedMoves.append(false);
    while (lockedMoves.size() < params->bandWidth)
        lockedMoves.append(false);
}

QList<quint8 *> &MovesModel::listOf(MoveList which)
{
    if (which == ListForS)
        return movesForS;
    if (which == ListForZ)
        return movesForZ;
    return moves;
}

void MovesModel::removeWarp(int warpId, bool sendSig)
{
    delete[] movesForS.takeAt(warpId);
    delete[] movesForZ.takeAt(warpId);
    delete[] moves.takeAt(warpId);
    selectedMoves.removeAt(warpId);
    lockedMoves.removeAt(warpId);
    if (sendSig)
        emit allMovesChanged();
}

void MovesModel::removeWarp(int warpId)
{
    removeWarp(warpId, false);
}

void MovesModel::insertWarp(int warpId, bool sendSig)
{
    movesForS.insert(warpId, newVoidList());
    movesForZ.insert(warpId, newVoidList());
    moves.insert(warpId, newVoidList());
    selectedMoves.insert(warpId, false);
    lockedMoves.insert(warpId, false);
    if (sendSig)
        emit allMovesChanged();
}

void MovesModel::insertWarp(int warpId)
{
    insertWarp(warpId, false);
}

void MovesModel::copyWarp(int warpIdSrc, int warpIdDest)
{
    // memmove: a warp may be copied onto itself.
    std::memmove(moves[warpIdDest], moves[warpIdSrc], size_t(params->patternLength));
    emit moveChanged(warpIdDest);
}

void MovesModel::swapWarp(int warpId1, int warpId2)
{
    selectedMoves.swapItemsAt(warpId1, warpId2);
    lockedMoves.swapItemsAt(warpId1, warpId2);
    if (params->creationMode == CreationMode::RotationsClick) {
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
    const quint32 length = quint32(params->patternLength);
    // Like the band, a roll by the whole pattern or more is no roll at all.
    if (nbRoll >= length || isVoid(moves[warpId]))
        return;
    quint8 *old = moves[warpId];
    auto *rolled = new quint8[length];
    for (quint32 i = 0; i < length; ++i) {
        const quint32 to = toDown ? (i + length - nbRoll) % length : (i + nbRoll) % length;
        rolled[to] = old[i];
    }
    moves[warpId] = rolled;
    delete[] old;
    updateSides(warpId, ListEdited);
    emit moveChanged(warpId);
    emit moveToggled(warpId, 0);
}

void MovesModel::setPattern(int warpId, bool *fb)
{
    quint8 *list = moves[warpId];
    // A void list has no turns to keep: the pattern starts from plain cells of the warp's
    // mount, otherwise a forward first pick would leave the list looking void.
    if (isVoid(list))
        std::memset(list, params->warpMounts.value(warpId) & MoveCell::mountMask,
                    size_t(params->patternLength));
    for (int i = 0; i < params->patternLength; ++i)
        list[i] = MoveCell::withDirection(list[i], fb[i] ? MoveCell::backward : MoveCell::forward);
    updateSides(warpId, ListEdited);
    emit moveChanged(warpId);
    emit moveToggled(warpId, 0);
}

void MovesModel::updateForNewAllowCyclic()
{
    bool changed = false;
    if (!params->allowNoCyclic && params->bandWidth > 0) {
        for (int w = 0; w < params->cyclicPatterns.size(); ++w) {
            if (params->cyclicPatterns[w] != CyclicMark::notCyclic)
                continue;
            params->cyclicPatterns[w] = 1;
            changed = true;
            emit refreshMove(w);
        }
    }
    if (!changed)
        emit allMovesChanged();
}

void MovesModel::updateForNewGuessIdle()
{
    if (params->guessIdles)
        return;
    const int length = params->patternLength;
    bool changed = false;
    for (int w = 0; w < movesForS.size(); ++w) {
        const quint8 *list = movesForS[w];
        if (isVoid(list))
            continue;
        bool hasIdle = false;
        for (int i = 0; i < length && !hasIdle; ++i)
            hasIdle = MoveCell::directionOf(list[i]) == MoveCell::idle;
        if (!hasIdle)
            continue;
        std::memset(movesForS[w], MoveCell::voidMove, size_t(length));
        std::memset(movesForZ[w], MoveCell::voidMove, size_t(length));
        changed = true;
        emit moveCleared(w);
    }
    if (changed)
        emit allMovesChanged();
}

void MovesModel::updateForNewCreationMode()
{
    if (params->creationMode == CreationMode::BandClick) {
        storeEditedMoves();
        return;
    }
    if (params->creationMode != CreationMode::RotationsClick)
        return;
    const size_t length = size_t(params->patternLength);
    for (int w = 0; w < moves.size(); ++w) {
        const bool zMount = params->warpMounts.value(w) == WarpMount::Z;
        std::memcpy(moves[w], zMount ? movesForZ[w] : movesForS[w], length);
        if (!isVoid(moves[w])) {
            updateSides(w, ListEdited);
            emit moveToggled(w, 0);
        }
    }
}

void MovesModel::storeEditedMoves()
{
    const size_t length = size_t(params->patternLength);
    for (int w = 0; w < moves.size(); ++w) {
        const bool zMount = params->warpMounts.value(w) == WarpMount::Z;
        quint8 *own = zMount ? movesForZ[w] : movesForS[w];
        quint8 *other = zMount ? movesForS[w] : movesForZ[w];
        std::memcpy(own, moves[w], length);
        for (size_t i = 0; i < length; ++i) {
            const quint8 move = moves[w][i];
            if (move == MoveCell::voidMove)
                other[i] = MoveCell::voidMove;
            else if (MoveCell::directionOf(move) == MoveCell::forward)
                other[i] = MoveCell::withDirection(move, MoveCell::backward);
            else if (MoveCell::directionOf(move) == MoveCell::backward)
                other[i] = MoveCell::withDirection(move, MoveCell::forward);
            else if (MoveCell::directionOf(move) == MoveCell::idle)
                other[i] = move;
        }
        updateSides(w, zMount ? ListForS : ListForZ);
    }
}

void MovesModel::updateForNewPatternLength()
{
    freeAll();
    appendVoidWarps();
    for (int w = 0; w < moves.size(); ++w)
        emit moveCleared(w);
    emit allMovesChanged();
}

void MovesModel::updateWarpMoves(int warpId, quint8 *movesForS, quint8 *movesForZ)
{
    const size_t length = size_t(params->patternLength);
    quint8 *lists[2] = {this->movesForS[warpId], this->movesForZ[warpId]};
    const quint8 *given[2] = {movesForS, movesForZ};
    for (int m = 0; m < 2; ++m) {
        if (given[m])
            std::memmove(lists[m], given[m], length);
        else
            std::memset(lists[m], MoveCell::voidMove, length);
    }
    emit moveChanged(warpId);
    emit moveGuessed(warpId);
}

void MovesModel::refreshMoves()
{
    for (int w = 0; w < movesForS.size(); ++w) {
        if (params->warpCompleted.value(w) && (isVoid(movesForS[w]) || isVoid(movesForZ[w])))
            emit refreshMove(w);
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
    if (lockedMoves[warpId])
        selectedMoves[warpId] = false;
    emit lockChanged(warpId);
    emit selectionChanged(warpId);
}

bool MovesModel::isVoidMove(int warpId)
{
    if (params->creationMode == CreationMode::BandClick)
        return isVoid(movesForS[warpId]) && isVoid(movesForZ[warpId]);
    if (params->creationMode == CreationMode::RotationsClick)
        return isVoid(moves[warpId]);
    return false;
}

void MovesModel::toggleMove(int warpId, int moveId)
{
    quint8 &move = moves[warpId][moveId];
    const quint8 direction = MoveCell::directionOf(move);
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
    quint8 *list = listOf(which)[warpId];
    if (isVoid(list))
        return;
    const int a = qMax(1, params->nbHoles);
    int c = 0;
    int d = a - 1;
    bool flipped = false;
    for (int i = 0; i < params->patternLength; ++i) {
        const quint8 move = list[i];
        const quint8 g = MoveCell::directionOf(move);
        if (move & MoveCell::twistMask) {
            if (g == MoveCell::forward)
                d = (c + (flipped ? a - 1 : 1)) % a;
            else if (g == MoveCell::backward)
                c = (d + (flipped ? 1 : a - 1)) % a;
            else
                std::swap(c, d);
            flipped = !flipped;
        } else if (g == MoveCell::forward || g == MoveCell::backward) {
            const bool down = (g == MoveCell::forward) != flipped;
            const int step = down ? a - 1 : 1;
            c = (c + step) % a;
            d = (d + step) % a;
        }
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
