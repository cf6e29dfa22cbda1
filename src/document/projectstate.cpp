/*
 * Captures an open project and puts it back, in two forms. toBytes and fromBytes stream the
 * parameters, band, rotations and threadings with no tags between them, so the read and write
 * functions must keep the same order. The ProjectState constructor instead cuts the per-warp lists
 * into groups that a neighbouring state can share, and restore joins them again. Both ways back
 * set the dimensions before the lists that depend on them.
 */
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
void writeArrays(QDataStream &out, const QList<CellRow> &arrays, int length)
{
    // The count takes four bytes and the arrays follow without lengths of their own: 3 arrays of 8
    // bytes give 4 + 24 = 28 bytes. An array must hold at least length bytes, since that many are
    // copied from its start.
    out << qint32(arrays.size());
    for (const CellRow &array : arrays)
        out.writeRawData(reinterpret_cast<const char *>(array.data()), length);
}

void readArrays(QDataStream &in, QList<CellRow> &arrays, int length)
{
    qint32 count = 0;
    in >> count;
    // A negative count gives an empty list. The old arrays are dropped, so a caller may pass the
    // same list again for another field.
    arrays = QList<CellRow>(std::max(count, 0));
    for (CellRow &array : arrays) {
        array = std::vector<quint8>(size_t(length));
        in.readRawData(reinterpret_cast<char *>(array.data()), length);
    }
}

// A pattern length of 0 still gives 1. Writer and reader both take the length from here, which
// keeps them in step.
int moveLength(const ProjectParams &params)
{
    return std::max(1, params.patternLength());
}

int holeLength(const ProjectParams &params)
{
    return std::max(1, params.nbHoles());
}

// This order is the layout: readParams has to take the same fields with the same types. The
// dimensions lead because the reader needs totalPicks to size the translated warps and bandWidth
// to parse the packs.
void writeParams(QDataStream &out, const ProjectParams &p)
{
    out << p.bandWidth() << p.patternLength() << p.nbPatterns() << p.totalPicks() << p.nbHoles()
        << p.name() << p.palette();
    writeArrays(out, p.translatedWarps(), p.totalPicks());
    out << p.warpCompleted();
    writeArrays(out, p.warpColors(), ProjectParams::warpColorsSize);
    out << p.nbWarpColors() << p.nbThreadingColors() << p.warpMounts() << p.warpLetterings()
        << p.letteringType() << p.numberingOrder() << p.pickWidth() << p.pickBaseLength()
        << p.pickTotalLength() << p.moveSize() << p.threadSize() << p.movesVertSeps()
        << p.printVertSeps() << p.guessIdles() << p.cyclicPatterns() << p.allowNoCyclic()
        << p.coloringStyle() << p.creationMode() << p.target();
    out << p.packs().toBytes() << p.colourNames() << p.notes();
}

template <typename T> T take(QDataStream &in)
{
    T value{};
    in >> value;
    return value;
}

void readParams(QDataStream &in, ProjectParams &p)
{
    p.setBandWidth(take<int>(in));
    // Taken into locals because C++ leaves the evaluation order of function arguments open. With a
    // single read left in the call, 8, 5, 40 comes back as pattern length 8, 5 patterns and 40
    // picks.
    const int patternLength = take<int>(in);
    const int nbPatterns = take<int>(in);
    p.setPatternShape(patternLength, nbPatterns, take<int>(in));
    p.setNbHoles(take<int>(in));
    p.setName(take<QString>(in));
    p.setPalette(take<QList<QColor>>(in));
    QList<CellRow> rows;
    // The row length comes from the shape set above; a length other than the written one would
    // shift the fields that follow.
    readArrays(in, rows, p.totalPicks());
    p.setTranslatedWarps(rows);
    p.setWarpCompleted(take<QList<bool>>(in));
    readArrays(in, rows, ProjectParams::warpColorsSize);
    p.setWarpColors(rows);
    p.setNbWarpColors(take<QList<quint8>>(in));
    p.setNbThreadingColors(take<QList<quint8>>(in));
    p.setWarpMounts(take<QList<quint8>>(in));
    p.setWarpLetterings(take<QList<bool>>(in));
    p.setLetteringType(take<quint8>(in));
    p.setNumberingOrder(take<quint8>(in));
    // Two locals and one read in the call, for the same reason as with the pattern shape.
    const int pickWidth = take<int>(in);
    const int pickBaseLength = take<int>(in);
    p.setPickAppearance(pickWidth, pickBaseLength, take<int>(in));
    p.setMoveSize(take<int>(in));
    p.setThreadSize(take<int>(in));
    p.setMovesVertSeps(take<QList<int>>(in));
    p.setPrintVertSeps(take<bool>(in));
    p.setGuessIdles(take<bool>(in));
    p.setCyclicPatterns(take<QList<quint8>>(in));
    p.setAllowNoCyclic(take<bool>(in));
    p.setColoringStyle(take<quint8>(in));
    p.setCreationMode(take<CreationMode>(in));
    p.setTarget(take<BandTarget>(in));
    // The bytes are taken from the stream whether or not they parse, so the colour names and notes
    // still start at the right place.
    CardPacks packs;
    // The state was captured from valid packs; bytes that do not parse cannot come back.
    if (!packs.fromBytes(take<QByteArray>(in), p.bandWidth()))
        packs.clear();
    p.setPacks(packs);
    p.setColourNames(take<QStringList>(in));
    p.setNotes(take<QString>(in));
}

