/*
 * Decodes a project file in its stored order: header, dimensions, parameters, band, rotations,
 * threading and tagged sections. Nothing in the stream gives offsets, so a reader relies on the
 * one before it having consumed exactly its own bytes, and the dimensions size the blocks that
 * follow. Small helpers check the bytes left and the range of values. The block readers fill a
 * local object and assign it to the caller's only once the block has passed. readAll runs the
 * whole sequence but returns just the result and the excess message, dropping the decoded data.
 */
#include "base/projectfileparser.h"

#include "base/encodings.h"
#include "base/projectparams.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <climits>

namespace {
const QString magicString = QStringLiteral("velmorante");
// Project names come from a 100-character field or a GTT file; a megabyte is far beyond both.
constexpr quint32 maxNameBytes = 1u << 20;
constexpr quint32 nullStringLength = 0xFFFFFFFFu;
// A streamed QColor is one model byte and five 16-bit components: 1 + 5 * 2 = 11.
constexpr int colorBytes = 11;

bool streamOk(QDataStream &in)
{
    return in.status() == QDataStream::Ok;
}

// Checked before every read and every allocation, so that a length announced by a damaged
// file never costs more memory than the file itself holds.
bool hasBytes(QDataStream &in, qint64 count)
{
    return streamOk(in) && in.device() && count >= 0 && in.device()->bytesAvailable() >= count;
}

bool readBytes(QDataStream &in, qint64 count, QByteArray &out)
{
    if (!hasBytes(in, count))
        return false;
    out.resize(count);
    return in.readRawData(out.data(), int(count)) == count;
}

// The size check takes sizeof(T) as the stored size, which holds for the fixed-size integers read
// here but would not for a type streamed with a length or a tag.
template <typename T> bool readValue(QDataStream &in, T &value)
{
    if (!hasBytes(in, qint64(sizeof(T))))
        return false;
    in >> value;
    return streamOk(in);
}

// An out-of-range number is still left in value, so a caller must drop it when this returns false.
bool readIntIn(QDataStream &in, int &value, int min, int max)
{
    return readValue(in, value) && value >= min && value <= max;
}

bool readByteIn(QDataStream &in, quint8 &value, quint8 min, quint8 max)
{
    return readValue(in, value) && value >= min && value <= max;
}

bool readFlag(QDataStream &in, bool &value)
{
    quint8 byte = 0;
    if (!readByteIn(in, byte, 0, 1))
        return false;
    value = byte == 1;
    return true;
}

bool allBytesIn(const QByteArray &bytes, quint8 min, quint8 max)
{
    for (char c : bytes) {
        // Plain char may be signed: without the cast a byte such as 0x80 would compare as
        // negative.
        const quint8 b = quint8(c);
        if (b < min || b > max)
            return false;
    }
    return true;
}

bool readCount(QDataStream &in, qint64 expected)
{
    quint32 count = 0;
    // The stored count is widened to 64 bits for the comparison, so a huge count cannot wrap round
    // to the expected one.
    return readValue(in, count) && count == expected;
}

// A per-warp list of one-byte values: its count must be the number of warps.
bool readByteList(QDataStream &in, int bandWidth, quint8 min, quint8 max, QByteArray &out)
{
    return readCount(in, bandWidth) && readBytes(in, bandWidth, out) && allBytesIn(out, min, max);
}

bool readString(QDataStream &in, QString &out)
{
    quint32 length = 0;
    if (!readValue(in, length))
        return false;
    // QDataStream writes a null string as this marker with no bytes after it, so it has to be
    // caught before the length is checked.
    if (length == nullStringLength) {
        out = QString();
        return true;
    }
    QByteArray bytes;
    // The length counts bytes, two for each UTF-16 unit, so an odd one cannot be a string. The
    // limit applies to the magic and the section tags as well as to names.
    if (length % 2 != 0 || length > maxNameBytes || !readBytes(in, length, bytes))
        return false;
    out = QString(int(length / 2), Qt::Uninitialized);
    // The high byte comes first: 0x00 0x41 becomes U+0041, the letter A.
    for (int i = 0; i < out.size(); ++i)
        out[i] = QChar(quint16(quint8(bytes[2 * i]) << 8 | quint8(bytes[2 * i + 1])));
    return true;
}

// The integer colour models are accepted (an invalid colour draws as black); the
// extended one, whose components are half floats that may be NaN, is refused. The bytes are
// then decoded by the toolkit itself.
bool readColor(QDataStream &in, QColor &color)
{
    QByteArray bytes;
    if (!readBytes(in, colorBytes, bytes))
        return false;
    const qint8 model = qint8(bytes[0]);
    if (model < QColor::Invalid || model > QColor::Hsl)
        return false;
    // Decoding from a separate copy moves the main stream by exactly 11 bytes whatever the colour
    // holds. The version is set because a new QDataStream starts at the library's own, and the
    // layout of streamed types depends on it.
    QDataStream colorStream(bytes);
    colorStream.setVersion(QDataStream::Qt_4_0);
    colorStream >> color;
    return colorStream.status() == QDataStream::Ok;
}

bool readDisplaySize(QDataStream &in, int &value)
{
    return readIntIn(in, value, 1, ProjectFileParser::maxDisplaySize);
}

bool isColored(quint16 cell)
{
    return (cell & PickCell::colorMask) != 0;
}
} // namespace

