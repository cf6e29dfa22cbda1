// The turning cards: every page's lines are the turning list's, pick for pick and in order,
// the cards turned over after a pick included, each with its box to tick, and the picks after
// which the cards are home carry the mark.
#include "base/projectparams.h"
#include "models/turningcards.h"
#include "models/turninglist.h"
#include "recordingdevice.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

constexpr quint8 turnCodes[] = {0x00, 0x04, 0x0C}; // forward, backward, idle
// A4 portrait and landscape at 200 dots per inch, with a margin.
constexpr int dpi = 200;

// Random turns on cards that all weave S, a few packs among them, every fourth card turned
// over after one or two picks.
struct Pattern
{
    ProjectParams params;
    QList<CellRow> movesS, movesZ;
    QList<QList<int>> flips;

    Pattern(int cards, int length, int repeats, quint32 seed)
    {
        params.setBandWidth(cards);
        params.setNbHoles(4);
        params.setNbPatterns(repeats);
        params.setPatternLength(length);
        params.setName(QStringLiteral("cards"));
        QRandomGenerator random(seed);
        for (int c = 0; c < cards; ++c) {
            std::vector<quint8> moves;
            // Neighbours often turn alike, as in real bands.
            for (int p = 0; p < length; ++p)
                moves.push_back(turnCodes[random.bounded(c % 3 == 0 ? 3 : 1)]);
            movesS << moves;
            movesZ << std::vector<quint8>(size_t(length), 0x80);
            QList<int> picks;
            if (c % 4 == 1) {
                picks << 1 + random.bounded(length) << 1 + random.bounded(length);
                std::sort(picks.begin(), picks.end());
                picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
            }
            flips << picks;
        }
        params.makePack({1, 2, 4, 5});
        params.makePack({7, 8});
    }
};

QStringList pageTexts(const TurningCards &cards, int page, const QSize &size)
{
    RecordingDevice device(size.width(), size.height(), dpi);
    QPainter painter(&device);
    cards.paint(&painter, page, QRect(QPoint(80, 80), size - QSize(160, 160)));
    painter.end();
    return device.texts();
}

} // namespace

class TestTurningCards : public QObject
{
    Q_OBJECT

  private slots:
    void pagesHoldTheTurningListPickForPick_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QSize>("page");
        QTest::newRow("one page") << 12 << QSize(1653, 2338);
        QTest::newRow("several pages") << 150 << QSize(1653, 2338);
        QTest::newRow("landscape") << 150 << QSize(2338, 1653);
        QTest::newRow("tiny page, one line each") << 5 << QSize(900, 520);
    }

    void pagesHoldTheTurningListPickForPick()
    {
        QFETCH(int, length);
        QFETCH(QSize, page);
        Pattern pattern(10, length, 2, quint32(length));
        const TurningList list(&pattern.params, pattern.movesS, pattern.movesZ, pattern.flips);
        const TurningCards cards(&pattern.params, pattern.movesS, pattern.movesZ, pattern.flips,
                                 {});
        RecordingDevice device(page.width(), page.height(), dpi);
        QPainter painter(&device);
        const QRect area(QPoint(80, 80), page - QSize(160, 160));
        const int pages = cards.pageCount(&painter, area);
        painter.end();
        QVERIFY(pages >= 1);
        if (length > 100)
            QVERIFY(pages > 1);

        QStringList printed;
        for (int p = 0; p < pages; ++p) {
            const QStringList texts = pageTexts(cards, p, page);
            QVERIFY(!texts.filter(QStringLiteral("page %1 of %2").arg(p + 1).arg(pages)).isEmpty());
            for (const QString &text : texts)
                if (text.startsWith(QLatin1String("pick ")))
                    printed << text;
        }
        QCOMPARE(printed, list.lines());
        QVERIFY(!printed.filter(QStringLiteral(": flip ")).isEmpty());
        // The packs that turn alike are named on the page as in the list.
        QVERIFY(!printed.filter(QStringLiteral("pack A")).isEmpty() ||
                !printed.filter(QStringLiteral("pack B")).isEmpty());
    }

    void everyLineHasABoxToTick()
    {
        Pattern pattern(6, 9, 1, 3);
        const TurningCards cards(&pattern.params, pattern.movesS, pattern.movesZ, pattern.flips,
                                 {});
        RecordingDevice device(1653, 2338, dpi);
        QPainter painter(&device);
        cards.paint(&painter, 0, QRect(80, 80, 1493, 2178));
        painter.end();
        int boxes = 0;
        for (const RecordedItem &rect : device.items(RecordedItem::Rect))
            if (qAbs(rect.bounds.width() - rect.bounds.height()) <= 1 && rect.bounds.width() > 10)
                ++boxes;
        // Nine picks, and a line for each pick after which a card is turned over.
        const qsizetype flipLines =
            std::count_if(cards.lines().cbegin(), cards.lines().cend(),
                          [](const TurningCards::Line &l) { return l.flip; });
        QVERIFY(flipLines > 0);
        QCOMPARE(boxes, 9 + flipLines);
    }

    // Home picks are band picks; a pattern pick is marked when the cards are home after it in
    // every repeat, and says in which repeats otherwise.
    void homePicksAreMarked()
    {
        Pattern pattern(4, 4, 3, 7);
        const QList<int> home{4, 8, 12, 6};
        QList<int> sorted = home;
        std::sort(sorted.begin(), sorted.end());
        const TurningCards cards(&pattern.params, pattern.movesS, pattern.movesZ, {}, sorted);
        const QList<TurningCards::Line> &lines = cards.lines();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3].home, QString("⌂ home"));
        QCOMPARE(lines[1].home, QString("⌂ home in repeat 2"));
        QVERIFY(lines[0].home.isEmpty());
        const QStringList texts = pageTexts(cards, 0, QSize(1653, 2338));
        QVERIFY(texts.contains(QString("⌂ home")));
        QVERIFY(texts.contains(QString("⌂ home in repeat 2")));
    }
};

QTEST_MAIN(TestTurningCards)
#include "tst_turningcards.moc"
