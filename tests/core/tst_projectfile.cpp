/*
 * Tests the reading, writing and saving of project files, mostly on byte arrays held in memory.
 * fixtures::content describes a small project field by field, fixtures::file turns it into bytes,
 * and tests damage one or the other before passing the bytes to openBytes. openBytes reads the
 * parameters, builds the models on them and then reads the model blocks; writeBytes goes the other
 * way, so round trips chain the two. The refusal tests share one ProjectParams, whose state is
 * compared as text with that of a fresh one. QtTest calls a _data function before its test and
 * runs the test once per row.
 */
#include "base/projectfileparser.h"
#include "base/projectparams.h"
#include "document/projectfile.h"
#include "document/projectstreams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "projectfilefixtures.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The three models are built on one ProjectParams pointer, so the parameters need their final
// dimensions first. Code that replaces a ProjectParams destroys the Models built on it beforehand,
// as expectRefused does.
struct Models
{
    explicit Models(ProjectParams *p) : band(p), moves(p), threading(p) {}
    BandModel band;
    MovesModel moves;
    ThreadingModel threading;
};

// Opens bytes the way the open command does: parameters, then the models built on them,
// then the model blocks.
QString openBytes(const QByteArray &bytes, ProjectParams &params, std::unique_ptr<Models> &models)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Both reads use the same buffer: readParams leaves it where the model blocks start, and
    // readModels goes on from there.
    const QString error = ProjectFile::readParams(&buffer, params).message();
    if (!error.isEmpty())
        return error;
    // Reached only when the parameters were accepted. A pointer that is still null after the call
    // therefore means that readParams itself refused the file, which expectRefused checks. When
    // readModels fails, the pointer stays set and only the message tells.
    models = std::make_unique<Models>(&params);
    return ProjectFile::readModels(&buffer, params, models->band, models->moves, models->threading)
        .message();
}

// Returns whatever the buffer received, whether or not the write succeeded. Without an error
// pointer the message is dropped, so such callers notice a failure only when they read the bytes
// back or compare them.
QByteArray writeBytes(ProjectParams &params, Models &models, QString *error = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString result =
        ProjectFile::write(&buffer, params, models.band, models.moves, models.threading).message();
    if (error)
        *error = result;
    return buffer.data();
}

// Takes the first size bytes. The array may be longer, but it must not be shorter, because the
// pointer is read without a length check.
QByteArray bytesOf(const std::vector<quint8> &array, int size)
{
    return QByteArray(reinterpret_cast<const char *>(array.data()), size);
}

// Puts the rows one after the other, each cut to size bytes, which is the layout of the fixture's
// flat arrays: two rows at size 13 give 26 bytes, with warp 1 starting at byte 13.
QByteArray joined(const QList<CellRow> &arrays, int size)
{
    QByteArray all;
    for (const std::vector<quint8> &array : arrays)
        all.append(bytesOf(array, size));
    return all;
}

// Everything of the document that a file read could change, in one comparable text.
QString stateOf(const ProjectParams &p)
{
    // Rows of picks are cut to totalPicks, so bytes beyond the band's end do not count as a
    // difference. A field that is missing from this list can change without a refusal or
    // round-trip test noticing, so new stored fields belong here too.
    QString text;
    QDebug d(&text);
    d << p.name << p.bandWidth << p.patternLength << p.nbPatterns << p.totalPicks << p.nbHoles
      << p.pickWidth << p.pickBaseLength << p.pickTotalLength << p.palette << p.warpMounts
      << p.letteringType << p.numberingOrder << p.allowNoCyclic << p.cyclicPatterns
      << p.warpCompleted << p.moveSize << p.threadSize << p.movesVertSeps << p.printVertSeps
      << p.nbWarpColors << p.nbThreadingColors << p.warpLetterings << p.fileVersionMajor
      << p.fileVersionMinor << joined(p.translatedWarps, p.totalPicks).toHex()
      << joined(p.warpColors, ProjectParams::warpColorsSize).toHex() << p.notes << p.colourNames;
    return text;
}

// Turns the flags into 0 and 1, so that they compare directly with the fixture's byte lists.
QList<quint8> toBytes(const QList<bool> &flags)
{
    QList<quint8> bytes;
    for (bool f : flags)
        bytes.append(quint8(f));
    return bytes;
}

// Builds in memory the project the 0.4 fixture describes, without reading any file.
void buildFixtureProject(const fixtures::FileContent &s, ProjectParams &p,
                         std::unique_ptr<Models> &models)
{
    // The dimensions come first: the copies further down write straight into rows that must
    // already have room for two warps of 4 * 3 + 1 = 13 picks, and the models are built on these
    // sizes.
    p.setBandWidth(s.bandWidth);
    p.setNbHoles(s.nbHoles);
    p.setNbPatterns(s.nbPatterns);
    p.setPatternLength(s.patternLength);
    p.name = s.name;
    p.setPickAppearance(s.pickWidth, s.pickBaseLength, s.pickTotalLength);
    for (int i = 0; i < 16; ++i)
        p.palette[i] = QColor(s.palette[i].r, s.palette[i].g, s.palette[i].b);
    p.warpMounts = s.warpMounts;
    p.letteringType = s.letteringType;
    p.numberingOrder = s.numberingOrder;
    p.allowNoCyclic = s.allowNoCyclic;
    p.cyclicPatterns = s.cyclicPatterns;
    p.moveSize = s.moveSize;
    p.threadSize = s.threadSize;
    p.movesVertSeps = s.movesVertSeps;
    p.printVertSeps = s.printVertSeps;
    p.nbWarpColors = s.nbWarpColors;
    p.nbThreadingColors = s.nbThreadingColors;
    p.warpLetterings = {bool(s.warpLetterings[0]), bool(s.warpLetterings[1])};
    // Of the fixture's two completion lists the second is used, because that is the one a reader
    // keeps when a file holds both.
    p.warpCompleted = {bool(s.warpCompletedAgain[0]), bool(s.warpCompletedAgain[1])};
    for (int w = 0; w < 2; ++w) {
        // The fixture stores the warps back to back, so warp w starts at 13 * w for the picks and
        // at 17 * w for the colour table. The literal sizes tie this function to the fixture's
        // dimensions.
        std::memcpy(p.translatedWarps[w].data(), s.translatedWarps.constData() + 13 * w, 13);
        std::memcpy(p.warpColors[w].data(), s.warpColors.constData() + 17 * w, 17);
    }
    models = std::make_unique<Models>(&p);
    for (int w = 0; w < 2; ++w) {
        models->band.warps[w] = s.warps[w];
        // Moves take eight bytes per warp, four for S and then four for Z. For warp 1 that puts S
        // at bytes 8 to 11 and Z at 12 to 15. The threading uses the same layout with its four
        // holes.
        std::memcpy(models->moves.movesForS[w].data(), s.moves.constData() + 8 * w, 4);
        std::memcpy(models->moves.movesForZ[w].data(), s.moves.constData() + 8 * w + 4, 4);
        std::memcpy(models->threading.threadingForS[w].data(), s.threading.constData() + 8 * w, 4);
        std::memcpy(models->threading.threadingForZ[w].data(), s.threading.constData() + 8 * w + 4,
                    4);
    }
    models->band.nbColoredPicks = s.nbColoredPicks;
}