ProjectFileParser::Dimensions ProjectFileParser::Dimensions::fromParams(const ProjectParams &params)
{
    Dimensions dims;
    dims.bandWidth = params.bandWidth();
    dims.patternLength = params.patternLength();
    dims.nbPatterns = params.nbPatterns();
    dims.totalPicks = params.totalPicks();
    dims.nbHoles = params.nbHoles();
    dims.major = params.fileVersionMajor();
    dims.minor = params.fileVersionMinor();
    return dims;
}

// Whatever goes wrong up to the magic, an empty stream included, is WrongMagic: the file is not
// one of these projects. From there on a failure means a damaged or unknown project, hence
// Corrupted. The leading length has to be consumed for the magic to be read from the right place.
ProjectFileParser::Result ProjectFileParser::readHeader(QDataStream &in, ParamsData &data)
{
    int blockLength = 0;
    QString magic;
    if (!readValue(in, blockLength) || !readString(in, magic) || magic != magicString)
        return Result::WrongMagic;
    qint8 major = 0;
    qint8 minor = 0;
    if (!readValue(in, major) || !readValue(in, minor))
        return Result::Corrupted;
    // A format this program does not know is refused rather than guessed at.
    if (major != currentMajor || minor < 0 || minor > currentMinor)
        return Result::Corrupted;
    data.dims.major = major;
    data.dims.minor = minor;
    return Result::Ok;
}

// Negative or empty dimensions are damage; dimensions past the limits are a file too large.
ProjectFileParser::Result ProjectFileParser::readDimensions(QDataStream &in, ParamsData &data)
{
    Dimensions &d = data.dims;
    int storedTotalPicks = 0;
    // The order of the conditions is the order of the fields in the file. A band of no cards is
    // accepted, but the pattern and its repeats must be at least 1, so totalPicks is at least 2.
    if (!readString(in, data.name) || !readIntIn(in, d.bandWidth, 0, INT_MAX) ||
        !readIntIn(in, d.patternLength, 1, INT_MAX) || !readIntIn(in, d.nbPatterns, 1, INT_MAX) ||
        !readValue(in, storedTotalPicks) || !readIntIn(in, d.nbHoles, minHoles, maxHoles) ||
        !readDisplaySize(in, data.pickWidth) || !readDisplaySize(in, data.pickBaseLength) ||
        !readDisplaySize(in, data.pickTotalLength))
        return Result::Corrupted;
    // The stored row count is not trusted: it is always derived from the two dimensions.
    const qint64 totalPicks = qint64(d.patternLength) * d.nbPatterns + 1;
    // The product is taken in 64 bits because both factors may be near INT_MAX here; a pattern of
    // 8 picks repeated 5 times gives 41 rows. It is narrowed to int only after the limits have
    // been checked.
    data.excess = excessOf(d, totalPicks);
    if (!data.excess.isEmpty())
        return Result::TooLarge;
    d.totalPicks = int(totalPicks);
    return Result::Ok;
}

// Returns the message for the first limit exceeded, or an empty string when the file fits. The
// separate limits come first so that the last test multiplies numbers already bounded; with
// unchecked dimensions that product could overflow even 64 bits.
QString ProjectFileParser::excessOf(const Dimensions &d, qint64 totalPicks)
{
    if (d.bandWidth > maxBandWidth)
        return tr("The file has %L1 cards; at most %L2 are read.")
            .arg(d.bandWidth)
            .arg(maxBandWidth);
    if (d.patternLength > maxPatternLength)
        return tr("The file has a pattern of %L1 picks; at most %L2 are read.")
            .arg(d.patternLength)
            .arg(maxPatternLength);
    if (d.nbPatterns > maxNbPatterns)
        return tr("The file has %L1 pattern repeats; at most %L2 are read.")
            .arg(d.nbPatterns)
            .arg(maxNbPatterns);
    if (totalPicks > maxTotalPicks)
        return tr("The file has %L1 picks; at most %L2 are read.")
            .arg(totalPicks)
            .arg(maxTotalPicks);
    if (totalPicks * d.bandWidth > maxCells)
        return tr("The file has %L1 cards of %L2 picks; at most %L3 picks in all are read.")
            .arg(d.bandWidth)
            .arg(totalPicks)
            .arg(maxCells);
    return QString();
}

