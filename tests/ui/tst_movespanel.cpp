/*
 * Sends synthetic clicks and mouse moves to a moves panel and reads the outcome from the model,
 * signal spies, widget visibility and grabbed pixels. A new panel is built on one shared project
 * before each test function or data row and destroyed afterwards. Tests first put the project into
 * a creation mode, optionally write rotations straight into the model, then click at coordinates
 * computed from the view's margins and cell size. Tests needing another chart size replace the
 * panel before measuring anything.
 */
#include "base/projectparams.h"
#include "models/movesmodel.h"
#include "models/rotationlook.h"
#include "paneltestutils.h"
#include "views/alignedrow.h"
#include "views/chartarea.h"
#include "views/moves/movescontrol.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using paneltest::setUpProject;

namespace {
// The direction sits in bits 2 and 3: 0x00 gives 0, 0x04 gives 1 and 0x0C gives 3.
constexpr quint8 F = 0x00;
constexpr quint8 B = 0x04;
constexpr quint8 I = 0x0C;

int direction(quint8 move)
{
    // The two low bits are dropped, so 0x02 still reads as direction 0, the same as F. Comparisons
    // made through this helper therefore ignore whatever those bits hold.
    return (move >> 2) & 3;
}
} // namespace

class TestMovesPanel : public QObject
{
    Q_OBJECT

  private:
    Project project;
    // Bound once from project, so project has to stay declared above it: members are initialised
    // in declaration order. The reference is not renewed when a test sets the project up again.
    ProjectParams &params = *project.params();
    // Owned here through a plain pointer. It is null whenever no panel exists, which keeps the
    // delete in makePanel harmless on the first run.
    MovesWidget *panel = nullptr;
    MovesModel *model() const { return panel->getModel(); }
    MovesView *view() const { return panel->getMovesView(); }
    // Picks count upwards from the bottom edge while y grows downwards, hence the subtraction.
    // With 20-pixel cells, card 1 and pick 1 give x = left margin + 30 and y = bottom edge - 30.
    // The cell size is read on each call, so a changed size is followed.
    QPoint cellCentre(int w, int i) const
    {
        const int size = params.moveSize();
        return QPoint(view()->leftMargin() + w * size + size / 2,
                      view()->gridBottomEdge() - i * size - size / 2);
    }
    void setEdited(int w, std::initializer_list<quint8> list)
    {
        // Writes over the start of the card's list without resizing it, so the list passed in must
        // not be longer than the card's own. Going straight to the data also emits no signal,
        // which keeps the spies' counts down to the clicks.
        std::copy(list.begin(), list.end(), model()->moves[w].begin());
    }
    void makePanel(int width)
    {
        // The old panel goes first, so it is not attached to the project while its dimensions
        // change.
        delete panel;
        setUpProject(project, width, 4, 4, 3);
        panel = new MovesWidget(&project);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }

  private slots:
    void initTestCase() { loadIconResources(); }
    // Qt Test runs this before each test function and again before each data row, so clicks made
    // in one row meet a panel that no earlier row has used.
    void init() { makePanel(3); }
    void cleanup()
    {
        delete panel;
        // The next init deletes this pointer again through makePanel; without the reset that would
        // be a double delete.
        panel = nullptr;
    }

