/*
 * Paints charts of card moves on a device that records text, lines and rectangles, and checks what
 * was recorded. Moves supplies the parameters and the cells of both mounts, and each test alters a
 * few cells before drawing. Items painted under a transform belong to the grid, those painted
 * without one to the legend in the bottom row. The tests find cells and numbers by their place in
 * the painting order, so a change of that order in the drawing shows up here as well.
 */
#include "base/projectparams.h"
#include "models/movesdrawing.h"
#include "models/rotationlook.h"
#include "recordingdevice.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include <cstring>

namespace {
// Page size and resolution are given to the recording device. The margin, gap and cell size are
// not handed to the drawing: they are the pixel values expected from it on this page.
constexpr int pageWidth = 2338;
constexpr int pageHeight = 1653;
constexpr int dpi = 200;
constexpr int margin = 78;
constexpr int gap = 15;
constexpr int cellSize = 39;
// A cell with only the top bit set holds no move; it is drawn crossed out and without a number.
constexpr quint8 voidMove = 0x80;

enum Direction { Forward = 0, Backward = 1, Idle = 3 };

// The direction goes into bits 2 and 3 and the side above them: Backward on side 3 is 3 << 4 | 1
// << 2 = 0x34.
quint8 move(Direction direction, int side = 0)
{
    return quint8(side << 4 | direction << 2);
}

// Starts with every S cell forward and every Z cell void. Side 0 writes no number, so a test sees
// only the numbers of the cells it sets.
struct Moves
{
    Moves(int warps, int picks, int repeats = 3, int holes = 4)
    {
        params.setBandWidth(warps);
        params.setNbHoles(holes);
        params.setNbPatterns(repeats);
        params.setPatternLength(picks);
        params.setExportForPrinter();
        forS = QList<CellRow>(warps, std::vector<quint8>(picks, move(Forward)));
        forZ = QList<CellRow>(warps, std::vector<quint8>(picks, voidMove));
    }
    QRect drawOn(RecordingDevice *device) const
    {
        // The painter lives only inside this call, so painting has ended before the recorded items
        // are read.
        QPainter painter(device);
        return MovesDrawing(&params, forS, forZ).draw(&painter);
    }

    ProjectParams params;
    QList<CellRow> forS;
    QList<CellRow> forZ;
};

// Items painted in grid coordinates (under a translation), in painting order.
QList<RecordedItem> gridItems(const RecordingDevice &device, RecordedItem::Kind kind)
{
    QList<RecordedItem> found;
    for (const RecordedItem &item : device.items(kind))
        if (!item.transform.isIdentity())
            found.append(item);
    return found;
}

// The side numbers written in the cells: they follow the pick and warp numbers.
QStringList cellNumbers(const RecordingDevice &device, int rows, int warps)
{
    QStringList texts;
    for (const RecordedItem &item : gridItems(device, RecordedItem::Text))
        texts.append(item.text);
    // The numbers of the picks and the warps come first: a chart of 5 picks and 6 warps skips 11
    // texts.
    return texts.mid(rows + warps);
}

// Returns the first match, so the colour has to be unique among the cells. Without a match it
// returns a default item, which makes the comparisons on its bounds fail.
RecordedItem cellWithBrush(const RecordingDevice &device, QColor color)
{
    for (const RecordedItem &item : gridItems(device, RecordedItem::Rect))
        if (item.brush.color() == color)
            return item;
    return RecordedItem();
}
} // namespace

class TestMovesDrawing : public QObject
{
    Q_OBJECT

  private slots:
    void uprightOrTurned_data();
    void uprightOrTurned();
    void nonCyclicWarpDrawsEveryPick_data();
    void nonCyclicWarpDrawsEveryPick();
    void separatorsAndFrame_data();
    void separatorsAndFrame();
    void sideNumbers_data();
    void sideNumbers();
    void sidesContinueBetweenRepeats();
    void legendAndVoidCells();
    void rectangleAnchoredAtBottom();
    void wideChartShrinks();
    void noWarpsDrawsOnlyTheBottomRow();
};

// The chart is upright only with more warps than picks; the row with 10 of each shows that a tie
// is turned.
void TestMovesDrawing::uprightOrTurned_data()
{
    QTest::addColumn<int>("warps");
    QTest::addColumn<bool>("upright");
    QTest::newRow("4 warps x 10 picks: turned") << 4 << false;
    QTest::newRow("10 warps x 10 picks: turned") << 10 << false;
    QTest::newRow("12 warps x 10 picks: upright") << 12 << true;
}

