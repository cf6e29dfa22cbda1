/*
 * Drives the panels of a design window with simulated mouse clicks and emitted signals, then
 * checks that project, models and views agree. A palette click picks a colour, a click in the band
 * paints picks, and completing a warp starts a guess that fills rotations, threading and hole
 * letters; in rotations click mode the flow runs the other way, from rotations and threading to
 * the band. Each test starts with a fresh project and wiring but no window. The helpers that reach
 * models through the panels therefore work only between openProject() and closeProject(). Most
 * cases begin with a small band of 4 picks per pattern and 3 repeats.
 */
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "document/warpedits.h"
#include "guess/patternguesser.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"
#include "paneltestutils.h"
#include "views/alignedrow.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/chartarea.h"
#include "views/designwidget.h"
#include "views/moves/movescontrol.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingview.h"
#include "views/threading/threadingwidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>

using paneltest::setUpProject;

namespace {
// A band cell packs its state into 16 bits: the low six hold the colour, 0x40 the slant, and the
// high byte the hole letter counted from A. So 0x0343 reads as colour 3, slanted, letter D. The
// stored colour is one more than the palette index: painting with palette colour 2 leaves 3 in the
// cell.
int colourOf(quint16 cell)
{
    return cell & 0x3F;
}
bool slantOf(quint16 cell)
{
    return cell & 0x40;
}
QChar letterOf(quint16 cell)
{
    return QChar('A' + (cell >> 8));
}
// The turning direction sits in bits 2 and 3 of a rotation byte, so the other bits must be masked
// off before comparing. A byte of 0x04 gives 1, a backward turn; 0 is forward.
int direction(quint8 move)
{
    return (move >> 2) & 3;
}
} // namespace

using WarpEdit = std::function<void(WarpEdits &)>;
// Lets the test data table store an edit as a column value and QFETCH read it back by type.
Q_DECLARE_METATYPE(WarpEdit)

class TestPanelWiring : public QObject
{
    Q_OBJECT

  private:
    // Owned by the test: created in init() and deleted in cleanup(). The params and guesser
    // pointers below come from the project and are not deleted here.
    Project *project = nullptr;
    ProjectParams *params = nullptr;
    PatternGuesser *guesser = nullptr;
    PanelWiring *wiring = nullptr;
    // Null whenever no window is open, which closeProject() relies on. The accessors below go
    // through this pointer without checking it, so a test that has no window must ask the project
    // for its models instead.
    DesignWidget *design = nullptr;

    BandWidget *bandPanel() const { return design->getBandWidget(); }
    MovesWidget *movesPanel() const { return design->getMovesWidget(); }
    ThreadingWidget *threadingPanel() const { return design->getThreadingWidget(); }
    BandModel *band() const { return bandPanel()->getModel(); }
    MovesModel *moves() const { return movesPanel()->getModel(); }
    ThreadingModel *threading() const { return threadingPanel()->getModel(); }
    // Picks count from 1. A warp's list holds one entry more than its picks, for example 4 × 3 + 1
    // = 13 entries for 4 picks repeated 3 times, and the tests read indices 1 to 12.
    quint16 cell(int w, int k) const { return band()->warps.at(w).at(k); }

    // Closes an earlier design first, so a test may call this twice. The window is wired before it
    // is shown, and the wait for exposure matters because later checks click on the views, grab
    // them and ask whether labels are visible.
    void openProject(int width, int holes, int length, int repeats)
    {
        closeProject();
        setUpProject(*project, width, holes, length, repeats);
        design = new DesignWidget(project);
        wiring->setDesignWidget(design);
        design->show();
        QVERIFY(QTest::qWaitForWindowExposed(design));
    }
    // The wiring lets go of the window before it is deleted. Resetting the pointer makes a second
    // call harmless, as when cleanup() runs after a test that has already given up its design.
    void closeProject()
    {
        if (!design)
            return;
        wiring->clearDesignWidget();
        delete design;
        design = nullptr;
    }

