#include "openproject.h"
#include "paneltestutils.h"
#include "views/band/bandlockersview.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesszview.h"

#include <QApplication>
#include <QTest>

namespace {

// Share of the aligned 2 × 2 device-pixel blocks of `area` (logical coordinates) that are not
// one flat colour, among those that show a picture. A picture drawn at one pixel per logical
// pixel and blown up to the screen's scale is made of flat blocks; one drawn at the screen's
// scale has its edges inside the blocks. The black outlines of the boxes are drawn at the
// screen's scale either way, and the box fill and the background are flat: neither counts.
double detailShare(const QImage &image, const QRect &area)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect device(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
                       QPoint(qRound(area.right() * ratio), qRound(area.bottom() * ratio)));
    const QList<QRgb> plain{image.pixel(0, 0), QColor(Qt::darkGray).rgb(), QColor(Qt::white).rgb()};
    const QRgb outline = QColor(Qt::black).rgb();
    int shown = 0;
    int detailed = 0;
    for (int y = device.top() & ~1; y + 1 <= device.bottom(); y += 2) {
        for (int x = device.left() & ~1; x + 1 <= device.right(); x += 2) {
            const QRgb block[] = {image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1),
                                  image.pixel(x + 1, y + 1)};
            const auto begin = std::begin(block);
            const auto end = std::end(block);
            if (std::find(begin, end, outline) != end)
                continue;
            const bool flat = std::all_of(begin, end, [&](QRgb c) { return c == block[0]; });
            if (flat && plain.contains(block[0]))
                continue;
            ++shown;
            detailed += flat ? 0 : 1;
        }
    }
    return shown ? double(detailed) / shown : 0;
}

} // namespace

// On a screen that shows two device pixels per logical pixel, the icons of the rows beside the
// charts are drawn at that scale, not blown up from a one-to-one picture.
class TestDisplayScale : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { loadIconResources(); }

    void drawnAtTheScreenScale_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("cellSize");
        QTest::newRow("band locks") << "band locks" << 20;
        QTest::newRow("band locks, zoomed") << "band locks" << 40;
        QTest::newRow("rotation locks") << "rotation locks" << 20;
        QTest::newRow("cyclic marks") << "cyclic marks" << 20;
        QTest::newRow("cyclic marks, zoomed") << "cyclic marks" << 40;
    }
    void drawnAtTheScreenScale()
    {
        QFETCH(QString, row);
        QFETCH(int, cellSize);
        OpenProject open(6, 8, 2);
        ProjectParams &params = open.params;
        params.setPickAppearance(cellSize, 25, 50);
        params.setMoveSize(cellSize);
        params.setAllowNoCyclic(true);
        params.setWarpCompleted(QList<bool>(6, true));
        params.setCyclicPatterns({1, 0, 1, 0, 1, 0});
        for (int w = 0; w < 6; ++w)
            open.paintWarp(w, w % 3 + 2);
        open.band()->totalLocks[1] = true;
        open.band()->shapeLocks[2] = true;
        if (row == "rotation locks")
            open.wiring.toggleCreationMode();
        open.design->updateForNewSizes();
        open.design->show();
        QVERIFY(QTest::qWaitForWindowExposed(open.design.get()));

        QWidget *widget = nullptr;
        QRect area;
        if (row == "band locks") {
            BandLockersView *view = open.design->getBandWidget()->getLockersView();
            widget = view;
            area = QRect(0, 10, view->width(), 2 * cellSize);
        } else if (row == "rotation locks") {
            MovesLockersView *view = open.design->getMovesWidget()->getLockersView();
            widget = view;
            area = QRect(0, 10, view->width(), cellSize - 4);
        } else {
            MovesSZView *view = open.design->getMovesWidget()->getSZView();
            widget = view;
            area = QRect(0, view->cyclicRowTop(), view->width(), cellSize);
        }
        QVERIFY(widget->isVisible());
        const QImage image = widget->grab().toImage();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        const double share = detailShare(image, area);
        QVERIFY2(share > 0.3,
                 qPrintable(QStringLiteral("%1 of the blocks that show a picture have detail")
                                .arg(share, 0, 'f', 3)));
    }
};

int main(int argc, char *argv[])
{
    // Every window of this test shows at twice the pixels, as on a high-density screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestDisplayScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displayscale.moc"