void TestMovesDrawing::uprightOrTurned()
{
    QFETCH(int, warps);
    QFETCH(bool, upright);

    // Warp 1 turns backward at pick 1, warp 0 stays idle at pick 3.
    Moves moves(warps, 10);
    // One backward and one idle cell are the only ones of their colour, so the distance between
    // them tells which way warps and picks run.
    moves.forS[1][0] = move(Backward);
    moves.forS[0][2] = move(Idle);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    moves.drawOn(&device);

    const MovesDrawing drawing(&moves.params, moves.forS, moves.forZ);
    QCOMPARE(drawing.isUpright(), upright);
    // Ten picks for each warp in spite of the three repeats: while all warps are cyclic, a single
    // pattern is drawn.
    QCOMPARE(gridItems(device, RecordedItem::Rect).size(), warps * 10);
    const QRectF gray = cellWithBrush(device, RotationLook::fill(RotationLook::Backward)).bounds;
    const QRectF black = cellWithBrush(device, Qt::black).bounds;
    const QPointF offset = black.topLeft() - gray.topLeft();
    if (upright) {
        // Warps run to the right, picks upward.
        QCOMPARE(offset, QPointF(-cellSize, -2 * cellSize));
    } else {
        // Warps run downward, picks to the right.
        QCOMPARE(offset, QPointF(2 * cellSize, -cellSize));
    }
    // The numbers read downward in the turned chart.
    const RecordedItem pick10 = gridItems(device, RecordedItem::Text).at(9);
    QCOMPARE(pick10.text, QStringLiteral("10"));
    // m12 is zero under a plain translation and not zero once the text is turned by a quarter.
    QCOMPARE(pick10.transform.m12() != 0, !upright);
}

void TestMovesDrawing::nonCyclicWarpDrawsEveryPick_data()
{
    QTest::addColumn<bool>("oneNotCyclic");
    QTest::addColumn<int>("rows");
    QTest::newRow("all cyclic: one pattern") << false << 4;
    QTest::newRow("one warp not cyclic: every pick") << true << 12;
}

// Warp 7 is the one made not cyclic, while the moves are checked on warp 0: a single such warp
// makes the chart show all 4 * 3 = 12 picks for every warp.
void TestMovesDrawing::nonCyclicWarpDrawsEveryPick()
{
    QFETCH(bool, oneNotCyclic);
    QFETCH(int, rows);

    Moves moves(20, 4, 3);
    moves.forS[0][1] = move(Backward);
    if (oneNotCyclic)
        moves.params.toggleCyclicPattern(7);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    moves.drawOn(&device);

    const QList<RecordedItem> texts = gridItems(device, RecordedItem::Text);
    for (int i = 0; i < rows; ++i)
        QCOMPARE(texts.at(i).text, QString::number(i + 1));
    QCOMPARE(texts.at(rows).text, QStringLiteral("1")); // first warp number
    const QList<RecordedItem> cells = gridItems(device, RecordedItem::Rect);
    // Cells are painted warp by warp, so the first entries belong to warp 0. Its backward move at
    // index 1 must come back at 5 and 9.
    QCOMPARE(cells.size(), 20 * rows);
    // Every warp repeats its pattern moves in every repeat.
    for (int r = 0; r < rows; ++r)
        QCOMPARE(cells.at(r).brush.color(),
                 RotationLook::fill(r % 4 == 1 ? RotationLook::Backward : RotationLook::Forward));
}

void TestMovesDrawing::separatorsAndFrame_data()
{
    QTest::addColumn<bool>("printSeparators");
    QTest::newRow("printed") << true;
    QTest::newRow("not printed") << false;
}

