/*
 * Opens a project in a real window and checks that its charts and the box rows beside them stay in
 * register through resizing, scrolling, mode changes and zooming. Positions are compared in screen
 * coordinates, and clicks, keys and wheel events are sent to the widgets themselves. The test
 * functions build a fresh project, set sizes in its parameters, repaint through its wiring and let
 * Qt process events before measuring. The helpers share the open project and a pointer to its
 * parameters, so a project has to be built before they are called.
 */
#include "openproject.h"
#include "paneltestutils.h"
#include "views/alignedrow.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandselectorsview.h"
#include "views/band/bandview.h"
#include "views/chartarea.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movestwistview.h"
#include "views/moves/movesview.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// Filled by position in braces, so the order of the fields matters: {27, 15, 20, 16} means a pick
// width of 27 and a move size of 16.
struct Sizes
{
    int pickWidth;
    int pickBaseLength;
    int pickTotalLength;
    int moveSize;
};

// A row of boxes drawn in step with a chart: which signal a box press sends and at what
// height of the row the boxes lie.
struct BoxRow
{
    // Not owned: the view belongs to a panel of the open project, so a row is built just before
    // use and dropped afterwards.
    QWidget *view;
    // Holds the text made by SIGNAL(), which lets one list mix views of different classes. The
    // signal's first argument must be the warp number.
    QByteArray signal;
    int y;
};

// The charts and the box rows are separate widgets with their own scroll offsets, so their x
// positions can be compared only after mapping to the screen.
int screenX(const QWidget *widget, int x = 0)
{
    return widget->mapToGlobal(QPoint(x, 0)).x();
}

} // namespace

// Every press on a lock, selection or mount box must reach the warp whose column lies under
// it, whatever the sizes, the scroll position and the creation modes visited before.
class TestLayoutGeometry : public QObject
{
    Q_OBJECT