    // Warps run to the right from the left margin and picks run upwards from the bottom edge.
    // Successive picks are one base length apart but each is drawn with the total length, so half
    // of the total length is what reaches the middle of the shape.
    QPoint pickCentre(int w, int k) const
    {
        const BandView *view = bandPanel()->getBandView();
        return QPoint(view->leftMargin() + w * params->pickWidth() + params->pickWidth() / 2,
                      view->bottomEdge() - k * params->pickBaseLength() -
                          params->pickTotalLength() / 2);
    }
    // A left click paints the pick with the chosen palette colour; a right click twists it, which
    // changes its slant.
    void clickPick(int w, int k, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(bandPanel()->getBandView(), button, Qt::NoModifier, pickCentre(w, k));
    }
    void choosePaletteColour(int colorId)
    {
        QTest::mouseClick(bandPanel()->getPaletteButton(colorId), Qt::LeftButton);
    }
    // Paints one pattern position after the other with the given palette colours; the
    // default colouring style spreads every click over all repeats.
    void paintWarp(int w, const QList<int> &colours)
    {
        // Position 0 in the list is pick 1 of the pattern, hence the + 1. With the list 2, 3, 4, 5
        // the fourth click lands on pick 4 and completes a 4-pick pattern in all its repeats.
        for (int position = 0; position < colours.size(); ++position) {
            choosePaletteColour(colours.at(position));
            clickPick(w, position + 1);
        }
    }
    // Reads the hole letters of count picks upwards from pick first, so letters(0, 5, 4) gives the
    // second repeat of a 4-pick pattern.
    QString letters(int w, int first, int count) const
    {
        QString text;
        for (int k = first; k < first + count; ++k)
            text += letterOf(cell(w, k));
        return text;
    }
    // Rotation i counts from 0 at the bottom row, unlike picks, which start at 1. Subtracting i
    // cells and another half cell from the bottom edge gives the middle of the cell.
    void clickMoveCell(int w, int i, Qt::MouseButton button)
    {
        MovesView *view = movesPanel()->getMovesView();
        const int size = params->moveSize();
        QTest::mouseClick(view, button, Qt::NoModifier,
                          QPoint(view->leftMargin() + w * size + size / 2,
                                 view->gridBottomEdge() - i * size - size / 2));
    }
    // Aims three pixels above the baseline of the mount letters, in the middle of the warp's
    // column, so that the click falls on the letter's row.
    void clickMount(int w)
    {
        MovesSZView *sz = movesPanel()->getSZView();
        QTest::mouseClick(sz, Qt::LeftButton, Qt::NoModifier,
                          QPoint(sz->leftMargin() + w * params->moveSize() + params->moveSize() / 2,
                                 sz->mountBaseline() - 3));
    }
    // A 4-hole project whose warp 0 is painted in four colours, all picks slanted alike:
    // an S card turning forward shows holes D, C, B, A in turn.
    void openPaintedProject()
    {
        // Two warps, 4 holes, a pattern of 4 picks and 3 repeats. Only warp 0 is painted, so warp
        // 1 stays without rotations and serves the tests as the void warp.
        openProject(2, 4, 4, 3);
        paintWarp(0, {2, 3, 4, 5});
    }

  private slots:
    void initTestCase() { loadIconResources(); }
    // The project is created but not opened, which is the state the edits without a project are
    // tested in. openProject() fills it for the other tests.
    void init()
    {
        project = new Project();
        params = project->params();
        guesser = project->guesser();
        wiring = new PanelWiring(project);
    }
    // Tears down in the reverse order of creation: the window first, then the wiring that was
    // given the project, and the project last.
    void cleanup()
    {
        closeProject();
        delete wiring;
        delete project;
    }