bool ProjectFileParser::readCommonFields(QDataStream &in, ParamsData &data)
{
    const int paletteSize = 16;
    // Any count but 16 is refused, so the colours take 16 * 11 = 176 bytes and the mounts are read
    // right behind them.
    if (!readCount(in, paletteSize))
        return false;
    data.palette.clear();
    for (int i = 0; i < paletteSize; ++i) {
        QColor color;
        if (!readColor(in, color))
            return false;
        data.palette.append(color);
    }
    return readByteList(in, data.dims.bandWidth, 0, 1, data.warpMounts) &&
           readByteIn(in, data.letteringType, 1, 2) && readByteIn(in, data.numberingOrder, 1, 2);
}

bool ProjectFileParser::readCyclicFields(QDataStream &in, ParamsData &data)
{
    const int width = data.dims.bandWidth;
    // The cyclic marks are 1 and 2, as in CyclicMark, not a 0 or 1 flag like the completed list
    // after them.
    return readFlag(in, data.allowNoCyclic) && readByteList(in, width, 1, 2, data.cyclicPatterns) &&
           readByteList(in, width, 0, 1, data.warpCompleted);
}

bool ProjectFileParser::readFullStateFields(QDataStream &in, ParamsData &data)
{
    const Dimensions &d = data.dims;
    quint32 separators = 0;
    // The 64-bit product matters: in 32 bits a count of 1073741824 times 4 would wrap to 0 and
    // pass the check.
    if (!readDisplaySize(in, data.moveSize) || !readDisplaySize(in, data.threadSize) ||
        !readValue(in, separators) || !hasBytes(in, 4 * qint64(separators)))
        return false;
    data.movesVertSeps.clear();
    for (quint32 i = 0; i < separators; ++i) {
        int separator = 0;
        // The bound is the program's limit on cards, not this file's own width, so a separator may
        // lie past the last card.
        if (!readIntIn(in, separator, 0, maxBandWidth))
            return false;
        data.movesVertSeps.append(separator);
    }
    // Where readCyclicFields has run as well, the warpCompleted list read here replaces its list.
    if (!readFlag(in, data.printVertSeps) ||
        !readByteList(in, d.bandWidth, 0, maxColorCode, data.nbWarpColors) ||
        !readByteList(in, d.bandWidth, 0, maxColorCode, data.nbThreadingColors) ||
        !readByteList(in, d.bandWidth, 0, 1, data.warpLetterings) ||
        !readByteList(in, d.bandWidth, 0, 1, data.warpCompleted) ||
        !readBytes(in, qint64(d.bandWidth) * d.totalPicks, data.translatedWarps) ||
        !readBytes(in, qint64(d.bandWidth) * ProjectParams::warpColorsSize, data.warpColors))
        return false;
    // A translated pick is its shape bits plus a colour label of the warp's table (1..16).
    for (char c : qAsConst(data.translatedWarps))
        if ((quint8(c) & PickCell::colorMask) > maxColorCode)
            return false;
    return allBytesIn(data.warpColors, 0, maxColorCode);
}

// On failure data keeps its old contents, except that TooLarge also hands over the message saying
// which limit was passed.
ProjectFileParser::Result ProjectFileParser::readParams(QDataStream &in, ParamsData &data)
{
    ParamsData read;
    const Result header = readHeader(in, read);
    if (header != Result::Ok)
        return header;
    const Result dimensions = readDimensions(in, read);
    if (dimensions == Result::TooLarge)
        data.excess = read.excess;
    if (dimensions != Result::Ok)
        return dimensions;
    if (!readCommonFields(in, read))
        return Result::Corrupted;
    if (read.dims.hasCyclicFields() && !readCyclicFields(in, read))
        return Result::Corrupted;
    if (read.dims.hasFullState() && !readFullStateFields(in, read))
        return Result::Corrupted;
    data = read;
    return Result::Ok;
}

bool ProjectFileParser::readWarp(QDataStream &in, const Dimensions &dims, QList<quint16> &cells)
{
    // One-byte cells have no high byte, so their letter bits come out as zero.
    const int cellBytes = dims.hasByteCells() ? 1 : 2;
    QByteArray bytes;
    if (!readCount(in, dims.totalPicks) ||
        !readBytes(in, qint64(dims.totalPicks) * cellBytes, bytes))
        return false;
    cells.clear();
    cells.reserve(dims.totalPicks);
    const auto *raw = reinterpret_cast<const quint8 *>(bytes.constData());
    for (int row = 0; row < dims.totalPicks; ++row) {
        // Two-byte cells are stored high byte first: 0x41 0x05 becomes 0x4105, letter 0x41 with
        // colour 5.
        const quint16 cell =
            cellBytes == 1 ? raw[row] : quint16(raw[2 * row] << 8 | raw[2 * row + 1]);
        // Six bits can hold up to 63, so the mask alone does not keep a colour within the palette.
        if ((cell & PickCell::colorMask) > maxColorCode)
            return false;
        cells.append(cell);
    }
    return true;
}

