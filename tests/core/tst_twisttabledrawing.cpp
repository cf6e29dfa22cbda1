/*
 * Draws the twist table of a small made-up project onto an in-memory page, then judges it by the
 * rectangle that comes back and by the pixels inside it. A test builds the project and its moves,
 * draws once, and only then looks for the highlight colour, because the page starts out white.
 */
#include "base/projectparams.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/twisttabledrawing.h"
#include "modeltestutils.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace modeltest;

namespace {
constexpr quint8 F = MoveCell::forward << 2;
constexpr quint8 B = MoveCell::backward << 2;
const QColor highlight(255, 190, 170);

struct Table
{
    // Declared before the moves model, which keeps a pointer to it and so has to be destroyed
    // first.
    ProjectParams params;
    std::unique_ptr<MovesModel> moves;
    QImage page{1200, 800, QImage::Format_RGB32};

    // Every card turns forward `forward` times and backward `backward` times per pattern.
    Table(int cards, int forward, int backward)
    {
        makeProject(params, cards, forward + backward, 2, 4);
        moves = std::make_unique<MovesModel>(&params);
        for (int w = 0; w < cards; ++w) {
            for (int i = 0; i < forward + backward; ++i)
                moves->movesForS[w][i] = i < forward ? F : B;
        }
        // 3937 dots per metre is about 100 dpi, fixed here so that sizes in points do not follow
        // the screen.
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        page.fill(Qt::white);
    }
    QRect draw(int width, int threshold)
    {
        const CardTurns turns(&params, moves.get());
        QPainter painter(&page);
        return TwistTableDrawing(&params, turns, threshold).draw(&painter, QPoint(10, 790), width);
    }
    bool highlighted(const QRect &rect) const
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                // The match is exact, so a pixel blended with its neighbours does not count.
                if (page.pixelColor(x, y) == highlight)
                    return true;
            }
        }
        return false;
    }
};
} // namespace

class TestTwistTableDrawing : public QObject
{
    Q_OBJECT

  private slots:
    // Cards beyond the threshold stand out: 3 forward turns a pattern, 2 repeats = 6 turns.
    void highlightsCardsBeyondTheThreshold_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("within 8 turns") << 8 << false;
        QTest::newRow("beyond 5 turns") << 5 << true;
    }
    void highlightsCardsBeyondTheThreshold()
    {
        QFETCH(int, threshold);
        QFETCH(bool, highlighted);
        Table table(3, 3, 0);
        const QRect rect = table.draw(1000, threshold);
        // The point given to draw is the bottom edge: the table grows upwards from y = 790.
        QCOMPARE(rect.bottom(), 790);
        QCOMPARE(table.highlighted(rect), highlighted);
    }

    // Many cards wrap onto more lines instead of running off the page.
    void wrapsWithinTheWidth()
    {
        Table narrow(40, 2, 1);
        Table wide(40, 2, 1);
        const QRect few = wide.draw(1180, 0);
        const QRect many = narrow.draw(300, 0);
        // Both tables hold the same 40 cards and threshold, so only the width can make the
        // difference in height.
        QVERIFY(many.height() > few.height());
    }
};

QTEST_MAIN(TestTwistTableDrawing)
#include "tst_twisttabledrawing.moc"
