/*
 * Draws threading diagrams onto a RecordingDevice and checks the recorded rectangles and texts for
 * position, colour and font. The Threading fixture holds the parameters with one S and one Z
 * threading per card, and each test alters them before calling drawOn. Many checks pick items by
 * index and so depend on the drawing order: hole letters come first among the texts, followed by
 * number and mount for each card, and cells run card by card, top to bottom. One test also paints
 * a real image to count pixels.
 */
#include "base/projectparams.h"
#include "models/threadingdrawing.h"
#include "recordingdevice.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cstring>

namespace {
// At 200 dots per inch this is 11.69 by 8.27 inches, an A4 sheet in landscape.
constexpr int pageWidth = 2338;
constexpr int pageHeight = 1653;
constexpr int dpi = 200;
// One centimetre at 200 dpi is 78.74 pixels and half a centimetre is 39.37; cut to whole pixels
// they give this margin and cellSize.
constexpr int margin = 78;
constexpr int gap = 15;
constexpr int cellSize = 39;

struct Threading
{
    Threading(int cards, int holes)
    {
        params.setBandWidth(cards);
        params.setNbHoles(holes);
        params.setExportForPrinter();
        // There is one row per card with one entry per hole. Zero is an empty hole, and a colour n
        // stands for palette entry n - 1.
        forS = QList<CellRow>(cards, std::vector<quint8>(holes, 0));
        forZ = forS;
    }
    // The painter is destroyed on return, which ends painting before the caller reads the device.
    QRect drawOn(QPaintDevice *device) const
    {
        QPainter painter(device);
        return ThreadingDrawing(&params, forS, forZ).draw(&painter);
    }

    ProjectParams params;
    QList<CellRow> forS;
    QList<CellRow> forZ;
};

// The grid cells are the only rectangles recorded, so the tests can expect exactly cards times
// holes of them.
QList<RecordedItem> cells(const RecordingDevice &device)
{
    return device.items(RecordedItem::Rect);
}

// Returns the first item whose whole text matches, or a default item with empty text when there is
// none. Callers that must know whether it was found check the text.
RecordedItem findText(const RecordingDevice &device, const QString &text)
{
    for (const RecordedItem &item : device.items(RecordedItem::Text))
        if (item.text == text)
            return item;
    return RecordedItem();
}
} // namespace

class TestThreadingDrawing : public QObject
{
    Q_OBJECT

  private slots:
    void rowsFollowLettering_data();
    void rowsFollowLettering();
    void zMountedCardShowsItsZThreading();
    void cautionOnlyForDecreasingOrder_data();
    void cautionOnlyForDecreasingOrder();
    void wideThreadingShrinksIntoSquares();
    void emptyHolesAreSparselyDotted();
    void rectangleCoversGridAndText();
};

void TestThreadingDrawing::rowsFollowLettering_data()
{
    QTest::addColumn<int>("lettering");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QList<int>>("holes");

    // Numbering order sets the sequence of the letters, and lettering decides which hole a letter
    // means: A is hole 0 anti-clockwise but hole 3 clockwise. Clockwise and decreasing therefore
    // starts with D, which is hole 0, and the two reversals cancel out.
    QTest::newRow("anti-clockwise, increasing") << 2 << 2 << "ABCD" << QList<int>{0, 1, 2, 3};
    QTest::newRow("clockwise, increasing") << 1 << 2 << "ABCD" << QList<int>{3, 2, 1, 0};
    QTest::newRow("anti-clockwise, decreasing") << 2 << 1 << "DCBA" << QList<int>{3, 2, 1, 0};
    QTest::newRow("clockwise, decreasing") << 1 << 1 << "DCBA" << QList<int>{0, 1, 2, 3};
}

void TestThreadingDrawing::rowsFollowLettering()
{
    QFETCH(int, lettering);
    QFETCH(int, order);
    QFETCH(QString, letters);
    QFETCH(QList<int>, holes);

    Threading threading(1, 4);
    threading.params.setLetteringType(lettering);
    threading.params.setNumberingOrder(order);
    const quint8 colors[] = {3, 4, 5, 8}; // red, green, blue, yellow in holes 0..3
    std::memcpy(threading.forS[0].data(), colors, 4);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    threading.drawOn(&device);

    const QStringList texts = device.texts();
    QCOMPARE(texts.mid(0, 4).join(QString()), letters);
    const QList<RecordedItem> rows = cells(device);
    QCOMPARE(rows.size(), 4);
    for (int j = 0; j < 4; ++j) {
        // For clockwise, increasing, row 0 shows hole 3, whose colour 8 is palette entry 7.
        QCOMPARE(rows.at(j).brush.color(), threading.params.palette().at(colors[holes[j]] - 1));
        // Rows go downward one cell at a time, each letter beside its row.
        if (j > 0)
            QCOMPARE(rows.at(j).bounds.top() - rows.at(j - 1).bounds.top(), double(cellSize));
        const RecordedItem letter = device.items(RecordedItem::Text).at(j);
        // A text's point lies on its baseline, so it must fall within the height of the row, with
        // one pixel of tolerance at the bottom.
        QVERIFY(letter.point.y() > rows.at(j).bounds.top());
        QVERIFY(letter.point.y() <= rows.at(j).bounds.bottom() + 1);
    }
}