void TestMovesDrawing::separatorsAndFrame()
{
    QFETCH(bool, printSeparators);

    Moves moves(4, 6);
    moves.params.setMovesVertSeps({2});
    moves.params.setPrintVertSeps(printSeparators);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    moves.drawOn(&device);

    QList<RecordedItem> thick;
    // The separators and the frame are recognised by their pen width of 8.
    for (const RecordedItem &line : device.items(RecordedItem::Line))
        if (line.pen.width() == 8)
            thick.append(line);
    // Without printed separators the frame is missing too, so no thick line may be left.
    if (!printSeparators) {
        QVERIFY(thick.isEmpty());
        return;
    }
    // One separator between warps 2 and 3, then the four sides of the frame.
    QCOMPARE(thick.size(), 5);
    const QList<RecordedItem> cells = gridItems(device, RecordedItem::Rect);
    // Two warps of 6 cells come before it, so cell 12 is the first of warp 3. The separator has to
    // lie exactly on its upper edge.
    const QRectF warp3 = cells.at(2 * 6).bounds; // 6 picks: turned, warps are rows
    QCOMPARE(thick.at(0).line.y1(), warp3.top());
    QCOMPARE(thick.at(0).line.y2(), warp3.top());
    QRectF frame;
    for (int i = 1; i < 5; ++i)
        frame |= thick.at(i).bounds;
    QRectF grid;
    for (const RecordedItem &cell : cells)
        grid |= cell.bounds;
    QCOMPARE(frame.topLeft(), grid.topLeft());
    QCOMPARE(frame.width(), 6.0 * cellSize);
    QCOMPARE(frame.height(), 4.0 * cellSize);
}

// The cells hold sides 1, 3, 4 and 2. Anti-clockwise shows them as stored. Clockwise on 4 holes
// shows 4 minus the side, so 1 and 3 change places, 2 stays, and 4 becomes 0, which is shown as 4.
void TestMovesDrawing::sideNumbers_data()
{
    QTest::addColumn<int>("lettering");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("anti-clockwise") << 2 << QStringList{"1", "3", "4", "2"};
    QTest::newRow("clockwise") << 1 << QStringList{"3", "1", "4", "2"};
}