    void rotationsClickModeEditsTheCell_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("after");
        // A left click swaps forward and backward and turns idle into forward; a right click turns
        // either direction into idle.
        QTest::newRow("forward, left") << int(F) << false << int(MoveCell::backward);
        QTest::newRow("backward, left") << int(B) << false << int(MoveCell::forward);
        QTest::newRow("idle, left") << int(I) << false << int(MoveCell::forward);
        QTest::newRow("forward, right") << int(F) << true << int(MoveCell::idle);
        QTest::newRow("backward, right") << int(B) << true << int(MoveCell::idle);
    }
    void rotationsClickModeEditsTheCell()
    {
        QFETCH(int, before);
        QFETCH(bool, right);
        QFETCH(int, after);
        params.setCreationMode(CreationMode::RotationsClick);
        // Only pick 1 varies between rows. Its neighbours stay forward, so a click landing one
        // cell off would show up in the check on pick 0 below.
        setEdited(1, {F, quint8(before), F, F});
        QSignalSpy toggled(model(), &MovesModel::moveToggled);
        QTest::mouseClick(view(), right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier,
                          cellCentre(1, 1));
        QCOMPARE(direction(model()->moves.at(1)[1]), after);
        QCOMPARE(direction(model()->moves.at(1)[0]), int(MoveCell::forward));
        QCOMPARE(toggled.count(), 1);
        // Argument 1 of the signal is compared with the clicked pick, which is 1 here.
        QCOMPARE(toggled.at(0).at(1).toInt(), 1);
    }

    void clicksThatChangeNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("voidMoves");
        // The mode travels as a plain integer because the column is an int; the test casts it back
        // to CreationMode.
        QTest::newRow("band click mode") << 1 << false << false;
        QTest::newRow("locked warp") << 2 << true << false;
        QTest::newRow("void warp") << 2 << false << true;
    }
    void clicksThatChangeNothing()
    {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        QFETCH(bool, voidMoves);
        params.setCreationMode(CreationMode(mode));
        // The void row keeps the list as project setup left it, since filling it in would remove
        // the very condition being tested.
        if (!voidMoves)
            setEdited(0, {F, B, I, F});
        if (locked)
            model()->totalLockMove(0);
        // A copy, not a reference: it has to survive the clicks unchanged. In the filled rows the
        // left click meets a forward cell and the right click a backward one, so either would
        // alter the list if it were accepted.
        const std::vector<quint8> before = model()->moves.at(0);
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 0));
        QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, cellCentre(0, 1));
        QCOMPARE(model()->moves.at(0), before);
    }

    void gridEdgesSelectNoMove()
    {
        params.setCreationMode(CreationMode::RotationsClick);
        QSignalSpy spy(view(), &MovesView::moveClicked);
        const int x = cellCentre(0, 0).x();
        // Three near misses: exactly on the top edge, one pixel below the bottom edge and one
        // pixel left of the margin. The spy must still be empty after all of them.
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, QPoint(x, view()->gridTopEdge()));
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, view()->gridBottomEdge() + 1));
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view()->leftMargin() - 1, cellCentre(0, 0).y()));
        QCOMPARE(spy.count(), 0);
        // Along the line above the last pick a click flips the card; just below, it turns it.
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, view()->gridTopEdge() + view()->flipReach() + 1));
        QCOMPARE(spy.count(), 1);
        // The uppermost row is the last pick because picks are numbered from the bottom: a length
        // of 4 gives index 3.
        QCOMPARE(spy.at(0).at(1).toInt(), params.patternLength() - 1);
    }

    void gridShowsTheListOfTheMode()
    {
        // No mode is chosen here, so the first two checks depend on the mode project setup leaves.
        // There the card's mount picks the list, S before the toggle and Z after it; in rotations
        // mode the edited list is shown whatever the mount.
        QCOMPARE(view()->shownMoves(0), model()->movesForS.at(0));
        params.toggleWarpMount(0);
        QCOMPARE(view()->shownMoves(0), model()->movesForZ.at(0));
        params.setCreationMode(CreationMode::RotationsClick);
        QCOMPARE(view()->shownMoves(0), model()->moves.at(0));
    }

    void mountLetterAndClicks()
    {
        MovesSZView *sz = panel->getSZView();
        QSignalSpy mounts(panel->getControl(), &MovesControl::mountClicked);
        // One cell past the margin lands on card 1; 5 pixels in and 3 above the baseline hits the
        // letter itself.
        const QPoint letter(view()->leftMargin() + params.moveSize() + 5, sz->mountBaseline() - 3);
        QVERIFY(!sz->showsMount(1));
        QTest::mouseClick(sz, Qt::LeftButton, Qt::NoModifier, letter);
        QCOMPARE(mounts.count(), 0);

        const std::vector<quint8> guessed = {F, F, B, B};
        // Giving the card moves is what makes its letter appear. The same click that was ignored
        // above now emits the signal, with the zero-based index 1 that the tip words as "Card 2".
        model()->updateWarpMoves(1, guessed, {});
        QVERIFY(sz->showsMount(1));
        QTest::mouseClick(sz, Qt::LeftButton, Qt::NoModifier, letter);
        QCOMPARE(mounts.count(), 1);
        QCOMPARE(mounts.at(0).at(0).toInt(), 1);

        // The letter looks and says that a click flips it: a hand over it, and a tip.
        QTest::mouseMove(sz, letter);
        QCOMPARE(sz->cursor().shape(), Qt::PointingHandCursor);
        // Sending the help event directly avoids waiting for the hover delay, and the tip text can
        // be read as soon as sendEvent returns.
        QHelpEvent tip(QEvent::ToolTip, letter, sz->mapToGlobal(letter));
        QApplication::sendEvent(sz, &tip);
        QCOMPARE(QToolTip::text(), QString("Card 2 is threaded S; click to thread it Z."));
        // One cell to the left is card 0, which was given no moves, so the cursor must go back to
        // the arrow.
        QTest::mouseMove(sz, letter - QPoint(params.moveSize(), 0));
        QCOMPARE(sz->cursor().shape(), Qt::ArrowCursor);

        params.setCreationMode(CreationMode::RotationsClick);
        // In rotations mode the letter no longer waits for guessed moves: card 0 received none and
        // still shows it.
        QVERIFY(sz->showsMount(0));
    }

    void cyclicMarks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("shown");
        // The mark needs all three conditions together. Each later row breaks exactly one of them,
        // so a failure points at the condition that was ignored.
        QTest::newRow("shown") << 1 << true << true << true;
        QTest::newRow("not allowed") << 1 << false << true << false;
        QTest::newRow("incomplete") << 1 << true << false << false;
        QTest::newRow("rotations mode") << 2 << true << true << false;
    }
    void cyclicMarks()
    {
        QFETCH(int, mode);
        QFETCH(bool, allowed);
        QFETCH(bool, complete);
        QFETCH(bool, shown);
        params.setCreationMode(CreationMode(mode));
        params.setAllowNoCyclic(allowed);
        params.setWarpCompleted(2, complete);
        MovesSZView *sz = panel->getSZView();
        QCOMPARE(sz->showsCyclic(2), shown);
        QSignalSpy cycles(panel->getControl(), &MovesControl::cycleClicked);
        // The middle of the third card's cell: with a size of 20 this is the left margin plus 50.
        const QPoint mark(view()->leftMargin() + 2 * params.moveSize() + params.moveSize() / 2,
                          sz->cyclicRowTop() + 4);
        QTest::mouseClick(sz, Qt::LeftButton, Qt::NoModifier, mark);
        // A hidden mark must also be dead to clicks, so the place is clicked in the rows where
        // nothing is drawn too.
        QCOMPARE(cycles.count(), shown ? 1 : 0);
    }

    void guessCheckFollowsTheOption()
    {
        QCheckBox *check = panel->getGuessCheck();
        QVERIFY(check->isEnabled());
        QVERIFY(check->isChecked());
        // Idles are guessed at any pattern length.
        params.setPatternLength(21);
        QVERIFY(check->isEnabled());
        QVERIFY(check->isChecked());
        params.toggleGuessIdles();
        params.setPatternLength(4);
        QVERIFY(check->isEnabled());
        QVERIFY(check->isChecked());
    }

    void checksAndButtonAreRelayed()
    {
        // The spies listen to the panel rather than to the buttons, so a count of 1 proves that
        // the click was passed on, and passed on once.
        QSignalSpy idle(panel, &MovesWidget::guessIdleToggled);
        QSignalSpy cyclic(panel, &MovesWidget::allowCyclicToggled);
        QSignalSpy refresh(panel, &MovesWidget::refreshClicked);
        paneltest::clickButton(panel->getGuessCheck());
        paneltest::clickButton(panel->getAllowCyclicCheck());
        QTest::mouseClick(panel->getRefreshButton(), Qt::LeftButton);
        QCOMPARE(idle.count(), 1);
        QCOMPARE(cyclic.count(), 1);
        QCOMPARE(refresh.count(), 1);
    }

    void creationModeSwitchesTheRows()
    {
        // isHidden reports the widget's own hidden state, so the result does not hinge on whether
        // a parent happens to be on screen.
        QVERIFY(panel->getLockersArea()->isHidden());
        QVERIFY(panel->getSelectorsArea()->isHidden());
        QVERIFY(!panel->getSZArea()->isHidden());
        params.setCreationMode(CreationMode::RotationsClick);
        // The mode is set on the parameters first and the panel is then told to rearrange its
        // rows; the going back below follows the same order.
        panel->updateForNewCreationMode();
        QVERIFY(!panel->getLockersArea()->isHidden());
        QVERIFY(!panel->getSelectorsArea()->isHidden());
        QVERIFY(panel->getGuessCheck()->isHidden());
        QVERIFY(panel->getRefreshButton()->isHidden());
        params.setCreationMode(CreationMode::BandClick);
        panel->updateForNewCreationMode();
        QVERIFY(panel->getLockersArea()->isHidden());
        QVERIFY(!panel->getAllowCyclicCheck()->isHidden());
    }

    void lockAndSelectionBoxes()
    {
        params.setCreationMode(CreationMode::RotationsClick);
        panel->updateForNewCreationMode();
        const int left = view()->leftMargin();
        // With 20-pixel cells, an offset of 10 falls in card 0's box and 30 in card 1's. Card 0 is
        // locked first, so the later click on its selection box has to be refused.
        QTest::mouseClick(panel->getLockersView(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(left + 10, 15));
        QVERIFY(model()->lockedMoves.at(0));
        MovesSelectorsView *selectors = panel->getSelectorsView();
        const int y = selectors->rowTop() + 5;
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(left + 10, y));
        QVERIFY(!model()->selectedMoves.at(0));
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(left + 30, y));
        QVERIFY(model()->selectedMoves.at(1));
        // The select-all box clears the partial selection, then selects every free warp.
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(15, y));
        QVERIFY(!model()->selectedMoves.contains(true));
        QTest::mouseClick(selectors, Qt::LeftButton, Qt::NoModifier, QPoint(15, y));
        // The flag counts as set although card 0 stays unselected: a locked card is left out of
        // "all".
        QVERIFY(model()->allSelected);
        QVERIFY(!model()->selectedMoves.at(0));
    }

    void sideRowsFollowTheGridScroll()
    {
        // At 20 pixels a cell, 80 cards need 1600 pixels, far more than the 500-pixel window, so
        // the horizontal bar gets a range. That range appears only after layout, hence the
        // retrying check below.
        makePanel(80);
        params.setCreationMode(CreationMode::RotationsClick);
        panel->updateForNewCreationMode();
        panel->resize(500, 400);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QScrollBar *bar = panel->getMovesArea()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const auto screenX = [](const QWidget *widget) {
            return widget->mapToGlobal(QPoint()).x();
        };
        // Goes to the middle, the far end and back to 0, so a row that follows in one direction
        // only is caught. Global x positions are compared because each row has a parent of its
        // own.
        for (int value : {bar->maximum() / 2, bar->maximum(), 0}) {
            bar->setValue(value);
            for (QWidget *row : {static_cast<QWidget *>(panel->getSZView()),
                                 static_cast<QWidget *>(panel->getLockersView()),
                                 static_cast<QWidget *>(panel->getSelectorsView())})
                QCOMPARE(screenX(row), screenX(view()));
        }
    }

    void movesAreaSizes_data()
    {
        QTest::addColumn<int>("warps");
        QTest::newRow("narrow") << 3;
        QTest::newRow("widest") << 100;
    }
    // The area asks for the whole chart but a long or wide one scrolls instead of growing
    // the window.
    void movesAreaSizes()
    {
        QFETCH(int, warps);
        // Built by hand because makePanel fixes the other dimensions. The panel is not shown: size
        // hints can be asked of a hidden widget.
        delete panel;
        setUpProject(project, warps, 4, 100, 1);
        panel = new MovesWidget(&project);
        const QSize hint = view()->sizeHint();
        QScrollArea *area = panel->getMovesArea();
        QVERIFY(area->sizeHint().width() > hint.width());
        QVERIFY(area->sizeHint().height() > hint.height());
        QVERIFY(area->minimumSizeHint().width() <= 200);
        QVERIFY(area->minimumSizeHint().height() <= 200);
    }

    void paintsEveryKindOfCell()
    {
        params.setCreationMode(CreationMode::RotationsClick);
        // The last value is forward with a low bit set, 0x02. Its direction equals that of the
        // first cell, yet it must be painted red.
        setEdited(0, {F, B, I, quint8(F | 0x02)});
        const QImage image = view()->grab().toImage();
        const QColor idle = image.pixelColor(cellCentre(0, 2));
        // The look of the printed sheet: idle black, backward grey.
        QCOMPARE(idle, RotationLook::fill(RotationLook::Idle));
        QCOMPARE(image.pixelColor(cellCentre(0, 1)), RotationLook::fill(RotationLook::Backward));
        QCOMPARE(image.pixelColor(cellCentre(0, 0) + QPoint(-6, -6)), QColor(Qt::white));
        QCOMPARE(image.pixelColor(cellCentre(0, 3)), QColor(Qt::red));
    }
};

// Supplies main with a QApplication, which widgets require. The moc include after it is needed
// because the Q_OBJECT class lives in a source file.
QTEST_MAIN(TestMovesPanel)
#include "tst_movespanel.moc"