// A state never leaves the process, so the picks go as raw bytes in the machine's order:
// value by value, the largest band would cost a click tens of milliseconds.
void writeBand(QDataStream &out, const BandModel &b)
{
    // Each warp carries its own pick count, so warps may differ in length: 40 picks take 4 + 80
    // bytes.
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
    // Cleared first because the warps are appended one by one. A count of zero or less leaves no
    // warps, and a negative pick count gives an empty warp.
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
// The per-warp lists of the shared form, in a fixed order, grouped by the type of their items.
// Templates so that the same lists serve the const models of a capture and the models a
// restore writes.
// The document's own lists come as pointers too: its lists for a capture, the values a restore
// fills and then hands to the document's setters.
template <typename Rows, typename Moves, typename Threading>
auto cellListsOf(Rows *translated, Rows *colors, Moves &m, Threading &t)
{
    // A list is known by its position here: groups are compared, shared and restored by index
    // alone. Adding a list also means raising the size of cellLists in the class, or cutEach and
    // joinEach will not compile.
    return std::array{translated, colors,           &m.movesForS,     &m.movesForZ,
                      &m.moves,   &t.threadingForS, &t.threadingForZ, &t.threading};
}

template <typename Flags, typename Band, typename Moves>
auto flagListsOf(Flags *completed, Flags *letterings, Band &b, Moves &m)
{
    return std::array{completed,     letterings,       &b.selectedWarps, &b.totalLocks,
                      &b.shapeLocks, &m.selectedMoves, &m.lockedMoves};
}

auto codeListsOf(const ProjectParams &p)
{
    // Must keep the order of ParamsLists::codeLists, as the two are matched by index.
    return std::array{&p.nbWarpColors(), &p.nbThreadingColors(), &p.warpMounts(),
                      &p.cyclicPatterns()};
}

// The document's per-warp lists as a restore rebuilds them.
struct ParamsLists
{
    QList<CellRow> translated, colors;
    QList<bool> completed, letterings;
    QList<quint8> warpColorCounts, threadingColorCounts, mounts, cyclic;

    auto codeLists()
    {
        return std::array{&warpColorCounts, &threadingColorCounts, &mounts, &cyclic};
    }
    void applyTo(ProjectParams &p) const
    {
        p.setTranslatedWarps(translated);
        p.setWarpColors(colors);
        p.setWarpCompleted(completed);
        p.setWarpLetterings(letterings);
        p.setNbWarpColors(warpColorCounts);
        p.setNbThreadingColors(threadingColorCounts);
        p.setWarpMounts(mounts);
        p.setCyclicPatterns(cyclic);
    }
};

// What is not kept per warp: dimensions, name, palette, options, packs, colour names, notes
// and the two select-all flags, a few hundred bytes (notes at most a few kilobytes).
QByteArray settingsOf(const ProjectParams &p, const BandModel &band, const MovesModel &moves)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The two flags follow the settings directly, so readSettings has to consume exactly what
    // writeSettings wrote, or restoreSettings would read the flags from the wrong place.
    p.writeSettings(out);
    out << band.allSelected << moves.allSelected;
    return bytes;
}

void restoreSettings(const QByteArray &bytes, ProjectParams &p, BandModel &band, MovesModel &moves)
{
    QDataStream in(bytes);
    p.readSettings(in);
    in >> band.allSelected >> moves.allSelected;
}

template <typename T, std::size_t N>
void cutEach(std::array<WarpGroups<T>, N> &groups, const std::array<const QList<T> *, N> &lists,
             const std::array<WarpGroups<T>, N> *neighbour)
{
    // List i meets only group i of the neighbour, so a list is compared with its own earlier form.
    // Without a neighbour there is nothing to share.
    for (std::size_t i = 0; i < N; ++i)
        groups[i] = WarpGroups<T>(*lists[i], neighbour ? &neighbour->at(i) : nullptr);
}

