#include "document/projectstate.h"

#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {
// Per-warp byte arrays are written with their count; every array of a list has the length
// the parameters give it.
void writeArrays(QDataStream &out, const QList<std::vector<quint8>> &arrays, int length)
{
    out << qint32(arrays.size());
    for (const std::vector<quint8> &array : arrays)
        out.writeRawData(reinterpret_cast<const char *>(array.data()), length);
}

void readArrays(QDataStream &in, QList<std::vector<quint8>> &arrays, int length)
{
    qint32 count = 0;
    in >> count;
    arrays = QList<std::vector<quint8>>(std::max(count, 0), std::vector<quint8>(size_t(length)));
    for (std::vector<quint8> &array : arrays)
        in.readRawData(reinterpret_cast<char *>(array.data()), length);
}

int moveLength(const ProjectParams &params)
{
    return std::max(1, params.patternLength);
}

int holeLength(const ProjectParams &params)
{
    return std::max(1, params.nbHoles);
}

void writeParams(QDataStream &out, const ProjectParams &p)
{
    out << p.bandWidth << p.patternLength << p.nbPatterns << p.totalPicks << p.nbHoles << p.name
        << p.palette;
    writeArrays(out, p.translatedWarps, p.totalPicks);
    out << p.warpCompleted;
    writeArrays(out, p.warpColors, ProjectParams::warpColorsSize);
    out << p.nbWarpColors << p.nbThreadingColors << p.warpMounts << p.warpLetterings
        << p.letteringType << p.numberingOrder << p.pickWidth << p.pickBaseLength
        << p.pickTotalLength << p.moveSize << p.threadSize << p.movesVertSeps << p.printVertSeps
        << p.guessIdles << p.cyclicPatterns << p.allowNoCyclic << p.coloringStyle << p.creationMode
        << p.target;
    out << p.packs.toBytes() << p.colourNames << p.notes;
}

void readParams(QDataStream &in, ProjectParams &p)
{
    in >> p.bandWidth >> p.patternLength >> p.nbPatterns >> p.totalPicks >> p.nbHoles >> p.name >>
        p.palette;
    readArrays(in, p.translatedWarps, p.totalPicks);
    in >> p.warpCompleted;
    readArrays(in, p.warpColors, ProjectParams::warpColorsSize);
    in >> p.nbWarpColors >> p.nbThreadingColors >> p.warpMounts >> p.warpLetterings >>
        p.letteringType >> p.numberingOrder >> p.pickWidth >> p.pickBaseLength >>
        p.pickTotalLength >> p.moveSize >> p.threadSize >> p.movesVertSeps >> p.printVertSeps >>
        p.guessIdles >> p.cyclicPatterns >> p.allowNoCyclic >> p.coloringStyle >> p.creationMode >>
        p.target;
    QByteArray packs;
    in >> packs;
    // The state was captured from valid packs; bytes that do not parse cannot come back.
    if (!p.packs.fromBytes(packs, p.bandWidth))
        p.packs.clear();
    in >> p.colourNames >> p.notes;
}

// A state never leaves the process, so the picks go as raw bytes in the machine's order:
// value by value, the largest band would cost a click tens of milliseconds.
void writeBand(QDataStream &out, const BandModel &b)
{
    out << qint32(b.warps.size());
    for (const QList<quint16> &warp : b.warps) {
        out << qint32(warp.size());
        out.writeRawData(reinterpret_cast<const char *>(warp.constData()),
                         int(warp.size() * sizeof(quint16)));
    }
    out << b.nbColoredPicks << b.selectedWarps << b.allSelected << b.totalLocks << b.shapeLocks;
}

void readBand(QDataStream &in, BandModel &b)
{
    b.warps.clear();
    qint32 count = 0;
    in >> count;
    for (int w = 0; w < count; ++w) {
        qint32 picks = 0;
        in >> picks;
        QList<quint16> warp(std::max(0, picks));
        in.readRawData(reinterpret_cast<char *>(warp.data()), int(warp.size() * sizeof(quint16)));
        b.warps.append(std::move(warp));
    }
    in >> b.nbColoredPicks >> b.selectedWarps >> b.allSelected >> b.totalLocks >> b.shapeLocks;
}
} // namespace

QByteArray ProjectState::capture(const ProjectParams &params, const BandModel &band,
                                 const MovesModel &moves, const ThreadingModel &threading)
{
    QByteArray bytes;
    // Room for the band, by far the largest part, so the buffer does not grow step by step.
    bytes.reserve(qsizetype(params.bandWidth) * (params.totalPicks + 3) *
                      qsizetype(sizeof(quint16) + 1) +
                  4096);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeParams(out, params);
    writeBand(out, band);
    const int length = moveLength(params);
    writeArrays(out, moves.movesForS, length);
    writeArrays(out, moves.movesForZ, length);
    writeArrays(out, moves.moves, length);
    out << moves.selectedMoves << moves.allSelected << moves.lockedMoves << moves.flips;
    const int holes = holeLength(params);
    writeArrays(out, threading.threadingForS, holes);
    writeArrays(out, threading.threadingForZ, holes);
    writeArrays(out, threading.threading, holes);
    return bytes;
}

void ProjectState::restore(const QByteArray &state, ProjectParams &params, BandModel &band,
                           MovesModel &moves, ThreadingModel &threading)
{
    QDataStream in(state);
    readParams(in, params);
    readBand(in, band);
    const int length = moveLength(params);
    readArrays(in, moves.movesForS, length);
    readArrays(in, moves.movesForZ, length);
    readArrays(in, moves.moves, length);
    in >> moves.selectedMoves >> moves.allSelected >> moves.lockedMoves >> moves.flips;
    const int holes = holeLength(params);
    readArrays(in, threading.threadingForS, holes);
    readArrays(in, threading.threadingForZ, holes);
    readArrays(in, threading.threading, holes);
}
