/*
 * Checks CardTurns, which adds up how far the cards of a band are turned and finds the picks at
 * which they are back where they started. Rotations are spelled as letter strings; the Project
 * helper turns them into a ProjectParams and a MovesModel, and its turns() builds the object under
 * test from both. The table tests hold totals, thresholds and home picks worked out by hand. A
 * random test compares home picks with a plain simulation, then compares an object refreshed by
 * update() with a new one. A CardTurns is a snapshot, so it must be updated or rebuilt after its
 * inputs change.
 */
#include "base/projectparams.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "modeltestutils.h"

#include <QRandomGenerator>
#include <QTest>

using namespace modeltest;

namespace {

// Rotations written as letters, one per pattern pick: F forward, B backward, I idle.
QList<quint8> movesOf(const QString &text)
{
    QList<quint8> bytes;
    for (QChar c : text) {
        quint8 direction = MoveCell::idle;
        if (c == QLatin1Char('F'))
            direction = MoveCell::forward;
        else if (c == QLatin1Char('B'))
            direction = MoveCell::backward;
        // The direction sits above the two low bits of a move byte, which stay zero here. The
        // random test writes its cells in the same form.
        bytes.append(quint8(direction << 2));
    }
    return bytes;
}

void setMoves(CellRow &list, const QString &text)
{
    // Cells are overwritten in place from the first one, so the list must already hold at least as
    // many cells as the text has letters; cells past the text keep their value.
    const QList<quint8> bytes = movesOf(text);
    for (int i = 0; i < bytes.size(); ++i)
        list[i] = bytes.at(i);
}

// A band-click-mode project whose warps are woven by the given rotations, all on S-mounted
// cards; an empty text leaves the warp without rotations.
struct Project
{
    // Declared before moves because the MovesModel is given its address: members are destroyed in
    // reverse order, so the params outlive the model.
    ProjectParams params;
    std::unique_ptr<MovesModel> moves;

    Project(const QStringList &warps, int repeats, int holes)
    {
        // The first warp sets the pattern length for the whole project, so it must be spelled out
        // whenever another warp is.
        makeProject(params, int(warps.size()), int(warps.value(0).size()), repeats, holes);
        moves = std::make_unique<MovesModel>(&params);
        for (int w = 0; w < warps.size(); ++w) {
            if (!warps.at(w).isEmpty())
                setMoves(moves->movesForS[w], warps.at(w));
        }
    }
    CardTurns turns() const { return CardTurns(&params, moves.get()); }
};

} // namespace

class TestCardTurns : public QObject
{
    Q_OBJECT

