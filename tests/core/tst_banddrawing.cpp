#include "base/projectparams.h"
#include "models/banddrawing.h"
#include "models/sansfont.h"
#include "recordingdevice.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// An A4 landscape page at 200 dots per inch: 1 cm = 78 dots, strip 39, pick step 49,
// pick length 98, label gap 15.
constexpr int pageWidth = 2338;
constexpr int pageHeight = 1653;
constexpr int dpi = 200;
constexpr int margin = 78;
constexpr int gap = 15;
constexpr int strip = 39;
constexpr int step = 49;
constexpr int length = 98;
constexpr quint16 red = 3;  // palette entry 2
constexpr quint16 blue = 5; // palette entry 4
constexpr quint16 slant1 = 0x40;
constexpr quint16 reversal = 0x80;

QImage page()
{
    QImage image(pageWidth, pageHeight, QImage::Format_RGB888);
    image.setDotsPerMeterX(7874);
    image.setDotsPerMeterY(7874);
    image.fill(Qt::white);
    return image;
}

int labelWidth()
{
    QImage image = page();
    return QFontMetrics(SansFont::withPointSize(7), &image).horizontalAdvance(QStringLiteral("55"));
}

struct Band
{
    Band(int width, int picks)
    {
        params.setBandWidth(width);
        params.setNbPatterns(1);
        params.setPatternLength(picks);
        params.setExportForPrinter();
        for (int w = 0; w < width; ++w)
            warps.append(QList<quint16>(params.totalPicks(), 0));
    }

    QRect drawOn(QPaintDevice *device) const
    {
        QPainter painter(device);
        return BandDrawing(&params, warps).draw(&painter);
    }

    ProjectParams params;
    QList<QList<quint16>> warps;
};

int countColor(const QImage &image, const QRect &area, QColor color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                ++count;
    return count;
}
} // namespace

class TestBandDrawing : public QObject
{
    Q_OBJECT

  private slots:
    void rectangleAndScale_data();
    void rectangleAndScale();
    void imageMarginsStartAtOrigin();
    void emptyBandAndSingleCell();
    void pickFilledWithItsColour_data();
    void pickFilledWithItsColour();
    void leadingCellIsHatchedTrapezoid_data();
    void leadingCellIsHatchedTrapezoid();
    void outlinesJoinIntoStraightBand();
    void numbersShrinkWithNarrowStrips();
    void numbersCentredInTheirStrip();
    void colourOutsidePaletteIsHatched();
};

void TestBandDrawing::rectangleAndScale_data()
{
    QTest::addColumn<int>("warps");
    QTest::addColumn<int>("picks");
    QTest::addColumn<double>("scale");

    const int lw = labelWidth();
    const double availableWidth = pageWidth - 2 * margin - lw - gap;
    const double availableHeight = pageHeight - 2 * margin;
    QTest::newRow("fits") << 3 << 12 << 1.0;
    QTest::newRow("too long") << 3 << 60 << availableWidth / (60 * step + length);
    QTest::newRow("too many warps") << 50 << 12 << availableHeight / (50 * strip);
    // Both axes overflow: the length needs 0.50, the width 0.64 -- the smaller factor wins.
    QTest::newRow("both, length wins")
        << 60 << 86 << qMin(availableWidth / (86 * step + length), availableHeight / (60 * strip));
}

void TestBandDrawing::rectangleAndScale()
{
    QFETCH(int, warps);
    QFETCH(int, picks);
    QFETCH(double, scale);

    Band band(warps, picks);
    QImage image = page();
    const QRect rect = band.drawOn(&image);

    const int bandLength = picks * step + length;
    QCOMPARE(rect.topLeft(), QPoint(margin, margin));
    QCOMPARE(rect.right(), margin + gap + labelWidth() + int(scale * bandLength));
    QCOMPARE(rect.bottom(), margin + int(scale * warps * strip));
    // Never enlarged, and what is drawn stays inside the printable area.
    QVERIFY(scale <= 1.0);
    QVERIFY(rect.right() <= pageWidth - margin);
    QVERIFY(rect.bottom() <= pageHeight - margin);
    // The last strip is drawn right above the returned bottom edge, nothing below it.
    const int lastStrip = margin + (warps - 1) * int(scale * strip);
    const int x0 = margin + gap + labelWidth();
    QVERIFY(countColor(image, QRect(x0, lastStrip + 2, rect.right() - x0 - 4, 3), Qt::black) > 0);
    QCOMPARE(countColor(image, QRect(0, rect.bottom() + 3, pageWidth, 20), Qt::white),
             pageWidth * 20);
}