    // Directions are 0 for forward and 1 for backward. The holes are listed from A to D with their
    // stored colours, and -1 marks a hole whose colour is not checked. In the first row the S card
    // shows D first, so palette colour 2 ends up in D as 3 and palette colour 5 in A as 6.
    void completingAWarpGuessesIt_data()
    {
        QTest::addColumn<QList<int>>("twisted");
        QTest::addColumn<QList<int>>("colours");
        QTest::addColumn<QList<int>>("directionsS");
        QTest::addColumn<QString>("lettersS");
        QTest::addColumn<QString>("lettersZ");
        QTest::addColumn<QList<int>>("holesS");
        QTest::newRow("four colours, one slant")
            << QList<int>{} << QList<int>{2, 3, 4, 5} << QList<int>{0, 0, 0, 0} << "DCBA"
            << "ABCD" << QList<int>{6, 5, 4, 3};
        // Picks 3 and 4 twisted: the S card goes forward twice then back twice, showing
        // D, C, C, D; holes A and B carry no colour of the band.
        QTest::newRow("two colours, reversed")
            << QList<int>{3, 4} << QList<int>{2, 3, 3, 2} << QList<int>{0, 0, 1, 1} << "DCCD"
            << "ABBA" << QList<int>{-1, -1, 4, 3};
    }
    void completingAWarpGuessesIt()
    {
        QFETCH(QList<int>, twisted);
        QFETCH(QList<int>, colours);
        QFETCH(QList<int>, directionsS);
        QFETCH(QString, lettersS);
        QFETCH(QString, lettersZ);
        QFETCH(QList<int>, holesS);
        openProject(2, 4, 4, 3);
        // The twists come before the painting, because the guess made when the last pick is
        // coloured has to see the final slants.
        for (int pick : twisted)
            clickPick(0, pick, Qt::RightButton);
        for (int i = 0; i < twisted.size(); ++i)
            QVERIFY(slantOf(cell(0, twisted.at(i))));

        // Without reversals, every pattern position takes its own click.
        if (twisted.isEmpty()) {
            // Three of the four positions are coloured, so the warp is still incomplete: no guess
            // may start and no mount letter may be shown.
            paintWarp(0, colours.mid(0, 3));
            QVERIFY(!params->warpCompleted().at(0));
            QVERIFY(moves()->isVoidMove(0));
            QVERIFY(!movesPanel()->getSZView()->showsMount(0));
        }
        paintWarp(0, colours);

        QVERIFY(params->warpCompleted().at(0));
        QVERIFY(!moves()->isVoidMove(0));
        QVERIFY(movesPanel()->getSZView()->showsMount(0));
        // Mount 0 is an S card and 1 a Z card. The guess leaves the warp on S here, which is why
        // the letters are compared with the S column first.
        QCOMPARE(int(params->warpMounts().at(0)), 0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(direction(moves()->movesForS.at(0)[i]), directionsS.at(i));
        for (int h = 0; h < 4; ++h) {
            if (holesS.at(h) >= 0)
                QCOMPARE(int(threading()->threadingForS.at(0)[h]), holesS.at(h));
        }
        // With a 4-pick pattern the repeats start at picks 1, 5 and 9, and in both data rows the
        // letters must be the same in each.
        for (int repeat = 0; repeat < 3; ++repeat)
            QCOMPARE(letters(0, 1 + 4 * repeat, 4), lettersS);
        // The untouched warp has no guess.
        QVERIFY(moves()->isVoidMove(1));

        // Turning the mount over shows the same band through the Z card, whose holes are named in
        // mirrored order: DCBA becomes ABCD and DCCD becomes ABBA. A second click must bring the S
        // letters back.
        clickMount(0);
        QCOMPARE(int(params->warpMounts().at(0)), 1);
        QCOMPARE(letters(0, 1, 4), lettersZ);
        QCOMPARE(threadingPanel()->getThreadingView()->shownThreading(0),
                 threading()->threadingForZ.at(0));
        clickMount(0);
        QCOMPARE(letters(0, 1, 4), lettersS);
    }

    // Four colours cannot be threaded through a card with 3 holes. The warp still counts as fully
    // painted, 4 × 3 = 12 coloured picks, so the absence of rotations comes from the colour count
    // and not from a missing pick.
    void moreColoursThanHolesStartNoGuess()
    {
        openProject(1, 3, 4, 3);
        paintWarp(0, {1, 2, 3, 4});
        QCOMPARE(band()->nbColoredPicks.at(0), quint16(12));
        QVERIFY(moves()->isVoidMove(0));
    }

    // A complete warp with more colours than holes has no rotations any more: the ones of
    // its earlier band would weave something else.
    void extraColourVoidsTheRotations()
    {
        openPaintedProject();
        QVERIFY(!moves()->isVoidMove(0));
        // With this style the click changes pick 1 alone, while picks 5 and 9 keep their colour.
        // That leaves five colours on a 4-hole card.
        params->setColoringStyle(1); // only the clicked pick: a fifth colour on the warp
        choosePaletteColour(6);
        clickPick(0, 1);
        QVERIFY(moves()->isVoidMove(0));
        // A warp without rotations has nothing to be compared with, so the weave check must not
        // report it as disagreeing.
        QVERIFY(!design->getWeaveCheck()->disagrees(0));
    }

    // A band that its rotations do not weave is marked beside its mount letter, with the
    // first differing pick in the tooltip, and counted once the changes have settled.
    void notWovenWarpIsMarkedAndCounted()
    {
        openPaintedProject();
        WeaveCheck *check = design->getWeaveCheck();
        MovesSZView *sz = movesPanel()->getSZView();
        QVERIFY(!sz->showsNotWoven(0));
        QVERIFY(sz->notWovenTip(0).isEmpty());
        QSignalSpy counted(check, &WeaveCheck::notWovenCountChanged);

        // Writes straight into the model so that no guess follows the change. Only the low six
        // bits are replaced, keeping slant and letter, and the signal has to be emitted by hand
        // because nothing else announces the write.
        QList<quint16> &cells = band()->warps[0];
        cells[6] = quint16((cells[6] & ~0x3F) | 9);
        emit band()->warpChanged(0);
        // The count arrives later, once the changes have settled. QSignalSpy::wait() only sees a
        // signal emitted while it is waiting, so this also shows that the count is not sent from
        // within warpChanged.
        QVERIFY(counted.wait(1000));
        QCOMPARE(counted.last().at(0).toInt(), 1);
        QVERIFY(sz->showsNotWoven(0));
        QVERIFY(!sz->showsNotWoven(1));
        QVERIFY2(sz->notWovenTip(0).contains("pick 6"), qPrintable(sz->notWovenTip(0)));

        // Painting the pick again lets the guess weave the warp once more.
        choosePaletteColour(1);
        // The default style paints pick 6 together with picks 2 and 10, the same position in the
        // other repeats. The pattern is regular again, still with four colours, and a new guess
        // can weave it.
        clickPick(0, 6);
        QVERIFY(counted.wait(1000));
        QCOMPARE(counted.last().at(0).toInt(), 0);
        QVERIFY(!sz->showsNotWoven(0));
    }

    // Rotations edited in rotations click mode change the band; back in band click mode the
    // next guess of that warp must start from the band as it is.
    void guessAfterRotationsClickModeUsesTheEditedBand()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        clickMoveCell(0, 1, Qt::LeftButton);
        wiring->toggleCreationMode();
        // Copied before the guess is asked for, so the later comparison is with the band as the
        // edited rotations left it.
        const QList<quint16> edited = band()->warps.at(0);
        // Allowing non-cyclic patterns brings up the cyclic row, and the click on it then makes
        // the warp be guessed again. That guess must find rotations for the edited band without
        // changing a pick.
        emit movesPanel()->allowCyclicToggled();
        QVERIFY(movesPanel()->getSZView()->showsCyclic(0));
        emit movesPanel()->getControl()->cycleClicked(0);
        QCOMPARE(band()->warps.at(0), edited);
        QVERIFY(design->getWeaveCheck()->isWoven(0));
    }