void TestMovesDrawing::sideNumbers()
{
    QFETCH(int, lettering);
    QFETCH(QStringList, shown);

    Moves moves(6, 5, 3, 4);
    moves.params.setLetteringType(lettering);
    const quint8 pattern[] = {move(Forward, 1), move(Backward, 3), move(Idle, 4), move(Forward, 2),
                              voidMove};
    // Cells are single bytes, so the count is the number of picks; the pattern must be exactly as
    // long as the row.
    std::memcpy(moves.forS[0].data(), pattern, 5);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    moves.drawOn(&device);
    const QStringList numbers = cellNumbers(device, 5, 6);
    QCOMPARE(numbers, shown);
    // Each number reads on its cell: white on the black idle cell, black elsewhere.
    const QList<RecordedItem> texts = gridItems(device, RecordedItem::Text).mid(5 + 6);
    const QList<RotationLook::Kind> kinds{RotationLook::Forward, RotationLook::Backward,
                                          RotationLook::Idle, RotationLook::Forward};
    // Four texts for five picks, because the void cell has no number.
    QCOMPARE(texts.size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(texts.at(i).pen.color(), RotationLook::textOn(kinds.at(i)));
    QCOMPARE(RotationLook::textOn(RotationLook::Idle), QColor(Qt::white));
}

void TestMovesDrawing::sidesContinueBetweenRepeats()
{
    // A 3-hole card that is not cyclic ends each repeat on another side: the next repeat
    // counts on from there (0 shown as 3).
    Moves moves(8, 2, 3, 3);
    moves.params.toggleCyclicPattern(0);
    // Two forward turns in each repeat move a 3-hole card two sides on: 2, then (2 + 2) % 3 = 1,
    // then (1 + 2) % 3 = 0, which is shown as 3.
    const quint8 pattern[] = {move(Forward, 2), move(Forward, 2)};
    std::memcpy(moves.forS[0].data(), pattern, 2);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    moves.drawOn(&device);
    QCOMPARE(cellNumbers(device, 6, 8), QStringList({"2", "2", "1", "1", "3", "3"}));
}

void TestMovesDrawing::legendAndVoidCells()
{
    Moves moves(3, 4);
    // The Z cells are void from the start, so warp 1 now has no move on either mount.
    moves.forS[1].assign(4, voidMove);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    moves.drawOn(&device);

    QList<RecordedItem> legend;
    for (const RecordedItem &item : device.items(RecordedItem::Text))
        if (item.transform.isIdentity())
            legend.append(item);
    // One sentence about the numbering and four labels. Label i is therefore text i + 1, while the
    // boxes count from 0.
    QCOMPARE(legend.size(), 5);
    QCOMPARE(legend.at(0).text,
             QStringLiteral("Side A-B is numbered 1, side B-C is numbered 2, and so on."));
    const QStringList labels{"Forward", "Backward", "Idle", "Undefined"};
    const QList<QColor> boxes{RotationLook::fill(RotationLook::Forward),
                              RotationLook::fill(RotationLook::Backward),
                              RotationLook::fill(RotationLook::Idle), Qt::white};
    QList<RecordedItem> legendBoxes;
    for (const RecordedItem &item : device.items(RecordedItem::Rect))
        if (item.transform.isIdentity())
            legendBoxes.append(item);
    QCOMPARE(legendBoxes.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(legend.at(i + 1).text, labels.at(i));
        QCOMPARE(legendBoxes.at(i).brush.color(), boxes.at(i));
        QCOMPARE(legend.at(i + 1).point.y(), double(pageHeight - margin));
        QVERIFY(legend.at(i + 1).point.x() > legendBoxes.at(i).bounds.right());
        // Text i is the label of the box before, so each box has to start to the right of where
        // that label begins.
        if (i > 0)
            QVERIFY(legendBoxes.at(i).bounds.left() > legend.at(i).point.x());
    }
    // The undefined box and each cell of the void warp are crossed by two lines.
    int crossing = 0;
    // Lines with a pen width of 2 are the crosses: 2 for the undefined box and 2 for each of the 4
    // void cells, 10 in all.
    for (const RecordedItem &line : device.items(RecordedItem::Line))
        crossing += line.pen.width() == 2;
    QCOMPARE(crossing, 2 + 2 * 4);
}

void TestMovesDrawing::rectangleAnchoredAtBottom()
{
    Moves moves(12, 10);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = moves.drawOn(&device);

    const int base = pageHeight - margin;
    // Measured with the font that was used and on the same device, because the text height depends
    // on its resolution.
    const QFontMetrics metrics(gridItems(device, RecordedItem::Text).first().font, &device);
    const int heightExtent = 10 * cellSize + gap + 1 + metrics.height();
    // The rectangle reaches 10 pixels beyond the drawing at top and bottom. QRect::bottom() is the
    // last row inside, one less than top plus height, hence 9 here and 10 at the top.
    QCOMPARE(rect.bottom(), base + 9);
    QCOMPARE(rect.top(), base - gap - heightExtent - 10);
    QCOMPARE(rect.left(), margin);
    QRectF covered;
    for (const RecordedItem &item : device.items(RecordedItem::Rect))
        covered |= item.bounds;
    QVERIFY(rect.contains(covered.toRect()));
    // The grid sits above the warp numbers, which sit above the bottom row.
    const QList<RecordedItem> cells = gridItems(device, RecordedItem::Rect);
    QCOMPARE(cells.first().bounds.bottom(), double(base - 2 * gap - metrics.height()));
}

void TestMovesDrawing::wideChartShrinks()
{
    // At full size 150 warps would need 150 * 39 = 5850 pixels, but only 2338 - 2 * 78 = 2182 lie
    // between the margins, so a cell can be at most about 14.5 wide.
    Moves moves(150, 12);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = moves.drawOn(&device);
    const QList<RecordedItem> cells = gridItems(device, RecordedItem::Rect);
    QCOMPARE(cells.size(), 150 * 12);
    const double side = cells.first().bounds.width();
    QVERIFY(side < cellSize);
    QRectF grid;
    for (const RecordedItem &cell : cells) {
        // Cells stay square when they shrink, though only the width is short of room.
        QCOMPARE(cell.bounds.height(), side);
        grid |= cell.bounds;
    }
    QVERIFY(grid.right() <= pageWidth - margin);
    QVERIFY(grid.top() >= margin);
    QVERIFY(rect.top() >= margin - 10);
    const RecordedItem number = gridItems(device, RecordedItem::Text).first();
    QVERIFY(number.font.pointSize() < 7);
}

void TestMovesDrawing::noWarpsDrawsOnlyTheBottomRow()
{
    // With no warps there are not more warps than picks, so the chart counts as turned. The legend
    // is still painted, and the rectangle must be valid and end at the usual bottom.
    Moves moves(0, 4);
    RecordingDevice device(pageWidth, pageHeight, dpi);
    const QRect rect = moves.drawOn(&device);
    QVERIFY(!MovesDrawing(&moves.params, moves.forS, moves.forZ).isUpright());
    QVERIFY(gridItems(device, RecordedItem::Rect).isEmpty());
    QCOMPARE(device.items(RecordedItem::Rect).size(), 4); // the legend
    QVERIFY(rect.isValid());
    QCOMPARE(rect.bottom(), pageHeight - margin + 9);
}

// Fonts and painting need a GUI application, so the main function here is not the one without a
// GUI.
QTEST_MAIN(TestMovesDrawing)
#include "tst_movesdrawing.moc"
