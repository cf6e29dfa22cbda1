// The weaving sheet as recorded on a page: title block and colour key on every page, colour
// numbers in the threading cells, card numbers under the columns of every chart, S/Z under
// the threading and the rotations, picks upward, legible side numbers on idle cells, and the
// turning list grouped in runs of cards.
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/turninglist.h"
#include "models/weavingsheet.h"
#include "recordingdevice.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr quint8 F = 0x00;
constexpr quint8 B = 0x04;
constexpr quint8 I = 0x0C;
constexpr quint8 voidMove = 0x80;
// A4 landscape at 200 dots per inch.
constexpr int pageWidth = 2338;
constexpr int pageHeight = 1653;
constexpr int dpi = 200;

std::vector<quint8> cellsOf(const QByteArray &bytes)
{
    return std::vector<quint8>(bytes.begin(), bytes.end());
}

// Cards given by their moves (one pattern) and their hole colours; each card keeps its moves
// in the list of its mount, the other list void.
constexpr int pageMargin = 79;
const QRect pageArea(pageMargin, pageMargin, pageWidth - 2 * pageMargin,
                     pageHeight - 2 * pageMargin);

struct Sheet
{
    ProjectParams params;
    QList<QByteArray> own, ownThreads, none, noThreads;
    QList<CellRow> movesS, movesZ, threadingS, threadingZ;
    std::unique_ptr<BandModel> band;

    Sheet(const QList<QByteArray> &moves, const QList<QByteArray> &threads,
          const QList<int> &mounts, int repeats = 3)
    {
        params.setBandWidth(int(moves.size()));
        params.setNbHoles(int(threads.first().size()));
        params.setNbPatterns(repeats);
        params.setPatternLength(int(moves.first().size()));
        params.setName(QStringLiteral("band1"));
        own = moves;
        ownThreads = threads;
        for (int w = 0; w < moves.size(); ++w) {
            params.setWarpMount(w, quint8(mounts.value(w)));
            none << QByteArray(params.patternLength(), char(voidMove));
            noThreads << QByteArray(params.nbHoles(), 0);
            const bool z = mounts.value(w) == 1;
            const std::vector<quint8> m = cellsOf(own[w]);
            const std::vector<quint8> t = cellsOf(ownThreads[w]);
            const std::vector<quint8> vm = cellsOf(none[w]);
            const std::vector<quint8> vt = cellsOf(noThreads[w]);
            movesS << (z ? vm : m);
            movesZ << (z ? m : vm);
            threadingS << (z ? vt : t);
            threadingZ << (z ? t : vt);
        }
        band = std::make_unique<BandModel>(&params);
        for (int w = 0; w < moves.size(); ++w)
            if (quint8(own[w][0]) != voidMove)
                band->updateWarpFromMoves(w, cellsOf(own[w]), cellsOf(ownThreads[w]), false);
    }

    WeavingSheet sheet() const
    {
        WeavingSheet s(&params, band->warps, movesS, movesZ, {}, threadingS, threadingZ);
        s.setDate(QDate(2026, 12, 15));
        return s;
    }
    TurningList turningList() const { return TurningList(&params, movesS, movesZ, {}); }
    // The moves the sheet reads for a card: those of its mount.
    std::vector<quint8> &mountMoves(int w)
    {
        return (params.warpMounts().at(w) == 1 ? movesZ[w] : movesS[w]).edit();
    }

    std::unique_ptr<RecordingDevice> record(WeavingSheet::Page page, QRect *covered = nullptr)
    {
        auto device = std::make_unique<RecordingDevice>(pageWidth, pageHeight, dpi);
        QPainter painter(device.get());
        const QRect drawn = sheet().paint(&painter, page, pageArea);
        if (covered)
            *covered = drawn;
        return device;
    }
};