    // A new repeat count rebuilds a warp only from rotations that weave it; any other warp
    // keeps its picks.
    void repeatCountKeepsWarpsTheRotationsDoNotWeave_data()
    {
        QTest::addColumn<bool>("fifthColour");
        QTest::newRow("a colour more than holes") << true;
        QTest::newRow("a mount without rotations") << false;
    }
    void repeatCountKeepsWarpsTheRotationsDoNotWeave()
    {
        QFETCH(bool, fifthColour);
        openPaintedProject();
        if (fifthColour) {
            params->setColoringStyle(1);
            choosePaletteColour(6);
            // Gives pick 1 the stored colour 7 while picks 5 and 9 keep 3. The irregular first
            // repeat lets the check at the end tell which repeat was copied.
            clickPick(0, 1);
        } else {
            // Only S rotations, as the guesser leaves a warp that only an S card weaves.
            const std::vector<quint8> forS = moves()->movesForS.at(0);
            // The Z rotations are left empty, so after the mount is turned to Z there is nothing
            // to rebuild the band from. The S rotations were copied first because this call
            // replaces the list they came from.
            moves()->updateWarpMoves(0, forS, {});
            threading()->voidCardThreading(0);
            // Listed from hole A to D, this is the threading the guess had found for the painted
            // warp; it is put back because the line before cleared the S and Z cards.
            const QList<quint8> holes{6, 5, 4, 3};
            std::copy(holes.begin(), holes.end(), threading()->threadingForS[0].begin());
            clickMount(0);
            QCOMPARE(int(params->warpMounts().at(0)), 1);
        }
        const QList<quint16> before = band()->warps.at(0);
        project->warpEdits()->setNbPatterns(4);
        const QList<quint16> &after = band()->warps.at(0);
        // The first 13 entries must be identical in colour, slant and letter. Picks 13 to 16 are
        // new and are compared with picks 1 to 4: with the fifth colour, pick 13 must be 7 like
        // pick 1 and not 3 like pick 9.
        QCOMPARE(after.mid(0, before.size()), before);
        // The new repeat copies the first one.
        for (int k = 13; k <= 16; ++k)
            QCOMPARE(colourOf(after.at(k)), colourOf(after.at(k - 12)));
    }