bool ProjectFileParser::readBand(QDataStream &in, const Dimensions &dims, BandData &data)
{
    int blockLength = 0;
    if (!readValue(in, blockLength))
        return false;
    BandData read;
    read.warps.reserve(dims.bandWidth);
    for (int w = 0; w < dims.bandWidth; ++w) {
        QList<quint16> cells;
        if (!readWarp(in, dims, cells))
            return false;
        // Row 0 is left out of the count: a warp of 41 rows counts 40 at most. Stepping past the
        // first cell relies on totalPicks being at least 1.
        read.nbColoredPicks.append(
            quint16(std::count_if(cells.cbegin() + 1, cells.cend(), isColored)));
        read.warps.append(cells);
    }
    // The stored counts must be there, but the model gets the counts of its cells: a stale
    // count would make a warp look complete (or not) against its own picks.
    QByteArray storedCounts;
    const int countBytes = dims.hasByteCells() ? 1 : 2;
    // These bytes must be consumed even though their values are not used, or the next block would
    // be read from the wrong place.
    if (!readCount(in, dims.bandWidth) ||
        !readBytes(in, qint64(dims.bandWidth) * countBytes, storedCounts))
        return false;
    data = read;
    return true;
}

bool ProjectFileParser::readCards(QDataStream &in, const Dimensions &dims, int perCard,
                                  bool colorCodes, CardData &data)
{
    // The block's stored length is its cards' bytes: a length that disagrees means the hole
    // count or the pattern length in the parameters is not the one these blocks were
    // written with, and reading on would put every card's data out of step.
    const qint64 blockBytes = 2 * qint64(dims.bandWidth) * perCard;
    quint32 blockLength = 0;
    QByteArray bytes;
    if (!readValue(in, blockLength) || blockLength != blockBytes ||
        !readBytes(in, blockBytes, bytes))
        return false;
    // Only the threading holds colour codes; rotation bytes have other bits set and are passed on
    // unchecked.
    if (colorCodes && !allBytesIn(bytes, 0, maxColorCode))
        return false;
    CardData read;
    for (int card = 0; card < dims.bandWidth; ++card) {
        // A card's S bytes are followed directly by its Z bytes. With 4 bytes per card, card 1 has
        // S at 8 to 11 and Z at 12 to 15.
        read.forS.append(bytes.mid(2 * card * perCard, perCard));
        read.forZ.append(bytes.mid((2 * card + 1) * perCard, perCard));
    }
    data = read;
    return true;
}

// Payloads are kept as raw bytes, and an unfamiliar tag is no error. Tags must be non-empty and
// unique, so that a tag names one section at most. The number of sections is capped before the
// loop, which also bounds the search for repeats.
bool ProjectFileParser::readSections(QDataStream &in, QList<Section> &sections)
{
    quint32 count = 0;
    if (!readValue(in, count) || count > quint32(maxSections))
        return false;
    QList<Section> read;
    for (quint32 i = 0; i < count; ++i) {
        Section section;
        quint32 length = 0;
        if (!readString(in, section.tag) || section.tag.isEmpty() ||
            section.tag.size() > maxSectionTagLength || !readValue(in, length) ||
            !readBytes(in, length, section.payload))
            return false;
        const bool repeated = std::any_of(read.cbegin(), read.cend(),
                                          [&](const Section &s) { return s.tag == section.tag; });
        if (repeated)
            return false;
        read.append(section);
    }
    sections = read;
    return true;
}

bool ProjectFileParser::readModelBlocks(QDataStream &in, const Dimensions &dims)
{
    BandData band;
    if (!readBand(in, dims, band))
        return false;
    // Without the full state the band is the last block read, and the file is accepted as it
    // stands.
    if (!dims.hasFullState())
        return true;
    CardData moves;
    CardData threading;
    // Rotations take one byte per pick of the pattern and threading one per hole; swapping the two
    // calls would fail on the block length unless both sizes happen to agree.
    if (!readCards(in, dims, dims.patternLength, false, moves) ||
        !readCards(in, dims, dims.nbHoles, true, threading))
        return false;
    QList<Section> sections;
    return !dims.hasSections() || readSections(in, sections);
}

ProjectFileParser::Result ProjectFileParser::readAll(QDataStream &in, QString &excess)
{
    ParamsData params;
    const Result result = readParams(in, params);
    // Copied before the result is tested, since TooLarge is the case that fills it; with any other
    // result it is empty.
    excess = params.excess;
    if (result != Result::Ok)
        return result;
    return readModelBlocks(in, params.dims) ? Result::Ok : Result::Corrupted;
}