void TestBandDrawing::imageMarginsStartAtOrigin()
{
    Band band(2, 4);
    band.params.setExportForImage();
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = band.drawOn(&device);
    QCOMPARE(rect.topLeft(), QPoint(0, 0));
    const QList<RecordedItem> texts = device.items(RecordedItem::Text);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).text, QStringLiteral("1"));
    QCOMPARE(texts.at(0).point.x(), 0.0);
    QCOMPARE(texts.at(1).text, QStringLiteral("2"));

    const QList<RecordedItem> cells = device.items(RecordedItem::Path);
    QCOMPARE(cells.size(), 2 * 5);
    QCOMPARE(cells.at(0).bounds.top(), 0.0);
    QCOMPARE(cells.at(0).bounds.left(), double(gap + labelWidth()));
    QCOMPARE(cells.at(5).bounds.top(), double(strip));
}

void TestBandDrawing::emptyBandAndSingleCell()
{
    {
        Band band(0, 4);
        QImage image = page();
        const QRect rect = band.drawOn(&image);
        QCOMPARE(rect.bottom(), rect.top());
        QCOMPARE(countColor(image, image.rect(), Qt::white), pageWidth * pageHeight);
    }
    {
        Band band(2, 4);
        band.params.setPatternShape(band.params.patternLength(), band.params.nbPatterns(), 1);
        for (QList<quint16> &warp : band.warps)
            warp.resize(1);
        RecordingDevice device(pageWidth, pageHeight, dpi);
        const QRect rect = band.drawOn(&device);
        QCOMPARE(rect.right(), margin + gap + labelWidth() + length);
        const QList<RecordedItem> cells = device.items(RecordedItem::Path);
        QCOMPARE(cells.size(), 2);
        for (const RecordedItem &cell : cells)
            QCOMPARE(cell.brush.style(), Qt::CrossPattern);
    }
}

void TestBandDrawing::pickFilledWithItsColour_data()
{
    QTest::addColumn<quint16>("shape");
    QTest::addColumn<QPoint>("inside"); // relative to the pick's origin and the strip's top
    QTest::addColumn<QPoint>("outside");

    // Parallelograms: their centre is half a pick length along; triangles have their
    // long edge on one side and their apex in the middle of the other.
    QTest::newRow("slant 0") << quint16(0) << QPoint(length / 2, strip / 2) << QPoint(4, strip - 4);
    QTest::newRow("slant 1") << slant1 << QPoint(length / 2, strip / 2) << QPoint(4, 4);
    QTest::newRow("triangle on A") << reversal << QPoint(length / 2, 6) << QPoint(8, strip - 4);
    QTest::newRow("triangle on B")
        << quint16(slant1 | reversal) << QPoint(length / 2, strip - 6) << QPoint(8, 4);
}

void TestBandDrawing::pickFilledWithItsColour()
{
    QFETCH(quint16, shape);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);

    // One red pick 3 in the middle of uncoloured ones, on the second warp.
    Band band(2, 6);
    (band.warps[1])[3] = red | shape;
    QImage image = page();
    band.drawOn(&image);
    const QPoint origin(margin + gap + labelWidth() + 3 * step, margin + strip);
    const QColor pickColor = band.params.palette().at(red - 1);
    QCOMPARE(image.pixelColor(origin + inside), pickColor);
    QVERIFY(image.pixelColor(origin + outside) != pickColor);
    // Outlined in black, two dots wide: the strip edges under the pick are black.
    const int edge = (shape & slant1) ? strip : 0;
    const QPoint onEdge = origin + QPoint(length / 2, edge);
    QVERIFY(image.pixelColor(onEdge) == Qt::black ||
            image.pixelColor(onEdge - QPoint(0, 1)) == Qt::black);
}

void TestBandDrawing::leadingCellIsHatchedTrapezoid_data()
{
    QTest::addColumn<quint16>("leading");
    QTest::newRow("slant 0: short base on side A") << quint16(0);
    QTest::newRow("slant 1: short base on side B") << slant1;
}