// Six cards of four holes, a pattern of four picks: S and Z cards, backward and idle turns.
std::unique_ptr<Sheet> smallSheet()
{
    const QByteArray fwd("\x00\x00\x00\x00", 4), fb("\x00\x00\x04\x04", 4),
        idle("\x00\x0C\x04\x0C", 4), back("\x04\x04\x04\x04", 4);
    const QByteArray a("\x01\x02\x03\x04", 4), b("\x05\x05\x06\x06", 4);
    return std::make_unique<Sheet>(QList<QByteArray>{fwd, fb, idle, back, fb, fwd},
                                   QList<QByteArray>{a, a, b, b, a, b},
                                   QList<int>{0, 1, 0, 1, 0, 0});
}

// Cards turning forward, backward or idle at random: turning list lines of many lengths.
std::unique_ptr<Sheet> randomSheet(quint32 seed, int cards, int picks)
{
    QRandomGenerator random(seed);
    const quint8 turns[] = {F, B, I};
    QList<QByteArray> moves, threads;
    QList<int> mounts;
    for (int w = 0; w < cards; ++w) {
        QByteArray card;
        // Runs of neighbours turning alike make short lines, cards of their own long ones.
        const bool alike = random.bounded(3) == 0;
        for (int k = 0; k < picks; ++k)
            card.append(
                char(alike && w > 0 ? quint8(moves.last().at(k)) : turns[random.bounded(3)]));
        moves << card;
        threads << QByteArray("\x01\x02\x03\x04", 4);
        mounts << int(random.bounded(2));
    }
    return std::make_unique<Sheet>(moves, threads, mounts, 1);
}

QList<RecordedItem> textsEqual(const RecordingDevice &device, const QString &text)
{
    QList<RecordedItem> found;
    for (const RecordedItem &item : device.items(RecordedItem::Text))
        if (item.text == text)
            found << item;
    return found;
}

double centreX(const RecordedItem &text)
{
    return text.point.x() + QFontMetricsF(text.font).horizontalAdvance(text.text) / 2;
}

QByteArray moves(const QList<quint8> &list)
{
    QByteArray bytes;
    for (quint8 m : list)
        bytes.append(char(m));
    return bytes;
}

} // namespace

class TestWeavingSheet : public QObject
{
    Q_OBJECT

  private slots:
    void turningListGroupsNeighbours_data()
    {
        QTest::addColumn<QList<quint8>>("firstPick");
        QTest::addColumn<QList<int>>("mounts");
        QTest::addColumn<QString>("line");
        QList<quint8> loom;
        for (int c = 0; c < 25; ++c)
            loom << (c < 12 ? F : c < 24 ? B : I);
        QTest::newRow("runs") << loom << QList<int>() << QString("pick 1: 1–12 F · 13–24 B · 25 I");
        QTest::newRow("single cards")
            << QList<quint8>{F, B, F} << QList<int>() << QString("pick 1: 1 F · 2 B · 3 F");
        QTest::newRow("all the same")
            << QList<quint8>{I, I, I, I} << QList<int>() << QString("pick 1: 1–4 I");
        QTest::newRow("no rotations")
            << QList<quint8>{F, voidMove, F} << QList<int>() << QString("pick 1: 1 F · 2 ? · 3 F");
        // Each card is read in the list of its mount.
        QTest::newRow("Z mounts") << QList<quint8>{F, F, B} << QList<int>{1, 0, 1}
                                  << QString("pick 1: 1–2 F · 3 B");
    }

    void turningListGroupsNeighbours()
    {
        QFETCH(QList<quint8>, firstPick);
        QFETCH(QList<int>, mounts);
        QFETCH(QString, line);
        QList<QByteArray> cards, threads;
        for (quint8 move : firstPick) {
            cards << moves({move, F, F, F});
            threads << QByteArray("\x01\x01\x01\x01", 4);
        }
        Sheet sheet(cards, threads, mounts);
        const TurningList list = sheet.turningList();
        QCOMPARE(list.pickCount(), 4);
        QCOMPARE(list.line(0), line);
        QCOMPARE(list.lines().size(), 4);
        if (!firstPick.contains(voidMove))
            QCOMPARE(list.lines().at(3), QStringLiteral("pick 4: 1–%1 F").arg(firstPick.size()));
    }

