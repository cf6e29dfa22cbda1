/*
 * Exercises the setters, list operations and change signals of ProjectParams. Each test builds its
 * own object, so the tests share no state and can run in any order. Qt Test runs a slot once per
 * row of the slot that has its name plus _data. Values are read back through getters, while
 * QSignalSpy objects, created after the setup calls where only later signals should count, tally
 * what is announced. The per-card lists must stay as long as the band is wide through resizing,
 * inserting, removing and rebuilding.
 */
#include "base/permutationtables.h"
#include "base/projectparams.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using Change = std::function<void(ProjectParams &)>;
// Qt Test keeps column values by meta type, so addColumn and QFETCH can carry a std::function only
// once it is declared here.
Q_DECLARE_METATYPE(Change)

class TestProjectParams : public QObject
{
    Q_OBJECT

  private:
    // Fills the document as the new project dialog does.
    static void makeProject(ProjectParams &p, int width, int length, int repeats)
    {
        // Four holes are fixed for every caller; a test that needs another count sets it
        // afterwards, as the "holes" row does with 6.
        p.setBandWidth(width);
        p.setNbHoles(4);
        p.setNbPatterns(repeats);
        p.setPatternLength(length);
    }

    static void checkListsInStep(const ProjectParams &p)
    {
        // A failing QCOMPARE returns from this helper only. The failure is recorded, but the
        // calling test carries on with its next line.
        QCOMPARE(p.translatedWarps().size(), p.bandWidth());
        QCOMPARE(p.warpCompleted().size(), p.bandWidth());
        QCOMPARE(p.warpColors().size(), p.bandWidth());
        QCOMPARE(p.nbWarpColors().size(), p.bandWidth());
        QCOMPARE(p.nbThreadingColors().size(), p.bandWidth());
        QCOMPARE(p.warpMounts().size(), p.bandWidth());
        QCOMPARE(p.cyclicPatterns().size(), p.bandWidth());
        QCOMPARE(p.warpLetterings().size(), p.bandWidth());
    }

  private slots:
    void defaultsAfterReset()
    {
        ProjectParams p;
        p.setName("x");
        // Values are moved away from their defaults first, so that the checks below prove what
        // resetParams does and not merely what the constructor left. Black in entry 12 also
        // duplicates entry 1, which the count of distinct colours would show as a smaller set if
        // it survived.
        p.setPalette(8, Qt::red);
        p.setPalette(12, Qt::black);
        p.setLetteringType(1);
        p.setCreationMode(CreationMode::RotationsClick);
        p.setMovesVertSeps({1, 2});
        p.resetParams();
        QCOMPARE(p.name(), QString("untitled"));
        QCOMPARE(p.palette().size(), 16);
        QCOMPARE(p.palette()[0], QColor(Qt::white));
        QCOMPARE(p.palette()[1], QColor(Qt::black));
        // This is the RGB value of Qt::gray, in the entry that was painted red above.
        QCOMPARE(p.palette()[8], QColor(0xA0, 0xA0, 0xA4));
        // Sixteen colours to paint with, no two alike.
        QSet<QRgb> distinct;
        // A set drops repeated values, so two equal entries would bring its size down to 15.
        for (const QColor &colour : p.palette())
            distinct.insert(colour.rgb());
        QCOMPARE(distinct.size(), 16);
        QCOMPARE(p.letteringType(), quint8(2));
        QCOMPARE(p.numberingOrder(), quint8(2));
        QCOMPARE(p.creationMode(), CreationMode::BandClick);
        QVERIFY(p.movesVertSeps().isEmpty());
        QCOMPARE(p.bandWidth(), 1);
        // Other tests lean on this default of three repeats, for instance when they expect length
        // * 3 + 1 picks.
        QCOMPARE(p.nbPatterns(), 3);
    }

    void guessIdlesFollowsPatternLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("idles");
        // The exact per-card search guesses idles at any length.
        QTest::newRow("20") << 20 << true;
        // Lengths on both sides of 20, and the smallest one, expect the same answer.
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
        // The spy starts after the width is set, so the count of one belongs to setPatternLength
        // alone.
        QSignalSpy spy(&p, &ProjectParams::guessWithIdlesSet);
        p.setPatternLength(length);
        QCOMPARE(p.guessIdles(), idles);
        QCOMPARE(spy.count(), 1);
        // The total is length times repeats plus one extra pick: a length of 20 with the default
        // three repeats gives 61.
        QCOMPARE(p.totalPicks(), length * 3 + 1);
        checkListsInStep(p);
    }

    void movesVertSep_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("expected");
        // Separators fall on the multiples of the gap that lie strictly inside the band. With ten
        // cards a gap of 3 gives 3, 6 and 9, while a gap of 5 gives only 5, because 10 is the edge
        // of the band. A gap as wide as the band therefore gives none.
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
        // The expected lists hold for ten cards, so the width has to be in place before the gap is
        // applied.
        p.setBandWidth(10);
        p.setMovesVertSep(gap);
        QCOMPARE(p.movesVertSeps(), expected);
    }

    void togglesIgnoreUnknownValues()
    {
        ProjectParams p;
        p.setBandWidth(2);
        // The setter for a single card ignores a mount other than 0 or 1, here 2, and the old
        // value stays.
        p.setWarpMount(0, 2);
        QCOMPARE(p.warpMounts()[0], quint8(0));
        p.setWarpMount(0, 1);
        QCOMPARE(p.warpMounts()[0], quint8(1));
        p.toggleWarpMount(0);
        QCOMPARE(p.warpMounts()[0], quint8(0));
        // The setter for the whole list stores 7 as given, unlike the one for a single card. The
        // toggle then leaves it alone, since it swaps only 0 and 1.
        p.setWarpMounts({0, 7});
        p.toggleWarpMount(1);
        QCOMPARE(p.warpMounts()[1], quint8(7));
        // Zero is stored here and the toggle keeps it. Card 1 still has the default mark 1, which
        // the toggle turns into 2.
        p.setCyclicPattern(0, 0);
        p.toggleCyclicPattern(0);
        QCOMPARE(p.cyclicPatterns()[0], quint8(0));
        p.toggleCyclicPattern(1);
        QCOMPARE(p.cyclicPatterns()[1], quint8(2));
        p.toggleLetteringType();
        QCOMPARE(p.letteringType(), quint8(1));
        p.toggleLetteringType();
        QCOMPARE(p.letteringType(), quint8(2));
        // Whatever the setter does with 9, the toggle after it has to end on 1, a valid order.
        p.setNumberingOrder(9);
        p.toggleNumberingOrder();
        QCOMPARE(p.numberingOrder(), quint8(1));
    }

    void isWarpLettering()
    {
        ProjectParams p;
        // With no cards the answer is false. Growing from zero to three cards adds unlettered
        // ones, and a single lettered card, even the last, is enough to turn the answer true.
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
        // The neighbouring card gets mount 1, so a new card that copied it instead of taking the
        // default 0 would be noticed.
        p.setWarpMount(1, 1);
        // An index equal to the width is allowed and appends: the new card becomes index 2 in a
        // band of two.
        p.insertWarp(p.bandWidth());
        QCOMPARE(p.bandWidth(), 3);
        checkListsInStep(p);
        QCOMPARE(p.warpMounts()[2], quint8(0));
        QCOMPARE(p.cyclicPatterns()[2], quint8(1));
        QCOMPARE(p.warpLetterings()[2], false);
        QCOMPARE(p.nbWarpColors()[2], quint8(0));
        QCOMPARE(p.nbThreadingColors()[2], quint8(0));
        QCOMPARE(p.warpCompleted()[2], false);
        // Four picks by three repeats plus one make 13 entries, and each of them starts at zero.
        for (int i = 0; i < p.totalPicks(); ++i)
            QCOMPARE(p.translatedWarps()[2][i], quint8(0));
        for (int i = 0; i < ProjectParams::warpColorsSize; ++i)
            QCOMPARE(p.warpColors()[2][i], quint8(0));
    }

    void insertRemoveKeepListsInStep()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 2);
        // Mount and colour both mark card 1, so the test can follow that card as its index
        // changes. Inserting at 1 pushes it to 2, and removing card 0 brings it back to 1.
        p.setWarpMounts({0, 1, 0});
        p.editWarpColors(1)[1] = 5;
        p.insertWarp(1);
        QCOMPARE(p.warpMounts(), (QList<quint8>{0, 0, 1, 0}));
        QCOMPARE(p.warpColors()[2][1], quint8(5));
        checkListsInStep(p);
        p.removeWarp(0);
        QCOMPARE(p.warpMounts(), (QList<quint8>{0, 1, 0}));
        QCOMPARE(p.warpColors()[1][1], quint8(5));
        checkListsInStep(p);
    }

    void swapTwiceRestores()
    {
        ProjectParams p;
        makeProject(p, 3, 2, 2);
        // Cards 0 and 2 get different values in these lists, because swapping equal ones would
        // prove nothing.
        p.setWarpMounts({1, 0, 0});
        p.setCyclicPatterns({2, 1, 1});
        p.setWarpLetterings({true, false, false});
        p.setNbWarpColors({3, 1, 2});
        p.setNbThreadingColors({4, 1, 2});
        p.setWarpCompleted({true, false, false});
        p.editTranslatedWarp(0)[1] = 7;
        p.editWarpColors(2)[1] = 9;
        // These are copies, not references, since the swap rewrites the rows they are compared
        // with.
        const std::vector<quint8> t0 = p.translatedWarps()[0];
        const std::vector<quint8> c2 = p.warpColors()[2];
        p.swapWarp(0, 2);
        QCOMPARE(p.translatedWarps()[2], t0);
        QCOMPARE(p.warpColors()[0], c2);
        QCOMPARE(p.warpMounts(), (QList<quint8>{0, 0, 1}));
        // The outer counts 4 and 2 change places and the middle card keeps its 1.
        QCOMPARE(p.nbThreadingColors(), (QList<quint8>{2, 1, 4}));
        // Swapping the same pair again is its own inverse, so each list compared below must be
        // back at its starting values.
        p.swapWarp(0, 2);
        QCOMPARE(p.translatedWarps()[0], t0);
        QCOMPARE(p.warpMounts(), (QList<quint8>{1, 0, 0}));
        QCOMPARE(p.cyclicPatterns(), (QList<quint8>{2, 1, 1}));
        QCOMPARE(p.warpLetterings(), (QList<bool>{true, false, false}));
        QCOMPARE(p.nbWarpColors(), (QList<quint8>{3, 1, 2}));
        QCOMPARE(p.warpCompleted(), (QList<bool>{true, false, false}));
    }

    void nbPatternsUpdateRebuildsTranslation()
    {
        ProjectParams p;
        makeProject(p, 2, 4, 3);
        p.setWarpCompleted(0, true);
        p.setNbPatterns(2);
        // Two repeats of four picks plus one make 9. Changing the count this way keeps the
        // completed mark.
        QCOMPARE(p.totalPicks(), 9);
        QVERIFY(p.warpCompleted()[0]);
        // The count is already 2, yet passing true still clears the completed marks, so the second
        // argument acts even when the value does not change.
        p.setNbPatterns(2, true);
        QVERIFY(!p.warpCompleted()[0]);
        checkListsInStep(p);
    }

    void exportGeometry()
    {
        ProjectParams p;
        p.setExportForImage();
        QCOMPARE(p.exportMarginTop(), 0.0);
        QCOMPARE(p.exportMarginRight(), 0.0);
        QCOMPARE(p.exportPickBaseLength(), 0.625);
        // Applied to the same object, the printer preset has to replace the zero margins left by
        // the image preset.
        p.setExportForPrinter();
        QCOMPARE(p.exportMarginLeft(), 1.0);
        QCOMPARE(p.exportPickTotalLength(), 1.25);
        QCOMPARE(p.exportThreadSize(), 0.5);
    }

    // Each setter announces a real change once, through the one signal of its kind, and says
    // nothing when the value is already there.
    void settersAnnounceRealChangesOnce_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QByteArray>("signal");
        using P = ProjectParams;
        // SIGNAL yields text, a code digit followed by the signature. Keeping it as QByteArray
        // lets the test compare kinds by content and hand the same text to QSignalSpy.
        const QByteArray dimensions = SIGNAL(dimensionsChanged());
        const QByteArray palette = SIGNAL(paletteChanged());
        const QByteArray description = SIGNAL(descriptionChanged());
        const QByteArray display = SIGNAL(displayOptionsChanged());
        const QByteArray exportOptions = SIGNAL(exportOptionsChanged());
        const QByteArray warp = SIGNAL(warpOptionsChanged(int));
        // Taking the parameter as Change converts each lambda to std::function, so the stored type
        // is the one the column was declared with.
        const auto row = [](const char *name, Change change, const QByteArray &signal) {
            QTest::newRow(name) << change << signal;
        };
        row(
            "name", [](P &p) { p.setName("garter"); }, description);
        row(
            "notes", [](P &p) { p.setNotes("wool, 12 cards"); }, description);
        row(
            "holes", [](P &p) { p.setNbHoles(6); }, dimensions);
        // Three values change in one call, 5 picks, 2 repeats and 11 in total (5 * 2 + 1), and
        // still only one signal is due.
        row(
            "repeat as read", [](P &p) { p.setPatternShape(5, 2, 11); }, dimensions);
        row(
            "one colour", [](P &p) { p.setPalette(3, QColor(10, 20, 30)); }, palette);
        row(
            "whole palette", [](P &p) { p.setPalette(QList<QColor>(16, Qt::darkRed)); }, palette);
        row(
            "colour name", [](P &p) { p.setColourName(2, "madder"); }, palette);
        row(
            "current colour", [](P &p) { p.setCurrentColor(5); },
            SIGNAL(currentColorChanged(quint8)));
        row(
            "lettering", [](P &p) { p.setLetteringType(Lettering::clockwise); }, display);
        row(
            "numbering", [](P &p) { p.setNumberingOrder(1); }, display);
        row(
            "pick appearance", [](P &p) { p.setPickAppearance(30, 35, 70); }, display);
        row(
            "pick width", [](P &p) { p.setPickWidth(31); }, display);
        row(
            "rotation size", [](P &p) { p.setMoveSize(33); }, display);
        row(
            "thread size", [](P &p) { p.setThreadSize(27); }, display);
        row(
            "separators",
            [](P &p) {
                p.setMovesVertSeps({1, 3});
            },
            display);
        // The test project has four cards, so a gap of two gives the one separator 2, which
        // differs from the empty default.
        row(
            "separators by gap", [](P &p) { p.setMovesVertSep(2); }, display);
        row(
            "printed separators", [](P &p) { p.setPrintVertSeps(false); }, display);
        row(
            "colouring style", [](P &p) { p.setColoringStyle(ColoringStyle::byHole); }, display);
        row(
            "click mode", [](P &p) { p.setCreationMode(CreationMode::RotationsClick); }, display);
        row(
            "export margin", [](P &p) { p.setExportMarginLeft(2.5); }, exportOptions);
        // The preset sets several export values together but counts as one change.
        row(
            "export for images", [](P &p) { p.setExportForImage(); }, exportOptions);
        row(
            "mount", [](P &p) { p.setWarpMount(2, WarpMount::Z); }, warp);
        row(
            "cyclic mark", [](P &p) { p.setCyclicPattern(1, CyclicMark::notCyclic); }, warp);
        row(
            "card lettering", [](P &p) { p.setWarpLettering(0, true); }, warp);
        row(
            "packs",
            [](P &p) {
                // Each run builds a fresh object, so the silent second run requires packs to be
                // compared by content.
                CardPacks packs;
                packs.make({0, 1});
                p.setPacks(packs);
            },
            SIGNAL(packsChanged()));
    }

    void settersAnnounceRealChangesOnce()
    {
        QFETCH(Change, change);
        QFETCH(QByteArray, signal);
        ProjectParams p;
        makeProject(p, 4, 4, 2);
        // All eight kinds are watched in each row, so a signal of the wrong kind fails the test
        // just as a missing one does.
        const QList<QByteArray> kinds = {
            SIGNAL(dimensionsChanged()),     SIGNAL(paletteChanged()),
            SIGNAL(descriptionChanged()),    SIGNAL(currentColorChanged(quint8)),
            SIGNAL(displayOptionsChanged()), SIGNAL(exportOptionsChanged()),
            SIGNAL(warpOptionsChanged(int)), SIGNAL(packsChanged())};
        // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QByteArray &kind : kinds)
            spies.push_back(std::make_unique<QSignalSpy>(&p, kind.constData()));
        change(p);
        for (int k = 0; k < kinds.size(); ++k)
            QVERIFY2(spies[k]->count() == (kinds[k] == signal ? 1 : 0), kinds[k].constData());
        // The spies keep counting across both runs. A total that is still 1 after the same change
        // is applied again means the second run said nothing.
        change(p);
        for (int k = 0; k < kinds.size(); ++k)
            QVERIFY2(spies[k]->count() == (kinds[k] == signal ? 1 : 0), kinds[k].constData());
    }

    // Between beginChanges and the matching endChanges nothing is announced; then each kind
    // of change once, even when it happened several times.
    void batchedChangesAreAnnouncedOnceAtTheEnd()
    {
        ProjectParams p;
        makeProject(p, 4, 4, 2);
        QSignalSpy description(&p, &ProjectParams::descriptionChanged);
        QSignalSpy display(&p, &ProjectParams::displayOptionsChanged);
        QSignalSpy warp(&p, &ProjectParams::warpOptionsChanged);
        QSignalSpy dimensions(&p, &ProjectParams::dimensionsChanged);
        // The calls nest: the inner endChanges only closes its own level, and the signals wait for
        // the outer one.
        p.beginChanges();
        p.setName("a");
        p.beginChanges();
        p.setNotes("b");
        p.setMoveSize(40);
        p.setThreadSize(41);
        // Two changes to the same card merge into one signal, whose argument is that card's index,
        // 1.
        p.setWarpMount(1, WarpMount::Z);
        p.setWarpMount(1, WarpMount::S);
        p.endChanges();
        QCOMPARE(description.count() + display.count() + warp.count(), 0);
        p.endChanges();
        QCOMPARE(description.count(), 1);
        QCOMPARE(display.count(), 1);
        QCOMPARE(warp.count(), 1);
        QCOMPARE(warp.first().first().toInt(), 1);
        QCOMPARE(dimensions.count(), 0);
        // An unmatched end is harmless, and the next change is told at once again.
        p.endChanges();
        p.setName("c");
        QCOMPARE(description.count(), 2);
    }
};

// No window system is needed, because signals and QColor values work with a plain
// QCoreApplication.
QTEST_GUILESS_MAIN(TestProjectParams)
#include "tst_projectparams.moc"
