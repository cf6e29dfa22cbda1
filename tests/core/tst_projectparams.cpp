#include "base/permutationtables.h"
#include "base/projectparams.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

class TestProjectParams : public QObject
{
    Q_OBJECT

  private:
    // Fills the document as the new project dialog does.
    static void makeProject(ProjectParams &p, int width, int length, int repeats)
    {
        p.setBandWidth(width);
        p.setNbHoles(4);
        p.setNbPatterns(repeats);
        p.setPatternLength(length);
    }

    static void checkListsInStep(const ProjectParams &p)
    {
        QCOMPARE(p.translatedWarps.size(), p.bandWidth);
        QCOMPARE(p.warpCompleted.size(), p.bandWidth);
        QCOMPARE(p.warpColors.size(), p.bandWidth);
        QCOMPARE(p.nbWarpColors.size(), p.bandWidth);
        QCOMPARE(p.nbThreadingColors.size(), p.bandWidth);
        QCOMPARE(p.warpMounts.size(), p.bandWidth);
        QCOMPARE(p.cyclicPatterns.size(), p.bandWidth);
        QCOMPARE(p.warpLetterings.size(), p.bandWidth);
    }

  private slots:
    void defaultsAfterReset()
    {
        ProjectParams p;
        p.name = "x";
        p.palette[8] = Qt::red;
        p.palette[12] = Qt::black;
        p.letteringType = 1;
        p.creationMode = CreationMode::RotationsClick;
        p.movesVertSeps = {1, 2};
        p.resetParams();
        QCOMPARE(p.name, QString("untitled"));
        QCOMPARE(p.palette.size(), 16);
        QCOMPARE(p.palette[0], QColor(Qt::white));
        QCOMPARE(p.palette[1], QColor(Qt::black));
        QCOMPARE(p.palette[8], QColor(0xA0, 0xA0, 0xA4));
        // Sixteen colours to paint with, no two alike.
        QSet<QRgb> distinct;
        for (const QColor &colour : p.palette)
            distinct.insert(colour.rgb());
        QCOMPARE(distinct.size(), 16);
        QCOMPARE(p.letteringType, quint8(2));
        QCOMPARE(p.numberingOrder, quint8(2));
        QCOMPARE(p.creationMode, CreationMode::BandClick);
        QVERIFY(p.movesVertSeps.isEmpty());
        QCOMPARE(p.bandWidth, 1);
        QCOMPARE(p.nbPatterns, 3);
    }

    void guessIdlesFollowsPatternLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("idles");
        // The exact per-card search guesses idles at any length.
        QTest::newRow("20") << 20 << true;
        QTest::newRow("21") << 21 << true;
        QTest::newRow("100") << 100 << true;
        QTest::newRow("1") << 1 << true;
    }
    void guessIdlesFollowsPatternLength()
    {
        QFETCH(int, length);
        QFETCH(bool, idles);
        ProjectParams p;
        p.setBandWidth(2);
        QSignalSpy spy(&p, &ProjectParams::guessWithIdlesSet);
        p.setPatternLength(length);
        QCOMPARE(p.guessIdles, idles);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(p.totalPicks, length * 3 + 1);
        checkListsInStep(p);
    }

    void movesVertSep_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("3") << 3 << QList<int>{3, 6, 9};
        QTest::newRow("5") << 5 << QList<int>{5};
        QTest::newRow("10") << 10 << QList<int>{};
        QTest::newRow("1") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void movesVertSep()
    {
        QFETCH(int, gap);
        QFETCH(QList<int>, expected);
        ProjectParams p;
        p.setBandWidth(10);
        p.setMovesVertSep(gap);
        QCOMPARE(p.movesVertSeps, expected);
    }

    void togglesIgnoreUnknownValues()
    {
        ProjectParams p;
        p.setBandWidth(2);
        p.setWarpMount(0, 2);
        QCOMPARE(p.warpMounts[0], quint8(0));
        p.setWarpMount(0, 1);
        QCOMPARE(p.warpMounts[0], quint8(1));
        p.toggleWarpMount(0);
        QCOMPARE(p.warpMounts[0], quint8(0));
        p.warpMounts[1] = 7;
        p.toggleWarpMount(1);
        QCOMPARE(p.warpMounts[1], quint8(7));
        p.cyclicPatterns[0] = 0;
        p.toggleCyclicPattern(0);
        QCOMPARE(p.cyclicPatterns[0], quint8(0));
        p.toggleCyclicPattern(1);
        QCOMPARE(p.cyclicPatterns[1], quint8(2));
        p.toggleLetteringType();
        QCOMPARE(p.letteringType, quint8(1));
        p.toggleLetteringType();
        QCOMPARE(p.letteringType, quint8(2));
        p.numberingOrder = 9;
        p.toggleNumberingOrder();
        QCOMPARE(p.numberingOrder, quint8(1));
    }

    void isWarpLettering()
    {
        ProjectParams p;
        p.setBandWidth(0);
        QVERIFY(!p.isWarpLettering());
        p.setBandWidth(3);
        QVERIFY(!p.isWarpLettering());
        p.setWarpLettering(2, true);
        QVERIFY(p.isWarpLettering());
    }

    void insertAppendsDefaultWarp()
    {
        ProjectParams p;
        makeProject(p, 2, 4, 3);
        p.warpMounts[1] = 1;
        p.insertWarp(p.bandWidth);
        QCOMPARE(p.bandWidth, 3);
        checkListsInStep(p);
        QCOMPARE(p.warpMounts[2], quint8(0));
        QCOMPARE(p.cyclicPatterns[2], quint8(1));
        QCOMPARE(p.warpLetterings[2], false);
        QCOMPARE(p.nbWarpColors[2], quint8(0));
        QCOMPARE(p.nbThreadingColors[2], quint8(0));
        QCOMPARE(p.warpCompleted[2], false);
        for (int i = 0; i < p.totalPicks; ++i)
            QCOMPARE(p.translatedWarps[2][i], quint8(0));
        for (int i = 0; i < ProjectParams::warpColorsSize; ++i)
            QCOMPARE(p.warpColors[2][i], quint8(0));
    }

    void insertRemoveKeepListsInStep()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 2);
        p.warpMounts = {0, 1, 0};
        p.warpColors[1][1] = 5;
        p.insertWarp(1);
        QCOMPARE(p.warpMounts, (QList<quint8>{0, 0, 1, 0}));
        QCOMPARE(p.warpColors[2][1], quint8(5));
        checkListsInStep(p);
        p.removeWarp(0);
        QCOMPARE(p.warpMounts, (QList<quint8>{0, 1, 0}));
        QCOMPARE(p.warpColors[1][1], quint8(5));
        checkListsInStep(p);
    }

    void swapTwiceRestores()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 2);
        p.warpMounts = {1, 0, 0};
        p.cyclicPatterns = {2, 1, 1};
        p.warpLetterings = {true, false, false};
        p.nbWarpColors = {3, 1, 2};
        p.nbThreadingColors = {4, 1, 2};
        p.warpCompleted = {true, false, false};
        p.translatedWarps[0][1] = 7;
        p.warpColors[2][1] = 9;
        const std::vector<quint8> t0 = p.translatedWarps[0];
        const std::vector<quint8> c2 = p.warpColors[2];
        p.swapWarp(0, 2);
        QCOMPARE(p.translatedWarps[2], t0);
        QCOMPARE(p.warpColors[0], c2);
        QCOMPARE(p.warpMounts, (QList<quint8>{0, 0, 1}));
        QCOMPARE(p.nbThreadingColors, (QList<quint8>{2, 1, 4}));
        p.swapWarp(0, 2);
        QCOMPARE(p.translatedWarps[0], t0);
        QCOMPARE(p.warpMounts, (QList<quint8>{1, 0, 0}));
        QCOMPARE(p.cyclicPatterns, (QList<quint8>{2, 1, 1}));
        QCOMPARE(p.warpLetterings, (QList<bool>{true, false, false}));
        QCOMPARE(p.nbWarpColors, (QList<quint8>{3, 1, 2}));
        QCOMPARE(p.warpCompleted, (QList<bool>{true, false, false}));
    }

    void nbPatternsUpdateRebuildsTranslation()
    {
        ProjectParams p;
        makeProject(p, 2, 4, 3);
        p.warpCompleted[0] = true;
        p.setNbPatterns(2);
        QCOMPARE(p.totalPicks, 9);
        QVERIFY(p.warpCompleted[0]);
        p.setNbPatterns(2, true);
        QVERIFY(!p.warpCompleted[0]);
        checkListsInStep(p);
    }

    void exportGeometry()
    {
        ProjectParams p;
        p.setExportForImage();
        QCOMPARE(p.exportMarginTop, 0.0);
        QCOMPARE(p.exportMarginRight, 0.0);
        QCOMPARE(p.exportPickBaseLength, 0.625);
        p.setExportForPrinter();
        QCOMPARE(p.exportMarginLeft, 1.0);
        QCOMPARE(p.exportPickTotalLength, 1.25);
        QCOMPARE(p.exportThreadSize, 0.5);
    }
};

QTEST_GUILESS_MAIN(TestProjectParams)
#include "tst_projectparams.moc"