  private slots:
    void netTurnsOfOneCard_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("band");
        QTest::newRow("F F B I") << "FFBI" << 1 << 1 << 1;
        QTest::newRow("F F B I, 3 repeats") << "FFBI" << 3 << 1 << 3;
        QTest::newRow("all idle") << "IIII" << 5 << 0 << 0;
        // Three backward and one forward give -2 per pattern, so four repeats give -8: the total
        // keeps its sign and is not reduced by the number of holes.
        QTest::newRow("backward drift") << "BBBFI" << 4 << -2 << -8;
        QTest::newRow("chevron") << "FFFFFFFFBBBBBBBB" << 2 << 0 << 0;
    }
    void netTurnsOfOneCard()
    {
        QFETCH(QString, moves);
        QFETCH(int, repeats);
        QFETCH(int, pattern);
        QFETCH(int, band);
        Project project({moves}, repeats, 4);
        const CardTurns turns = project.turns();
        QVERIFY(turns.hasMoves(0));
        QCOMPARE(turns.netTurnsPattern(0), pattern);
        QCOMPARE(turns.netTurnsBand(0), band);
    }

    // The figures follow the rotations the card is woven with: its mount's list in band click
    // mode, the edited list in rotations click mode.
    void listFollowsMountAndMode()
    {
        Project project({"FFBI", "FFBI"}, 3, 4);
        MovesModel &m = *project.moves;
        // Both cards get a Z list, so card 0 also shows that the list of the mount it does not
        // have is ignored. Card 1 turns by -2 + 1 = -1 per pattern, -3 over three repeats.
        setMoves(m.movesForZ[0], "BBFI");
        setMoves(m.movesForZ[1], "BBFI");
        project.params.setWarpMount(1, 1);
        CardTurns turns = project.turns();
        QCOMPARE(turns.netTurnsPattern(0), 1);
        QCOMPARE(turns.netTurnsBand(1), -3);

        setMoves(m.moves[0], "FFFF");
        project.params.setCreationMode(CreationMode::RotationsClick);
        // The earlier object was built before the mode changed, so a new one is taken. Card 0 now
        // gives 4 x 3 = 12, and card 1 drops out because its edited list was not filled.
        turns = project.turns();
        QCOMPARE(turns.netTurnsBand(0), 12);
        QVERIFY(!turns.hasMoves(1));
        QCOMPARE(turns.netTurnsBand(1), 0);
    }

    void cardWithoutRotationsIsLeftOut()
    {
        Project project({"FFFF", ""}, 2, 4);
        const CardTurns turns = project.turns();
        QVERIFY(!turns.hasMoves(1));
        QCOMPARE(turns.homePicks(), QList<int>({4, 8}));
        QVERIFY(turns.repeatsCleanly());
        QVERIFY(!turns.twistNeutral());

        // With no card left to judge, the answers are no rather than trivially yes.
        Project empty({"", ""}, 2, 4);
        const CardTurns none = empty.turns();
        QVERIFY(none.homePicks().isEmpty());
        QVERIFY(!none.repeatsCleanly());
        QVERIFY(!none.twistNeutral());
    }

    // Coloured when the whole band twists a warp further than the threshold, either way.
    void threshold_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("beyond");
        // The comparison is strict: 4 x 2 = 8 turns do not pass a threshold of 8, while 5 x 2 = 10
        // do, in either direction.
        QTest::newRow("exactly two rotations of 4 holes") << "FFFF" << 2 << 8 << false;
        QTest::newRow("one turn more") << "FFFFF" << 2 << 8 << true;
        QTest::newRow("backward counts too") << "BBBBB" << 2 << 8 << true;
        QTest::newRow("6 holes: 12 turns allowed") << "FFFFFF" << 2 << 12 << false;
        QTest::newRow("zero threshold") << "FBFF" << 1 << 0 << true;
        QTest::newRow("neutral never") << "FB" << 50 << 0 << false;
    }
    void threshold()
    {
        QFETCH(QString, moves);
        QFETCH(int, repeats);
        QFETCH(int, threshold);
        QFETCH(bool, beyond);
        Project project({moves}, repeats, 4);
        QCOMPARE(project.turns().beyondThreshold(0, threshold), beyond);
    }

    void homePicks_data()
    {
        QTest::addColumn<QStringList>("warps");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("holes");
        QTest::addColumn<QList<int>>("home");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<bool>("neutral");
        // 8 forward and 8 back, the second half of the cards the other way round.
        QTest::newRow("chevron") << QStringList{"FFFFFFFFBBBBBBBB", "FFFFFFFFBBBBBBBB",
                                                "BBBBBBBBFFFFFFFF"}
                                 << 1 << 4 << QList<int>{4, 8, 12, 16} << true << true;
        // On 6 holes the card is home after 6 forward turns, goes on to 8, passes 6 again at pick
        // 10 and reaches 0 at pick 16; the second repeat adds 16 to each of these.
        QTest::newRow("chevron on 6 holes")
            << QStringList{"FFFFFFFFBBBBBBBB", "BBBBBBBBFFFFFFFF"} << 2 << 6
            << QList<int>{6, 10, 16, 22, 26, 32} << true << true;
        QTest::newRow("never home")
            << QStringList{"FFFF", "FFBI"} << 2 << 4 << QList<int>{} << false << false;
        // One turn per two-pick pattern: the fourth turn, at pick 7, completes the circle and the
        // idle at pick 8 stays there. No single pattern ends at home, hence not clean.
        QTest::newRow("home only once the band drifts round")
            << QStringList{"FI", "FI"} << 4 << 4 << QList<int>{7, 8} << false << false;
        QTest::newRow("idles stay home")
            << QStringList{"III", "FBI"} << 2 << 4 << QList<int>{2, 3, 5, 6} << true << true;
        // The totals +6 and -6 would cancel between the cards, yet the band is not neutral: a card
        // has to come to zero by itself.
        QTest::newRow("3 holes") << QStringList{"FFF", "BBB"} << 2 << 3 << QList<int>{3, 6} << true
                                 << false;
    }
    void homePicks()
    {
        QFETCH(QStringList, warps);
        QFETCH(int, repeats);
        QFETCH(int, holes);
        QFETCH(QList<int>, home);
        QFETCH(bool, clean);
        QFETCH(bool, neutral);
        Project project(warps, repeats, holes);
        const CardTurns turns = project.turns();
        QCOMPARE(turns.homePicks(), home);
        QCOMPARE(turns.repeatsCleanly(), clean);
        QCOMPARE(turns.twistNeutral(), neutral);
        // totalPicks() counts one row more than the picks woven, so the last pick is one below it.
        for (int pick = 1; pick <= project.params.totalPicks() - 1; ++pick)
            QCOMPARE(turns.isHomePick(pick), home.contains(pick));
    }

    // Random cards against a pick-by-pick walk of every card over the whole band (more
    // repeats than holes included), and a snapshot brought up to date after one card, the
    // mode or the repeats changed against one built afresh.
    void randomCardsAgainstWalk()
    {
        // A fixed seed gives the same 300 cases on each run, so a failing round can be repeated.
        QRandomGenerator random(29);
        const QString letters = QStringLiteral("FBI");
        for (int round = 0; round < 300; ++round) {
            const int holes = 3 + random.bounded(4);
            const int length = 1 + random.bounded(7);
            const int repeats = 1 + random.bounded(9);
            QStringList warps;
            for (int w = 1 + random.bounded(4); w > 0; --w) {
                QString moves;
                for (int i = 0; i < length; ++i)
                    moves += letters.at(random.bounded(3));
                // About one card in five is left blank, but not the first, whose length both
                // Project and walkedHomePicks take as the pattern length.
                warps << (!warps.isEmpty() && random.bounded(5) == 0 ? QString() : moves);
            }
            Project project(warps, repeats, holes);
            CardTurns kept = project.turns();
            const QString where = QString("round %1: %2 x%3 on %4 holes")
                                      .arg(round)
                                      .arg(warps.join(' '))
                                      .arg(repeats)
                                      .arg(holes);
            QVERIFY2(kept.homePicks() == walkedHomePicks(warps, repeats, holes), qPrintable(where));

            MovesModel &m = *project.moves;
            switch (random.bounded(3)) {
            case 0:
                m.movesForS[random.bounded(int(warps.size()))][random.bounded(length)] =
                    quint8(random.bounded(3) << 2);
                break;
            case 1:
                project.params.setCreationMode(CreationMode::RotationsClick);
                break;
            default:
                project.params.setNbPatterns(1 + random.bounded(9));
            }
            kept.update(&project.params, &m);
            const CardTurns fresh = project.turns();
            // The letter strings no longer describe the project after the change, so the walk
            // cannot judge this step and a new object does.
            QVERIFY2(kept.homePicks() == fresh.homePicks(), qPrintable(where));
            for (int w = 0; w < fresh.warpCount(); ++w) {
                QCOMPARE(kept.hasMoves(w), fresh.hasMoves(w));
                QCOMPARE(kept.netTurnsBand(w), fresh.netTurnsBand(w));
            }
        }
    }

  private:
    // Every card turned pick by pick through the whole band; a pick is home when each card
    // with rotations is back at its starting position.
    static QList<int> walkedHomePicks(const QStringList &warps, int repeats, int holes)
    {
        QList<int> home;
        QList<int> position(warps.size(), 0);
        bool any = false;
        for (const QString &w : warps)
            any = any || !w.isEmpty();
        const int length = int(warps.value(0).size());
        for (int pick = 1; any && pick <= length * repeats; ++pick) {
            bool allHome = true;
            for (int w = 0; w < warps.size(); ++w) {
                if (warps.at(w).isEmpty())
                    continue;
                const QChar move = warps.at(w).at((pick - 1) % length);
                const int turn = move == QLatin1Char('F') ? 1 : move == QLatin1Char('B') ? -1 : 0;
                // In C++ the remainder of a negative number is negative, so -1 % 4 is -1; adding
                // the hole count and reducing again gives 3.
                position[w] = ((position.at(w) + turn) % holes + holes) % holes;
                allHome = allHome && position.at(w) == 0;
            }
            if (allHome)
                home << pick;
        }
        return home;
    }
};

QTEST_GUILESS_MAIN(TestCardTurns)
#include "tst_cardturns.moc"