    void everyPageHasTitleBlockAndKey_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("threading") << int(WeavingSheet::ThreadingPage);
        QTest::newRow("rotations") << int(WeavingSheet::RotationsPage);
        QTest::newRow("band") << int(WeavingSheet::BandPage);
        QTest::newRow("turning list") << int(WeavingSheet::TurningPage);
    }

    void everyPageHasTitleBlockAndKey()
    {
        QFETCH(int, page);
        std::unique_ptr<Sheet> sheet = smallSheet();
        QRect covered;
        const auto device = sheet->record(WeavingSheet::Page(page), &covered);
        const QStringList texts = device->texts();
        const WeavingSheet::Page p = WeavingSheet::Page(page);
        QVERIFY(texts.contains("band1 — " + WeavingSheet::pageTitle(p)));
        const QString size = sheet->sheet().sizeLine(p);
        QVERIFY(size.startsWith("6 cards × 4 holes · pattern of 4 picks × 3 repeats"));
        QVERIFY(size.endsWith(QStringLiteral("page %1 of 4").arg(page + 1)));
        QVERIFY(texts.contains(size));
        QVERIFY(texts.contains("Colours:"));
        QCOMPARE(sheet->sheet().usedColors(), QList<int>({1, 2, 3, 4, 5, 6}));
        // Each used colour: a swatch of its colour with its number, and the number beside it.
        for (int code = 1; code <= 6; ++code) {
            QVERIFY(textsEqual(*device, QString::number(code)).size() >= 2);
            bool swatch = false;
            for (const RecordedItem &rect : device->items(RecordedItem::Rect))
                swatch |= rect.brush.color() == sheet->params.palette()[code - 1] &&
                          rect.brush.style() == Qt::SolidPattern;
            QVERIFY(swatch);
        }
        QVERIFY(covered.isValid());
        QVERIFY(QRect(79, 79, pageWidth - 158, pageHeight - 158).contains(covered));
    }

    // The notes go under the colour key of the first page only, each line of them; named
    // colours carry their name beside their number on every page.
    void notesAndColourNamesArePrinted()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        sheet->params.setNotes(QStringLiteral("Warp in wool\nTurn 8 forward"));
        sheet->params.setColourName(2, QStringLiteral("Madder"));
        for (int page = 0; page < WeavingSheet::pageCount; ++page) {
            const auto device = sheet->record(WeavingSheet::Page(page));
            const QStringList texts = device->texts();
            const bool first = page == WeavingSheet::ThreadingPage;
            QCOMPARE(texts.contains("Notes:"), first);
            QCOMPARE(texts.contains("Warp in wool"), first);
            QCOMPARE(texts.contains("Turn 8 forward"), first);
            QVERIFY(texts.contains("3 Madder"));
        }
    }

    // However long the notes, they leave the chart its page: the chart is still drawn whole
    // and the last of a hundred lines is not.
    void longNotesAreCut()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        QStringList lines;
        for (int i = 1; i <= 100; ++i)
            lines << QStringLiteral("line %1").arg(i);
        sheet->params.setNotes(lines.join('\n'));
        QRect covered;
        const auto device = sheet->record(WeavingSheet::ThreadingPage, &covered);
        const QStringList texts = device->texts();
        QVERIFY(texts.contains("line 1"));
        QVERIFY(!texts.contains("line 100"));
        QVERIFY(QRect(79, 79, pageWidth - 158, pageHeight - 158).contains(covered));
        // Every threading cell still carries its colour number.
        int cellNumbers = 0;
        for (int code = 1; code <= 6; ++code)
            cellNumbers += int(textsEqual(*device, QString::number(code)).size());
        QVERIFY(cellNumbers >= 6 * 2 + 24);
    }

    // A grey-scale copy still reads: each coloured threading cell carries its colour number
    // in a colour that stands out from the cell.
    void threadingCellsCarryTheirColourNumber()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        const auto device = sheet->record(WeavingSheet::ThreadingPage);
        int numbered = 0;
        for (const RecordedItem &rect : device->items(RecordedItem::Rect)) {
            const int code = int(sheet->params.palette().indexOf(rect.brush.color())) + 1;
            if (code == 0 || rect.bounds.width() < 10)
                continue;
            for (const RecordedItem &text : textsEqual(*device, QString::number(code))) {
                if (rect.bounds.contains(QPointF(centreX(text), text.point.y() - 1))) {
                    ++numbered;
                    QCOMPARE(text.pen.color(), qGray(rect.brush.color().rgb()) < 128
                                                   ? QColor(Qt::white)
                                                   : QColor(Qt::black));
                }
            }
        }
        // 6 swatches in the key and 6 cards × 4 holes.
        QCOMPARE(numbered, 6 + 24);
    }

    // On the threading, the rotations and the band, the number of each card stands under the
    // middle of its column; under the threading and the rotations the card's S or Z too.
    void cardNumbersStandUnderTheirColumns_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("mounts");
        QTest::newRow("threading") << int(WeavingSheet::ThreadingPage) << 4 << true;
        QTest::newRow("rotations") << int(WeavingSheet::RotationsPage) << 4 << true;
        QTest::newRow("band") << int(WeavingSheet::BandPage) << 13 << false;
    }

    void cardNumbersStandUnderTheirColumns()
    {
        QFETCH(int, page);
        QFETCH(int, rows);
        QFETCH(bool, mounts);
        std::unique_ptr<Sheet> sheet = smallSheet();
        const auto device = sheet->record(WeavingSheet::Page(page));
        // Column extents from the chart's cells (rects or stitch outlines), card by card.
        QList<RecordedItem> shapes =
            device->items(page == WeavingSheet::BandPage ? RecordedItem::Path : RecordedItem::Rect);
        shapes = shapes.mid(shapes.size() - 6 * rows);
        double lowest = 0;
        QList<int> centres;
        for (const RecordedItem &shape : shapes) {
            lowest = qMax(lowest, shape.bounds.bottom());
            const int centre = qRound(shape.bounds.center().x());
            if (!centres.contains(centre))
                centres << centre;
        }
        std::sort(centres.begin(), centres.end());
        QCOMPARE(centres.size(), 6);
        for (int w = 0; w < 6; ++w) {
            bool under = false;
            for (const RecordedItem &n : textsEqual(*device, QString::number(w + 1)))
                under |= n.point.y() > lowest && qAbs(centreX(n) - centres[w]) <= 2;
            QVERIFY2(under, qPrintable(QStringLiteral("card %1").arg(w + 1)));
        }
        QVERIFY(device->texts().contains("card"));
        int mountLetters = 0;
        for (const RecordedItem &t : device->items(RecordedItem::Text))
            mountLetters += (t.text == "S" || t.text == "Z") ? 1 : 0;
        QCOMPARE(mountLetters, mounts ? 6 : 0);
        if (mounts)
            QVERIFY(device->texts().contains("S/Z"));
    }

    // Pick 1 at the bottom, the picks going up as the band is woven, under the label "pick".
    void picksGoUpward_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("rotations") << int(WeavingSheet::RotationsPage);
        QTest::newRow("band") << int(WeavingSheet::BandPage);
    }

    void picksGoUpward()
    {
        QFETCH(int, page);
        std::unique_ptr<Sheet> sheet = smallSheet();
        const auto device = sheet->record(WeavingSheet::Page(page));
        QVERIFY(device->texts().contains("pick"));
        // The first text "1" after the label is pick 1.
        const QList<RecordedItem> texts = device->items(RecordedItem::Text);
        int label = -1;
        for (int i = 0; i < texts.size() && label < 0; ++i)
            if (texts[i].text == "pick")
                label = i;
        QVERIFY(label >= 0);
        QCOMPARE(texts[label + 1].text, QStringLiteral("1"));
        QCOMPARE(texts[label + 2].text, QStringLiteral("2"));
        QVERIFY(texts[label + 2].point.y() < texts[label + 1].point.y());
        QVERIFY(texts[label].point.y() < texts[label + 2].point.y());
    }

    // Under the card axis, the twist each card's warp gathers, as under the window's chart:
    // over one pattern, then over the three repeats of the band, each under its own column.
    void twistFiguresUnderTheRotations()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        const auto device = sheet->record(WeavingSheet::RotationsPage);
        QVERIFY(device->texts().contains("pat."));
        QVERIFY(device->texts().contains("band"));
        const QList<RecordedItem> forward = textsEqual(*device, "+4");
        const QList<RecordedItem> backward = textsEqual(*device, "-4");
        QCOMPARE(forward.size(), 2);  // cards 1 and 6
        QCOMPARE(backward.size(), 1); // card 4
        QCOMPARE(textsEqual(*device, "+12").size(), 2);
        QCOMPARE(textsEqual(*device, "-12").size(), 1);
        // Card 4 stands between cards 1 and 6; the band's figures lie under the pattern's.
        QVERIFY(centreX(forward[0]) < centreX(backward[0]));
        QVERIFY(centreX(backward[0]) < centreX(forward[1]));
        QVERIFY(textsEqual(*device, "-12").first().point.y() > backward.first().point.y());
        QCOMPARE(qRound(centreX(textsEqual(*device, "-12").first())), qRound(centreX(backward[0])));
    }

    // Pattern picks after which every card is back home: the forward cards make a full turn
    // in four picks, the backward one too, and the others come back with them.
    void homePicksOfThePattern()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        const auto device = sheet->record(WeavingSheet::RotationsPage);
        int marks = 0;
        for (const RecordedItem &item : device->items(RecordedItem::Path))
            marks += item.brush.color() == QColor(Qt::darkGreen) ? 1 : 0;
        QCOMPARE(marks, 1);
    }

    // Side numbers on the black idle cells are white; on the others, black.
    void sideNumbersStandOutOnIdleCells()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        // Give card 3 (idle at picks 2 and 4) side numbers.
        for (int m = 0; m < 4; ++m)
            sheet->mountMoves(2)[m] |= quint8((1 + m % 4) << 4);
        const auto device = sheet->record(WeavingSheet::RotationsPage);
        int onIdle = 0;
        for (const RecordedItem &rect : device->items(RecordedItem::Rect)) {
            if (rect.brush.color() != QColor(Qt::black) || rect.bounds.width() < 10)
                continue;
            for (const RecordedItem &text : device->items(RecordedItem::Text)) {
                if (rect.bounds.contains(QPointF(centreX(text), text.point.y() - 1))) {
                    QCOMPARE(text.pen.color(), QColor(Qt::white));
                    ++onIdle;
                }
            }
        }
        // The legend's idle box, the two idle cells of card 3, and dark swatches of the key.
        QVERIFY(onIdle >= 3);
    }

    // The layout alone covers what the painted page covers, so that an output sized from it
    // (an SVG's view box) crops the page as the images do.
    void layoutCoversWhatIsPainted_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wide");
        for (int page = 0; page < WeavingSheet::pageCount; ++page) {
            const QString name = WeavingSheet::pageTitle(WeavingSheet::Page(page));
            QTest::newRow(qPrintable(name + ", small")) << page << false;
            QTest::newRow(qPrintable(name + ", wide")) << page << true;
        }
    }
    void layoutCoversWhatIsPainted()
    {
        QFETCH(int, page);
        QFETCH(bool, wide);
        std::unique_ptr<Sheet> sheet = wide ? randomSheet(7, 90, 120) : smallSheet();
        QRect painted;
        const auto device = sheet->record(WeavingSheet::Page(page), &painted);
        // Laid out on a one-pixel image of the page's resolution, as the SVG export does.
        QImage layout(1, 1, QImage::Format_RGB888);
        const int dotsPerMeter = qRound(dpi / 0.0254);
        layout.setDotsPerMeterX(dotsPerMeter);
        layout.setDotsPerMeterY(dotsPerMeter);
        QPainter painter(&layout);
        QCOMPARE(sheet->sheet().coveredArea(&painter, WeavingSheet::Page(page), pageArea), painted);
        QVERIFY(!device->texts().isEmpty());
    }

    // The turning list is set at the largest type at which its columns of lines fit across the
    // page: the size found by trying every size with every line measured, lines of random
    // lengths.
    void turningListTypeIsTheLargestThatFits_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("picks");
        QTest::newRow("few short lines") << 1u << 4 << 6;
        QTest::newRow("one column of long lines") << 2u << 60 << 20;
        QTest::newRow("several columns") << 3u << 12 << 160;
        QTest::newRow("long lines in columns") << 4u << 40 << 90;
        QTest::newRow("very long lines") << 5u << 250 << 30;
    }
    void turningListTypeIsTheLargestThatFits()
    {
        QFETCH(quint32, seed);
        QFETCH(int, cards);
        QFETCH(int, picks);
        std::unique_ptr<Sheet> sheet = randomSheet(seed, cards, picks);
        const QStringList lines = sheet->turningList().lines();
        const auto device = sheet->record(WeavingSheet::TurningPage);
        QList<RecordedItem> drawn;
        for (const QString &line : lines) {
            const QList<RecordedItem> found = textsEqual(*device, line);
            QVERIFY2(!found.isEmpty(), qPrintable(line));
            drawn << found.first();
        }
        const QFont font = drawn.first().font;
        const QFontMetrics metrics(font);
        // Every line inside the page and clear of the next column.
        for (const RecordedItem &line : drawn) {
            QCOMPARE(line.font.pixelSize(), font.pixelSize());
            const double right = line.point.x() + metrics.horizontalAdvance(line.text);
            QVERIFY2(right <= pageArea.right() + 1, qPrintable(line.text));
            for (const RecordedItem &other : drawn)
                if (other.point.x() > line.point.x())
                    QVERIFY2(right < other.point.x(), qPrintable(line.text));
        }

        // Every size tried, every line measured at each.
        const int gap = qMax(1, int(dpi * sheet->params.exportLabelSpacing() / 2.54));
        const int listTop = int(drawn.first().point.y()) - metrics.ascent();
        const auto fits = [&](int size) {
            QFont sized = font;
            sized.setPixelSize(size);
            const QFontMetrics at(sized);
            const int perColumn = qMax(1, (pageArea.bottom() - listTop) / at.height());
            const int columns = qMax(1, int(lines.size() + perColumn - 1) / perColumn);
            int widest = 0;
            for (const QString &line : lines)
                widest = qMax(widest, at.horizontalAdvance(line));
            return columns * (widest + 2 * gap) <= pageArea.width();
        };
        const int largest = int(9.0 * dpi / 72) * 4 / 3;
        QVERIFY(font.pixelSize() <= largest);
        QVERIFY(fits(font.pixelSize()) || font.pixelSize() == 1);
        for (int size = font.pixelSize() + 1; size <= largest; ++size)
            QVERIFY2(!fits(size), qPrintable(QString::number(size)));
    }

    void turningListPageListsEveryPick()
    {
        std::unique_ptr<Sheet> sheet = smallSheet();
        const auto device = sheet->record(WeavingSheet::TurningPage);
        const QStringList texts = device->texts();
        QVERIFY(texts.contains(TurningList::legend()));
        for (const QString &line : sheet->turningList().lines())
            QVERIFY2(texts.contains(line), qPrintable(line));
        QVERIFY(texts.contains("pick 2: 1–2 F · 3 I · 4 B · 5–6 F"));
    }
};

QTEST_MAIN(TestWeavingSheet)
#include "tst_weavingsheet.moc"
