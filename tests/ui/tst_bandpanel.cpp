/*
 * Drives a real BandWidget with synthetic mouse clicks and checks what comes back: cells and locks
 * in the model, emitted signals, widget geometry and pixels of grabbed images. One Project serves
 * the whole run, while the panel built on it is replaced around each test. Clicks are aimed by
 * pick coordinates counted up from the bottom edge of the view, and pass through the view to the
 * model, so their effect depends on creation mode, click mode and locks. Settings changed directly
 * on the parameters are followed by an explicit update call where a test needs the widgets to show
 * them.
 */
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "paneltestutils.h"
#include "views/alignedrow.h"
#include "views/band/bandcontrol.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandselectorsview.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/chartarea.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using paneltest::setUpProject;

// Collects the regions a widget is asked to repaint.
class PaintRecorder : public QObject
{
  public:
    // The region belongs to the caller and must outlive the recorder, which adds to it through the
    // pointer.
    explicit PaintRecorder(QRegion *region) : region(region) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions are united, so several paint events between two looks at the region add up
        // instead of replacing each other.
        if (event->type() == QEvent::Paint)
            *region += static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the watched widget still paints itself.
        return false;
    }

  private:
    QRegion *region;
};

// Cell values are tested by their bits: 0x3F masks the colour code, which is the palette entry
// plus 1 with 0 for an unpainted pick, and 0x40 is the slant. Entry 2 is therefore read back as 3.
class TestBandPanel : public QObject
{
    Q_OBJECT

  private:
    Project project;
    // Bound to the project's own parameters, so project must stay declared before it.
    ProjectParams &params = *project.params();
    // Owned by the test and without a parent; null between tests.
    BandWidget *panel = nullptr;
    BandModel *model() const { return panel->getModel(); }
    BandView *view() const { return panel->getBandView(); }

