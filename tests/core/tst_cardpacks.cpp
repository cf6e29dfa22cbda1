// Card packs: how they follow the warps and survive a round trip of bytes, and how the turning
// list names a pack whose cards turn alike and falls back on runs of cards otherwise.
#include "base/cardpacks.h"
#include "base/projectparams.h"
#include "models/turninglist.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr quint8 F = 0x00;
constexpr quint8 B = 0x04;
constexpr quint8 I = 0x0C;

// One pick per card, S-mounted cards (the Z lists void).
struct Loom
{
    // Packs are made on this object after construction, and list() passes its address, so the loom
    // must stay in place while a list is in use.
    ProjectParams params;
    QList<CellRow> movesS, movesZ;

    // The band is as wide as the string of turns, and every row holds one cell to match the
    // pattern length of 1.
    explicit Loom(const QList<quint8> &firstPick)
    {
        params.setBandWidth(int(firstPick.size()));
        params.setNbHoles(4);
        params.setPatternLength(1);
        for (quint8 move : firstPick) {
            movesS << std::vector<quint8>{move};
            movesZ << std::vector<quint8>{0x80};
        }
    }
    // Built afresh on each call, so packs must be made in params first; the empty last argument
    // means no card is flipped.
    TurningList list() const { return TurningList(&params, movesS, movesZ, {}); }
};

