/*
 * Writes and reads the parameter, band, rotation and threading blocks of a project file through
 * stream operators. Writers build a block in memory and put its length in front. Readers let
 * ProjectFileParser fill a local structure and copy it into the object only when the whole block
 * was accepted. The parameters have to be read first, because the other readers take the band
 * width, pattern length, hole count and format from them.
 */
#include "document/projectstreams.h"

#include "base/projectfileparser.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {
using Parser = ProjectFileParser;

// The encoding of Qt types such as QColor depends on the stream version, so writers and readers
// both take it from here.
QDataStream::Version fileStreamVersion()
{
    return QDataStream::Qt_4_0;
}

// Every block is built in a byte array of its own and appended with its length, so that
// a reader could skip it (ours parse the fields directly).
template <typename Fill> void writeBlock(QDataStream &out, Fill fill)
{
    // The inner stream does not inherit the version of out, so it is set here. The length counts
    // the fields alone: 20 bytes of them add 24 to out.
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream.setVersion(fileStreamVersion());
    fill(stream);
    out << quint32(block.size());
    out.writeRawData(block.constData(), int(block.size()));
}

// A four-byte count, then one byte per item: three flags take 7 bytes. A code above 127 keeps its
// bits as a negative qint8, so 200 is stored as -56.
template <typename T> void writeByteList(QDataStream &out, const QList<T> &list)
{
    out << quint32(list.size());
    for (T value : list)
        out << qint8(value);
}

// The order of these fields is the file format, so none can be moved or added without changing the
// parser to match.
void writeParamsFields(QDataStream &s, const ProjectParams &p)
{
    s << QStringLiteral("velmorante") << qint8(Parser::currentMajor) << qint8(Parser::currentMinor);
    s << p.name() << qint32(p.bandWidth()) << qint32(p.patternLength()) << qint32(p.nbPatterns())
      << qint32(p.totalPicks()) << qint32(p.nbHoles()) << qint32(p.pickWidth())
      << qint32(p.pickBaseLength()) << qint32(p.pickTotalLength());
    s << quint32(p.palette().size());
    for (const QColor &color : p.palette())
        s << color;
    writeByteList(s, p.warpMounts());
    s << qint8(p.letteringType()) << qint8(p.numberingOrder());
    s << p.allowNoCyclic();
    writeByteList(s, p.cyclicPatterns());
    writeByteList(s, p.warpCompleted());
    s << qint32(p.moveSize()) << qint32(p.threadSize()) << quint32(p.movesVertSeps().size());
    for (int separator : p.movesVertSeps())
        s << qint32(separator);
    s << p.printVertSeps();
    writeByteList(s, p.nbWarpColors());
    writeByteList(s, p.nbThreadingColors());
    writeByteList(s, p.warpLetterings());
    writeByteList(s, p.warpCompleted());
    // The rows have no counts; the reader splits them by the dimensions at the head of the block.
    for (int w = 0; w < p.bandWidth(); ++w)
        s.writeRawData(reinterpret_cast<const char *>(p.translatedWarps()[w].data()),
                       p.totalPicks());
    for (int w = 0; w < p.bandWidth(); ++w)
        s.writeRawData(reinterpret_cast<const char *>(p.warpColors()[w].data()),
                       ProjectParams::warpColorsSize);
}

// The step through quint8 matters where char is signed: the byte 0xC8 becomes 200, not -56. For
// bool, any nonzero byte gives true.
template <typename T> QList<T> toList(const QByteArray &bytes)
{
    QList<T> list;
    list.reserve(bytes.size());
    for (char c : bytes)
        list.append(T(quint8(c)));
    return list;
}

// Splits consecutive fixed-size records over the document's per-warp arrays, which keep
// their sizes.
void copyRecords(const QByteArray &bytes, QList<CellRow> &arrays, int recordSize)
{
    // Record i starts at i * recordSize: with records of 8, card 3 begins at byte 24. The bytes
    // must hold a record for every array. A shorter array takes the start of its record; a longer
    // one keeps its remaining cells.
    for (int i = 0; i < arrays.size(); ++i) {
        std::vector<quint8> &array = arrays[i].edit();
        const size_t count = std::min(array.size(), size_t(std::max(recordSize, 0)));
        std::memcpy(array.data(), bytes.constData() + qsizetype(i) * recordSize, count);
    }
}