// Reads a big-endian number, the default byte order of QDataStream: 00 00 00 14 gives 20. Going
// through quint8 keeps bytes above 0x7F from being sign-extended where char is signed.
quint32 u32At(const QByteArray &bytes, int offset)
{
    const auto *b = reinterpret_cast<const quint8 *>(bytes.constData() + offset);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
}

// Overwrites four bytes in place, highest byte first, with shifts of 24, 16, 8 and 0. The size of
// the array does not change, so everything behind the patched number keeps its offset.
void patchU32(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (24 - 8 * i));
}

// Offset of the name's length: block length, magic (4 + 20 bytes), format bytes.
constexpr int nameOffset = 4 + 24 + 2;

// A project away from every default, larger than the dialogs allow, with random content
// that respects the cell formats.
void buildRandomProject(ProjectParams &p, std::unique_ptr<Models> &models, int width, int length,
                        int repeats, int holes)
{
    // The seed depends on width and length alone, so a row of a test gets the same random sequence
    // in every run: width 3 and length 5 give 3 * 7919 + 5 = 23762.
    QRandomGenerator random(width * 7919 + length);
    p.setBandWidth(width);
    p.setNbHoles(holes);
    p.setNbPatterns(repeats);
    p.setPatternLength(length);
    p.name = QStringLiteral("Großes Band ✓");
    p.setPickAppearance(33, 17, 71);
    p.moveSize = 36;
    p.threadSize = 18;
    p.letteringType = 1;
    p.numberingOrder = 1;
    p.allowNoCyclic = true;
    p.printVertSeps = false;
    p.setMovesVertSep(3);
    for (int i = 0; i < 16; ++i)
        p.palette[i] = QColor::fromRgb(random.generate() & 0xFFFFFF);
    p.palette[14] = QColor::fromHsv(200, 90, 30); // as a colour dialog may hand them back
    p.palette[15] = QColor();
    for (int w = 0; w < width; ++w) {
        p.warpMounts[w] = random.bounded(2);
        p.cyclicPatterns[w] = 1 + random.bounded(2);
        p.warpLetterings[w] = random.bounded(2);
        p.warpCompleted[w] = random.bounded(2);
        p.nbWarpColors[w] = random.bounded(17);
        p.nbThreadingColors[w] = random.bounded(17);
        // The low six bits hold a colour from 0 to 16 and the top two bits are free: 3 and 16
        // combine to 0xD0. A colour of 17 would make the file one to refuse, as the row
        // "translated label 17" shows.
        for (int i = 0; i < p.totalPicks; ++i)
            p.translatedWarps[w][i] = quint8(random.bounded(4) << 6 | random.bounded(17));
        for (int i = 0; i < ProjectParams::warpColorsSize; ++i)
            p.warpColors[w][i] = quint8(random.bounded(17));
    }
    models = std::make_unique<Models>(&p);
    for (int w = 0; w < width; ++w) {
        QList<quint16> &warp = models->band.warps[w];
        int colored = 0;
        // Row 0 is left as the model built it; the picks start at row 1. A cell has its hole in
        // the high byte, a flag in bit 6 and its colour in the low six bits, so hole 2, flag 1 and
        // colour 5 make 0x0245.
        for (int i = 1; i < warp.size(); ++i) {
            warp[i] =
                quint16(random.bounded(holes) << 8 | random.bounded(2) << 6 | random.bounded(17));
            // The mask drops the flag bits, so a pick without colour is not counted even when bit
            // 6 is set. roundTrip compares this count with the one read back.
            colored += (warp[i] & 0x3F) != 0;
        }
        models->band.nbColoredPicks[w] = quint16(colored);
        // Moves may take any byte value, unlike the threading below, whose cells are limited to
        // the colours 0 to 16.
        for (int i = 0; i < length; ++i) {
            models->moves.movesForS[w][i] = quint8(random.bounded(256));
            models->moves.movesForZ[w][i] = quint8(random.bounded(256));
        }
        for (int h = 0; h < holes; ++h) {
            models->threading.threadingForS[w][h] = quint8(random.bounded(17));
            models->threading.threadingForZ[w][h] = quint8(random.bounded(17));
        }
    }
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

  private:
    // The text of a ProjectParams nothing was read into, filled by initTestCase and then used as
    // the expected state after a refusal.
    QString defaults;
    // Reused while files are refused (building the threading tables takes a while); any
    // trace a refused file left in it would show in every later comparison.
    std::unique_ptr<ProjectParams> scratch;

    // A refused file leaves the document exactly as it was and opens no model; the message is
    // the one of a damaged file, or holds the given words.
    void expectRefused(const QByteArray &bytes, const QStringList &words = {})
    {
        // Starts out null, so the check on it below proves that the file was refused before any
        // model was built. That also covers damage that sits in a model block.
        std::unique_ptr<Models> models;
        const QString error = openBytes(bytes, *scratch, models);
        // Taken before scratch may be replaced, so the comparison at the end still reports what
        // the refused file left behind and not the fresh state.
        const QString state = stateOf(*scratch);
        if (state != defaults) { // keep one failure from spreading to the next files
            // The models go first because they were built on the object that the next line
            // destroys.
            models.reset();
            scratch = std::make_unique<ProjectParams>();
        }
        // A failing check returns from this helper only, not from the test that called it. A
        // caller that loops has to ask QTest::currentTestFailed() itself, as
        // refusesEveryTruncation does.
        if (words.isEmpty())
            QCOMPARE(error, ProjectFile::corruptedText());
        for (const QString &word : words)
            QVERIFY2(error.contains(word), qPrintable(error + " / " + word));
        QVERIFY(!models);
        QCOMPARE(state, defaults);
    }

  private slots:
    // QtTest runs this once before the other tests, which rely on both members being set.
    void initTestCase()
    {
        scratch = std::make_unique<ProjectParams>();
        defaults = stateOf(*scratch);
    }

    // The writer against the format tables, byte for byte, on W = 2, L = 4, P = 3, H = 4.
    void goldenBytes()
    {
        fixtures::FileContent content = fixtures::content(5);
        content.warpCompleted = content.warpCompletedAgain; // the writer stores one list twice
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildFixtureProject(content, params, models);
        QString error;
        const QByteArray bytes = writeBytes(params, *models, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The first four bytes are the length of the parameter block, so the magic's own length
        // stands at byte 4: 0x14 is 20 bytes, the ten characters that follow at byte 8. Bytes 28
        // and 29 are the format, major then minor.
        QCOMPARE(bytes.mid(4, 4), QByteArray::fromHex("00000014"));
        QCOMPARE(bytes.mid(8, 20), QByteArray::fromHex("00760065006c006d006f00720061006e00740065"));
        QCOMPARE(bytes.mid(28, 2), QByteArray::fromHex("0005"));
        // The name has a length of four bytes and two bytes per character. The dimensions follow
        // it, four bytes each, so totalPicks is 12 bytes further on, with the value 4 * 3 + 1 =
        // 13.
        const int dims = nameOffset + 4 + 2 * content.name.size();
        QCOMPARE(u32At(bytes, dims + 12), 13u); // totalPicks after W, L, P
        // A block's length does not count its own four bytes, so the next block starts at 4 plus
        // that length.
        const int block2 = 4 + int(u32At(bytes, 0));
        QCOMPARE(u32At(bytes, block2), 68u);
        const int block3 = block2 + 4 + 68;
        // Moves and threading have 16 bytes each, two warps with four for S and four for Z. With
        // the length in front each takes 20 bytes, which puts the threading at block3 + 20 and the
        // number of sections at block3 + 40. That number ends the file at block3 + 44.
        QCOMPARE(u32At(bytes, block3), 16u);
        QCOMPARE(u32At(bytes, block3 + 20), 16u);
        QCOMPARE(u32At(bytes, block3 + 40), 0u); // no section yet
        QCOMPARE(bytes.size(), block3 + 44);

        const QByteArray expected = fixtures::file(content);
        // Going byte by byte first names the offset of the first difference. The comparison of the
        // whole arrays afterwards also catches a difference in length.
        for (int i = 0; i < qMin(bytes.size(), expected.size()); ++i)
            QVERIFY2(bytes[i] == expected[i], qPrintable(QStringLiteral("byte %1").arg(i)));
        QCOMPARE(bytes, expected);
    }

    void readsEveryFormat_data()
    {
        QTest::addColumn<int>("minor");
        // Covers the formats 0.0 to 0.5; a new minor format needs this bound raised as well as a
        // fixture.
        for (int minor = 0; minor <= 5; ++minor)
            QTest::addRow("0.%d", minor) << minor;
    }

    // Fixtures of every format, with the fields each one has and the defaults for the rest.
    void readsEveryFormat()
    {
        QFETCH(int, minor);
        const fixtures::FileContent content = fixtures::content(minor);
        ProjectParams params;
        std::unique_ptr<Models> models;
        // The spy has to exist before the file is opened, since the signal is expected exactly
        // once during that read.
        QSignalSpy idles(&params, &ProjectParams::guessWithIdlesSet);
        const QString error = openBytes(fixtures::file(content), params, models);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QCOMPARE(params.fileVersionMajor, qint8(0));
        QCOMPARE(params.fileVersionMinor, qint8(minor));
        QCOMPARE(params.name, content.name);
        QCOMPARE(params.bandWidth, 2);
        QCOMPARE(params.patternLength, 4);
        QCOMPARE(params.nbPatterns, 3);
        QCOMPARE(params.totalPicks, 13);
        QCOMPARE(params.nbHoles, 4);
        QCOMPARE(params.pickWidth, 22);
        QCOMPARE(params.pickBaseLength, 27);
        QCOMPARE(params.pickTotalLength, 54);
        QCOMPARE(params.palette.size(), 16);
        QCOMPARE(params.palette[5], QColor(75, 220, 25));
        QCOMPARE(params.warpMounts, QList<quint8>({1, 0}));
        QCOMPARE(params.letteringType, quint8(1));
        QCOMPARE(params.numberingOrder, quint8(1));
        QCOMPARE(idles.count(), 1);
        QVERIFY(params.guessIdles);

        // The formats fall into three groups. Up to 0.1 neither flag is set and the later fields
        // keep their defaults; 0.2 and 0.3 add the cyclic fields and the first completion list;
        // from 0.4 on all fields checked here come from the file. For 0.3, for example, the cyclic
        // patterns are {2, 1} while moveSize stays 20.
        const bool cyclic = minor >= 2;
        const bool full = minor >= 4;
        QCOMPARE(params.allowNoCyclic, cyclic);
        QCOMPARE(params.cyclicPatterns, cyclic ? QList<quint8>({2, 1}) : QList<quint8>({1, 1}));
        // The second copy of the completion flags wins over the first.
        const QList<quint8> completed = full     ? content.warpCompletedAgain
                                        : cyclic ? content.warpCompleted
                                                 : QList<quint8>({0, 0});
        QCOMPARE(toBytes(params.warpCompleted), completed);
        QCOMPARE(params.moveSize, full ? 24 : 20);
        QCOMPARE(params.threadSize, full ? 26 : 20);
        QCOMPARE(params.movesVertSeps, full ? QList<int>({1}) : QList<int>());
        QCOMPARE(params.printVertSeps, !full);
        QCOMPARE(params.nbWarpColors, full ? content.nbWarpColors : QList<quint8>({0, 0}));
        QCOMPARE(params.nbThreadingColors,
                 full ? content.nbThreadingColors : QList<quint8>({0, 0}));
        QCOMPARE(toBytes(params.warpLetterings),
                 full ? content.warpLetterings : QList<quint8>({0, 0}));
        // Without stored values the rows are all zero: 2 * 13 = 26 bytes of picks and 2 * 17 = 34
        // bytes of colour table.
        QCOMPARE(joined(params.translatedWarps, 13),
                 full ? content.translatedWarps : QByteArray(26, 0));
        QCOMPARE(joined(params.warpColors, 17), full ? content.warpColors : QByteArray(34, 0));

        for (int w = 0; w < 2; ++w) {
            const QList<quint16> &warp = models->band.warps[w];
            QCOMPARE(warp.size(), 13);
            for (int p = 0; p < 13; ++p) {
                // Only the low byte is compared with the file, because the reader works out the
                // letters in the high byte anew. For those it is enough that they name one of the
                // four holes, 0 to 3; row 0 is exempt from that check.
                QCOMPARE(warp[p] & 0xFF, content.warps[w][p] & 0xFF);
                QVERIFY(p == 0 || (warp[p] >> 8) < 4);
            }
        }
        QCOMPARE(models->band.nbColoredPicks, QList<quint16>({12, 6}));
        // A move cell that was never filled holds 0x80, not 0, since 0x00 is a real rotation. An
        // empty threading cell is 0.
        const QByteArray voidMoves(4, char(0x80));
        // The offsets follow the fixture's layout of eight bytes per warp: 8 is warp 1 for S and
        // 12 is warp 1 for Z.
        QCOMPARE(bytesOf(models->moves.movesForS[1], 4),
                 full ? content.moves.mid(8, 4) : voidMoves);
        QCOMPARE(bytesOf(models->moves.movesForZ[1], 4),
                 full ? content.moves.mid(12, 4) : voidMoves);
        QCOMPARE(bytesOf(models->threading.threadingForS[0], 4),
                 full ? content.threading.mid(0, 4) : QByteArray(4, 0));
        QCOMPARE(bytesOf(models->threading.threadingForZ[1], 4),
                 full ? content.threading.mid(12, 4) : QByteArray(4, 0));

        // Older formats leave the solutions to be recomputed: the complete warp 0 is guessed.
        QSignalSpy completedSpy(&models->band, &BandModel::warpCompleted);
        // The spy was set up after the file was opened, so it counts only what refresh emits. For
        // 0.0 and 0.1 the completion flags have just been compared with 0, so the final check on
        // warp 0 shows that refresh set its flag.
        models->band.refresh(params.fileVersionMinor < 4);
        QCOMPARE(completedSpy.count(), full ? 0 : 1);
        QVERIFY(params.warpCompleted[0]);
    }

    // A file that is not a project file at all fails like a damaged one, and nothing is thrown.
    void wrongMagicSetsStreamStatus()
    {
        fixtures::FileContent content = fixtures::content(4);
        // Differs from the real magic in the case of one letter and has the same length, so only a
        // case-sensitive comparison can refuse it.
        content.magic = QStringLiteral("Velmorante");
        ProjectParams params;
        QDataStream in(fixtures::file(content));
        in >> params;
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QCOMPARE(stateOf(params), defaults);
    }

    // A block that passes the magic but not the checks is reported through the stream status.
    void damagedBlockSetsStreamStatus()
    {
        fixtures::FileContent content = fixtures::content(4);
        // The values 1 and 2 are accepted elsewhere in these tests; 3 is the first one above them.
        // The list keeps its proper length, so the value alone is at stake.
        content.cyclicPatterns = {1, 3};
        ProjectParams params;
        QDataStream in(fixtures::file(content));
        in >> params;
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QCOMPARE(stateOf(params), defaults);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        using fixtures::FileContent;
        // Each row starts from an intact fixture and applies one damage, so a refusal can be
        // traced to that damage. Rows that aim at the layout of an earlier format pass its minor
        // number; the others use 0.5, which also has sections.
        auto row = [](const char *name, void (*damage)(FileContent &), int minor = 5) {
            FileContent content = fixtures::content(minor);
            damage(content);
            QTest::newRow(name) << fixtures::file(content);
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("length only") << QByteArray(4, 0);
        QTest::newRow("another file") << QByteArray("<?xml version=\"1.0\"?><pattern/>");
        row("wrong magic", [](FileContent &s) { s.magic = "velmorantf"; });
        row("magic too long", [](FileContent &s) { s.magic = "velmorante!"; });
        row("format 1.4", [](FileContent &s) { s.major = 1; });
        row("format 0.6", [](FileContent &s) { s.minor = 6; });
        row("section tag repeated", [](FileContent &s) {
            s.sections = {{"later", "a"}, {"later", "b"}};
        });
        row("section without tag", [](FileContent &s) { s.sections = {{"", "a"}}; });
        row("section tag too long", [](FileContent &s) { s.sections = {{QString(65, 'x'), ""}}; });
        row("too many sections", [](FileContent &s) {
            // Runs from 0 to 64 and so makes 65 sections. Their tags differ, so the repeated-tag
            // rule is not what refuses the file.
            for (int i = 0; i <= 64; ++i)
                s.sections.append({QStringLiteral("s%1").arg(i), ""});
        });
        // Minus one stored in a single byte is 0xFF, hence the 255 in the name of the row.
        row("format 0.255", [](FileContent &s) { s.minor = -1; });
        row("no warp", [](FileContent &s) { s.bandWidth = 0; });
        row("negative width", [](FileContent &s) { s.bandWidth = -2; });
        // Three would be a fine width by itself, but the lists still describe two warps. The next
        // row tries the same mismatch from the other side.
        row("width disagrees with the lists", [](FileContent &s) { s.bandWidth = 3; });
        row("narrower than the lists", [](FileContent &s) { s.bandWidth = 1; });
        row("no pick in the pattern", [](FileContent &s) { s.patternLength = 0; });
        row("no repeat", [](FileContent &s) { s.nbPatterns = 0; });
        row("negative repeats", [](FileContent &s) { s.nbPatterns = -3; });
        // Two and seven are the neighbours of the accepted range: roundTrip opens projects with 3,
        // 4, 5 and 6 holes.
        row("two holes", [](FileContent &s) { s.nbHoles = 2; });
        row("seven holes", [](FileContent &s) { s.nbHoles = 7; });
        row("pick width 0", [](FileContent &s) { s.pickWidth = 0; });
        row("pick length huge", [](FileContent &s) { s.pickTotalLength = 1 << 30; });
        row("thread size negative", [](FileContent &s) { s.threadSize = -20; });
        row("palette of 15", [](FileContent &s) { s.palette.removeLast(); });
        row("palette of 17", [](FileContent &s) { s.palette.append(s.palette.first()); });
        row("extended colour", [](FileContent &s) { s.colorModel = 5; });
        row("unknown colour content", [](FileContent &s) { s.colorModel = 77; });
        row("mount 2", [](FileContent &s) { s.warpMounts = {2, 0}; });
        row("three mounts", [](FileContent &s) { s.warpMounts = {0, 0, 1}; });
        row("lettering type 3", [](FileContent &s) { s.letteringType = 3; });
        row("numbering order 0", [](FileContent &s) { s.numberingOrder = 0; });
        row("flag 2", [](FileContent &s) { s.allowNoCyclic = 2; });
        row("cyclic 0", [](FileContent &s) { s.cyclicPatterns = {0, 1}; });
        row(
            "one cyclic flag", [](FileContent &s) { s.cyclicPatterns = {1}; }, 2);
        row(
            "three completion flags",
            [](FileContent &s) {
                s.warpCompleted = {0, 0, 0};
            },
            3);
        row("second completion list short", [](FileContent &s) { s.warpCompletedAgain = {0}; });
        row("separator negative", [](FileContent &s) { s.movesVertSeps = {-1}; });
        row("separator beyond any band", [](FileContent &s) { s.movesVertSeps = {2, 1 << 30}; });
        row("17 threading colours", [](FileContent &s) { s.nbThreadingColors = {17, 1}; });
        row("warp colours 200", [](FileContent &s) { s.nbWarpColors = {200, 1}; });
        // Index 3 lies in warp 0. The value 17 is one above the highest colour, since a palette
        // has 16 entries and 0 stands for no colour.
        row("translated label 17", [](FileContent &s) { s.translatedWarps[3] = 17; });
        // Index 20 is 17 + 3, so this hits entry 3 in the table of warp 1 and shows that the check
        // goes beyond the first warp.
        row("label table code 40", [](FileContent &s) { s.warpColors[20] = 40; });
        row("translated picks short", [](FileContent &s) { s.translatedWarps.chop(1); });
        // A warp must have totalPicks cells, here 13; this row and the next miss that by one on
        // either side.
        row("warp of 12 cells", [](FileContent &s) { s.warps[0].removeLast(); });
        row("warp of 14 cells", [](FileContent &s) { s.warps[1].append(0); });
        row("three warps", [](FileContent &s) { s.warps.append(s.warps[0]); });
        row("one warp", [](FileContent &s) { s.warps.removeLast(); });
        row("pick colour 17", [](FileContent &s) { s.warps[0][5] = 17; });
        row(
            "8-bit pick colour 33", [](FileContent &s) { s.warps[1][2] = 33; }, 1);
        row("one coloured-pick count", [](FileContent &s) { s.nbColoredPicks = {12}; });
        row(
            "8-bit counts short", [](FileContent &s) { s.nbColoredPicks = {12}; }, 0);
        row("moves short", [](FileContent &s) { s.moves.chop(1); });
        // Index 9 is 8 * 1 + 1, the second S hole of warp 1.
        row("hole colour 17", [](FileContent &s) { s.threading[9] = 17; });
        row("threading short", [](FileContent &s) { s.threading.chop(3); });
        // The threading block holds four holes per card; read with three, every card after
        // the first would take its neighbour's holes.
        row("hole count lowered", [](FileContent &s) { s.nbHoles = 3; });

        QByteArray odd = fixtures::file(4);
        // A name takes two bytes per character, so its length in bytes must be even.
        patchU32(odd, nameOffset, 7);
        QTest::newRow("odd name length") << odd;
        QByteArray huge = fixtures::file(4);
        // The largest even number that fits a signed 32-bit integer. It passes as a possible name
        // length, so only a comparison with the bytes that are left can refuse it.
        patchU32(huge, nameOffset, 0x7FFFFFFE);
        QTest::newRow("name longer than the file") << huge;
        QByteArray separators = fixtures::file(4);
        // The fixture's separator list is the count 1 followed by the separator 1, and that pair
        // is searched for. If it is not found, indexOf returns -1 and the check below stops before
        // the patch writes to a wrong place.
        const int count = separators.indexOf(QByteArray::fromHex("0000000100000001"));
        QVERIFY(count > 0);
        patchU32(separators, count, 0xFFFFFFF0);
        QTest::newRow("four billion separators") << separators;
    }

    // Refused with the wrong-magic text, nothing allocated for what the file does not hold,
    // the document left with its defaults.
    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        expectRefused(bytes);
    }

    // A well-formed file past a limit says which one, with the file's figure and the limit.
    void refusesFilesPastTheLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        using fixtures::FileContent;
        using Parser = ProjectFileParser;
        // The messages are expected to show numbers as the current locale writes them, with its
        // digit grouping, so the expected words are built the same way.
        const QLocale locale;
        const auto number = [&locale](qint64 n) { return locale.toString(n); };
        auto row = [](const char *name, const std::function<void(FileContent &)> &damage,
                      const QStringList &words) {
            FileContent content = fixtures::content(4);
            damage(content);
            QTest::newRow(name) << fixtures::file(content) << words;
        };
        // The lists still have two entries, yet the message must speak of the limit. The limits
        // therefore have to be checked before the width is compared with the lists.
        row("one card past the limit",
            [](FileContent &s) { s.bandWidth = Parser::maxBandWidth + 1; },
            {"cards", number(Parser::maxBandWidth + 1), number(Parser::maxBandWidth)});
        row("a million cards", [](FileContent &s) { s.bandWidth = 1000000; },
            {"cards", number(1000000), number(Parser::maxBandWidth)});
        row("pattern past the limit",
            [](FileContent &s) { s.patternLength = Parser::maxPatternLength + 1; },
            {"pattern", number(Parser::maxPatternLength + 1), number(Parser::maxPatternLength)});
        row("repeats past the limit",
            [](FileContent &s) {
                // With a single pick per pattern the total stays small, so the message is about
                // the repeats and not about the length of the band.
                s.patternLength = 1;
                s.nbPatterns = Parser::maxNbPatterns + 1;
            },
            {"repeats", number(Parser::maxNbPatterns + 1), number(Parser::maxNbPatterns)});
        row("band past the limit",
            [](FileContent &s) {
                // Pattern length and repeats are each within their own limit; only the product
                // plus the extra row, 5 * maxPatternLength + 1, is too large. The expected figure
                // is computed in 64 bits so that it cannot overflow.
                s.patternLength = Parser::maxPatternLength;
                s.nbPatterns = 5;
            },
            {"picks", number(5 * qint64(Parser::maxPatternLength) + 1),
             number(Parser::maxTotalPicks)});
        row("cards times picks past the limit",
            [](FileContent &s) {
                s.bandWidth = Parser::maxBandWidth;
                // The division rounds down, and the extra row then pushes the product over the
                // limit. With limits of 10 cards and 95 cells, say, the length would be 9, the
                // total 10 picks and the product 100 cells.
                s.patternLength = int(Parser::maxCells / Parser::maxBandWidth);
                s.nbPatterns = 1;
            },
            {"cards", number(Parser::maxBandWidth), number(Parser::maxCells)});
    }
    void refusesFilesPastTheLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        expectRefused(bytes, words);
    }

    void refusesEveryTruncation_data()
    {
        // One format for each layout that readsEveryFormat tells apart, and 0.5 for the number of
        // sections at the end of the file.
        QTest::addColumn<int>("minor");
        QTest::newRow("0.1") << 1;
        QTest::newRow("0.3") << 3;
        QTest::newRow("0.4") << 4;
        QTest::newRow("0.5") << 5;
    }

    void refusesEveryTruncation()
    {
        QFETCH(int, minor);
        const QByteArray whole = fixtures::file(minor);
        // Tries every length from the empty file up to one byte short of the whole, so each field
        // boundary is hit as well as each place inside a field.
        for (int size = 0; size < whole.size(); ++size) {
            expectRefused(whole.left(size));
            // expectRefused can only return from itself when a check fails. Without this the loop
            // would run on and the message would not name the length that was accepted.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(
                    QStringLiteral("accepted %1 of %2 bytes").arg(size).arg(whole.size())));
        }
    }

    // Whatever a flipped byte does, the file is either refused cleanly or opened as a
    // project that writes and reads back unchanged.
    void survivesRandomByteFlips()
    {
        const QByteArray whole = fixtures::file(4);
        // A fixed seed makes a failing round come back in the next run.
        QRandomGenerator random(20261215);
        int opened = 0;
        for (int round = 0; round < 1500; ++round) {
            QByteArray bytes = whole;
            const int flips = 1 + random.bounded(3);
            // Each flip changes a single bit of a random byte, and a round has one to three of
            // them.
            for (int i = 0; i < flips; ++i)
                bytes[random.bounded(bytes.size())] ^= char(1 << random.bounded(8));
            std::unique_ptr<Models> models;
            const QString error = openBytes(bytes, *scratch, models);
            if (!error.isEmpty()) {
                // A flipped dimension may also pass a limit, which the message then names.
                if (!error.contains(QLatin1String("at most")))
                    QCOMPARE(error, ProjectFile::corruptedText());
                QCOMPARE(stateOf(*scratch), defaults);
                continue;
            }
            ++opened;
            // What was opened is compared with its own rewritten bytes, not with the flipped
            // input, since the writer produces the current format whatever was read.
            const QByteArray first = writeBytes(*scratch, *models);
            // The opened file has changed scratch, so it is replaced to give the next round the
            // defaults again. The models built on it have to go first.
            models.reset();
            scratch = std::make_unique<ProjectParams>();
            ProjectParams again;
            std::unique_ptr<Models> againModels;
            QCOMPARE(openBytes(first, again, againModels), QString());
            QCOMPARE(writeBytes(again, *againModels), first);
        }
        // Flips in cell and name bytes are legitimate content: some files must open.
        QVERIFY(opened > 0);
    }

    // A damaged model block found by readModels leaves the models as they were built.
    void damagedModelBlockLeavesModels()
    {
        ProjectParams params;
        std::unique_ptr<Models> models;
        QBuffer good;
        good.setData(fixtures::file(4));
        good.open(QIODevice::ReadOnly);
        QCOMPARE(ProjectFile::readParams(&good, params).message(), QString());
        models = std::make_unique<Models>(&params);
        const QList<quint16> builtWarp = models->band.warps[0];

        fixtures::FileContent damaged = fixtures::content(4);
        // Index 15 is the last cell of the threading, the fourth Z hole of warp 1. Band and moves
        // ahead of it are intact, so the checks below show that nothing was copied into the models
        // before everything had been checked.
        damaged.threading[15] = 30;
        QBuffer bad;
        bad.setData(fixtures::file(damaged));
        bad.open(QIODevice::ReadOnly);
        // Both files have the same parameter block, so the position where the intact one stopped
        // is also the start of the damaged file's model blocks. Passing the damaged file to
        // readParams is avoided, as that would already refuse it.
        bad.seek(good.pos());
        QCOMPARE(
            ProjectFile::readModels(&bad, params, models->band, models->moves, models->threading)
                .message(),
            ProjectFile::corruptedText());
        QCOMPARE(models->band.warps[0], builtWarp);
        QCOMPARE(models->band.nbColoredPicks, QList<quint16>({0, 0}));
        QCOMPARE(bytesOf(models->moves.movesForS[0], 4), QByteArray(4, char(0x80)));
        QCOMPARE(bytesOf(models->threading.threadingForS[0], 4), QByteArray(4, 0));
    }

    // Models that were not built on the parameters are refused instead of overrun.
    void modelsOfOtherDimensionsRefused()
    {
        ProjectParams small;
        Models models(&small); // one warp of four rows
        ProjectParams params;
        QBuffer buffer;
        buffer.setData(fixtures::file(4));
        buffer.open(QIODevice::ReadOnly);
        QCOMPARE(ProjectFile::readParams(&buffer, params).message(), QString());
        // File and parameters are fine here and describe two warps. The models were built on
        // another object with one warp, and that mismatch alone must cause the refusal.
        QCOMPARE(
            ProjectFile::readModels(&buffer, params, models.band, models.moves, models.threading)
                .message(),
            ProjectFile::corruptedText());
        QCOMPARE(models.band.warps.size(), 1);
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("holes");
        QTest::newRow("small") << 3 << 5 << 2 << 3;
        QTest::newRow("past the dialog limits") << 140 << 130 << 4 << 6;
        // Gives 1 * 1 + 1 = 2 rows, so the loop over the inner picks in roundTrip has nothing to
        // compare and the last pick is the only one.
        QTest::newRow("one warp one pick") << 1 << 1 << 1 << 5;
        // A width of 0 is accepted when the lists are empty too. The row "no warp" of
        // refusesDamagedFiles is refused because its lists still hold two entries.
        QTest::newRow("every warp removed") << 0 << 4 << 2 << 4;
    }

    // Write, read, write again: identical bytes and every stored field restored.
    void roundTrip()
    {
        QFETCH(int, width);
        QFETCH(int, length);
        QFETCH(int, repeats);
        QFETCH(int, holes);
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, width, length, repeats, holes);
        QString error;
        const QByteArray first = writeBytes(params, *models, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        ProjectParams read;
        std::unique_ptr<Models> readModels;
        error = openBytes(first, read, readModels);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(stateOf(read), stateOf(params));
        for (int w = 0; w < width; ++w) {
            QCOMPARE(models->band.nbColoredPicks[w], readModels->band.nbColoredPicks[w]);
            QCOMPARE(bytesOf(readModels->moves.movesForZ[w], length),
                     bytesOf(models->moves.movesForZ[w], length));
            QCOMPARE(bytesOf(readModels->threading.threadingForS[w], holes),
                     bytesOf(models->threading.threadingForS[w], holes));
            // Leaves out row 0 and the last pick, and compares only the low byte, because the
            // letters in the high byte are random here and the reader replaces them.
            for (int p = 1; p < read.totalPicks - 1; ++p)
                QCOMPARE((readModels->band.warps[w])[p] & 0xFF, (models->band.warps[w])[p] & 0xFF);
        }
        // The reader recomputes letters and the last pick's shape; from then on it is stable.
        const QByteArray second = writeBytes(read, *readModels);
        ProjectParams third;
        std::unique_ptr<Models> thirdModels;
        QCOMPARE(openBytes(second, third, thirdModels), QString());
        QCOMPARE(writeBytes(third, *thirdModels), second);
        // Compares the parameter block together with its length. What the reader recomputes
        // belongs to the models, so this block has to be identical from the first write on.
        QCOMPARE(second.left(int(u32At(second, 0)) + 4), first.left(int(u32At(first, 0)) + 4));
    }

    // Letters follow the rotations of the warp's mount, idle picks included, so a project
    // opened again shows the letters it was saved with; a warp without rotations keeps the
    // letters its slants give.
    void lettersComeBackFromRotations_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<int>("letteringType");
        QTest::newRow("S") << 0 << 2;
        QTest::newRow("Z, reversed lettering") << 1 << 1;
    }
    void lettersComeBackFromRotations()
    {
        QFETCH(int, mount);
        QFETCH(int, letteringType);
        ProjectParams params;
        params.setBandWidth(2);
        params.setNbHoles(4);
        params.setNbPatterns(2);
        params.setPatternLength(6);
        params.letteringType = quint8(letteringType);
        Models models(&params);
        // Forward, idle, idle, backward, backward, forward: a chevron with a pause.
        QList<quint8> rotations{0x00, 0x0C, 0x0C, 0x04, 0x04, 0x00};
        QList<quint8> holes{1, 2, 3, 4};
        // Both warps get the same cells, but only warp 0 has its rotations stored in the moves
        // below. The moves of warp 1 stay empty, which makes it the warp without rotations.
        for (int w = 0; w < 2; ++w) {
            params.warpMounts[w] = quint8(mount);
            models.band.updateWarpFromMoves(w, {rotations.begin(), rotations.end()},
                                            {holes.begin(), holes.end()}, false);
        }
        std::vector<quint8> &list =
            (mount ? models.moves.movesForZ[0] : models.moves.movesForS[0]).edit();
        std::copy(rotations.begin(), rotations.end(), list.begin());
        models.band.updateLetteringFromMoves(0, list);
        // Expected letters are taken before saving, warp 0 from its rotations and warp 1 from its
        // slants after the call below. Comparing whole cells later includes the letters in the
        // high byte.
        const QList<quint16> withRotations = models.band.warps[0];
        models.band.findHoleLettersWithoutIdles(1);
        const QList<quint16> withoutRotations = models.band.warps[1];

        ProjectParams read;
        std::unique_ptr<Models> readModels;
        QCOMPARE(openBytes(writeBytes(params, models), read, readModels), QString());
        QCOMPARE(readModels->band.warps[0], withRotations);
        QCOMPARE(readModels->band.warps[1], withoutRotations);
    }

    // A band read back keeps the slant of every pick as saved, its last one included, even
    // where only that pick differs from the first repeat; its reversal follows the first pick,
    // which comes after it.
    void lastPickKeepsItsSlant_data()
    {
        QTest::addColumn<QList<int>>("slants");
        QTest::newRow("repeats alike") << QList<int>{0, 1, 1, 0, 1, 1};
        QTest::newRow("last pick differs") << QList<int>{0, 1, 1, 0, 1, 0};
        QTest::newRow("a middle pick differs") << QList<int>{0, 1, 1, 1, 1, 1};
    }
    void lastPickKeepsItsSlant()
    {
        QFETCH(QList<int>, slants);
        ProjectParams params;
        params.setBandWidth(1);
        params.setNbHoles(4);
        params.setNbPatterns(2);
        params.setPatternLength(3);
        Models models(&params);
        QList<quint16> &warp = models.band.warps[0];
        // Each pick reverses where the next one, the first after the last, slants the other way.
        for (int p = 1; p < warp.size(); ++p) {
            const bool slant = slants.at(p - 1);
            // Row p has the slant at p - 1, so p is the index of the next pick, and the modulo
            // leads from the last back to the first. In "last pick differs" row 5 goes from 1 to 0
            // and reverses, while row 6 goes from 0 to the first 0 and does not.
            const bool reverses = slant != bool(slants.at(p % slants.size()));
            warp[p] = quint16(2 | (slant ? PickCell::slantMask : 0) |
                              (reverses ? PickCell::reversalMask : 0));
        }
        // Each pick was given the colour 2, so all six count as coloured.
        models.band.nbColoredPicks[0] = quint16(slants.size());
        ProjectParams read;
        std::unique_ptr<Models> readModels;
        QCOMPARE(openBytes(writeBytes(params, models), read, readModels), QString());
        QList<int> readSlants;
        const QList<quint16> &readWarp = readModels->band.warps[0];
        for (int p = 1; p < readWarp.size(); ++p)
            readSlants << ((readWarp[p] & PickCell::slantMask) ? 1 : 0);
        QCOMPARE(readSlants, slants);
        const bool lastReverses = readWarp.last() & PickCell::reversalMask;
        QCOMPARE(lastReverses, slants.last() != slants.first());
    }

    // Sections of features this build does not know are skipped: the file opens as the same
    // project without them.
    void unknownSectionsAreSkipped()
    {
        // The same content is opened twice, first without sections and then with two unknown ones,
        // an empty one among them. Comparing the two results shows that skipping ends at the right
        // byte and leaves no trace.
        fixtures::FileContent content = fixtures::content(5);
        ProjectParams plain;
        std::unique_ptr<Models> plainModels;
        QCOMPARE(openBytes(fixtures::file(content), plain, plainModels), QString());
        content.sections = {{QStringLiteral("from a later build"), QByteArray(100, '\xff')},
                            {QStringLiteral("empty"), QByteArray()}};
        ProjectParams params;
        std::unique_ptr<Models> models;
        QCOMPARE(openBytes(fixtures::file(content), params, models), QString());
        QCOMPARE(stateOf(params), stateOf(plain));
        QCOMPARE(models->band.warps, plainModels->band.warps);
    }

    void notesAndColourNamesComeBack_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << QString() << QStringList();
        QTest::newRow("notes only")
            << QStringLiteral("Turn 8 forward, 8 backward.") << QStringList();
        QTest::newRow("lines, tabs, markup and far characters")
            << QStringLiteral("Warp: <wool> & \"linen\"\n\tthen 2\u00d7 \U0001F9F6\n\nend")
            << QStringList{QStringLiteral("Linen"), QString(), QStringLiteral("Madder rouge")};
        // Fifteen unnamed colours and then a name put it at index 15, the last of the palette, so
        // the unnamed ones in front must keep their places in the file.
        QTest::newRow("last colour named")
            << QStringLiteral("x") << (QStringList(15) << QStringLiteral("Indigo"));
    }

    // What the weaver wrote comes back from the file exactly; a file without it reads with
    // none, whatever the document held before.
    void notesAndColourNamesComeBack()
    {
        QFETCH(QString, notes);
        QFETCH(QStringList, names);
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 3, 4, 2, 4);
        params.notes = notes;
        for (int c = 0; c < names.size(); ++c)
            params.setColourName(c, names.at(c));
        const QByteArray bytes = writeBytes(params, *models);
        // A section is written only for what the project holds.
        const auto hasSection = [&bytes](const QString &tag) {
            // Writes the tag as QDataStream stores a string, with its length in front and two
            // bytes per character. Searching for plain text would not find it.
            QByteArray written;
            QDataStream out(&written, QIODevice::WriteOnly);
            out << tag;
            return bytes.contains(written);
        };
        QCOMPARE(hasSection("notes"), !notes.isEmpty());
        QCOMPARE(hasSection("colourNames"), !names.isEmpty());

        ProjectParams read;
        // Leftovers are placed here on purpose. In the row "none" the file has neither section, so
        // the read itself has to clear them.
        read.notes = QStringLiteral("left from the project before");
        read.setColourName(4, QStringLiteral("stale"));
        std::unique_ptr<Models> readModels;
        QCOMPARE(openBytes(bytes, read, readModels), QString());
        QCOMPARE(read.notes, notes);
        // Goes over the whole palette; value returns an empty string past the end of the list, so
        // colours without a name are checked to be unnamed.
        for (int c = 0; c < read.palette.size(); ++c)
            QCOMPARE(read.colourName(c), names.value(c));
        QCOMPARE(stateOf(read), stateOf(params));
    }

    // Notes and names sections whose bytes this build would never write make the file one
    // to refuse, as any other damaged section does.
    void damagedNotesOrNamesAreRefused_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("notes not UTF-8") << "notes" << QByteArray("caf\xe9");
        QTest::newRow("notes empty") << "notes" << QByteArray();
        // The literal is split because a hex escape takes as many hex digits as follow: "\x01b"
        // would be the single character 0x1B.
        QTest::newRow("notes with a control") << "notes"
                                              << QByteArray("a\x01"
                                                            "b");
        QTest::newRow("notes with a carriage return") << "notes" << QByteArray("a\r\nb");
        QTest::newRow("notes too long")
            << "notes" << QByteArray(ProjectParams::maxNotesLength + 1, 'a');
        QTest::newRow("names not UTF-8") << "colourNames" << QByteArray("\xff\xfe");
        // Names are separated by line breaks, so sixteen breaks and an x make seventeen names, one
        // more than the palette has colours.
        QTest::newRow("more names than colours") << "colourNames" << QByteArray(16, '\n') + "x";
        // The break at the end leaves an unnamed colour in last place. A writer has no need to
        // store it, since missing names read as empty.
        QTest::newRow("names ending unnamed") << "colourNames" << QByteArray("red\n");
        QTest::newRow("name with a tab") << "colourNames" << QByteArray("red\tblue");
        QTest::newRow("name too long")
            << "colourNames" << QByteArray(ProjectParams::maxColourNameLength + 1, 'r');
    }

    // Uses openBytes directly, because expectRefused would also demand that no models were built
    // and that the parameters still hold their defaults.
    void damagedNotesOrNamesAreRefused()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, payload);
        fixtures::FileContent content = fixtures::content(5);
        content.sections = {{tag, payload}};
        // The sections are read with the models; the project closes on the refusal.
        ProjectParams params;
        std::unique_ptr<Models> models;
        QCOMPARE(openBytes(fixtures::file(content), params, models), ProjectFile::corruptedText());
    }

    // An old file comes back as a 0.4 file with the same content.
    void oldFormatIsWrittenAsCurrent()
    {
        ProjectParams params;
        std::unique_ptr<Models> models;
        QCOMPARE(openBytes(fixtures::file(1), params, models), QString());
        const QByteArray written = writeBytes(params, *models);
        QCOMPARE(written.mid(28, 2), QByteArray::fromHex("0005"));
        ProjectParams again;
        std::unique_ptr<Models> againModels;
        QCOMPARE(openBytes(written, again, againModels), QString());
        // The two objects were read from files of different formats, and the version is part of
        // the compared state. Setting it by hand leaves only the content to differ.
        params.fileVersionMinor = 5;
        QCOMPARE(stateOf(again), stateOf(params));
    }

    void writeRefusesInconsistentProject()
    {
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 3, 4, 2, 4);
        // Two mounts are left for three cards. The writer has to notice this before its first
        // byte, as the buffer is expected to stay empty.
        params.warpMounts.removeLast();
        QString error;
        QVERIFY(writeBytes(params, *models, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void writeReportsDeviceFailure()
    {
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 2, 3, 2, 4);
        QBuffer readOnly;
        // The project itself is consistent, so the message can only come from the device, which
        // does not accept writes.
        readOnly.open(QIODevice::ReadOnly);
        QVERIFY(
            !ProjectFile::write(&readOnly, params, models->band, models->moves, models->threading)
                 .message()
                 .isEmpty());
    }

    void saveReplacesFileAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("band1.vtd");
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 4, 6, 2, 4);
        QCOMPARE(ProjectFile::save(path, params, models->band, models->moves, models->threading)
                     .message(),
                 QString());
        params.name = QStringLiteral("renamed");
        QCOMPARE(ProjectFile::save(path, params, models->band, models->moves, models->threading)
                     .message(),
                 QString());
        // The second save went over an existing file. A single entry in the folder shows that it
        // was replaced and that no temporary file was left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"band1.vtd"}));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        ProjectParams read;
        QCOMPARE(ProjectFile::readParams(&file, read).message(), QString());
        QCOMPARE(read.name, QStringLiteral("renamed"));
    }

    void saveFailureIsReported_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("onto a directory") << "folder";
        QTest::newRow("into a missing folder") << "missing/band.vtd";
        QTest::newRow("below a regular file") << "existing.vtd/band.vtd";
    }

    // One folder holds the obstacles for all three rows. After the failed save the message must
    // name the path, and the folder must look as before: the old file unchanged, no temporary file
    // and no folder "missing" created.
    void saveFailureIsReported()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QFile existing(dir.filePath("existing.vtd"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("previous project");
        existing.close();

        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 2, 3, 2, 4);
        const QString path = dir.filePath(relativePath);
        const QString error =
            ProjectFile::save(path, params, models->band, models->moves, models->threading)
                .message();
        QVERIFY(error.contains(path));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("previous project"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"existing.vtd", "folder"}));
    }

    // A save that fails half-way (here: a project that could not be read back) throws the
    // temporary file away and keeps the previous one.
    void failedWriteKeepsPreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("band.vtd");
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 3, 4, 2, 4);
        QCOMPARE(ProjectFile::save(path, params, models->band, models->moves, models->threading)
                     .message(),
                 QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray previous = file.readAll();
        // Closed before the next save, since some platforms do not let an open file be replaced.
        file.close();

        (models->band.warps[1])[2] = 0x3F; // a colour code no palette has
        const QString error =
            ProjectFile::save(path, params, models->band, models->moves, models->threading)
                .message();
        QVERIFY(error.contains(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"band.vtd"}));
    }

    void saveIntoReadOnlyFolderKeepsFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("band.vtd");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("previous project");
        existing.close();
        // Taking away the right to write keeps new files out of the folder, while the execute
        // right still lets the existing file be reached. That file stays writable itself, so a
        // save that fell back to writing into it would show.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(dir.filePath("probe"));
        // Permissions do not hold back every user, an administrator for instance. If the probe can
        // be created the save would succeed too, so the test is skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // QSKIP leaves the function, so the rights have to be restored before it; otherwise
            // QTemporaryDir might be unable to remove the folder.
            QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user can write into read-only folders");
        }
        ProjectParams params;
        std::unique_ptr<Models> models;
        buildRandomProject(params, models, 2, 3, 2, 4);
        const QString error =
            ProjectFile::save(path, params, models->band, models->moves, models->threading)
                .message();
        // Restored ahead of the checks, because a failing check returns at once and the folder
        // could then not be cleaned up.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!error.isEmpty());
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("previous project"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The include below is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