void TestThreadingDrawing::zMountedCardShowsItsZThreading()
{
    Threading threading(2, 3);
    const quint8 s[] = {3, 3, 4};
    const quint8 z[] = {5, 6, 7};
    // Both cards get both threadings, so only the mount can decide which one is shown.
    for (int c = 0; c < 2; ++c) {
        std::memcpy(threading.forS[c].data(), s, 3);
        std::memcpy(threading.forZ[c].data(), z, 3);
    }
    threading.params.setWarpMount(1, 1);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    threading.drawOn(&device);

    const QList<RecordedItem> rows = cells(device);
    QCOMPARE(rows.size(), 6);
    for (int j = 0; j < 3; ++j) {
        QCOMPARE(rows.at(j).brush.color(), threading.params.palette().at(s[j] - 1));
        // Three cells belong to the first card, so the second card's cells start at index 3.
        QCOMPARE(rows.at(3 + j).brush.color(), threading.params.palette().at(z[j] - 1));
        QCOMPARE(rows.at(3 + j).bounds.left() - rows.at(j).bounds.left(), double(cellSize));
    }
    // Numbers above, mount letters below each column.
    const QStringList texts = device.texts();
    // The three hole letters take indexes 0 to 2, then each card adds its number and its mount.
    QCOMPARE(texts.mid(3, 4), QStringList({"1", "S", "2", "Z"}));
    const RecordedItem mountZ = findText(device, QStringLiteral("Z"));
    QVERIFY(mountZ.point.y() > rows.at(5).bounds.bottom());
    QVERIFY(mountZ.point.x() >= rows.at(5).bounds.left());
    QVERIFY(mountZ.point.x() < rows.at(5).bounds.right());
    const RecordedItem number = findText(device, QStringLiteral("2"));
    QVERIFY(number.point.y() <= rows.at(3).bounds.top());
}

void TestThreadingDrawing::cautionOnlyForDecreasingOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("caution");
    QTest::newRow("increasing") << 2 << false;
    QTest::newRow("decreasing") << 1 << true;
}

void TestThreadingDrawing::cautionOnlyForDecreasingOrder()
{
    QFETCH(int, order);
    QFETCH(bool, caution);

    Threading threading(3, 4);
    threading.params.setNumberingOrder(order);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = threading.drawOn(&device);
    // The reference keeps the default increasing order, so any difference between the drawings
    // comes from the order alone.
    Threading reference(3, 4);
    RecordingDevice referenceDevice(pageWidth, pageHeight, dpi);
    const QRect referenceRect = reference.drawOn(&referenceDevice);

    const RecordedItem warning = findText(device, QStringLiteral("CAUTION !"));
    QCOMPARE(!warning.text.isEmpty(), caution);
    const QString explanation =
        QStringLiteral("Card holes are lettered anti-clockwise, with A at the top, toward the "
                       "unwoven warp (as in tolvane).");
    const RecordedItem sentence = findText(device, explanation);
    QCOMPARE(sentence.text, explanation);
    // Without the warning the drawing must cover exactly the same area as the reference.
    if (!caution) {
        QCOMPARE(rect, referenceRect);
        return;
    }
    QCOMPARE(warning.pen.color(), QColor(Qt::red));
    QVERIFY(warning.font.bold());
    QCOMPARE(warning.point.x(), double(margin));
    // The sentence is recorded as two texts, because its first part is bold and red and the rest
    // black. Equal heights show that they share one line.
    const RecordedItem rest =
        findText(device, QStringLiteral("card letterings are in decreasing order."));
    QCOMPARE(rest.point.y(), warning.point.y());
    QVERIFY(rest.point.x() > warning.point.x());
    QCOMPARE(rest.pen.color(), QColor(Qt::black));
    // Between the mount letters and the explanation, which moves down by one cell.
    const RecordedItem mount = findText(device, QStringLiteral("S"));
    QVERIFY(warning.point.y() > mount.point.y());
    QVERIFY(warning.point.y() < sentence.point.y());
    const RecordedItem referenceSentence = findText(referenceDevice, explanation);
    QCOMPARE(sentence.point.y() - referenceSentence.point.y(), double(cellSize));
    QCOMPARE(rect.bottom() - referenceRect.bottom(), cellSize);
}