template <typename T, std::size_t N>
void joinEach(const std::array<WarpGroups<T>, N> &groups, const std::array<QList<T> *, N> &lists)
{
    for (std::size_t i = 0; i < N; ++i)
        *lists[i] = groups[i].joined();
}

template <typename T, std::size_t N>
qsizetype countEach(const std::array<WarpGroups<T>, N> &groups, QSet<const void *> &seen)
{
    qsizetype bytes = 0;
    for (const WarpGroups<T> &list : groups)
        bytes += list.countUnseen(seen);
    return bytes;
}
} // namespace

ProjectState::ProjectState(const ProjectParams &params, const BandModel &band,
                           const MovesModel &moves, const ThreadingModel &threading,
                           const ProjectState *neighbour)
    : settings(settingsOf(params, band, moves)), target(params.target()),
      bandWarps(band.warps, neighbour ? &neighbour->bandWarps : nullptr),
      coloredPicks(band.nbColoredPicks, neighbour ? &neighbour->coloredPicks : nullptr),
      flips(moves.flips, neighbour ? &neighbour->flips : nullptr)
{
    // QByteArray is implicitly shared, so taking the neighbour's equal array leaves both states on
    // one buffer, which countUnseen, going by address, then counts once.
    if (neighbour && neighbour->settings == settings)
        settings = neighbour->settings;
    if (neighbour && neighbour->target == target)
        target = neighbour->target;
    cutEach(cellLists,
            cellListsOf(&params.translatedWarps(), &params.warpColors(), moves, threading),
            neighbour ? &neighbour->cellLists : nullptr);
    cutEach(flagLists, flagListsOf(&params.warpCompleted(), &params.warpLetterings(), band, moves),
            neighbour ? &neighbour->flagLists : nullptr);
    cutEach(codeLists, codeListsOf(params), neighbour ? &neighbour->codeLists : nullptr);
}

void ProjectState::restore(ProjectParams &params, BandModel &band, MovesModel &moves,
                           ThreadingModel &threading) const
{
    // The settings hold the dimensions, and setting those rebuilds per-warp lists, so this has to
    // come before the joined lists are put in place.
    restoreSettings(settings, params, band, moves);
    params.setTarget(target);
    band.warps = bandWarps.joined();
    band.nbColoredPicks = coloredPicks.joined();
    moves.flips = flips.joined();
    ParamsLists lists;
    joinEach(cellLists, cellListsOf(&lists.translated, &lists.colors, moves, threading));
    joinEach(flagLists, flagListsOf(&lists.completed, &lists.letterings, band, moves));
    joinEach(codeLists, lists.codeLists());
    lists.applyTo(params);
}

bool ProjectState::operator==(const ProjectState &other) const
{
    // The settings come first, so a changed option or dimension ends the comparison before any
    // group is looked at.
    return settings == other.settings && target == other.target && bandWarps == other.bandWarps &&
           coloredPicks == other.coloredPicks && flips == other.flips &&
           cellLists == other.cellLists && flagLists == other.flagLists &&
           codeLists == other.codeLists;
}

qsizetype ProjectState::countUnseen(QSet<const void *> &seen) const
{
    qsizetype bytes = 0;
    // Storage is recognised by address, not by content: two equal but separate buffers both count.
    if (!seen.contains(settings.constData())) {
        seen.insert(settings.constData());
        bytes += settings.size();
    }
    if (target.identity() && !seen.contains(target.identity())) {
        seen.insert(target.identity());
        bytes += target.byteSize();
    }
    return bytes + bandWarps.countUnseen(seen) + coloredPicks.countUnseen(seen) +
           flips.countUnseen(seen) + countEach(cellLists, seen) + countEach(flagLists, seen) +
           countEach(codeLists, seen);
}

QByteArray ProjectState::toBytes(const ProjectParams &params, const BandModel &band,
                                 const MovesModel &moves, const ThreadingModel &threading)
{
    // The reservation below allows three bytes per pick, two for the band's quint16 and one for
    // the translated warp's cell. The 3 extra picks leave room for each warp's count, and 4096 for
    // smaller fields: 40 warps of 100 picks reserve 40 × 103 × 3 + 4096 = 16456 bytes.
    QByteArray bytes;
    // Room for the band, by far the largest part, so the buffer does not grow step by step.
    bytes.reserve(qsizetype(params.bandWidth()) * (params.totalPicks() + 3) *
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

void ProjectState::fromBytes(const QByteArray &state, ProjectParams &params, BandModel &band,
                             MovesModel &moves, ThreadingModel &threading)
{
    QDataStream in(state);
    // The parameters come first because moveLength and holeLength below must see the restored
    // dimensions, not those the project had before.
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