    // The middle of pick k of warp w, inside its outline whatever its slant.
    QPoint pickCentre(int w, int k) const
    {
        // Pick k starts k base lengths above the bottom edge, and half its total length further up
        // is its middle. With width 20, base length 25 and total length 50, pick 2 of warp 1 is
        // hit at left margin + 30 and 50 + 25 = 75 above the bottom edge.
        return QPoint(view()->leftMargin() + w * params.pickWidth() + params.pickWidth() / 2,
                      view()->bottomEdge() - k * params.pickBaseLength() -
                          params.pickTotalLength() / 2);
    }
    quint16 cell(int w, int k) const { return model()->warps.at(w).at(k); }
    void click(int w, int k, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view(), button, Qt::NoModifier, pickCentre(w, k));
    }
    void makePanel(int width, int holes, int length, int repeats)
    {
        // The old panel goes first, because setUpProject() then changes the parameters and creates
        // the models anew under it. Deleting null is harmless on the first call.
        delete panel;
        setUpProject(project, width, holes, length, repeats);
        panel = new BandWidget(&project);
        panel->show();
        // A failure here returns from makePanel() alone: a test that calls it directly runs on,
        // though it is already marked as failed.
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }

  private slots:
    void initTestCase() { loadIconResources(); }
    // Three warps, four holes, a pattern of 4 picks repeated 3 times: picks 1 to 12 above cell 0.
    // QtTest calls this before each test function and again before each data row.
    void init() { makePanel(3, 4, 4, 3); }
    void cleanup()
    {
        delete panel;
        // The next makePanel() deletes this pointer again, so it must not be left dangling.
        panel = nullptr;
    }

    void pickNumbersRestartEachRepeat()
    {
        QStringList numbers;
        // Starts at 1 because cell 0 is not a pick. With a pattern length of 4, pick 5 is numbered
        // 1 again.
        for (int k = 1; k < params.totalPicks(); ++k)
            numbers << view()->pickNumber(k);
        QCOMPARE(numbers.join(','), QStringLiteral("1,2,3,4,1,2,3,4,1,2,3,4"));
    }

    void sizeFollowsTheBand()
    {
        const int left = view()->leftMargin();
        // Twelve picks 25 apart, plus 50 and 5, put the bottom edge at 355; the hint adds 10 below
        // it and 10 to the right of the three 20-pixel columns.
        QCOMPARE(view()->bottomEdge(), 12 * 25 + 50 + 5);
        QCOMPARE(view()->sizeHint(), QSize(left + 20 * 3 + 10, view()->bottomEdge() + 10));
        QCOMPARE(view()->size(), view()->sizeHint());
        // The rectangle reaches 2 pixels past the column on both sides: column 1 covers left + 20
        // to left + 39, its rectangle left + 18 to left + 41. QRect built from two points includes
        // the second one.
        QCOMPARE(view()->warpRect(1),
                 QRect(QPoint(left + 20 - 2, 5), QPoint(left + 40 + 1, view()->bottomEdge() - 1)));
    }

    // Numbers and hole letters share the vertical centre of their pick.
    void pickNumbersAreCentredOnTheirPicks()
    {
        // Image pixels are read as widget coordinates, which requires a device pixel ratio of 1.
        const QImage image = view()->grab().toImage();
        const QColor background = view()->palette().color(QPalette::Base);
        const int half = params.pickBaseLength() / 2;
        for (int k = 1; k < params.totalPicks(); ++k) {
            const int centre = view()->pickCentreY(k);
            // Starting values that describe an empty span: if no pixel differs from the
            // background, bottom stays below top in value and the first check fails.
            int top = image.height();
            int bottom = -1;
            for (int y = centre - half; y < centre + half; ++y) {
                // Stops 2 pixels short of the margin's end, since the warp rectangles reach that
                // far beyond their columns and band pixels must not count as part of a number.
                for (int x = 0; x < view()->leftMargin() - 2; ++x) {
                    if (image.pixelColor(x, y) != background) {
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
                }
            }
            QVERIFY2(bottom >= top, qPrintable(QString("no number beside pick %1").arg(k)));
            // Two pixels of tolerance, as the height of the digits and the integer division can
            // shift the middle a little.
            QVERIFY2(qAbs((top + bottom) / 2 - centre) <= 2,
                     qPrintable(QString("pick %1: number spans %2..%3, pick centre %4")
                                    .arg(k)
                                    .arg(top)
                                    .arg(bottom)
                                    .arg(centre)));
        }
    }

    void holeLettersContrastWithThePick_data()
    {
        QTest::addColumn<QColor>("pick");
        QTest::addColumn<QColor>("letter");
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("navy") << QColor(0, 0, 128) << QColor(Qt::white);
        QTest::newRow("dark red") << QColor(139, 0, 0) << QColor(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("yellow") << QColor(Qt::yellow) << QColor(Qt::black);
        QTest::newRow("light grey") << QColor(200, 200, 200) << QColor(Qt::black);
    }
    void holeLettersContrastWithThePick()
    {
        QFETCH(QColor, pick);
        QFETCH(QColor, letter);
        QCOMPARE(BandView::letterColour(pick), letter);
        // And so they are drawn: inside the lettered pick some pixels take the letter's
        // colour and none the other one.
        params.setPalette(4, pick);
        // Painting pick 2 of warp 1 with entry 4 gives the letter the tested colour as its
        // background.
        params.setCurrentColor(4);
        click(1, 2);
        params.setWarpLettering(1, true);
        view()->updateLettering(1);
        const QImage image = view()->grab().toImage();
        const QPoint centre = pickCentre(1, 2);
        // Letters are antialiased: a pixel counts when it is close to a colour.
        const auto near = [](const QColor &a, const QColor &b) {
            // Each channel must differ by less than 60. Light grey (200) thus counts as near
            // white, being 55 away, while navy is not near black because its blue is 128.
            return qAbs(a.red() - b.red()) < 60 && qAbs(a.green() - b.green()) < 60 &&
                   qAbs(a.blue() - b.blue()) < 60;
        };
        const QColor other = letter == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
        int letterPixels = 0;
        for (int y = centre.y() - 5; y <= centre.y() + 5; ++y) {
            for (int x = centre.x() - 4; x <= centre.x() + 4; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Pixels that also resemble the pick are left out, so that plain background is not
                // counted as part of a letter.
                letterPixels += near(pixel, letter) && !near(pixel, pick);
                // The wrong letter colour may appear only where it looks like the pick itself:
                // black on black, white on white, and white on light grey. For navy, dark red and
                // yellow no such pixel is accepted.
                QVERIFY(!near(pixel, other) || near(other, pick));
            }
        }
        QVERIFY(letterPixels > 0);
    }

    void pressReportsWarpAndPick_data()
    {
        QTest::addColumn<int>("warp");
        QTest::addColumn<int>("pick");
        QTest::newRow("first pick") << 0 << 1;
        QTest::newRow("middle") << 1 << 6;
        // Pick 12 is the last one of the 4 x 3 picks that init() sets up.
        QTest::newRow("last pick") << 2 << 12;
    }
    void pressReportsWarpAndPick()
    {
        QFETCH(int, warp);
        QFETCH(int, pick);
        QSignalSpy spy(view(), &BandView::pickClicked);
        // The right button is used so that the signal's third argument, true for a right press, is
        // checked along with warp and pick.
        QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, pickCentre(warp, pick));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), warp);
        QCOMPARE(spy.at(0).at(1).toInt(), pick);
        QCOMPARE(spy.at(0).at(2).toBool(), true);
    }

    void pressesThatSelectNoPick_data()
    {
        QTest::addColumn<QPoint>("offset");
        // Offsets from the bottom-left corner of warp 0 (x right, y up).
        QTest::newRow("cell 0 only") << QPoint(2, 3);
        QTest::newRow("left of the band") << QPoint(-3, 60);
        // One pixel beyond the end of the third 20-pixel column, at a height where the band has
        // picks.
        QTest::newRow("right of the band") << QPoint(3 * 20 + 1, 60);
        QTest::newRow("below the band") << QPoint(10, -3);
    }
    void pressesThatSelectNoPick()
    {
        QFETCH(QPoint, offset);
        QSignalSpy spy(view(), &BandView::pickClicked);
        // The offsets count upwards while widget coordinates grow downwards, hence the
        // subtraction.
        const QPoint at(view()->leftMargin() + offset.x(), view()->bottomEdge() - offset.y());
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(spy.count(), 0);
    }

    void sharedEdgeIsNoDeadLine()
    {
        params.setPickAppearance(20, 20, 40);
        // The view has to take over the new sizes before its bottom edge and outlines are used
        // below.
        view()->updateView();
        // With these sizes the edge between picks 3 and 4 crosses the column's middle at
        // a = 3 * 20 + 20 + 10: a press right on it still selects one of the two picks, the
        // first outline found from the bottom that holds the point.
        const QPoint onEdge(view()->leftMargin() + 10, view()->bottomEdge() - 90);
        QSignalSpy spy(view(), &BandView::pickClicked);
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, onEdge);
        QCOMPARE(spy.count(), 1);
        const int pick = spy.at(0).at(1).toInt();
        QVERIFY(pick == 3 || pick == 4);
        QVERIFY(view()->pickShape(0, pick).contains(onEdge));
        // The outlines are searched from the bottom, so pick 4 is a correct answer only when the
        // outline of pick 3 does not hold the point.
        if (pick == 4)
            QVERIFY(!view()->pickShape(0, 3).contains(onEdge));
    }

    void bandIsReadOnlyInRotationsMode()
    {
        // Only the parameter is changed, without updateForNewCreationMode(), so the press itself
        // has to be refused according to the current mode.
        params.setCreationMode(CreationMode::RotationsClick);
        QSignalSpy spy(view(), &BandView::pickClicked);
        click(0, 1);
        QCOMPARE(spy.count(), 0);
    }

    void colourModeColoursOnLeftAndTwistsOnRight()
    {
        params.setCurrentColor(2);
        click(1, 2);
        // The pattern is 4 picks long, so painting pick 2 also paints its repeats 6 and 10. Entry
        // 2 is stored as code 3; the neighbouring pick and the neighbouring warp stay unpainted.
        for (int k : {2, 6, 10})
            QCOMPARE(cell(1, k) & 0x3F, 3);
        QCOMPARE(cell(1, 3) & 0x3F, 0);
        QCOMPARE(cell(0, 2) & 0x3F, 0);

        // The right button sets the slant bit of the unpainted pick 3 and must leave its colour
        // code at 0.
        click(1, 3, Qt::RightButton);
        QVERIFY(cell(1, 3) & 0x40);
        QCOMPARE(cell(1, 3) & 0x3F, 0);
    }

    void twistModeSwapsTheButtons()
    {
        // The radio button is clicked rather than the mode set in code, so the link from the
        // button to the control is covered too.
        paneltest::clickButton(panel->getTwistRadio());
        QCOMPARE(panel->getControl()->clickMode(), BandControl::PickClick::FlipSlant);
        params.setCurrentColor(4);
        click(0, 1);
        QVERIFY(cell(0, 1) & 0x40);
        QCOMPARE(cell(0, 1) & 0x3F, 0);
        // In twist mode the right button paints: entry 4 becomes code 5, and the slant bit stays
        // clear.
        click(0, 2, Qt::RightButton);
        QCOMPARE(cell(0, 2) & 0x3F, 5);
        QVERIFY(!(cell(0, 2) & 0x40));
    }

    void shapeLockedWarpIsColouredButNotTwisted()
    {
        // A shape lock protects the slant alone. The twist is tried in both click modes, with the
        // right button first and then with the left one.
        model()->shapeLockWarp(0);
        click(0, 1, Qt::RightButton);
        QVERIFY(!(cell(0, 1) & 0x40));
        paneltest::clickButton(panel->getTwistRadio());
        click(0, 1);
        QVERIFY(!(cell(0, 1) & 0x40));
        click(0, 1, Qt::RightButton);
        // The test picks no colour, so the current entry is still 0 and the painted code is 1.
        QCOMPARE(cell(0, 1) & 0x3F, 1);
    }

    void totallyLockedWarpIgnoresClicks()
    {
        model()->totalLockWarp(2);
        // A copy of the whole warp, so that a change in a repeat of the clicked pick would show as
        // well.
        const QList<quint16> before = model()->warps.at(2);
        click(2, 1);
        click(2, 2, Qt::RightButton);
        QCOMPARE(model()->warps.at(2), before);
    }

    void clickRepaintsOnlyTheWarpColumn()
    {
        // Paints still pending from showing the panel are worked off first; otherwise the recorder
        // would take them for the click's.
        QCoreApplication::processEvents();
        QRegion painted;
        PaintRecorder recorder(&painted);
        view()->installEventFilter(&recorder);
        params.setCurrentColor(5);
        const int steps = project.undoStack()->count();
        click(1, 1);
        // A repaint request is delivered through the event loop, so the region may still be empty
        // right after the click.
        QTRY_VERIFY(!painted.isEmpty());
        // The click is a step of the history, which alone says the project changed.
        QCOMPARE(project.undoStack()->count(), steps + 1);
        QVERIFY(project.isModified());
        // This has to come before the grabs below, which paint the whole view and would enlarge
        // the recorded region.
        QVERIFY(view()->warpRect(1).contains(painted.boundingRect()));
        // What is shown afterwards is what a full redraw gives.
        const QImage afterClick = view()->grab().toImage();
        view()->updateView();
        QCOMPARE(view()->grab().toImage(), afterClick);
    }

    void lockBoxesToggleLocks()
    {
        BandLockersView *lockers = panel->getLockersView();
        const int left = view()->leftMargin();
        // A click in the upper row, y 15, is a total lock and brings the shape lock with it. The
        // lower row, y 34, sets the shape lock alone.
        QTest::mouseClick(lockers, Qt::LeftButton, Qt::NoModifier, QPoint(left + 20 + 10, 15));
        QVERIFY(model()->totalLocks.at(1));
        QVERIFY(model()->shapeLocks.at(1));
        QTest::mouseClick(lockers, Qt::LeftButton, Qt::NoModifier, QPoint(left + 10, 20 + 9 + 5));
        QVERIFY(model()->shapeLocks.at(0));
        QVERIFY(!model()->totalLocks.at(0));
        // Beside the box, in the gap between two columns.
        QTest::mouseClick(lockers, Qt::LeftButton, Qt::NoModifier, QPoint(left + 40 + 1, 15));
        QVERIFY(!model()->totalLocks.at(2));
    }

    void selectionBoxes()
    {
        BandSelectorsView *selectors = panel->getSelectorsView();
        const int left = view()->leftMargin();
        const int y = selectors->rowTop() + 5;
        // Gives each warp a different state: warp 0 totally locked, warp 1 shape-locked, warp 2
        // free. Their boxes are expected in black, grey and the base colour.
        model()->totalLockWarp(0);
        model()->shapeLockWarp(1);
        // Inside each box, away from the cross of a selection.
        const QImage boxes = selectors->grab().toImage();
        QCOMPARE(boxes.pixelColor(left + 10, y - 3), QColor(Qt::black));
        QCOMPARE(boxes.pixelColor(left + 30, y - 3), QColor(Qt::gray));
        QCOMPARE(boxes.pixelColor(left + 50, y - 3), selectors->palette().color(QPalette::Base));
        // A totally locked warp cannot be selected, whereas a shape-locked one can.
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(left + 10, y));
        QVERIFY(!model()->selectedWarps.at(0));
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(left + 30, y));
        QVERIFY(model()->selectedWarps.at(1));
        // The select-all box clears the partial selection, then selects every free warp.
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(15, y));
        QVERIFY(!model()->selectedWarps.contains(true));
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(15, y));
        // allSelected holds although warp 0 is totally locked.
        QVERIFY(model()->allSelected);
        QVERIFY(model()->selectedWarps.at(2));
    }

    void bandAreaAsksForTheBandButCanShrink_data()
    {
        QTest::addColumn<int>("warps");
        QTest::newRow("narrow") << 3;
        QTest::newRow("widest") << 100;
    }
    // A wide band must scroll inside the window, never widen the window's minimum.
    void bandAreaAsksForTheBandButCanShrink()
    {
        QFETCH(int, warps);
        // Replaces the panel from init(). At 20 pixels a column, 100 warps are 2000 pixels wide,
        // far beyond the minimum widths allowed below.
        makePanel(warps, 4, 4, 3);
        QScrollArea *area = panel->getBandArea();
        QVERIFY(area->sizeHint().width() > view()->sizeHint().width());
        QVERIFY(area->sizeHint().height() > view()->sizeHint().height());
        QVERIFY(area->minimumSizeHint().width() <= 200);
        QVERIFY(panel->minimumSizeHint().width() < 600);
    }

    void sideRowsFollowTheBandScroll()
    {
        // Sixty columns of 20 pixels need 1200, twice the width the panel gets, so the scroll bar
        // has a range to move in.
        makePanel(60, 4, 4, 3);
        panel->resize(600, 500);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QScrollBar *bar = panel->getBandArea()->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Global positions are compared because the view and the rows have different parents;
        // their x within the parent would say nothing about alignment.
        const auto screenX = [](const QWidget *widget) {
            return widget->mapToGlobal(QPoint()).x();
        };
        for (int value : {bar->maximum(), bar->maximum() / 3, 0}) {
            bar->setValue(value);
            QCOMPARE(screenX(panel->getLockersView()), screenX(view()));
            QCOMPARE(screenX(panel->getSelectorsView()), screenX(view()));
        }
        // Scrolled while the rows were hidden, in rotations click mode.
        params.setCreationMode(CreationMode::RotationsClick);
        panel->updateForNewCreationMode();
        // The bar goes from 0 to its end while the rows are disabled for clicks. They must be in
        // line with the band once band mode is back.
        bar->setValue(bar->maximum());
        params.setCreationMode(CreationMode::BandClick);
        panel->updateForNewCreationMode();
        QCOMPARE(screenX(panel->getLockersView()), screenX(view()));
        QCOMPARE(screenX(panel->getSelectorsView()), screenX(view()));
    }

    // The rows keep the card numbers in sight in rotations click mode, but take no click.
    void creationModeFreezesSideRows()
    {
        panel->show();
        params.setCreationMode(CreationMode::RotationsClick);
        panel->updateForNewCreationMode();
        // isHidden() tells whether the row itself was hidden, whatever the state of its parents.
        for (QWidget *row : {panel->getLockersArea(), panel->getSelectorsArea()}) {
            QVERIFY(!row->isHidden());
            QVERIFY(!row->isEnabled());
        }
        params.setCreationMode(CreationMode::BandClick);
        panel->updateForNewCreationMode();
        for (QWidget *row : {panel->getLockersArea(), panel->getSelectorsArea()}) {
            QVERIFY(!row->isHidden());
            QVERIFY(row->isEnabled());
        }
    }

    void paletteButtonChoosesColourAndReturnsToColourMode()
    {
        // Starting from twist mode makes the return to colour mode visible; otherwise the last
        // checks would hold without the palette button doing anything.
        paneltest::clickButton(panel->getTwistRadio());
        QSignalSpy spy(panel, &BandWidget::currentColorChanged);
        QTest::mouseClick(panel->getPaletteButton(2), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<quint8>(), quint8(2));
        QVERIFY(panel->getColorRadio()->isChecked());
        QCOMPARE(panel->getControl()->clickMode(), BandControl::PickClick::Paint);
        // The swatch is judged by a single pixel, (8, 8), of its pixmap.
        QCOMPARE(panel->getColorSwatch()->pixmap().toImage().pixelColor(8, 8),
                 params.palette().at(2));
    }

    void everyPaletteButtonReportsItsOwnEntry()
    {
        QSignalSpy spy(panel, &BandWidget::currentColorChanged);
        for (int i = 0; i < BandWidget::paletteSize; ++i)
            QTest::mouseClick(panel->getPaletteButton(i), Qt::LeftButton);
        // One signal for each click, including the one on the entry that is already current. The
        // order of the signals is that of the clicks, so signal i must carry entry i.
        QCOMPARE(spy.count(), BandWidget::paletteSize);
        for (int i = 0; i < BandWidget::paletteSize; ++i)
            QCOMPARE(spy.at(i).at(0).value<quint8>(), quint8(i));
    }

    void colourDialog_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("swatchChanges");
        QTest::newRow("current colour") << 0 << true << true;
        // The swatch shows the current colour, entry 0 here, so a change to entry 5 must leave it
        // alone.
        QTest::newRow("other colour") << 5 << true << false;
        QTest::newRow("cancelled") << 0 << false << false;
    }
    void colourDialog()
    {
        QFETCH(int, button);
        QFETCH(bool, accept);
        QFETCH(bool, swatchChanges);
        const QColor chosen(10, 200, 30);
        // The dialog opens on the entry being changed, not on a fixed colour.
        const QColor entry(120, 40, 160);
        params.setPalette(button, entry);
        QColor startColor;
        // Taken before the dialog opens, as the value to expect when the dialog is cancelled or
        // another entry is changed.
        const QColor swatchBefore = panel->getColorSwatch()->pixmap().toImage().pixelColor(8, 8);
        // The colour's name is changed in the same dialog, which shows the name it had.
        params.setColourName(button, QStringLiteral("Heather"));
        QString nameShown;
        // Must be set up before the request below, which returns only after the dialog has closed;
        // the timer fires inside the dialog's own event loop. For the same reason the locals
        // captured by reference are still alive.
        paneltest::answerNextModal([accept, chosen, &startColor, &nameShown](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            QVERIFY(dialog);
            startColor = dialog->currentColor();
            dialog->setCurrentColor(chosen);
            auto *nameEdit = dialog->findChild<QLineEdit *>("colourNameEdit");
            QVERIFY(nameEdit);
            nameShown = nameEdit->text();
            // Spaces at both ends and a tab in the middle: the name reported after accepting is
            // "Madder rouge", trimmed and with the tab turned into a space.
            nameEdit->setText(QStringLiteral("  Madder\trouge "));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        QSignalSpy spy(panel, &BandWidget::paletteChanged);
        QSignalSpy named(panel, &BandWidget::colourNamed);
        // Emits the button's context menu signal directly, in place of a right click.
        emit panel->getPaletteButton(button)->customContextMenuRequested(QPoint(1, 1));
        QCOMPARE(startColor, entry);
        QCOMPARE(nameShown, QString("Heather"));
        QCOMPARE(spy.count(), accept ? 1 : 0);
        QCOMPARE(named.count(), accept ? 1 : 0);
        if (accept)
            QCOMPARE(named.at(0).at(1).toString(), QString("Madder rouge"));
        // Takes the name off again, since the project outlives this data row.
        params.setColourName(button, QString());
        if (accept) {
            QCOMPARE(spy.at(0).at(0).value<quint8>(), quint8(button));
            QCOMPARE(spy.at(0).at(1).value<QColor>(), chosen);
        }
        const QColor swatch = panel->getColorSwatch()->pixmap().toImage().pixelColor(8, 8);
        QCOMPARE(swatch, swatchChanges ? chosen : swatchBefore);
    }

    void refreshShowsProgressWithoutCancel()
    {
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        params.setCurrentColor(1);
        for (int w = 0; w < 2; ++w)
            model()->colorWarp(w);
        QString label;
        // Both flags start at the value that fails, so the checks below also catch a dialog that
        // was never seen.
        bool cancelShown = true;
        bool modal = false;
        // The dialog is examined from within the progress signal, because it is there only while
        // the model computes.
        connect(model(), &BandModel::progressChanged, this, [&] {
            auto *dialog = panel->findChild<QProgressDialog *>();
            if (!dialog)
                return;
            label = dialog->labelText();
            cancelShown = !dialog->findChildren<QPushButton *>().isEmpty();
            modal = dialog->windowModality() == Qt::WindowModal;
        });
        model()->refresh(true);
        QCOMPARE(label, QStringLiteral("Computing solutions..."));
        QVERIFY(!cancelShown);
        QVERIFY(modal);
        // The dialog may go away through the event loop after refresh() has returned, so its
        // absence is waited for.
        QTRY_VERIFY(panel->findChildren<QProgressDialog *>().isEmpty());
    }

    void paintsWithoutFault()
    {
        params.setCurrentColor(3);
        // One painted pick and one twisted pick, so that the drawing covers both before the
        // letters are added.
        click(0, 1);
        click(1, 2, Qt::RightButton);
        const QImage plain = view()->grab().toImage();
        params.setWarpLettering(0, true);
        view()->updateLettering(0);
        const QImage lettered = view()->grab().toImage();
        QVERIFY(lettered != plain);
        // Letters are drawn inside warp 0's column only.
        const QRect column = view()->warpRect(0);
        // Every third pixel in both directions is compared, which keeps the number of comparisons
        // to a ninth.
        for (int y = 0; y < plain.height(); y += 3) {
            for (int x = 0; x < plain.width(); x += 3) {
                if (!column.contains(x, y))
                    QCOMPARE(lettered.pixel(x, y), plain.pixel(x, y));
            }
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition.
QTEST_MAIN(TestBandPanel)
#include "tst_bandpanel.moc"