void TestThreadingDrawing::wideThreadingShrinksIntoSquares()
{
    // At full size 150 cards would need 150 * 39 = 5850 pixels, while the page has 2338 - 2 * 78 =
    // 2182 between its margins, so the cells have to shrink.
    Threading threading(150, 6);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = threading.drawOn(&device);

    const QList<RecordedItem> rows = cells(device);
    QCOMPARE(rows.size(), 150 * 6);
    const double side = rows.first().bounds.width();
    QVERIFY(side < cellSize);
    for (const RecordedItem &cell : rows) {
        QCOMPARE(cell.bounds.height(), side);
        QCOMPARE(cell.bounds.width(), side);
    }
    QVERIFY(rows.last().bounds.right() <= pageWidth - margin);
    QVERIFY(rect.right() <= pageWidth - margin);
    // Hole letters and card numbers fit a cell.
    const RecordedItem letter = device.items(RecordedItem::Text).first();
    QVERIFY(letter.font.pointSize() < 10);
    // The metrics are taken for the device, so its resolution counts. A size of one point is
    // accepted even if it is taller than the cell, as a font cannot go lower in whole points.
    QVERIFY(QFontMetrics(letter.font, &device).height() <= side || letter.font.pointSize() == 1);
    const RecordedItem number = findText(device, QStringLiteral("150"));
    QVERIFY(number.font.pointSize() < 7);
}

void TestThreadingDrawing::emptyHolesAreSparselyDotted()
{
    Threading threading(2, 4);
    threading.forS[1][2] = 3;
    QImage image(pageWidth, pageHeight, QImage::Format_RGB888);
    // 7874 dots per metre are 200 dpi. The image needs the recorder's resolution, because the
    // recorded rectangles are used below to find pixels in it.
    image.setDotsPerMeterX(7874);
    image.setDotsPerMeterY(7874);
    image.fill(Qt::white);
    threading.drawOn(&image);

    RecordingDevice device(pageWidth, pageHeight, dpi);
    threading.drawOn(&device);
    const QList<RecordedItem> rows = cells(device);
    QCOMPARE(rows.at(0).brush.style(), Qt::Dense7Pattern);
    // Card 1, hole 2 is cell 1 * 4 + 2 = 6, since the default lettering and order put hole 2 in
    // the third row.
    QCOMPARE(rows.at(6).brush.style(), Qt::SolidPattern);
    // Inside an empty hole few dots are black; a coloured hole is filled.
    const QRect empty = rows.at(0).bounds.toRect().adjusted(3, 3, -3, -3);
    int black = 0;
    int red = 0;
    for (int y = empty.top(); y <= empty.bottom(); ++y)
        for (int x = empty.left(); x <= empty.right(); ++x)
            black += image.pixelColor(x, y) == Qt::black;
    const QRect colored = rows.at(6).bounds.toRect().adjusted(3, 3, -3, -3);
    for (int y = colored.top(); y <= colored.bottom(); ++y)
        for (int x = colored.left(); x <= colored.right(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    const int area = empty.width() * empty.height();
    // Some dots must show, so that an empty hole differs from a white one, but they may cover less
    // than a tenth of the area.
    QVERIFY(black > 0);
    QVERIFY(black < area / 10);
    QCOMPARE(red, colored.width() * colored.height());
}

void TestThreadingDrawing::rectangleCoversGridAndText()
{
    Threading threading(4, 4);
    threading.params.setLetteringType(1);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = threading.drawOn(&device);

    QCOMPARE(rect.topLeft(), QPoint(margin, margin));
    const QString explanation =
        QStringLiteral("Card holes are lettered clockwise, with A at the top, toward the "
                       "weaver.");
    const RecordedItem sentence = findText(device, explanation);
    QCOMPARE(sentence.text, explanation);
    // Five centimetres at 200 dpi are 393.7 pixels, cut to 393, so the text starts at 78 + 15 +
    // 393 = 486.
    const int picW = int(dpi * 5 / 2.54);
    QCOMPARE(sentence.point.x(), double(margin + gap + picW));
    const QFontMetrics metrics(sentence.font, &device);
    // The sentence is the item furthest to the right, so its measured width sets the right edge of
    // the returned rectangle.
    QCOMPARE(rect.right(), int(sentence.point.x()) + metrics.horizontalAdvance(explanation));
    for (const RecordedItem &cell : cells(device))
        QVERIFY(rect.contains(cell.bounds.toRect()));
}

// Measuring and drawing text need a QGuiApplication, which this macro provides.
QTEST_MAIN(TestThreadingDrawing)
#include "tst_threadingdrawing.moc"