    // In rotations click mode the letters follow the edited rotations, whichever the
    // lettering type, so that a hole click recolours the picks that show that hole.
    void letteringTypeInRotationsClickModeFollowsTheEditedRotations()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        clickMoveCell(0, 1, Qt::LeftButton);
        paneltest::clickButton(threadingPanel()->getClockwiseRadio());
        QCOMPARE(int(params->letteringType()), 1);
        // The simulation gives one result per pick starting at index 0, while the band starts at
        // pick 1, hence the k - 1 below. It serves as the reference for the letters, so no letters
        // have to be written out here.
        const auto woven = design->getWeaveCheck()->simulate(0);
        QCOMPARE(woven.size(), 12);
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(int(cell(0, k) >> 8), int(woven.at(k - 1).letter));
    }

    // The test follows one rotation cell through its states: a left click turns it from forward to
    // backward and a right click then makes it idle. After each click the band must already be
    // rebuilt.
    void rotationsClickModeRebuildsTheBand()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        QCOMPARE(int(params->creationMode()), 2);
        QVERIFY(!bandPanel()->getLockersArea()->isEnabled());
        QVERIFY(!bandPanel()->getSelectorsArea()->isEnabled());
        QVERIFY(!movesPanel()->getLockersArea()->isHidden());
        QVERIFY(movesPanel()->getRefreshButton()->isHidden());

        // F, B, F, F with the threading D = 3, C = 4, B = 5, A = 6: the backward turn
        // reverses the card, so picks 1 to 3 show hole D.
        clickMoveCell(0, 1, Qt::LeftButton);
        QCOMPARE(direction(moves()->moves.at(0)[1]), int(MoveCell::backward));
        // Each repeat has three forward turns and one backward, so the card moves on by two holes.
        // Picks 1 to 4 show D, D, D, C, picks 5 to 8 show B, B, B, A, and picks 9 to 12 begin
        // again at D.
        const QList<int> expected{3, 3, 3, 4, 5, 5, 5, 6, 3, 3, 3, 4};
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(colourOf(cell(0, k)), expected.at(k - 1));
        QVERIFY(slantOf(cell(0, 2)));
        QVERIFY(!slantOf(cell(0, 3)));

        // Idle: pick 2 repeats pick 1.
        clickMoveCell(0, 1, Qt::RightButton);
        QCOMPARE(direction(moves()->moves.at(0)[1]), int(MoveCell::idle));
        // An idle card shows the same hole with the same slant. The mask compares letter, slant
        // and colour and leaves out bit 7, the one bit in which the two cells may differ.
        QCOMPARE(cell(0, 2) & 0xFF7F, cell(0, 1) & 0xFF7F);
    }

    // Besides the mode, this checks which controls return: the lockers and selectors of the band
    // are shown again and the lockers of the rotations are hidden.
    void backToBandClickMode()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        clickMoveCell(0, 1, Qt::LeftButton);
        wiring->toggleCreationMode();
        QCOMPARE(int(params->creationMode()), 1);
        QVERIFY(!bandPanel()->getLockersArea()->isHidden());
        QVERIFY(!bandPanel()->getSelectorsArea()->isHidden());
        QVERIFY(movesPanel()->getLockersArea()->isHidden());
        // The edited rotations become the S rotations, their mirror the Z ones.
        QCOMPARE(direction(moves()->movesForS.at(0)[1]), int(MoveCell::backward));
        QCOMPARE(direction(moves()->movesForZ.at(0)[1]), int(MoveCell::forward));
        // The first rotation was forward and not edited, so its mirror is backward. Checking it
        // beside the edited one shows that the whole list is mirrored and not just the changed
        // cell.
        QCOMPARE(direction(moves()->movesForZ.at(0)[0]), int(MoveCell::backward));
    }

    // Palette colour 6 is stored as 7, in the threading as in the band. Only the picks whose
    // number is a multiple of 4 show hole A, and the loop also checks that the other picks did not
    // take the colour.
    void holeClickRecoloursTheHoleAndItsPicks()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        choosePaletteColour(6);
        ThreadingView *view = threadingPanel()->getThreadingView();
        const int size = params->threadSize();
        // The top row is hole A, shown by picks 4, 8 and 12.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->leftMargin() + size / 2, view->gridTopEdge() + size / 2));
        QCOMPARE(int(threading()->threading.at(0)[0]), 7);
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(colourOf(cell(0, k)) == 7, k % 4 == 0);
    }

    // Warp 1 has no rotations to edit and warp 0 is locked part way through the test. Both mouse
    // buttons are tried on the locked warp, since they make different edits.
    void lockedOrVoidWarpsIgnoreRotationClicks()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        const QList<quint16> warp1 = band()->warps.at(1);
        clickMoveCell(1, 0, Qt::LeftButton);
        QCOMPARE(band()->warps.at(1), warp1);
        moves()->totalLockMove(0);
        const QList<quint16> warp0 = band()->warps.at(0);
        clickMoveCell(0, 0, Qt::LeftButton);
        clickMoveCell(0, 2, Qt::RightButton);
        QCOMPARE(band()->warps.at(0), warp0);
    }

    void copyMovesFromAVoidWarpChangesNothing()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        // Warp 0 is put on a Z mount beforehand, so that the check at the end also shows that a
        // copy from a void warp leaves the mount alone.
        params->toggleWarpMount(0);
        // QByteArray copies the four bytes, one per rotation of the 4-pick pattern, so this stays
        // a record of the earlier state even if the model's list is changed in place.
        const QByteArray before(reinterpret_cast<const char *>(moves()->moves.at(0).data()), 4);
        const QList<quint16> band0 = band()->warps.at(0);
        project->warpEdits()->copyMoves(1, 0, true);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(moves()->moves.at(0).data()), 4),
                 before);
        QCOMPARE(band()->warps.at(0), band0);
        QCOMPARE(int(params->warpMounts().at(0)), 1);
    }

    // The first argument is the source and the second the target. A twisted copy keeps the
    // rotation bytes and turns the mount over instead, from 0 to 1.
    void copyMovesWithTwistBetweenSWarpsMakesZ()
    {
        openPaintedProject();
        wiring->toggleCreationMode();
        project->warpEdits()->copyMoves(0, 1, true);
        QCOMPARE(int(params->warpMounts().at(1)), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(moves()->moves.at(1).data()), 4),
                 QByteArray(reinterpret_cast<const char *>(moves()->moves.at(0).data()), 4));
        // A Z card turning forward slants the other way and shows the same holes.
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(colourOf(cell(1, k)), colourOf(cell(0, k)));
            QVERIFY(slantOf(cell(1, k)) != slantOf(cell(0, k)));
        }
    }

    void swapWarpWithTwist_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("band click mode") << 1;
        QTest::newRow("rotations click mode") << 2;
    }
    // The lists are copied before the swap because each warp is compared with what the other one
    // was. Colours must change places unaltered, while the slant of each pick must be reversed.
    void swapWarpWithTwist()
    {
        QFETCH(int, mode);
        openPaintedProject();
        if (mode == 2)
            wiring->toggleCreationMode();
        const QList<quint16> warp0 = band()->warps.at(0);
        const QList<quint16> warp1 = band()->warps.at(1);
        project->warpEdits()->swapWarp(0, 1, true);
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(colourOf(cell(1, k)), colourOf(warp0.at(k)));
            QCOMPARE(colourOf(cell(0, k)), colourOf(warp1.at(k)));
            QVERIFY(slantOf(cell(1, k)) != slantOf(warp0.at(k)));
            QVERIFY(slantOf(cell(0, k)) != slantOf(warp1.at(k)));
        }
        // Rotations click mode turns the mounts over with the bands; in band click mode the
        // guess of the twisted bands chooses the mounts.
        if (mode == 2) {
            QCOMPARE(int(params->warpMounts().at(0)), 1);
            QCOMPARE(int(params->warpMounts().at(1)), 1);
        }
    }

    // A warp swapped with itself, mirrored, is that warp mirrored once: as a twist makes it.
    void swapWarpWithItselfMirrored_data() { swapWarpWithTwist_data(); }
    void swapWarpWithItselfMirrored()
    {
        QFETCH(int, mode);
        openPaintedProject();
        if (mode == 2)
            wiring->toggleCreationMode();
        // Both edits have to start from the same state, so the project is restored between them.
        // Mirroring twice would give back the original band, which would then differ from the
        // twisted one recorded here.
        const QByteArray start = project->snapshot();
        project->warpEdits()->twistWarp(0);
        const QList<quint16> twisted = band()->warps.at(0);
        const quint8 twistedMount = params->warpMounts().at(0);
        project->restore(start);
        project->warpEdits()->swapWarp(0, 0, true);
        QCOMPARE(band()->warps.at(0), twisted);
        QCOMPARE(params->warpMounts().at(0), twistedMount);
    }

    // Asking for the count already in use must send no change signals. Going from 3 to 4 repeats
    // then grows the list from 13 to 4 × 4 + 1 = 17 entries, and the added picks 13 to 16 take the
    // colours of picks 9 to 12.
    void setNbPatterns()
    {
        openPaintedProject();
        QSignalSpy all(band(), &BandModel::allWarpsChanged);
        QSignalSpy one(band(), &BandModel::warpChanged);
        project->warpEdits()->setNbPatterns(3);
        QCOMPARE(all.count() + one.count(), 0);
        QCOMPARE(band()->warps.at(0).size(), 13);

        project->warpEdits()->setNbPatterns(4);
        QCOMPARE(params->totalPicks(), 17);
        QCOMPARE(band()->warps.at(0).size(), 17);
        for (int k = 13; k <= 16; ++k)
            QCOMPARE(colourOf(cell(0, k)), colourOf(cell(0, k - 4)));
        // Sixteen picks above the first entry, each one base length higher, plus the full length
        // of one pick and 15 pixels of margin: the view has to grow with the repeats.
        QCOMPARE(bandPanel()->getBandView()->sizeHint().height(),
                 16 * params->pickBaseLength() + params->pickTotalLength() + 15);
    }

    // Ten picks in 3 repeats make 31 entries. The rotations found for 4 picks cannot serve the
    // longer pattern, so the warp must become void, and the rotations grid must grow to 10 rows.
    void setPatternLengthVoidsTheGuessesAndResizes()
    {
        openPaintedProject();
        project->warpEdits()->setPatternLength(10);
        QCOMPARE(params->totalPicks(), 31);
        QCOMPARE(band()->warps.at(0).size(), 31);
        QVERIFY(moves()->isVoidMove(0));
        QVERIFY(params->guessIdles());
        MovesView *view = movesPanel()->getMovesView();
        QCOMPARE(view->gridBottomEdge() - view->gridTopEdge(), 10 * params->moveSize());
        QVERIFY(movesPanel()->getMovesArea()->sizeHint().height() > view->sizeHint().height());
    }

    // For 4 holes, D has index 3 and is renamed 4 - 1 - 3 = 0, which is A, so DCBA reads ABCD.
    // Going back to anticlockwise must restore the letters exactly.
    void letteringTypeReLettersEveryWarp()
    {
        openPaintedProject();
        paneltest::clickButton(threadingPanel()->getClockwiseRadio());
        QCOMPARE(int(params->letteringType()), 1);
        // Clockwise lettering names hole b with letter n - 1 - b.
        QCOMPARE(letters(0, 1, 4), QStringLiteral("ABCD"));
        // The void warp takes its letters from its slants alone.
        QCOMPARE(letters(1, 1, 4), QStringLiteral("ABCD"));
        paneltest::clickButton(threadingPanel()->getAntiClockwiseRadio());
        QCOMPARE(letters(0, 1, 4), QStringLiteral("DCBA"));
    }

    // In descending order the top row of a 4-hole card carries the last letter, D, where the
    // ascending order has A.
    void letteringOrderReachesTheDocument()
    {
        openPaintedProject();
        paneltest::clickButton(threadingPanel()->getDescendingRadio());
        QCOMPARE(int(params->numberingOrder()), 1);
        QCOMPARE(threadingPanel()->getThreadingView()->letterOfRow(0), QChar('D'));
    }

    void clearedDesignReachesNoSlot()
    {
        openProject(2, 4, 4, 3);
        // The test takes over the window: it keeps its own pointer, clears the member so that
        // cleanup() does not release it twice, and deletes it at the end. From here on the models
        // are reached through the project, as the accessors need a design.
        DesignWidget *old = design;
        wiring->clearDesignWidget();
        design = nullptr;
        params->setCurrentColor(1);
        project->band()->colorWarp(0);
        QVERIFY(params->warpCompleted().at(0));
        // The spies are created after the warp was coloured, so the guess made by that colouring
        // is not counted.
        QSignalSpy changed(project->band(), &BandModel::warpChanged);
        QSignalSpy guessed(project->moves(), &MovesModel::moveGuessed);
        // The panels' buttons no longer reach the project...
        emit old->getMovesWidget()->refreshClicked();
        emit old->getMovesWidget()->getControl()->cycleClicked(0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(guessed.count(), 0);
        // ...while the project's own chain goes on without any panel.
        project->band()->clearWarp(0);
        // Clearing first makes the warp incomplete, so colouring it completes it again and gives
        // exactly one guess.
        project->band()->colorWarp(0);
        QCOMPARE(guessed.count(), 1);
        delete old;
    }

    // Opens twice and then paints one warp. Only the fourth click completes the pattern, so one
    // guess is expected; a connection made twice would show up as a higher count.
    void reopeningConnectsOnlyTheNewDesign()
    {
        openProject(1, 4, 4, 3);
        openProject(1, 4, 4, 3);
        QSignalSpy guessed(moves(), &MovesModel::moveGuessed);
        paintWarp(0, {2, 3, 4, 5});
        QCOMPARE(guessed.count(), 1);
    }

    // In cyclicPatterns() 1 stands for cyclic and 2 for non-cyclic. The click on the warp's cyclic
    // mark changes the value to 2 and guesses once; withdrawing the permission sets it back to 1
    // and guesses a second time.
    void cyclicFlagAndOptions()
    {
        openPaintedProject();
        paneltest::clickButton(movesPanel()->getAllowCyclicCheck());
        QVERIFY(params->allowNoCyclic());
        MovesSZView *sz = movesPanel()->getSZView();
        QVERIFY(sz->showsCyclic(0));
        QSignalSpy guessed(moves(), &MovesModel::moveGuessed);
        QTest::mouseClick(
            sz, Qt::LeftButton, Qt::NoModifier,
            QPoint(sz->leftMargin() + params->moveSize() / 2, sz->cyclicRowTop() + 4));
        QCOMPARE(int(params->cyclicPatterns().at(0)), 2);
        QCOMPARE(guessed.count(), 1);

        // Forbidding non-cyclic patterns again re-guesses the warp as cyclic.
        paneltest::clickButton(movesPanel()->getAllowCyclicCheck());
        QVERIFY(!params->allowNoCyclic());
        QCOMPARE(int(params->cyclicPatterns().at(0)), 1);
        QCOMPARE(guessed.count(), 2);

        const bool idles = params->guessIdles();
        paneltest::clickButton(movesPanel()->getGuessCheck());
        QCOMPARE(params->guessIdles(), !idles);
    }

    // Empty rotation lists make the warp void although its picks are still all painted. That is
    // the case the button exists for, since no pick has changed that would start a guess by
    // itself.
    void refreshButtonGuessesCompleteWarps()
    {
        openPaintedProject();
        moves()->updateWarpMoves(0, {}, {});
        QVERIFY(moves()->isVoidMove(0));
        QTest::mouseClick(movesPanel()->getRefreshButton(), Qt::LeftButton);
        QVERIFY(!moves()->isVoidMove(0));
    }

    // Inserting at 0 pushes the painted warp to index 1, where its first pick must still have the
    // stored colour 3. Removing index 0 brings it back to its place with its rotations.
    void insertAndRemoveKeepEveryListInStep()
    {
        openPaintedProject();
        project->warpEdits()->insertWarp(0, true);
        QCOMPARE(params->bandWidth(), 3);
        QCOMPARE(band()->warps.size(), 3);
        QCOMPARE(moves()->movesForS.size(), 3);
        QCOMPARE(threading()->threading.size(), 3);
        QCOMPARE(colourOf(cell(1, 1)), 3);
        QCOMPARE(bandPanel()->getBandView()->width(),
                 bandPanel()->getBandView()->leftMargin() + 3 * params->pickWidth() + 10);
        project->warpEdits()->removeWarp(0, true);
        QCOMPARE(params->bandWidth(), 2);
        QCOMPARE(band()->warps.size(), 2);
        QCOMPARE(colourOf(cell(0, 1)), 3);
        QVERIFY(!moves()->isVoidMove(0));
    }

    // The window's commands are switched off without a project, but an edit that still came
    // would find no models: it must leave the parameters and the history as they are.
    void warpEditsWithoutAProjectChangeNothing_data()
    {
        QTest::addColumn<WarpEdit>("edit");
        QTest::newRow("insert") << WarpEdit([](WarpEdits &e) { e.insertWarp(0, true); });
        QTest::newRow("remove") << WarpEdit([](WarpEdits &e) { e.removeWarp(0, true); });
        QTest::newRow("copy") << WarpEdit([](WarpEdits &e) { e.copyWarp(0, 1, true); });
        QTest::newRow("copy rotations") << WarpEdit([](WarpEdits &e) { e.copyMoves(0, 1); });
        QTest::newRow("swap") << WarpEdit([](WarpEdits &e) { e.swapWarp(0, 1, true); });
        QTest::newRow("flip") << WarpEdit([](WarpEdits &e) { e.twistWarp(0); });
        QTest::newRow("mount") << WarpEdit([](WarpEdits &e) { e.toggleMount(0); });
        QTest::newRow("paint") << WarpEdit([](WarpEdits &e) { e.colorWarp(0); });
        QTest::newRow("roll") << WarpEdit([](WarpEdits &e) { e.rollWarp(0, 1, true); });
        QTest::newRow("lettering") << WarpEdit([](WarpEdits &e) { e.setWarpLettering(0, true); });
        QTest::newRow("pattern") << WarpEdit([](WarpEdits &e) { e.setPattern(0, 1, {true}); });
        QTest::newRow("length") << WarpEdit([](WarpEdits &e) { e.setPatternLength(6); });
        QTest::newRow("repeats") << WarpEdit([](WarpEdits &e) { e.setNbPatterns(5); });
    }

    // No window is opened here, so the project is as init() left it. A default ProjectParams gives
    // the expected values, which keeps the test valid if the defaults change.
    void warpEditsWithoutAProjectChangeNothing()
    {
        QFETCH(WarpEdit, edit);
        const ProjectParams defaults;
        edit(*project->warpEdits());
        QVERIFY(!project->isOpen());
        QCOMPARE(project->undoStack()->count(), 0);
        QCOMPARE(params->bandWidth(), defaults.bandWidth());
        QCOMPARE(params->patternLength(), defaults.patternLength());
        QCOMPARE(params->nbPatterns(), defaults.nbPatterns());
        QCOMPARE(params->warpMounts(), defaults.warpMounts());
        QCOMPARE(params->warpLetterings(), defaults.warpLetterings());
    }

    void editDuringABatchOfInsertions()
    {
        openPaintedProject();
        // Only the last insertion of a batch refreshes the views; an edit in between must
        // still find the band view in step with the model.
        project->warpEdits()->insertWarp(0, false);
        params->setCurrentColor(1);
        band()->colorWarp(0);
        BandView *view = bandPanel()->getBandView();
        // Three warps exist now, so index 2 is the last one. An empty shape would mean that the
        // view still works with the two warps it had before the insertion.
        QVERIFY(!view->pickShape(2, 1).isEmpty());
        QCOMPARE(view->width(), view->leftMargin() + 3 * params->pickWidth() + 10);
        const QImage image = view->grab().toImage();
        // Warp 0 is the inserted one, just coloured with palette colour 1. The painted warp has
        // moved to index 1, and its first pick shows palette colour 2. Reading the pixels checks
        // what is drawn and not only the geometry.
        const QPoint warp0 = pickCentre(0, 5);
        QCOMPARE(image.pixelColor(warp0), params->palette().at(1));
        const QPoint warp1 = pickCentre(1, 1);
        QCOMPARE(image.pixelColor(warp1), params->palette().at(2));
    }

    void letteringWarning_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("lettering");
        QTest::addColumn<bool>("shown");
        QTest::newRow("band mode, lettering") << 1 << true << true;
        QTest::newRow("band mode, no lettering") << 1 << false << false;
        QTest::newRow("rotations mode, lettering") << 2 << true << false;
    }
    // In band click mode the warning is asked for directly; in rotations click mode the change of
    // mode has to update it. Only warp 1 gets the lettering, so one lettered warp is enough to
    // show the warning.
    void letteringWarning()
    {
        QFETCH(int, mode);
        QFETCH(bool, lettering);
        QFETCH(bool, shown);
        openProject(2, 4, 4, 3);
        project->warpEdits()->setWarpLettering(1, lettering);
        QCOMPARE(params->warpLetterings().at(1), lettering);
        if (mode == 2)
            wiring->toggleCreationMode();
        else
            wiring->showLetteringWarning();
        QCOMPARE(bandPanel()->getWarningLabel()->isVisible(), shown);
        QCOMPARE(bandPanel()->getWarningIcon()->isVisible(), shown);
    }

    // The answer is prepared before the signal is emitted, because the colour dialog is modal and
    // holds the test until it is closed. Colour and acceptance are passed by property and method
    // name, so the test needs no dialog type.
    void paletteChangeReachesTheDocument()
    {
        openPaintedProject();
        const QColor chosen(12, 34, 56);
        paneltest::answerNextModal([chosen](QWidget *modal) {
            modal->setProperty("currentColor", chosen);
            QMetaObject::invokeMethod(modal, "accept");
        });
        emit bandPanel()->getPaletteButton(2)->customContextMenuRequested(QPoint());
        QCOMPARE(params->palette().at(2), chosen);
        // The middle pixel of the button's icon is read to show that the icon was redrawn as well
        // as the palette changed.
        const QImage icon = bandPanel()->getPaletteButton(2)->icon().pixmap(50, 16).toImage();
        QCOMPARE(icon.pixelColor(25, 8), chosen);
    }
};

// Creates the application object that the widgets need and runs the private slots. The moc output
// is included below because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPanelWiring)
#include "tst_panelwiring.moc"
