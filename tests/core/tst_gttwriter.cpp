// GTT export: random designs written and read back by the import give the band the models
// weave from the same rotations and threading; the file carries every element and attribute
// the import reads; designs GTT cannot hold are refused without touching the disk.
#include "base/projectparams.h"
#include "gtt/gttexchanger.h"
#include "gtt/gttwriter.h"
#include "models/bandmodel.h"

#include "hostilenames.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

namespace {

constexpr quint8 forwardMove = 0x00;
constexpr quint8 backwardMove = 0x04;
constexpr quint8 idleMove = 0x0C;
constexpr quint8 voidMove = 0x80;

// A design given by its rotations and threading, with the band the models weave from them.
struct Design
{
    ProjectParams params;
    QList<QByteArray> moves;     // per warp, the moves of its mount
    QList<QByteArray> threading; // per warp, the hole colours of its mount
    QList<CellRow> movesS, movesZ, threadingS, threadingZ;
    QList<QList<int>> flips; // none: every card stays the right way round
    std::unique_ptr<BandModel> band;

    Design(int width, int holes, int length, int repeats)
    {
        params.setBandWidth(width);
        params.setNbHoles(holes);
        params.setNbPatterns(repeats);
        params.setPatternLength(length);
        params.name = QStringLiteral("design");
        moves.resize(width);
        threading.resize(width);
    }

    // The lists of the other mount stay void, as the guesser leaves a mount it cannot use.
    void finish()
    {
        const std::vector<quint8> none(params.patternLength, voidMove);
        const std::vector<quint8> noneThread(params.nbHoles, 0);
        movesS.clear();
        movesZ.clear();
        threadingS.clear();
        threadingZ.clear();
        for (int w = 0; w < params.bandWidth; ++w) {
            const bool z = params.warpMounts[w] == 1;
            const std::vector<quint8> own(moves[w].begin(), moves[w].end());
            const std::vector<quint8> ownThread(threading[w].begin(), threading[w].end());
            movesS << (z ? none : own);
            movesZ << (z ? own : none);
            threadingS << (z ? noneThread : ownThread);
            threadingZ << (z ? ownThread : noneThread);
        }
        band = std::make_unique<BandModel>(&params);
        for (int w = 0; w < params.bandWidth; ++w)
            band->updateWarpFromMoves(w, {moves[w].begin(), moves[w].end()},
                                      {threading[w].begin(), threading[w].end()}, false);
    }

    GttWriter writer() const
    {
        return GttWriter(&params, movesS, movesZ, flips, threadingS, threadingZ);
    }
};

std::unique_ptr<Design> randomDesign(QRandomGenerator &random)
{
    const int holes = random.bounded(3, 7);
    const int width = random.bounded(1, 9);
    const int length = random.bounded(holes, 13);
    auto design = std::make_unique<Design>(width, holes, length, 3);
    const quint8 turns[] = {forwardMove, backwardMove, idleMove};
    for (int w = 0; w < width; ++w) {
        design->params.setWarpMount(w, quint8(random.bounded(2)));
        design->params.cyclicPatterns[w] = quint8(random.bounded(1, 3));
        QByteArray &moves = design->moves[w];
        moves.resize(length);
        // Mostly turning, sometimes idle, sometimes long runs in one direction.
        for (int m = 0; m < length; ++m)
            moves[m] = char(turns[random.bounded(10) < 8 ? random.bounded(2) : 2]);
        QByteArray &holesOfCard = design->threading[w];
        holesOfCard.resize(holes);
        for (int h = 0; h < holes; ++h)
            holesOfCard[h] = char(random.bounded(1, 17));
    }
    for (int i = 0; i < 16; ++i)
        design->params.palette[i] = QColor::fromRgb(random.generate() & 0xFFFFFF);
    design->finish();
    return design;
}

QList<int> colorsAndSlants(const QList<quint16> &warp)
{
    QList<int> result;
    for (int p = 1; p < warp.size(); ++p)
        result << (warp[p] & (PickCell::colorMask | PickCell::slantMask));
    return result;
}

QDomElement only(const QDomElement &parent, const QString &tag)
{
    const QDomNodeList found = parent.elementsByTagName(tag);
    return found.size() == 1 ? found.at(0).toElement() : QDomElement();
}

} // namespace

class TestGttWriter : public QObject
{
    Q_OBJECT

