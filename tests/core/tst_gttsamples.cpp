// Imports the real GTT files of the shared sample folder and checks the bands against what
// the files say, worked out by hand from the weaving rules.
#include "base/projectparams.h"
#include "gtt/gttexchanger.h"
#include "sharedsamples.h"

#include <QDir>
#include <QTest>

namespace {

const QString samplesDir = SharedSamples::folder();

int colorOf(quint16 cell)
{
    return cell & 0x3F;
}
int slantOf(quint16 cell)
{
    return (cell >> 6) & 1;
}
int reversalOf(quint16 cell)
{
    return (cell >> 7) & 1;
}
int letterOf(quint16 cell)
{
    return cell >> 8;
}

} // namespace

class TestGttSamples : public QObject
{
    Q_OBJECT

  private:
    ProjectParams *params = nullptr;
    GttExchanger *exchanger = nullptr;
    QList<QList<quint16>> band;

    QString sample(const QString &name)
    {
        QString path = samplesDir + QLatin1Char('/') + name;
        if (!QFile::exists(path))
            return QString();
        return path;
    }

    // Imports a sample into `band`; an absent sample folder skips the test.
    Outcome import(const QString &name)
    {
        band.clear();
        const Outcome read = exchanger->importFromGtt(sample(name));
        band = exchanger->takeWarps();
        return read;
    }

    // Checks rows first..first+n-1 of one card against colours, letters, slants, reversals.
    void checkRows(int card, int first, const QList<int> &colors, const QList<int> &letters,
                   const QList<int> &slants, const QList<int> &reversals)
    {
        const QList<quint16> &rows = band.at(card);
        for (int i = 0; i < colors.size(); ++i) {
            int r = first + i;
            QVERIFY2(r < rows.size(), qPrintable(QString("row %1").arg(r)));
            QCOMPARE(colorOf(rows[r]), colors[i]);
            QCOMPARE(letterOf(rows[r]), letters[i]);
            QCOMPARE(slantOf(rows[r]), slants[i]);
            QCOMPARE(reversalOf(rows[r]), reversals[i]);
        }
    }