  private:
    // Presses each row's box at the centre of every visible column of the chart and checks
    // the warp it reports.
    void verifyRowsAligned(ChartArea *area, int left, int cell, const QList<BoxRow> &rows)
    {
        // A one-warp chart zoomed past its area's width shows its column after a scroll.
        if (params->bandWidth() == 1)
            area->ensureVisible(left + cell / 2, 0, cell / 2, 0);
        // Scrolling and layout may still have events waiting; positions read before these are
        // handled could be stale.
        QCoreApplication::processEvents();
        const QWidget *chart = area->widget();
        const int viewportLeft = screenX(area->viewport());
        const int viewportRight = viewportLeft + area->viewport()->width();
        int checked = 0;
        for (int w = 0; w < params->bandWidth(); ++w) {
            // The middle of the column: with a cell of 20, warp 3 lies at left + 60 + 10. Aiming
            // at the middle leaves half a cell of tolerance either way.
            const int centre = screenX(chart, left + w * cell + cell / 2);
            if (centre < viewportLeft || centre >= viewportRight)
                continue;
            // Each row gets a new spy, so its count starts from zero for the column being pressed.
            for (const BoxRow &row : rows) {
                QSignalSpy spy(row.view, row.signal.constData());
                // Subtracting the view's own left edge turns the screen position into the view's
                // coordinates, which also takes in any scroll offset of the row.
                const QPoint at(centre - screenX(row.view), row.y);
                // Twice, so that a toggled lock or selection is back as it was.
                QTest::mouseClick(row.view, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseClick(row.view, Qt::LeftButton, Qt::NoModifier, at);
                // Both presses must send the signal, and the first must name this column. The
                // message shows -1 if nothing was sent.
                QVERIFY2(spy.count() == 2 && spy.at(0).at(0).toInt() == w,
                         qPrintable(QStringLiteral("%1: column %2 answered %3")
                                        .arg(row.view->metaObject()->className())
                                        .arg(w)
                                        .arg(spy.isEmpty() ? -1 : spy.at(0).at(0).toInt())));
            }
            ++checked;
        }
        // Without this, a chart scrolled wholly out of its viewport would pass with no column
        // pressed.
        QVERIFY2(checked > 0, qPrintable(QStringLiteral("viewport %1..%2, chart at %3, width %4")
                                             .arg(viewportLeft)
                                             .arg(viewportRight)
                                             .arg(screenX(chart))
                                             .arg(area->viewport()->width())));
    }

    void verifyBandRows()
    {
        BandWidget *panel = project->design->getBandWidget();
        const int cell = params->pickWidth();
        BandSelectorsView *selectors = panel->getSelectorsView();
        verifyRowsAligned(panel->getBandArea(), panel->getBandView()->leftMargin(), cell,
                          {{panel->getLockersView(), SIGNAL(warpTotallyLocked(int)), 10 + 2},
                           {selectors, SIGNAL(warpSelected(int)), selectors->rowTop() + 2}});
    }

    // The mount boxes are pressed in both modes; the lock and selection boxes are added only for
    // the rotations mode.
    void verifyMovesRows(bool rotationsMode)
    {
        MovesWidget *panel = project->design->getMovesWidget();
        const int cell = params->moveSize();
        MovesSZView *sz = panel->getSZView();
        QList<BoxRow> rows{{sz, SIGNAL(mountClicked(int)), sz->mountBaseline() - 4}};
        if (rotationsMode) {
            MovesSelectorsView *selectors = panel->getSelectorsView();
            rows.append({panel->getLockersView(), SIGNAL(warpTotallyLocked(int)), 10 + 2});
            rows.append({selectors, SIGNAL(warpSelected(int)), selectors->rowTop() + 2});
        }
        verifyRowsAligned(panel->getMovesArea(), panel->getMovesView()->leftMargin(), cell, rows);

        // The twist figures take no clicks: their first column must start where the chart's
        // does, whatever the cell size and the width of the pick numbers.
        const MovesTwistView *twist = project->design->getTwistView();
        QCOMPARE(screenX(twist, twist->leftMargin()),
                 screenX(panel->getMovesView(), panel->getMovesView()->leftMargin()));
    }

    // The share runs from 0 (left end) to 1 (right end) and the result is cut to a whole number:
    // half of a maximum of 333 gives 166. A chart that fits has a maximum of 0 and stays where it
    // is.
    void scrollTo(ChartArea *area, double share)
    {
        QScrollBar *bar = area->horizontalScrollBar();
        bar->setValue(int(bar->maximum() * share));
        QCoreApplication::processEvents();
    }

    // As the Options dialog does after its OK.
    void applySizes(const Sizes &sizes)
    {
        params->setPickAppearance(sizes.pickWidth, sizes.pickBaseLength, sizes.pickTotalLength);
        params->setMoveSize(sizes.moveSize);
        project->wiring.repaintBand();
        project->wiring.repaintMoves();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<OpenProject> project;
    // Points into the open project, so it is valid only as long as that project lives. Set it
    // again whenever a new project is made.
    ProjectParams *params = nullptr;

  private slots:
    void initTestCase() { loadIconResources(); }

    // Qt Test runs this after each data row, even a failed one, so no window or pointer is carried
    // over to the next row.
    void cleanup()
    {
        project.reset();
        params = nullptr;
    }

    void rowsStayOnTheirColumns_data()
    {
        // One warp gives a chart that may be scrolled out of sight; 100 warps need at least 1600
        // pixels at the smallest move size used here, far more than the 900 of the window, so
        // scrolling is certain.
        QTest::addColumn<int>("warps");
        QTest::newRow("1 warp") << 1;
        QTest::newRow("30 warps") << 30;
        QTest::newRow("100 warps") << 100;
    }
    void rowsStayOnTheirColumns()
    {
        QFETCH(int, warps);
        project = std::make_unique<OpenProject>(warps, 100, 2);
        params = &project->params;
        // Every warp has a guess, so that the mount letters show in band click mode too.
        for (int w = 0; w < warps; ++w)
            project->moves()->movesForS[w][0] = MoveCell::forward << 2;
        project->design->resize(900, 640);
        project->design->show();
        QVERIFY(QTest::qWaitForWindowExposed(project->design.get()));
        ChartArea *bandArea = project->design->getBandWidget()->getBandArea();
        ChartArea *movesArea = project->design->getMovesWidget()->getMovesArea();

        // The middle set is the upper limit of the zoom. The last has an odd pick width, where
        // half a cell is rounded down from 13.5 to 13.
        const QList<Sizes> sizeSteps{{20, 25, 50, 20}, {40, 40, 80, 40}, {27, 15, 20, 16}};
        for (const Sizes &sizes : sizeSteps) {
            applySizes(sizes);
            for (double share : {0.0, 0.5, 1.0}) {
                scrollTo(bandArea, share);
                scrollTo(movesArea, share);
                verifyBandRows();
                verifyMovesRows(false);

                // The mode is toggled twice in each pass, so the next pass starts in the mode this
                // one began with.
                project->wiring.toggleCreationMode();
                scrollTo(movesArea, 1.0 - share);
                verifyMovesRows(true);
                // The band is scrolled while the rotations mode is on and checked only after the
                // return, so its box rows must have followed a scroll made in the other mode.
                scrollTo(bandArea, 1.0 - share);
                project->wiring.toggleCreationMode();
                QCoreApplication::processEvents();
                verifyBandRows();
                verifyMovesRows(false);
                // A failed check inside a helper leaves only that helper, so the loop has to stop
                // itself here.
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    void zoomKeepsToTheOptionsRanges_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("keys") << "keys";
        QTest::newRow("wheel over the band") << "band";
        QTest::newRow("wheel over the rotations") << "rotations";
    }
    // Steps once, then far past the upper and the lower limit, then resets and undoes. The sizes
    // must stop exactly at the limits whichever way the zoom is driven.
    void zoomKeepsToTheOptionsRanges()
    {
        QFETCH(QString, how);
        project = std::make_unique<OpenProject>(8);
        params = &project->params;
        DesignWidget *design = project->design.get();
        design->show();
        design->activateWindow();
        // Waits for activation and not just exposure, because Qt gives keyboard shortcuts only to
        // an active window.
        QVERIFY(QTest::qWaitForWindowActive(design));
        const int threadSize = params->threadSize();
        // One zoom step in the way the data row names: 1 enlarges, -1 reduces.
        const auto step = [&](int direction) {
            if (how == "keys") {
                QTest::keyClick(design->getBandWidget()->getBandView(),
                                direction > 0 ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
                return;
            }
            ChartArea *area = how == "band" ? design->getBandWidget()->getBandArea()
                                            : design->getMovesWidget()->getMovesArea();
            const QPointF at = area->viewport()->rect().center();
            // An angle of 120 is one notch of an ordinary mouse wheel in Qt's units of an eighth
            // of a degree.
            QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(),
                              QPoint(0, direction * 120), Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(area->viewport(), &wheel);
        };
        BandView *band = design->getBandWidget()->getBandView();
        MovesView *moves = design->getMovesWidget()->getMovesView();

        step(1);
        // The starting sizes are 20, 25, 50 and 20; a single step must enlarge all four.
        QVERIFY(params->pickWidth() > 20 && params->pickBaseLength() > 25 &&
                params->pickTotalLength() > 50 && params->moveSize() > 20);
        QVERIFY(project->project.isModified());
        QCOMPARE(band->width(), band->leftMargin() + params->pickWidth() * 8 + 10);
        QCOMPARE(moves->gridBottomEdge() - moves->gridTopEdge(), params->moveSize() * 8);
        for (int i = 0; i < 10; ++i)
            step(1);
        QCOMPARE(QList<int>({params->pickWidth(), params->pickBaseLength(),
                             params->pickTotalLength(), params->moveSize()}),
                 QList<int>({40, 40, 80, 40}));
        // Twenty steps are enough to cross the whole range from the top. The pick width stops at
        // 20, where it started, while the other three end below their starting sizes.
        for (int i = 0; i < 20; ++i)
            step(-1);
        QCOMPARE(QList<int>({params->pickWidth(), params->pickBaseLength(),
                             params->pickTotalLength(), params->moveSize()}),
                 QList<int>({20, 15, 20, 16}));
        // The zoom changes the four sizes above but must leave the thread size alone.
        QCOMPARE(params->threadSize(), threadSize);

        if (how == "keys")
            QTest::keyClick(band, Qt::Key_0, Qt::ControlModifier);
        else
            design->resetZoom();
        QCOMPARE(QList<int>({params->pickWidth(), params->pickBaseLength(),
                             params->pickTotalLength(), params->moveSize()}),
                 QList<int>({20, 25, 50, 20}));
        QCOMPARE(band->width(), band->leftMargin() + 20 * 8 + 10);

        // The sizes belong to the project: a zoom is undone like the Options it changes.
        project->project.undoStack()->undo();
        // One undo takes back the reset alone, which brings back the smallest sizes and not an
        // earlier zoom step.
        QCOMPARE(QList<int>({params->pickWidth(), params->pickBaseLength(),
                             params->pickTotalLength(), params->moveSize()}),
                 QList<int>({20, 15, 20, 16}));
    }

    void wheelZoomKeepsThePointUnderTheCursor_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<int>("steps");
        QTest::newRow("band, in") << "band" << 1;
        QTest::newRow("band, out") << "band" << -1;
        QTest::newRow("rotations, in") << "rotations" << 1;
        QTest::newRow("rotations, out") << "rotations" << -1;
    }
    // The warp and the row under the cursor are still under it after a wheel zoom, wherever
    // the chart was scrolled to.
    void wheelZoomKeepsThePointUnderTheCursor()
    {
        QFETCH(QString, chart);
        QFETCH(int, steps);
        project = std::make_unique<OpenProject>(100, 100, 4);
        params = &project->params;
        DesignWidget *design = project->design.get();
        design->resize(900, 640);
        design->show();
        QVERIFY(QTest::qWaitForWindowExposed(design));
        // Halfway between the smallest and the largest sizes, so either way can zoom.
        applySizes({30, 30, 60, 30});
        const bool band = chart == "band";
        ChartArea *area = band ? design->getBandWidget()->getBandArea()
                               : design->getMovesWidget()->getMovesArea();
        for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            // Without room to scroll the chart could not be moved to hold the point. A third of
            // the way along leaves room on both sides.
            QVERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum() / 3);
        }
        QCoreApplication::processEvents();

        // Which warp and which row (pick or pattern row) a viewport point lies over.
        const auto cellUnder = [&](const QPoint &at) {
            // Mapping from the viewport to the chart widget adds the scroll offset, so the same
            // viewport point can be looked up before and after the zoom.
            const QPoint p = area->widget()->mapFrom(area->viewport(), at);
            if (band) {
                const BandView *view = design->getBandWidget()->getBandView();
                // Whole division turns distances into indexes: at a width of 30, a point 95 pixels
                // right of the margin is in column 3. Rows are counted upwards from the bottom
                // edge.
                return QPoint((p.x() - view->leftMargin()) / params->pickWidth(),
                              (view->bottomEdge() - p.y()) / params->pickBaseLength());
            }
            const MovesView *view = design->getMovesWidget()->getMovesView();
            return QPoint((p.x() - view->leftMargin()) / params->moveSize(),
                          (view->gridBottomEdge() - p.y()) / params->moveSize());
        };
        // Off the centre on purpose: a zoom that held the middle or a corner of the viewport could
        // pass at the centre or corner but shift the cell here.
        const QPoint at(area->viewport()->width() * 2 / 3, area->viewport()->height() / 4);
        const QPoint before = cellUnder(at);
        QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, steps * 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area->viewport(), &wheel);
        QCoreApplication::processEvents();
        // Proves that the zoom took place; otherwise an ignored wheel event would leave the cell
        // unchanged and pass. It serves the rotations too, since a wheel over either chart changes
        // the pick width.
        QVERIFY(params->pickWidth() != 30);
        const QPoint after = cellUnder(at);
        QCOMPARE(after.x(), before.x());
        // The warp must match exactly, but the row may be one off in either direction.
        QVERIFY2(qAbs(after.y() - before.y()) <= 1,
                 qPrintable(QStringLiteral("row %1 became %2").arg(before.y()).arg(after.y())));
    }

    // The rows take the height their views need after a size change: none is clipped.
    void rowsFollowTheirViewsHeight()
    {
        project = std::make_unique<OpenProject>(8);
        params = &project->params;
        project->design->show();
        BandWidget *band = project->design->getBandWidget();
        MovesWidget *moves = project->design->getMovesWidget();
        // Large first, then small, so the rows have to shrink as well as grow.
        for (int size : {40, 20}) {
            applySizes({size, 25, 50, size});
            // The first toggle leads to mode 2 and the second back to mode 1, so both sizes are
            // tried from the same starting mode.
            for (int mode : {2, 1}) {
                project->wiring.toggleCreationMode();
                QCOMPARE(int(params->creationMode()), mode);
                QCoreApplication::processEvents();
                for (AlignedRow *row :
                     {band->getLockersArea(), band->getSelectorsArea(), moves->getSZArea(),
                      moves->getLockersArea(), moves->getSelectorsArea()}) {
                    // Some rows are hidden in one of the modes, and Qt does not lay out hidden
                    // widgets, so their heights say nothing.
                    if (!row->isVisible())
                        continue;
                    QCOMPARE(row->height(), row->rowView()->sizeHint().height());
                    QCOMPARE(row->rowView()->size(), row->rowView()->sizeHint());
                }
            }
        }
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestLayoutGeometry)
#include "tst_layoutgeometry.moc"