  private slots:
    // Written, read back by the import and converted, a design gives the band that the
    // models weave from its rotations and threading, pick by pick, colour and slant.
    void roundTripKeepsTheBand_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 6; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void roundTripKeepsTheBand()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        constexpr int designs = 60;
        for (int i = 0; i < designs; ++i) {
            std::unique_ptr<Design> design = randomDesign(random);
            const GttWriter writer = design->writer();
            QCOMPARE(writer.refusal().message(), QString());
            ProjectParams imported;
            GttExchanger exchanger(&imported);
            const Outcome read = exchanger.importFromData(writer.toXml(), "design.gtt");
            QVERIFY2(!read.failed(), qPrintable(read.message()));
            QList<QList<quint16>> warps = exchanger.takeWarps();
            QCOMPARE(imported.nbHoles, design->params.nbHoles);
            QCOMPARE(warps.size(), design->params.bandWidth);
            for (int c = 0; c < 16; ++c)
                QCOMPARE(imported.palette[c].rgb(), design->params.palette[c].rgb());
            // The import keeps the file's picks, whatever pattern length it finds in them,
            // and shows idle first picks by the same rule as the models.
            QCOMPARE(imported.totalPicks, design->params.totalPicks);
            for (int w = 0; w < warps.size(); ++w) {
                QVERIFY2(colorsAndSlants(warps[w]) == colorsAndSlants(design->band->warps[w]),
                         qPrintable(QStringLiteral("design %1 warp %2").arg(i).arg(w)));
            }
        }
    }

    // Every element and attribute the import reads, with values it accepts, read back by
    // the same XML parser the import uses.
    void fileHasTheStructureTheImportReads()
    {
        QRandomGenerator random(42);
        std::unique_ptr<Design> design = randomDesign(random);
        design->params.name = QStringLiteral("Bande d'été <&> \"1\"");
        const QByteArray xml = design->writer().toXml();

        for (char byte : xml)
            QVERIFY(uchar(byte) < 0x80);
        QVERIFY(xml.contains("\r\n"));
        QVERIFY(!xml.contains("\n\n"));

        QDomDocument doc;
        QVERIFY(bool(doc.setContent(xml)));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("TWData"));
        QCOMPARE(only(root, "Version").text(), QStringLiteral("1.17"));
        const QDomElement pattern = only(root, "Pattern");
        QVERIFY(!pattern.isNull());
        QCOMPARE(pattern.attribute("Type"), QStringLiteral("Threaded-in"));
        QCOMPARE(only(pattern, "Name").text(), design->params.name);

        const ProjectParams &p = design->params;
        const QDomNodeList cards = root.elementsByTagName("Card");
        QCOMPARE(cards.size(), p.bandWidth);
        for (int c = 0; c < cards.size(); ++c) {
            const QDomElement card = cards.at(c).toElement();
            QCOMPARE(card.attribute("Number").toInt(), c + 1);
            QCOMPARE(card.attribute("Holes").toInt(), p.nbHoles);
            const QDomElement holes = card.firstChildElement("Holes");
            QCOMPARE(holes.childNodes().size(), p.nbHoles);
            for (int h = 0; h < p.nbHoles; ++h)
                QCOMPARE(holes.childNodes().at(h).firstChild().nodeValue().toInt(),
                         int(quint8(design->threading[c][h])) - 1);
            QCOMPARE(card.firstChildElement("Threading").firstChild().nodeValue(),
                     p.warpMounts[c] == 1 ? QStringLiteral("Z") : QStringLiteral("S"));
        }

        const QDomNodeList picks = root.elementsByTagName("Pick");
        QCOMPARE(picks.size(), p.totalPicks - 1);
        const char *dirs[] = {"F", "B", "", "I"};
        for (int i = 0; i < picks.size(); ++i) {
            const QDomElement pick = picks.at(i).toElement();
            QCOMPARE(pick.attribute("Index").toInt(), i);
            const QDomElement actions = pick.firstChildElement("Actions");
            QCOMPARE(actions.attribute("Count").toInt(), p.bandWidth);
            QCOMPARE(actions.childNodes().size(), p.bandWidth);
            for (int c = 0; c < p.bandWidth; ++c) {
                const QDomElement a = actions.childNodes().at(c).toElement();
                QCOMPARE(a.attribute("Type"), QStringLiteral("Turn"));
                QCOMPARE(a.attribute("Target"), QStringLiteral("Card"));
                QCOMPARE(a.attribute("TargetID").toInt(), c + 1);
                QCOMPARE(a.attribute("Dist"), QStringLiteral("1"));
                const quint8 move = quint8(design->moves[c][i % p.patternLength]);
                QCOMPARE(a.attribute("Dir"), QString::fromLatin1(dirs[move >> 2]));
            }
        }

        const QDomElement palette = only(root, "Palette");
        QCOMPARE(palette.attribute("Size").toInt(), 16);
        QCOMPARE(palette.childNodes().size(), 16);
        for (int i = 0; i < 16; ++i) {
            const QDomElement colour = palette.childNodes().at(i).toElement();
            QCOMPARE(colour.attribute("Index").toInt(), i + 1);
            const QColor expected = p.palette[i];
            const quint32 value = colour.text().toUInt();
            QCOMPARE(QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF), expected);
        }

        ProjectParams imported;
        GttExchanger exchanger(&imported);
        QVERIFY(!exchanger.importFromData(xml, "design.gtt").failed());
        QVERIFY(!exchanger.takeWarps().isEmpty());
    }

    // Whatever the project is called, the file is well-formed pure ASCII XML holding the name
    // without the characters XML forbids, and the import reads it back.
    void hostileNamesAreReadBack_data() { hostilenames::addRows(); }
    void hostileNamesAreReadBack()
    {
        QFETCH(QString, name);
        QRandomGenerator random(7);
        std::unique_ptr<Design> design = randomDesign(random);
        design->params.name = name;
        // Notes are written the same way, each line end as the other program ends its lines.
        design->params.notes = name + QStringLiteral("\nsecond line");
        QTemporaryDir dir;
        const QString fileName = dir.filePath("shared.gtt");
        QCOMPARE(design->writer().write(fileName).message(), QString());
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        for (char byte : xml)
            QVERIFY(uchar(byte) < 0x80);

        QXmlStreamReader reader(xml);
        QString readName;
        QString readNotes;
        int elements = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            ++elements;
            if (reader.name() == QLatin1String("Name"))
                readName = reader.readElementText();
            else if (reader.name() == QLatin1String("Notes"))
                readNotes = reader.readElementText();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(readName, hostilenames::asReadBack(name));
        QCOMPARE(readNotes, hostilenames::asReadBack(design->params.notes)
                                .replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        QVERIFY(elements > 10);

        ProjectParams imported;
        GttExchanger exchanger(&imported);
        const Outcome read = exchanger.importFromGtt(fileName);
        QVERIFY2(!read.failed(), qPrintable(read.message()));
        QCOMPARE(exchanger.takeWarps().size(), design->params.bandWidth);
        QCOMPARE(imported.notes,
                 ProjectParams::cleanNotes(hostilenames::asReadBack(design->params.notes)));
    }

    void colorValueIsRedInTheLowByte()
    {
        QCOMPARE(GttWriter::colorValue(QColor(255, 0, 0)), quint32(255));
        QCOMPARE(GttWriter::colorValue(QColor(0, 0, 255)), quint32(0xFF0000));
        QCOMPARE(GttWriter::colorValue(QColor(0x12, 0x34, 0x56)), quint32(0x563412));
    }

    // A warp the design cannot say how to turn, or a hole without thread, stops the export:
    // the message names the warps (from 1) and the file on disk stays as it was.
    void refusedDesignsWriteNothing_data()
    {
        QTest::addColumn<QList<int>>("voidWarps");
        QTest::addColumn<QList<int>>("emptyHoleWarps");
        QTest::addColumn<QString>("named");
        QTest::newRow("one warp without rotations") << QList<int>{1} << QList<int>{} << "2";
        QTest::newRow("two warps without rotations") << QList<int>{0, 2} << QList<int>{} << "1, 3";
        QTest::newRow("hole without thread") << QList<int>{} << QList<int>{2} << "3";
    }

    void refusedDesignsWriteNothing()
    {
        QFETCH(QList<int>, voidWarps);
        QFETCH(QList<int>, emptyHoleWarps);
        QFETCH(QString, named);
        Design design(3, 4, 4, 3);
        for (int w = 0; w < 3; ++w) {
            design.moves[w] = QByteArray(4, char(forwardMove));
            design.threading[w] = QByteArray("\x01\x02\x03\x04", 4);
        }
        for (int w : voidWarps)
            design.moves[w] = QByteArray(4, char(voidMove));
        for (int w : emptyHoleWarps)
            design.threading[w][1] = 0;
        design.finish();
        const GttWriter writer = design.writer();
        QCOMPARE(writer.warpsWithoutRotations(), voidWarps);
        QCOMPARE(writer.warpsWithEmptyHoles(), emptyHoleWarps);

        QTemporaryDir dir;
        const QString fileName = dir.filePath("old.gtt");
        {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        const QString error = writer.write(fileName).message();
        QVERIFY(error.endsWith(": " + named + "."));
        QFile old(fileName);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old content"));
    }

    void writesTheFileOrSaysWhy()
    {
        QRandomGenerator random(3);
        std::unique_ptr<Design> design = randomDesign(random);
        const GttWriter writer = design->writer();
        QTemporaryDir dir;
        const QString fileName = dir.filePath("band.gtt");
        QCOMPARE(writer.write(fileName).message(), QString());
        QFile written(fileName);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), writer.toXml());

        const QString missing = dir.filePath("no/such/folder/band.gtt");
        const QString error = writer.write(missing).message();
        QVERIFY(error.contains(QDir::toNativeSeparators(missing)));
        QVERIFY(!QFile::exists(missing));
    }
};

QTEST_GUILESS_MAIN(TestGttWriter)
#include "tst_gttwriter.moc"