  private slots:
    void init()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::folder());
        params = new ProjectParams;
        exchanger = new GttExchanger(params);
    }

    void cleanup()
    {
        band.clear();
        delete exchanger;
        delete params;
        exchanger = nullptr;
        params = nullptr;
    }

    void everySample_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");

        const QString unread = "The file holds a %1 pattern. Velmorante reads threaded-in, "
                               "double-face and 3/1 broken twill patterns.";
        QTest::newRow("jtt sample 9")
            << "jtt-sample9-threaded12.gtt" << 0 << 12 << 24 << 8 << "Simple Threaded #9"
            << "";
        QTest::newRow("oseberg") << "twine-oseberg-10cards-threaded.gtt" << 0 << 10 << 24 << 4
                                 << "Oseberg 12 L 1 - 4 pattern cards"
                                 << "";
        QTest::newRow("chevrons") << "gttweb-chevrons-24cards-48picks.gtt" << 0 << 24 << 48 << 16
                                  << "Woad and madder chevrons"
                                  << "";
        QTest::newRow("basic") << "gttweb-t1-basic-4cards.gtt" << 0 << 4 << 12 << 12 << "T1 basic"
                               << "";
        QTest::newRow("dist twist idle")
            << "gttweb-t2-dist-twist-idle-5cards.gtt" << 0 << 5 << 8 << 8 << "T2 dist twist idle"
            << "";
        QTest::newRow("packs and twists")
            << "gttweb-packs-and-twists-16cards.gtt" << 0 << 16 << 32 << 16 << "Packs and twists"
            << "";
        QTest::newRow("double face")
            << "gttweb-gen-df2-doubleface-8cards.gtt" << 0 << 8 << 24 << 24 << "DF test"
            << "";
        QTest::newRow("broken twill")
            << "gttweb-twill-s-brokentwill-12cards.gtt" << 0 << 12 << 32 << 32 << "Twill S test"
            << "";
        QTest::newRow("twist patterned") << "gttweb-twist-small-twistpatterned-10cards.gtt" << 1
                                         << 0 << 0 << 0 << "" << unread.arg("twist-patterned");
        QTest::newRow("brocade") << "gttweb-gen-broc-brocade-8cards.gtt" << 1 << 0 << 0 << 0 << ""
                                 << unread.arg("brocade");
    }

    void everySample()
    {
        QFETCH(QString, file);
        QFETCH(int, result);
        QFETCH(int, cards);
        QFETCH(int, picks);
        QFETCH(int, length);
        QFETCH(QString, name);
        QFETCH(QString, message);
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(file));
        params->setName("before");
        const Outcome read = import(file);
        QCOMPARE(read.failed(), result == 1);
        if (read.failed()) {
            QCOMPARE(read.message(), message);
            QVERIFY(band.isEmpty());
            QCOMPARE(params->name(), QString("before"));
            return;
        }
        QCOMPARE(params->bandWidth(), cards);
        QCOMPARE(params->nbHoles(), 4);
        QCOMPARE(params->patternLength(), length);
        QCOMPARE(params->nbPatterns(), picks / length);
        QCOMPARE(params->totalPicks(), picks + 1);
        QCOMPARE(params->name(), name);
        QCOMPARE(params->notes(), ProjectParams::cleanNotes(params->notes()));
        QCOMPARE(band.size(), cards);
        for (const QList<quint16> &warp : band) {
            QCOMPARE(warp.size(), picks + 1);
            for (int r = 1; r < warp.size(); ++r)
                QVERIFY(colorOf(warp.at(r)) >= 1 && colorOf(warp.at(r)) <= 16);
        }
    }

    // 12 cards, FFFF BBBB three times, a customised palette.
    void jttSample()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path("jtt-sample9-threaded12.gtt"));
        QCOMPARE(import("jtt-sample9-threaded12.gtt").message(), QString());
        QCOMPARE(params->palette()[0], QColor(0, 0, 0));
        QCOMPARE(params->palette()[1], QColor(128, 0, 0));
        QCOMPARE(params->palette()[4], QColor(0, 0, 128));
        // Card 1, Z threaded, holes 9 12 12 12: forward turns show holes 3 2 1 0, backward
        // turns 0 1 2 3; the letters of a Z card are mirrored.
        checkRows(0, 1, {13, 13, 13, 10, 10, 13, 13, 13}, {0, 1, 2, 3, 3, 2, 1, 0},
                  {1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1});
        QCOMPARE(slantOf(band[0].at(0)), 1);
        // Card 4, S threaded, holes 9 12 15 15.
        checkRows(3, 1, {16, 16, 13, 10, 10, 13, 16, 16}, {3, 2, 1, 0, 0, 1, 2, 3},
                  {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
        // The second repeat is the first again.
        checkRows(3, 9, {16, 16, 13, 10}, {3, 2, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 1});
    }

    void osebergSample()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path("twine-oseberg-10cards-threaded.gtt"));
        QCOMPARE(import("twine-oseberg-10cards-threaded.gtt").message(), QString());
        // Card 4, S, holes 15 15 12 15, always forward.
        checkRows(3, 1, {16, 13, 16, 16, 16}, {3, 2, 1, 0, 3}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
        // Card 8, Z, all holes 12.
        checkRows(7, 1, {13, 13, 13, 13}, {0, 1, 2, 3}, {1, 1, 1, 1}, {0, 0, 0, 0});
    }

    void chevronsSample()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path("gttweb-chevrons-24cards-48picks.gtt"));
        QCOMPARE(import("gttweb-chevrons-24cards-48picks.gtt").message(), QString());
        // Card 3, S, holes 2 3 0 1; eight forward then eight backward turns.
        checkRows(2, 1, {2, 1, 4, 3, 2, 1, 4, 3, 3, 4, 1, 2}, {3, 2, 1, 0, 3, 2, 1, 0, 0, 1, 2, 3},
                  {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0});
        // Card 13, Z, holes 3 0 1 2.
        checkRows(12, 1, {3, 2, 1, 4}, {0, 1, 2, 3}, {1, 1, 1, 1}, {0, 0, 0, 0});
        QCOMPARE(reversalOf(band[12].at(8)), 1);
        QCOMPARE(slantOf(band[12].at(9)), 0);
        // The file's notes, its Windows line end as the weaver's own.
        QCOMPARE(params->notes(),
                 QString("A sample pattern for GTT Web.\nTurn all cards 8 forwards, "
                         "8 backwards, and repeat."));
    }

    // Two packs turn the cards; pick 16 also twists card 8 (inner pack, S, F F B B) and
    // card 9 (outer pack, Z, always forward).
    void packsAndTwistsSample()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path("gttweb-packs-and-twists-16cards.gtt"));
        QCOMPARE(import("gttweb-packs-and-twists-16cards.gtt").message(), QString());
        // Card 1: every hole has colour 4.
        for (int r = 1; r < band[0].size(); ++r)
            QCOMPARE(band[0].at(r), quint16(5 | (letterOf(band[0].at(r)) << 8)));
        // Card 9 before and at the twist: the twisted pick shows the hole shown before it,
        // slanted the other way; later picks go round the other way.
        checkRows(8, 13, {4, 4, 3, 3, 3, 3, 4, 4}, {0, 1, 2, 3, 3, 2, 1, 0},
                  {1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0});
        // Card 8: F F B B shows 3 2 2 3 until the twist, then 0 1 1 0.
        checkRows(7, 1, {4, 4, 4, 4}, {3, 2, 2, 3}, {0, 0, 1, 1}, {0, 1, 0, 1});
        checkRows(7, 13, {4, 4, 4, 4, 3, 3, 3, 3}, {3, 2, 2, 3, 0, 1, 1, 0},
                  {0, 0, 1, 1, 1, 1, 0, 0}, {0, 1, 0, 0, 0, 1, 0, 1});
        // Card 10 has no twist: its picks 16 on are those of 0 on.
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(band[9].at(r + 16), band[9].at(r));
    }

    // Every card has holes coloured 0 1 2 3, so the colour code is the shown hole + 1.
    void distTwistIdleSample()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path("gttweb-t2-dist-twist-idle-5cards.gtt"));
        QCOMPARE(import("gttweb-t2-dist-twist-idle-5cards.gtt").message(), QString());
        // Card 1, S: F, F by two, F, F, B, B, B by two, B.
        checkRows(0, 1, {4, 2, 1, 4, 4, 1, 3, 4}, {3, 1, 0, 3, 3, 0, 2, 3},
                  {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
        // Card 2, S: twisted at picks 1 (forward) and 4 (backward).
        checkRows(1, 1, {4, 4, 1, 2, 3, 4, 1, 2}, {3, 3, 0, 1, 2, 3, 0, 1},
                  {0, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 1});
        // Card 3, S: no action at pick 1, an explicit idle at pick 3.
        checkRows(2, 1, {4, 4, 3, 3, 3, 4, 1, 2}, {3, 3, 2, 2, 2, 3, 0, 1},
                  {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
        // Card 4, Z: F, F by two, F, then twisted forward, then backward. The band is the
        // file's eight picks; the last one leads back into the first, of the same slant.
        checkRows(3, 1, {4, 2, 1, 1, 1, 4, 3, 2}, {0, 2, 3, 3, 3, 0, 1, 2},
                  {1, 1, 1, 0, 1, 1, 1, 1}, {0, 0, 1, 1, 0, 0, 0, 0});
        // Card 5, Z: F B B F F, twisted forward at pick 5, F F; its last pick leads back into
        // a first pick of the other slant.
        checkRows(4, 1, {4, 4, 1, 1, 4, 4, 1, 2}, {0, 0, 3, 3, 0, 0, 3, 2},
                  {1, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 1, 0, 1, 0, 0, 1});
    }
};

QTEST_GUILESS_MAIN(TestGttSamples)
#include "tst_gttsamples.moc"
