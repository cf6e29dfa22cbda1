#include "document/projectstreams.h"

#include "document/projectfileparser.h"
#include "document/projectparams.h"

#include <QByteArray>
#include <cstring>

namespace {
using Parser = ProjectFileParser;

QDataStream::Version fileStreamVersion()
{
    return QDataStream::Qt_4_0;
}

// Every block is built in a byte array of its own and appended with its length, so that
// a reader could skip it (ours parse the fields directly).
template <typename Fill> void writeBlock(QDataStream &out, Fill fill)
{
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream.setVersion(fileStreamVersion());
    fill(stream);
    out << quint32(block.size());
    out.writeRawData(block.constData(), int(block.size()));
}

template <typename T> void writeByteList(QDataStream &out, const QList<T> &list)
{
    out << quint32(list.size());
    for (T value : list)
        out << qint8(value);
}

void writeParamsFields(QDataStream &s, const ProjectParams &p)
{
    s << QStringLiteral("velmorante") << qint8(Parser::currentMajor) << qint8(Parser::currentMinor);
    s << p.name << qint32(p.bandWidth) << qint32(p.patternLength) << qint32(p.nbPatterns)
      << qint32(p.totalPicks) << qint32(p.nbHoles) << qint32(p.pickWidth)
      << qint32(p.pickBaseLength) << qint32(p.pickTotalLength);
    s << quint32(p.palette.size());
    for (const QColor &color : p.palette)
        s << color;
    writeByteList(s, p.warpMounts);
    s << qint8(p.letteringType) << qint8(p.numberingOrder);
    s << p.allowNoCyclic;
    writeByteList(s, p.cyclicPatterns);
    writeByteList(s, p.warpCompleted);
    s << qint32(p.moveSize) << qint32(p.threadSize) << quint32(p.movesVertSeps.size());
    for (int separator : p.movesVertSeps)
        s << qint32(separator);
    s << p.printVertSeps;
    writeByteList(s, p.nbWarpColors);
    writeByteList(s, p.nbThreadingColors);
    writeByteList(s, p.warpLetterings);
    writeByteList(s, p.warpCompleted);
    for (int w = 0; w < p.bandWidth; ++w)
        s.writeRawData(reinterpret_cast<const char *>(p.translatedWarps[w]), p.totalPicks);
    for (int w = 0; w < p.bandWidth; ++w)
        s.writeRawData(reinterpret_cast<const char *>(p.warpColors[w]), ProjectParams::warpColorsSize);
}

template <typename T> QList<T> toList(const QByteArray &bytes)
{
    QList<T> list;
    list.reserve(bytes.size());
    for (char c : bytes)
        list.append(T(quint8(c)));
    return list;
}

// Splits consecutive fixed-size records over arrays the document already owns.
void copyRecords(const QByteArray &bytes, const QList<quint8 *> &arrays, int recordSize)
{
    for (int i = 0; i < arrays.size(); ++i)
        std::memcpy(arrays[i], bytes.constData() + qsizetype(i) * recordSize, recordSize);
}

// Applies a block that passed every check, in the order the document expects: the
// dimensions first (they rebuild the per-warp lists), then what the format holds.
void applyParams(const Parser::ParamsData &data, ProjectParams &p)
{
    const Parser::Dimensions &d = data.dims;
    p.fileVersionMajor = d.major;
    p.fileVersionMinor = d.minor;
    p.name = data.name;
    p.setBandWidth(d.bandWidth);
    p.patternLength = d.patternLength;
    p.nbPatterns = d.nbPatterns;
    p.totalPicks = d.totalPicks;
    p.nbHoles = d.nbHoles;
    p.pickWidth = data.pickWidth;
    p.pickBaseLength = data.pickBaseLength;
    p.pickTotalLength = data.pickTotalLength;
    p.resetTranslatedWarps();
    p.resetWarpColors();
    p.palette = data.palette;
    p.warpMounts = toList<quint8>(data.warpMounts);
    p.letteringType = data.letteringType;
    p.numberingOrder = data.numberingOrder;
    if (d.hasCyclicFields()) {
        p.allowNoCyclic = data.allowNoCyclic;
        p.cyclicPatterns = toList<quint8>(data.cyclicPatterns);
        p.warpCompleted = toList<bool>(data.warpCompleted);
    }
    if (d.hasFullState()) {
        p.moveSize = data.moveSize;
        p.threadSize = data.threadSize;
        p.movesVertSeps = data.movesVertSeps;
        p.printVertSeps = data.printVertSeps;
        p.nbWarpColors = toList<quint8>(data.nbWarpColors);
        p.nbThreadingColors = toList<quint8>(data.nbThreadingColors);
        p.warpLetterings = toList<bool>(data.warpLetterings);
        p.warpCompleted = toList<bool>(data.warpCompleted);
        copyRecords(data.translatedWarps, p.translatedWarps, d.totalPicks);
        copyRecords(data.warpColors, p.warpColors, ProjectParams::warpColorsSize);
    }
    p.updateGuessWithIdles();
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
    switch (Parser::readParams(in, data)) {
    case Parser::Result::WrongMagic:
        throw wrongMagicCode;
    case Parser::Result::Corrupted:
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    case Parser::Result::Ok:
        break;
    }
    applyParams(data, params);
    return in;
}