// Any letter other than F and B counts as idle.
QList<quint8> turnsOf(const QString &letters)
{
    QList<quint8> turns;
    for (QChar c : letters)
        turns << (c == u'F' ? F : c == u'B' ? B : I);
    return turns;
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. The slots share no members, so
// their order does not matter.
class TestCardPacks : public QObject
{
    Q_OBJECT

  private slots:
    void turningListSpeaksInPacks_data()
    {
        QTest::addColumn<QString>("turns");
        QTest::addColumn<QList<QList<int>>>("packs"); // cards from 0, one list per pack
        QTest::addColumn<QString>("line");
        QTest::newRow("no packs") << "FFFBBI" << QList<QList<int>>{}
                                  << "pick 1: 1–3 F · 4–5 B · 6 I";
        // Packs hold cards counted from 0 while the line counts from 1: the idle card 5 is in no
        // pack and shows as 6.
        QTest::newRow("two packs and a card") << "FFFBBI" << QList<QList<int>>{{0, 1, 2}, {3, 4}}
                                              << "pick 1: pack A F · pack B B · 6 I";
        QTest::newRow("scattered pack")
            << "FBFBFB" << QList<QList<int>>{{0, 2, 4}, {1, 3, 5}} << "pick 1: pack A F · pack B B";
        // Cards 1 and 2 turn F and B, so their pack has no single turn to state and both join the
        // ordinary runs.
        QTest::newRow("pack not alike falls back on runs")
            << "FFBBII" << QList<QList<int>>{{1, 2}} << "pick 1: 1–2 F · 3–4 B · 5–6 I";
        // Packs come before runs whatever their place in the band. Card 3 is already named by its
        // pack, so the run of six splits into 1–2 and 4–6.
        QTest::newRow("run breaks at a pack card")
            << "FFFFFF" << QList<QList<int>>{{2}} << "pick 1: pack A F · 1–2 F · 4–6 F";
        QTest::newRow("alike pack beside one that is not")
            << "FFBFBB" << QList<QList<int>>{{0, 1}, {2, 3}}
            << "pick 1: pack A F · 3 B · 4 F · 5–6 B";
    }

    void turningListSpeaksInPacks()
    {
        QFETCH(QString, turns);
        QFETCH(QList<QList<int>>, packs);
        QFETCH(QString, line);
        Loom loom(turnsOf(turns));
        // Order matters: packs are lettered as they are made, and the expected lines rely on the
        // first being A and the second B.
        for (const QList<int> &cards : packs)
            QVERIFY(loom.params.makePack(cards) >= 0);
        QCOMPARE(loom.list().line(0), line);
    }

    // Whatever the packs and the turns, every card is named exactly once, by its pack or in a
    // run, with the turn it really has; runs hold neighbours and packs are named only whole.
    void groupsCoverEveryCardOnce()
    {
        // The fixed seed gives the same 300 looms on every run, so a failing round can be
        // repeated.
        QRandomGenerator random(32);
        for (int round = 0; round < 300; ++round) {
            const int width = 1 + int(random.bounded(12));
            QList<quint8> turns;
            for (int c = 0; c < width; ++c)
                turns << QList<quint8>{F, B, I}.at(int(random.bounded(3)));
            Loom loom(turns);
            // Up to three packs, each card drawn with a chance of one in three. A later pack can
            // take cards from an earlier one, and a draw can come out empty, so the result is not
            // checked here.
            const int packCount = int(random.bounded(4));
            for (int p = 0; p < packCount; ++p) {
                QList<int> cards;
                for (int c = 0; c < width; ++c)
                    if (random.bounded(3) == 0)
                        cards << c;
                loom.params.makePack(cards);
            }
            const TurningList list = loom.list();
            QList<int> named(width, 0);
            for (const TurningList::Group &group : list.groups(0)) {
                QList<int> cards;
                if (group.pack >= 0) {
                    cards = loom.params.packs().at(group.pack).cards;
                } else {
                    // Runs count cards from 1 with both ends included, hence the step back to
                    // indices from 0.
                    for (int c = group.firstCard; c <= group.lastCard; ++c)
                        cards << c - 1;
                }
                for (int card : cards) {
                    ++named[card];
                    const TurningList::Turn expected = turns[card] == F   ? TurningList::Forward
                                                       : turns[card] == B ? TurningList::Backward
                                                                          : TurningList::Idle;
                    QCOMPARE(group.turn, expected);
                    // A card in a run may belong to a pack only if that pack is not named as well.
                    // The group looked for is that pack with both card numbers 0 and the same
                    // turn.
                    if (group.pack < 0)
                        QCOMPARE(loom.params.packs().packOf(card) >= 0 &&
                                     list.groups(0).contains(TurningList::Group{
                                         loom.params.packs().packOf(card), 0, 0, group.turn}),
                                 false);
                }
            }
            // A count of 0 would be a card left out, a count of 2 one named twice.
            QCOMPARE(named, QList<int>(width, 1));
        }
    }

    void packsFollowTheirWarps()
    {
        CardPacks packs;
        // Cards come back sorted and without the repeated 2; the return value is the index of the
        // new pack.
        QCOMPARE(packs.make({4, 2, 2, 3}), 0);
        QCOMPARE(packs.at(0).name, QString("A"));
        QCOMPARE(packs.at(0).cards, QList<int>({2, 3, 4}));
        QCOMPARE(packs.make({0, 3}), 1);
        // Card 3 moved into the new pack.
        QCOMPARE(packs.at(0).cards, QList<int>({2, 4}));
        QCOMPARE(packs.at(1).name, QString("B"));
        QCOMPARE(packs.packOf(3), 1);
        QCOMPARE(packs.packOf(1), -1);

        // Cards from 3 upwards move up by one: 4 becomes 5 in the first pack, 3 becomes 4 in the
        // second, while 0 and 2 stay.
        packs.insertWarp(3);
        QCOMPARE(packs.at(0).cards, QList<int>({2, 5}));
        QCOMPARE(packs.at(1).cards, QList<int>({0, 4}));
        // Card 5 of the first pack becomes 0 and card 0 of the second becomes 5; both lists are
        // sorted again.
        packs.swapWarps(0, 5);
        QCOMPARE(packs.at(0).cards, QList<int>({0, 2}));
        QCOMPARE(packs.at(1).cards, QList<int>({4, 5}));
        // Card 4 leaves its pack and card 5 moves down into its number, so {4, 5} becomes {4}.
        packs.removeWarp(4);
        QCOMPARE(packs.at(1).cards, QList<int>({4}));
        // Only cards 0 to 3 remain, which empties the second pack and removes it.
        packs.truncate(4);
        QCOMPARE(packs.count(), 1);

        // A pack emptied by a new one goes.
        packs.make({0, 2}, "Border");
        QCOMPARE(packs.count(), 1);
        QCOMPARE(packs.at(0).name, QString("Border"));
        // The letter is B even at index 0, so it does not come from the pack's position.
        QCOMPARE(packs.letterOf(0), QString("B"));
        QCOMPARE(packs.make({}), -1);
    }

    void renameRefusesEmptyAndTakenNames()
    {
        CardPacks packs;
        packs.make({0});
        packs.make({1});
        QVERIFY(!packs.rename(1, "A"));
        QVERIFY(!packs.rename(1, "   "));
        // There is no pack at index 5.
        QVERIFY(!packs.rename(5, "C"));
        QVERIFY(packs.rename(1, "  Inner "));
        QCOMPARE(packs.at(1).name, QString("Inner"));
        // Renaming the second pack released B, while A is still taken.
        QCOMPARE(packs.freeName(), QString("B"));
        // Dissolving a pack shifts the later ones down, so an index kept from before no longer
        // fits: card 1 goes from pack 1 to pack 0.
        packs.dissolve(0);
        QCOMPARE(packs.count(), 1);
        QCOMPARE(packs.packOf(1), 0);
    }

    void bytesRoundTrip()
    {
        CardPacks packs;
        packs.make({0, 5, 7}, "Outer");
        packs.make({1, 2});
        CardPacks read;
        QVERIFY(read.fromBytes(packs.toBytes(), 8));
        QCOMPARE(read, packs);
        // Reading replaces the packs already held, so an empty set clears them.
        QVERIFY(read.fromBytes(CardPacks().toBytes(), 8));
        QVERIFY(read.isEmpty());
    }

    void badBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("bandWidth");
        CardPacks good;
        good.make({0, 5, 7});
        const QByteArray bytes = good.toBytes();
        // The highest card is 7, which needs a band of at least 8.
        QTest::newRow("card outside the band") << bytes << 7;
        QTest::newRow("cut short") << bytes.left(bytes.size() - 1) << 8;
        QTest::newRow("trailing bytes") << bytes + QByteArray(1, 0) << 8;
        // A count of 4294967295 packs with nothing behind it.
        QTest::newRow("huge count") << QByteArray("\xff\xff\xff\xff", 4) << 8;
        // The same card twice: two packs of card 0, written by hand.
        QByteArray twice;
        {
            QDataStream out(&twice, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            // The layout is the number of packs, then for each its name, its number of cards and
            // the cards. Only the repeated card 0 is wrong here.
            out << quint32(2) << QString("A") << quint32(1) << qint32(0) << QString("B")
                << quint32(1) << qint32(0);
        }
        QTest::newRow("card in two packs") << twice << 8;
        QByteArray empty;
        {
            QDataStream out(&empty, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << quint32(1) << QString("A") << quint32(0);
        }
        QTest::newRow("empty pack") << empty << 8;
    }

    void badBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, bandWidth);
        CardPacks packs;
        // Starting with a pack of its own shows whether a refused read leaves the old contents
        // whole.
        packs.make({1});
        const CardPacks before = packs;
        QVERIFY(!packs.fromBytes(bytes, bandWidth));
        QCOMPARE(packs, before);
    }
};

QTEST_GUILESS_MAIN(TestCardPacks)
#include "tst_cardpacks.moc"
