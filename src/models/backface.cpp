#include "models/backface.h"

#include "base/celllists.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavesimulator.h"

namespace {
constexpr quint8 clockwiseLettering = 1;
// Any lettering but the clockwise one: the simulated picks then carry the colours only.
constexpr int numberedLettering = 2;

const std::vector<quint8> &wovenThreading(const ProjectParams *params,
                                          const ThreadingModel *threading, int warpId)
{
    const QList<CellRow> *lists = &threading->threadingForS;
    if (params->creationMode() == CreationMode::RotationsClick)
        lists = &threading->threading;
    else if (params->warpMounts().value(warpId) == WarpMount::Z)
        lists = &threading->threadingForZ;
    return CellLists::at(*lists, warpId);
}

// The letter shown for a hole: the lettering type decides which way round the holes are
// lettered.
int letterOfHole(int hole, int nbHoles, quint8 letteringType)
{
    return letteringType == clockwiseLettering ? nbHoles - 1 - hole : hole;
}
} // namespace

BackFace::BackFace(const ProjectParams *params, const BandModel *band, const MovesModel *moves,
                   const ThreadingModel *threading)
{
    const int warps = int(qMin(qsizetype(params->bandWidth()), band->warps.size()));
    for (int w = warps - 1; w >= 0; --w)
        columns.append(backOfCard(params, band, moves, threading, w));
}

// The weave simulator tells which thread is on top; threading each hole with its own number
// turns its answer into the hole itself.
QList<int> BackFace::frontHoles(const std::vector<quint8> &moves, int patternLength, int picks,
                                int nbHoles)
{
    QList<int> holes;
    if (patternLength <= 0 || moves.size() < size_t(patternLength) || nbHoles <= 0 || picks <= 0)
        return holes;
    QList<quint8> numbered;
    for (int hole = 0; hole < nbHoles; ++hole)
        numbered.append(quint8(hole + 1));
    const QList<quint8> rotations(moves.begin(), moves.begin() + patternLength);
    const int repeats = (picks + patternLength - 1) / patternLength;
    const QList<WeaveSimulator::Pick> woven =
        WeaveSimulator(nbHoles, numberedLettering)
            .weave(WeaveSimulator::Mount::S, rotations, numbered, repeats);
    for (int pick = 0; pick < picks && pick < woven.size(); ++pick)
        holes.append(woven.at(pick).color - 1);
    return holes;
}

QList<quint16> BackFace::backOfCard(const ProjectParams *params, const BandModel *band,
                                    const MovesModel *moves, const ThreadingModel *threading,
                                    int warpId) const
{
    const QList<quint16> &front = band->warps.at(warpId);
    const int n = params->nbHoles();
    const int picks = int(front.size()) - 1;
    const std::vector<quint8> &turns = CardTurns::wovenMoves(params, moves, warpId);
    const std::vector<quint8> &threads = wovenThreading(params, threading, warpId);
    const QList<int> holes = frontHoles(turns, params->patternLength(), picks, n);

    QList<quint16> back;
    back.reserve(front.size());
    back.append(front.value(0) & PickCell::slantMask);
    for (int p = 1; p <= picks; ++p) {
        const quint16 cell = front.at(p);
        quint16 result = cell & PickCell::shapeMask;
        if (!isAvailable(n)) {
            back.append(result);
            continue;
        }
        // Without rotations the hole comes from the pick's letter, which the band keeps
        // from its slants; the colour is then unknown unless a threading exists.
        const int letter = (cell & PickCell::letterMask) >> PickCell::letterShift;
        const int frontHole = p <= holes.size()
                                  ? holes.at(p - 1)
                                  : letterOfHole(letter % n, n, params->letteringType());
        const int hole = oppositeHole(frontHole, n);
        if (!threads.empty() && !turns.empty())
            result |= threads[hole] & PickCell::colorMask;
        result |= quint16(letterOfHole(hole, n, params->letteringType())) << PickCell::letterShift;
        back.append(result);
    }
    return back;
}

QList<int> BackFace::cardNumbers() const
{
    QList<int> numbers;
    for (int c = 0; c < columnCount(); ++c)
        numbers.append(cardOfColumn(c) + 1);
    return numbers;
}