// Applies a block that passed every check, in the order the document expects: the
// dimensions first (they rebuild the per-warp lists), then what the format holds.
void applyParams(const Parser::ParamsData &data, ProjectParams &p)
{
    const Parser::Dimensions &d = data.dims;
    p.setFileVersionMajor(d.major);
    p.setFileVersionMinor(d.minor);
    p.setName(data.name);
    p.setBandWidth(d.bandWidth);
    p.setPatternShape(d.patternLength, d.nbPatterns, d.totalPicks);
    p.setNbHoles(d.nbHoles);
    p.setPickWidth(data.pickWidth);
    p.setPickBaseLength(data.pickBaseLength);
    p.setPickTotalLength(data.pickTotalLength);
    // Both resets follow the dimensions and precede copyRecords, which fills arrays of whatever
    // size it finds.
    p.resetTranslatedWarps();
    p.resetWarpColors();
    p.setPalette(data.palette);
    p.setWarpMounts(toList<quint8>(data.warpMounts));
    p.setLetteringType(data.letteringType);
    p.setNumberingOrder(data.numberingOrder);
    // Fields the file's format does not carry are not set from data here or in the next branch.
    if (d.hasCyclicFields()) {
        p.setAllowNoCyclic(data.allowNoCyclic);
        p.setCyclicPatterns(toList<quint8>(data.cyclicPatterns));
        p.setWarpCompleted(toList<bool>(data.warpCompleted));
    }
    if (d.hasFullState()) {
        p.setMoveSize(data.moveSize);
        p.setThreadSize(data.threadSize);
        p.setMovesVertSeps(data.movesVertSeps);
        p.setPrintVertSeps(data.printVertSeps);
        p.setNbWarpColors(toList<quint8>(data.nbWarpColors));
        p.setNbThreadingColors(toList<quint8>(data.nbThreadingColors));
        p.setWarpLetterings(toList<bool>(data.warpLetterings));
        p.setWarpCompleted(toList<bool>(data.warpCompleted));
        QList<CellRow> rows = p.translatedWarps();
        copyRecords(data.translatedWarps, rows, d.totalPicks);
        p.setTranslatedWarps(rows);
        rows = p.warpColors();
        copyRecords(data.warpColors, rows, ProjectParams::warpColorsSize);
        p.setWarpColors(rows);
    }
    p.updateGuessWithIdles();
}
// S and Z records alternate card by card without counts: 5 cards of 8 cells give 5 × 2 × 8 = 80
// bytes.
void writeCardArrays(QDataStream &s, const QList<CellRow> &forS, const QList<CellRow> &forZ,
                     int bandWidth, int perCard)
{
    for (int w = 0; w < bandWidth; ++w) {
        s.writeRawData(reinterpret_cast<const char *>(forS[w].data()), perCard);
        s.writeRawData(reinterpret_cast<const char *>(forZ[w].data()), perCard);
    }
}

// copyRecords walks the arrays it is given, so both lists need exactly one array per card before a
// block is applied.
bool arraysFit(const QList<CellRow> &forS, const QList<CellRow> &forZ, int bandWidth)
{
    return forS.size() == bandWidth && forZ.size() == bandWidth;
}

// Blocks 3 and 4 only exist from format 0.4 on; older files leave them to be recomputed.
void readCardArrays(QDataStream &in, const Parser::Dimensions &dims, int perCard, bool colorCodes,
                    QList<CellRow> &forS, QList<CellRow> &forZ)
{
    in.setVersion(fileStreamVersion());
    // Returns with the status unchanged, so an older file is not an error here.
    if (!dims.hasFullState())
        return;
    Parser::CardData data;
    // The size test comes first, so a mismatch leaves the block unread.
    if (!arraysFit(forS, forZ, dims.bandWidth) ||
        !Parser::readCards(in, dims, perCard, colorCodes, data)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    copyRecords(data.forS, forS, perCard);
    copyRecords(data.forZ, forZ, perCard);
}

bool bandFits(const BandModel &band, int bandWidth)
{
    return band.warps.size() == bandWidth;
}
} // namespace

QDataStream &operator<<(QDataStream &out, ProjectParams &params)
{
    writeBlock(out, [&params](QDataStream &s) { writeParamsFields(s, params); });
    return out;
}

QDataStream &operator>>(QDataStream &in, ProjectParams &params)
{
    in.setVersion(fileStreamVersion());
    Parser::ParamsData data;
    // The three failures end in the same stream status, so a caller cannot tell a foreign file
    // from a damaged one by it.
    switch (Parser::readParams(in, data)) {
    case Parser::Result::WrongMagic:
    case Parser::Result::Corrupted:
    case Parser::Result::TooLarge:
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    case Parser::Result::Ok:
        break;
    }
    applyParams(data, params);
    return in;
}

QDataStream &operator<<(QDataStream &out, BandModel &band)
{
    // The number of warps is not written, as the reader has it from the parameters. qAsConst keeps
    // the loop from detaching the shared list.
    writeBlock(out, [&band](QDataStream &s) {
        for (const QList<quint16> &warp : qAsConst(band.warps))
            s << warp;
        s << band.nbColoredPicks;
    });
    return out;
}

QDataStream &operator>>(QDataStream &in, BandModel &band)
{
    in.setVersion(fileStreamVersion());
    const auto dims = Parser::Dimensions::fromParams(*band.params);
    Parser::BandData data;
    if (!bandFits(band, dims.bandWidth) || !Parser::readBand(in, dims, data)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    for (int w = 0; w < dims.bandWidth; ++w) {
        band.warps[w] = data.warps[w];
        band.adjustLastPickShape(w);
        band.findHoleLettersWithoutIdles(w);
    }
    // Set after the loop, so the counts from the file are what remains, whatever the per-warp
    // calls did.
    band.nbColoredPicks = data.nbColoredPicks;
    return in;
}

QDataStream &operator<<(QDataStream &out, MovesModel &moves)
{
    const ProjectParams &p = *moves.params;
    // Only the S and Z rotations are stored; the moves list, selection, locks and flips are not
    // part of the block.
    writeBlock(out, [&](QDataStream &s) {
        writeCardArrays(s, moves.movesForS, moves.movesForZ, p.bandWidth(), p.patternLength());
    });
    return out;
}

QDataStream &operator>>(QDataStream &in, MovesModel &moves)
{
    const auto dims = Parser::Dimensions::fromParams(*moves.params);
    readCardArrays(in, dims, dims.patternLength, false, moves.movesForS, moves.movesForZ);
    return in;
}

QDataStream &operator<<(QDataStream &out, ThreadingModel &threading)
{
    const ProjectParams &p = *threading.params;
    writeBlock(out, [&](QDataStream &s) {
        writeCardArrays(s, threading.threadingForS, threading.threadingForZ, p.bandWidth(),
                        p.nbHoles());
    });
    return out;
}

QDataStream &operator>>(QDataStream &in, ThreadingModel &threading)
{
    const auto dims = Parser::Dimensions::fromParams(*threading.params);
    readCardArrays(in, dims, dims.nbHoles, true, threading.threadingForS, threading.threadingForZ);
    return in;
}