void TestBandDrawing::leadingCellIsHatchedTrapezoid()
{
    QFETCH(quint16, leading);

    // Every pick blue with the slant of the leading cell; cell 0 carries colour bits that
    // must be ignored.
    Band band(1, 4);
    QList<quint16> &warp = band.warps[0];
    warp[0] = leading | red;
    for (int k = 1; k < warp.size(); ++k)
        warp[k] = blue | leading;
    QImage image = page();
    band.drawOn(&image);

    const int x0 = margin + gap + labelWidth();
    const QColor blueColor = band.params.palette().at(blue - 1);
    const QColor redColor = band.params.palette().at(red - 1);
    // The hatched cell shows black lines on white, never a fill colour.
    const QRect core(x0 + 4, margin + strip / 2 - 4, step - 8, 8);
    QVERIFY(countColor(image, core, Qt::black) > 0);
    QVERIFY(countColor(image, core, Qt::white) > 0);
    QCOMPARE(countColor(image, core, redColor), 0);
    // The trapezoid's short base (one pick step) lies on side A for slant 0 and on side B
    // for slant 1: past that step, pick 1 (blue) fills the short side, cell 0 the long one.
    const int probeX = x0 + step + (length - step) / 2;
    const QPoint nearA(probeX, margin + 4);
    const QPoint nearB(probeX, margin + strip - 4);
    const bool onB = leading == slant1;
    QCOMPARE(image.pixelColor(onB ? nearB : nearA), blueColor);
    QVERIFY(image.pixelColor(onB ? nearA : nearB) != blueColor);
}

void TestBandDrawing::outlinesJoinIntoStraightBand()
{
    // Consecutive parallelograms of one slant share their edges and the trapezoid squares
    // off the start: the strip is filled without gap from its start to its last pick.
    Band band(1, 8);
    QList<quint16> &warp = band.warps[0];
    for (int k = 1; k < warp.size(); ++k)
        warp[k] = blue;
    QImage image = page();
    const QRect rect = band.drawOn(&image);
    const int x0 = margin + gap + labelWidth();
    const QColor blueColor = band.params.palette().at(blue - 1);
    for (int y = margin + 3; y < margin + strip - 3; ++y) {
        // After the leading cell, every dot of the row is blue or outline black.
        for (int x = x0 + length + 2; x < rect.right() - length; ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(c == blueColor || c == Qt::black,
                     qPrintable(QStringLiteral("gap at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestBandDrawing::numbersShrinkWithNarrowStrips()
{
    // 120 warps must shrink to fit the page height: the strips become narrower than the
    // 7-point font, so the numbers shrink too, but the label column keeps its width.
    Band band(120, 4);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = band.drawOn(&device);
    const double scale = double(pageHeight - 2 * margin) / (120 * strip);
    const int stripS = int(scale * strip);
    const QList<RecordedItem> texts = device.items(RecordedItem::Text);
    QCOMPARE(texts.size(), 120);
    const QFont font = texts.at(0).font;
    QVERIFY(font.pointSize() < 7);
    QVERIFY(font.pointSize() >= 1);
    QVERIFY(font.pointSize() == 1 || QFontMetrics(font, &device).height() <= stripS);
    QCOMPARE(rect.right(), margin + gap + labelWidth() + int(scale * (4 * step + length)));
    const QList<RecordedItem> cells = device.items(RecordedItem::Path);
    QCOMPARE(cells.at(0).bounds.left(), double(margin + gap + labelWidth()));
}

void TestBandDrawing::numbersCentredInTheirStrip()
{
    // With image margins the first number must not start above the page.
    Band band(3, 4);
    band.params.setExportForImage();
    RecordingDevice device(pageWidth, pageHeight, dpi);
    band.drawOn(&device);
    const QList<RecordedItem> texts = device.items(RecordedItem::Text);
    QCOMPARE(texts.size(), 3);
    for (int w = 0; w < 3; ++w) {
        const QFontMetrics metrics(texts.at(w).font, &device);
        const double boxTop = texts.at(w).point.y() - metrics.ascent();
        const double boxBottom = texts.at(w).point.y() + metrics.descent();
        QVERIFY2(boxTop >= w * strip && boxBottom <= (w + 1) * strip + 1,
                 qPrintable(QStringLiteral("warp %1: %2..%3").arg(w).arg(boxTop).arg(boxBottom)));
    }
}

void TestBandDrawing::colourOutsidePaletteIsHatched()
{
    Band band(1, 3);
    (band.warps[0])[1] = 40;
    RecordingDevice device(pageWidth, pageHeight, dpi);
    band.drawOn(&device);
    const QList<RecordedItem> cells = device.items(RecordedItem::Path);
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells.at(1).brush.style(), Qt::CrossPattern);
}

QTEST_MAIN(TestBandDrawing)
#include "tst_banddrawing.moc"
