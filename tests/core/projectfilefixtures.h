#pragma once

// Project files built byte by byte from the format tables, independently of the program's
// writer, for the file tests and as seeds of the reader's fuzzer. Qt Core only.

#include <QByteArray>
#include <QList>
#include <QString>

namespace fixtures {

struct Rgb
{
    quint8 r, g, b;
};

// Everything a file holds, as it is written; counts follow the sizes of the lists, so a
// test damages a file by changing one member.
struct FileContent
{
    QString magic = QStringLiteral("velmorante");
    qint8 major = 0;
    qint8 minor = 5;
    QString name = QStringLiteral("fixture band");
    qint32 bandWidth = 2;
    qint32 patternLength = 4;
    qint32 nbPatterns = 3;
    qint32 totalPicks = 13;
    qint32 nbHoles = 4;
    qint32 pickWidth = 22;
    qint32 pickBaseLength = 27;
    qint32 pickTotalLength = 54;
    QList<Rgb> palette;
    quint8 colorModel = 1;
    QList<quint8> warpMounts{1, 0};
    quint8 letteringType = 1;
    quint8 numberingOrder = 1;
    quint8 allowNoCyclic = 1;
    QList<quint8> cyclicPatterns{2, 1};
    QList<quint8> warpCompleted{1, 0};
    qint32 moveSize = 24;
    qint32 threadSize = 26;
    QList<qint32> movesVertSeps{1};
    quint8 printVertSeps = 0;
    QList<quint8> nbWarpColors{2, 1};
    QList<quint8> nbThreadingColors{3, 1};
    QList<quint8> warpLetterings{0, 1};
    QList<quint8> warpCompletedAgain{0, 1};
    QByteArray translatedWarps; // written as is, no count
    QByteArray warpColors;      // written as is, no count
    QList<QList<quint16>> warps;
    QList<quint16> nbColoredPicks{12, 6};
    QByteArray moves;     // per warp L bytes for S then L for Z
    QByteArray threading; // per card H bytes for S then H for Z
    struct Section
    {
        QString tag;
        QByteArray payload;
    };
    QList<Section> sections; // format 0.5 on
};

inline QList<Rgb> fixturePalette()
{
    QList<Rgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.append(Rgb{quint8(i * 15), quint8(255 - i * 7), quint8(i * i)});
    return palette;
}

// Warp 0: every pick coloured (codes 1 and 3 in turn), slant 0; warp 1: the first half
// coloured with code 2, slant 1. Hole letters are arbitrary: the reader recomputes them.
inline QList<QList<quint16>> fixtureWarps()
{
    QList<quint16> warp0{0x0000};
    QList<quint16> warp1{0x0040};
    for (int p = 1; p <= 12; ++p) {
        warp0.append(quint16((p % 4) << 8 | (p % 2 ? 1 : 3)));
        warp1.append(quint16(0x0040 | (p <= 6 ? 2 : 0) | ((p + 1) % 4) << 8));
    }
    return {warp0, warp1};
}

inline FileContent content(int minor)
{
    FileContent s;
    s.minor = qint8(minor);
    s.palette = fixturePalette();
    s.warps = fixtureWarps();
    for (int w = 0; w < 2; ++w)
        for (int p = 0; p < 13; ++p)
            s.translatedWarps.append(char(p == 12 ? 0 : (w ? 0x40 | (p < 6) : 1 + p % 2)));
    s.warpColors = QByteArray(34, 0);
    s.warpColors[1] = 1;
    s.warpColors[2] = 3;
    s.warpColors[3] = 5;
    s.warpColors[17 + 1] = 2;
    s.moves = QByteArray::fromHex("20344414"
                                  "80808080"
                                  "31211d09"
                                  "0c1c2c3c");
    s.threading = QByteArray::fromHex("01030501"
                                      "01050301"
                                      "02000202"
                                      "02020002");
    return s;
}

class Bytes
{
  public:
    QByteArray data;
    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        u8(quint8(v >> 8));
        u8(quint8(v));
    }
    void u32(quint32 v)
    {
        u16(quint16(v >> 16));
        u16(quint16(v));
    }
    void string(const QString &s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            u16(c.unicode());
    }
    void byteList(const QList<quint8> &list)
    {
        u32(quint32(list.size()));
        for (quint8 v : list)
            u8(v);
    }
    void block(const Bytes &b)
    {
        u32(quint32(b.data.size()));
        data.append(b.data);
    }
};

inline Bytes paramsBlock(const FileContent &s)
{
    Bytes b;
    b.string(s.magic);
    b.u8(quint8(s.major));
    b.u8(quint8(s.minor));
    b.string(s.name);
    for (qint32 v : {s.bandWidth, s.patternLength, s.nbPatterns, s.totalPicks, s.nbHoles,
                     s.pickWidth, s.pickBaseLength, s.pickTotalLength})
        b.u32(quint32(v));
    b.u32(quint32(s.palette.size()));
    for (const Rgb &c : s.palette) {
        b.u8(s.colorModel);
        for (quint16 v : {quint16(0xFFFF), quint16(c.r * 257), quint16(c.g * 257),
                          quint16(c.b * 257), quint16(0)})
            b.u16(v);
    }
    b.byteList(s.warpMounts);
    b.u8(s.letteringType);
    b.u8(s.numberingOrder);
    if (quint8(s.minor) > 1) {
        b.u8(s.allowNoCyclic);
        b.byteList(s.cyclicPatterns);
        b.byteList(s.warpCompleted);
    }
    if (quint8(s.minor) > 3) {
        b.u32(quint32(s.moveSize));
        b.u32(quint32(s.threadSize));
        b.u32(quint32(s.movesVertSeps.size()));
        for (qint32 v : s.movesVertSeps)
            b.u32(quint32(v));
        b.u8(s.printVertSeps);
        b.byteList(s.nbWarpColors);
        b.byteList(s.nbThreadingColors);
        b.byteList(s.warpLetterings);
        b.byteList(s.warpCompletedAgain);
        b.data.append(s.translatedWarps);
        b.data.append(s.warpColors);
    }
    return b;
}

// Formats 0.0 to 0.2 hold one byte per pick and per count.
inline Bytes bandBlock(const FileContent &s)
{
    const bool bytes = s.major == 0 && s.minor <= 2;
    Bytes b;
    auto list = [&](const QList<quint16> &values) {
        b.u32(quint32(values.size()));
        for (quint16 v : values)
            bytes ? b.u8(quint8(v)) : b.u16(v);
    };
    for (const QList<quint16> &warp : s.warps)
        list(warp);
    list(s.nbColoredPicks);
    return b;
}

inline QByteArray file(const FileContent &s)
{
    Bytes f;
    f.block(paramsBlock(s));
    f.block(bandBlock(s));
    if (s.minor > 3) {
        Bytes moves;
        moves.data = s.moves;
        f.block(moves);
        Bytes threading;
        threading.data = s.threading;
        f.block(threading);
    }
    if (s.minor > 4) {
        f.u32(quint32(s.sections.size()));
        for (const FileContent::Section &section : s.sections) {
            f.string(section.tag);
            f.u32(quint32(section.payload.size()));
            f.data.append(section.payload);
        }
    }
    return f.data;
}

inline QByteArray file(int minor)
{
    return file(content(minor));
}

} // namespace fixtures
