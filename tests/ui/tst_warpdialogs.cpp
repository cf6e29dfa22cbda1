/*
 * Opens the warp dialogs one at a time, works their real buttons, spin boxes and check boxes, and
 * reads the outcome back from the project. Tests of titles, ranges and default choices build a
 * dialog on bare ProjectParams with a null edits pointer; tests of what OK changes pass the params
 * and edits of an OpenProject, then compare its params or models. The coloring style tests are the
 * exception: they press OK with null edits and read the style from the params. Warp indices are
 * zero-based, and a painted cell holds the colour index plus one, with 0 for blank.
 */
#include "base/projectparams.h"
#include "dialogs/coloringstyledialog.h"
#include "dialogs/colorwarpdialog.h"
#include "dialogs/insertwarpdialog.h"
#include "dialogs/letteringwarpdialog.h"
#include "dialogs/removewarpdialog.h"
#include "dialogs/rollwarpdialog.h"
#include "dialogs/twistwarpdialog.h"

#include "dialogtesthelpers.h"
#include "modalanswerer.h"
#include "openproject.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSignalSpy>

using namespace dialogtest;

// Qt Test runs a slot once for each row of the function with the same name plus _data. Every slot
// builds its own project and dialog as locals, so nothing carries over between rows and the order
// of the slots does not matter.
class TestWarpDialogs : public QObject
{
    Q_OBJECT

  private:
    // Gives bare parameters a size without creating a document or models. Holes and repeats are
    // fixed because the callers vary only the width and the pattern length.
    static void makeProject(ProjectParams &params, int width, int length)
    {
        params.setBandWidth(width);
        params.setNbHoles(4);
        params.setNbPatterns(2);
        params.setPatternLength(length);
    }

    // Position in the grid of the dialog's group box of the widget named name.
    static QPair<int, int> gridCell(QWidget *dialog, QWidget *widget)
    {
        // A dialog may hold several grids, so each is asked for the widget; indexOf gives -1 where
        // the widget is not one of its items. A widget in no grid ends as (-1, -1), which no real
        // cell can equal.
        for (auto *grid : dialog->findChildren<QGridLayout *>()) {
            const int index = grid->indexOf(widget);
            if (index >= 0) {
                int row, column, rowSpan, columnSpan;
                // Qt fills in all four numbers, but only the top left cell matters here, so the
                // spans are dropped.
                grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                return {row, column};
            }
        }
        return {-1, -1};
    }

    // Returns the text of the first label found at this cell in any grid of the dialog. A cell
    // that is empty, outside the grid or taken by another kind of widget is passed over, and the
    // result is then an empty string, the same as for a label without text.
    static QString gridText(QWidget *dialog, int row, int column)
    {
        for (auto *grid : dialog->findChildren<QGridLayout *>()) {
            if (QLayoutItem *item = grid->itemAtPosition(row, column))
                if (auto *label = qobject_cast<QLabel *>(item->widget()))
                    return label->text();
        }
        return {};
    }

  private slots:
    void questionDialogs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("remove") << 0 << "Removing warps"
                                << "Remove the selected warps?";
        QTest::newRow("twist") << 1 << "Flipping slants"
                               << "Flip the slant of every pick of the selected warps?";
        QTest::newRow("paint") << 2 << "Painting warps"
                               << "Paint the selected warps with the current color?";
    }

    void questionDialogs()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, question);
        ProjectParams params;
        makeProject(params, 4, 8);
        const QList<int> selection{1};
        std::unique_ptr<QDialog> dialog;
        // The kind column of the rows picks the class: 0 removes, 1 twists and anything else
        // paints. A new row with a new number needs its own branch here, or it would silently test
        // ColorWarpDialog.
        if (kind == 0)
            dialog = std::make_unique<RemoveWarpDialog>(&params, nullptr, selection);
        else if (kind == 1)
            dialog = std::make_unique<TwistWarpDialog>(&params, nullptr, selection);
        else
            dialog = std::make_unique<ColorWarpDialog>(&params, nullptr, selection);
        QCOMPARE(dialog->windowTitle(), title);
        QVERIFY(labelTexts(dialog.get()).contains(question));
        QCOMPARE(dialog->findChild<QGroupBox *>()->title(), QString("Question"));
    }

    // The dialog is the question: OK acts at once, with no second box, and Cancel changes
    // nothing.
    void destructiveDialogsAskOnce_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QList<int>>("colors");
        QTest::addColumn<int>("width");
        // Warps 1..6 painted 1..6, warps 2, 4 and 5 (1-based 3, 5, 6) selected, colour 9.
        QTest::newRow("remove, OK") << true << true << QList<int>{1, 2, 4} << 3;
        QTest::newRow("remove, Cancel") << true << false << QList<int>{1, 2, 3, 4, 5, 6} << 6;
        QTest::newRow("paint, OK") << false << true << QList<int>{1, 2, 9, 4, 9, 9} << 6;
        QTest::newRow("paint, Cancel") << false << false << QList<int>{1, 2, 3, 4, 5, 6} << 6;
    }

    void destructiveDialogsAskOnce()
    {
        QFETCH(bool, remove);
        QFETCH(bool, accept);
        QFETCH(QList<int>, colors);
        QFETCH(int, width);
        OpenProject project(6, 4, 2);
        for (int w = 0; w < 6; ++w)
            project.paintWarp(w, w + 1);
        // The current colour is a zero-based index, so 8 is stored in the cells as the 9 that the
        // paint row expects.
        project.params.setCurrentColor(8);
        const QList<int> selection{2, 4, 5};
        std::unique_ptr<QDialog> dialog;
        if (remove)
            dialog = std::make_unique<RemoveWarpDialog>(&project.params, &project.edits, selection);
        else
            dialog = std::make_unique<ColorWarpDialog>(&project.params, &project.edits, selection);
        dialog->show();
        // The answerer has to be in place before the click, so that a second box raised by the
        // dialog is noticed and fails the two checks below.
        ModalAnswerer answerer;
        click(dialog.get(), accept ? "OK" : "Cancel");
        // Running the event loop for a moment gives a box that was opened late, from a queued call
        // or a timer, the chance to appear before the checks.
        QTest::qWait(20);
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(answerer.unexpected, 0);
        // A dialog's result is Rejected from the start, so for the Cancel rows the result alone
        // would not show that the click did anything; that the dialog is hidden does.
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(project.params.bandWidth(), width);
        QCOMPARE(project.colors(), colors);
    }

    void insertWidgets()
    {
        ProjectParams params;
        makeProject(params, 10, 8);
        // The edits pointer can be null because only the opening state of the widgets is read and
        // OK is not pressed.
        InsertWarpDialog dialog(&params, nullptr, {3, 7});
        QCOMPARE(dialog.windowTitle(), QString("Inserting new warps"));
        auto *count = child<QSpinBox>(&dialog, "countSpin");
        QCOMPARE(count->minimum(), 1);
        QCOMPARE(count->maximum(), 50);
        QCOMPARE(count->value(), 1);
        QVERIFY(child<QRadioButton>(&dialog, "beforeRadio")->isChecked());
        QVERIFY(!child<QRadioButton>(&dialog, "afterRadio")->isChecked());
        const QStringList labels = labelTexts(&dialog);
        QVERIFY(labels.contains("Insert"));
        QVERIFY(labels.contains("selected warps"));
    }

    void rollRange_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("maximum");
        // Rolling by the whole pattern length would bring a warp back to where it began, so the
        // largest useful count is one less: 7 for 8 picks.
        QTest::newRow("8 picks") << 8 << 7;
        QTest::newRow("2 picks") << 2 << 1;
        // Length minus one would be 0 here, below the minimum of 1, so the maximum is held at 1
        // and the spin box keeps a valid range.
        QTest::newRow("1 pick") << 1 << 1;
    }

    void rollRange()
    {
        QFETCH(int, length);
        QFETCH(int, maximum);
        ProjectParams params;
        makeProject(params, 3, length);
        RollWarpDialog dialog(&params, nullptr, {0});
        QCOMPARE(dialog.windowTitle(), QString("Rolling warps"));
        auto *count = child<QSpinBox>(&dialog, "countSpin");
        QCOMPARE(count->minimum(), 1);
        QCOMPARE(count->maximum(), maximum);
        QCOMPARE(count->value(), 1);
        // A spin box pulls a value outside its range to the nearest end, so 100 becomes 7 for the
        // 8 pick row.
        count->setValue(100);
        QCOMPARE(count->value(), maximum);
        QVERIFY(child<QRadioButton>(&dialog, "downRadio")->isChecked());
        QVERIFY(!child<QRadioButton>(&dialog, "upRadio")->isChecked());
    }

    void letteringBlocks_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("blockSizes");
        // A block holds at most 25 warps and the last one takes the rest: 60 gives 25, 25 and 10.
        // The rows with 25 and 26 warps stand on both sides of the point where a second block
        // begins.
        QTest::newRow("60 warps") << 60 << QList<int>{25, 25, 10};
        QTest::newRow("25 warps") << 25 << QList<int>{25};
        QTest::newRow("26 warps") << 26 << QList<int>{25, 1};
        QTest::newRow("1 warp") << 1 << QList<int>{1};
    }

    void letteringBlocks()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, blockSizes);
        ProjectParams params;
        makeProject(params, width, 8);
        // Only the last warp has its flag set, so a check box tied to the wrong warp shows up, in
        // the last block above all.
        params.setWarpLettering(width - 1, true);
        LetteringWarpDialog dialog(&params, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Show hole letters on picks or not"));
        QList<int> found(blockSizes.size(), 0);
        for (int w = 0; w < width; ++w) {
            auto *check = child<QCheckBox>(&dialog, qPrintable(QString("lettering%1").arg(w)));
            QVERIFY(check);
            QCOMPARE(check->isChecked(), w == width - 1);
            const auto cell = gridCell(&dialog, check);
            // Each block takes two grid rows, check boxes above and warp numbers below, and column
            // 0 is left for the captions. Warp 52 is in block 2, so its box is at row 4, column 3,
            // and the label under it in row 5 reads 53.
            QCOMPARE(cell.first, 2 * (w / 25));
            QCOMPARE(cell.second, 1 + w % 25);
            QCOMPARE(gridText(&dialog, cell.first + 1, cell.second), QString::number(w + 1));
            // A failed QCOMPARE returns from the test, so the row is known to be right by now and
            // half of it is a valid block index.
            ++found[cell.first / 2];
        }
        QCOMPARE(found, blockSizes);
        // The names count from zero, so this one would belong to a warp just past the last.
        QVERIFY(!child<QCheckBox>(&dialog, qPrintable(QString("lettering%1").arg(width))));
        QCOMPARE(gridText(&dialog, 0, 0), QString("lettering?"));
        QCOMPARE(gridText(&dialog, 1, 0), QString("warp #"));
        // The captions stand in the first block only.
        QVERIFY(gridText(&dialog, 2, 0).isEmpty());
    }

    void letteringSelectButtons()
    {
        ProjectParams params;
        // Thirty warps fill one block of 25 and start a second with 5, so the buttons must reach
        // beyond the first block.
        makeProject(params, 30, 8);
        LetteringWarpDialog dialog(&params, nullptr);
        dialog.show();
        const auto checks = dialog.findChildren<QCheckBox *>();
        // The count makes sure that the loops below do not pass on an empty list and that the
        // dialog has no check boxes besides those of the warps.
        QCOMPARE(checks.size(), 30);
        click(&dialog, "Select all");
        for (auto *check : checks)
            QVERIFY(check->isChecked());
        click(&dialog, "Deselect all");
        for (auto *check : checks)
            QVERIFY(!check->isChecked());
    }

    void coloringStyle_data()
    {
        QTest::addColumn<int>("style");
        // The value -1 means that no radio button is clicked before OK.
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("result");
        QTest::newRow("1 kept") << 1 << -1 << 1;
        QTest::newRow("0 to 2") << 0 << 2 << 2;
        QTest::newRow("2 to 0") << 2 << 0 << 0;
        // Style 7 matches none of the three buttons. None is checked then, and OK must leave the
        // stored 7 alone instead of replacing it with a default.
        QTest::newRow("unknown kept") << 7 << -1 << 7;
        QTest::newRow("unknown to 1") << 7 << 1 << 1;
    }

    void coloringStyle()
    {
        QFETCH(int, style);
        QFETCH(int, clicked);
        QFETCH(int, result);
        ProjectParams params;
        params.setColoringStyle(quint8(style));
        ColoringStyleDialog dialog(&params, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Set coloring style of warps"));
        dialog.show();
        // Tests that click the indicator of a radio button or check box first wait until the
        // window is exposed, so that the widgets have their final places; tests that only press
        // push buttons do without the wait.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const char *names[] = {"style0", "style1", "style2"};
        const QStringList texts{"cyclically (default)", "not cyclically", "following hole letters"};
        for (int i = 0; i < 3; ++i) {
            auto *radio = child<QRadioButton>(&dialog, names[i]);
            QCOMPARE(radio->text(), texts[i]);
            QCOMPARE(radio->isChecked(), i == style);
        }
        if (clicked >= 0)
            clickIndicator(child<QRadioButton>(&dialog, names[clicked]));
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(params.coloringStyle()), result);
    }

    void coloringStyleCancel()
    {
        ProjectParams params;
        params.setColoringStyle(1);
        ColoringStyleDialog dialog(&params, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The choice must stay in the dialog until OK: if a click on the button wrote it to the
        // params, Cancel would leave 2 behind instead of 1.
        clickIndicator(child<QRadioButton>(&dialog, "style2"));
        click(&dialog, "Cancel");
        QCOMPARE(int(params.coloringStyle()), 1);
    }
    // --- What OK does, read from the document and the models of an open project ---

    void insertPositions_data()
    {
        QTest::addColumn<bool>("after");
        QTest::addColumn<QList<int>>("colors");
        // Warp w is painted with colour w + 1; inserted warps are blank (0).
        QTest::newRow("before") << false << QList<int>{1, 2, 3, 0, 0, 4, 5, 6, 7, 0, 0, 8, 9, 10};
        // The selection 3 and 7 counts in the old numbering. The first two blanks push old warp 7
        // to position 9, yet the second pair must still land next to its colour, 8.
        QTest::newRow("after") << true << QList<int>{1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0, 0, 9, 10};
    }

    void insertPositions()
    {
        QFETCH(bool, after);
        QFETCH(QList<int>, colors);
        OpenProject project(10);
        for (int w = 0; w < 10; ++w)
            project.paintWarp(w, w + 1);
        // A spy records from its construction on, so both are made after the painting, whose own
        // signals would otherwise be counted.
        QSignalSpy bandRefreshes(project.band(), &BandModel::allWarpsChanged);
        QSignalSpy movesRefreshes(project.moves(), &MovesModel::allMovesChanged);
        InsertWarpDialog dialog(&project.params, &project.edits, {3, 7});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QSpinBox>(&dialog, "countSpin")->setValue(2);
        // Before is the default, so only the other row has a button to click.
        if (after)
            clickIndicator(child<QRadioButton>(&dialog, "afterRadio"));
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(project.params.bandWidth(), 14);
        QCOMPARE(project.colors(), colors);
        // Two selected warps with two new ones each turn 10 into 14. The mounts, moves and
        // threading hold one entry per warp and must grow with the band width, or later warps
        // would be looked up in the wrong entry.
        QCOMPARE(project.params.warpMounts().size(), 14);
        QCOMPARE(project.moves()->moves.size(), 14);
        QCOMPARE(project.threading()->threading.size(), 14);
        // Only the very last insertion refreshes the views.
        QCOMPARE(bandRefreshes.count(), 1);
        QCOMPARE(movesRefreshes.count(), 1);
    }

    void removeOrder()
    {
        OpenProject project(10);
        for (int w = 0; w < 10; ++w)
            project.paintWarp(w, w + 1);
        QSignalSpy bandRefreshes(project.band(), &BandModel::allWarpsChanged);
        RemoveWarpDialog dialog(&project.params, &project.edits, {2, 5, 9});
        dialog.show();
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Removing 2 first would have shifted 5 and 9 (9 would not even exist any more).
        QCOMPARE(project.colors(), (QList<int>{1, 2, 4, 5, 7, 8, 9}));
        QCOMPARE(project.params.bandWidth(), 7);
        QCOMPARE(project.params.warpColors().size(), 7);
        QCOMPARE(project.moves()->moves.size(), 7);
        // Three warps go, but the band is refreshed once for the whole operation.
        QCOMPARE(bandRefreshes.count(), 1);
    }

    void twistSelected_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("band click mode") << 1;
        QTest::newRow("rotations click mode") << 2;
    }

    void twistSelected()
    {
        QFETCH(int, mode);
        OpenProject project(6, 8, 2, mode);
        TwistWarpDialog dialog(&project.params, &project.edits, {1, 4});
        dialog.show();
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (int w = 0; w < 6; ++w) {
            // All six warps are compared, not just 1 and 4, so a flip that spills over to a
            // neighbour is caught too.
            const bool selected = (w == 1 || w == 4);
            // Both modes flip the slants; rotations click mode does it by changing the mount.
            QCOMPARE(project.slantOf(w, 1), selected);
            QCOMPARE(project.params.warpMounts()[w], quint8(mode == 2 && selected ? 1 : 0));
        }
    }

    void paintSelected()
    {
        OpenProject project(6);
        // Colour index 5 is stored as 6, the value expected below in the two selected warps.
        project.params.setCurrentColor(5);
        ColorWarpDialog dialog(&project.params, &project.edits, {0, 3});
        dialog.show();
        click(&dialog, "OK");
        QCOMPARE(project.colors(), (QList<int>{6, 0, 0, 6, 0, 0}));
        // The band keeps a count of coloured picks beside the cells, and painting must update it
        // along with them.
        QCOMPARE(project.band()->nbColoredPicks[3], quint16(16));
    }

    void rollSelected_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("count");
        QTest::newRow("down 1") << false << 1;
        QTest::newRow("up 3") << true << 3;
        QTest::newRow("down 7") << false << 7;
    }

    void rollSelected()
    {
        QFETCH(bool, up);
        QFETCH(int, count);
        // The same warps rolled by the mediator itself give the expected band.
        OpenProject project(4), expected(4);
        // Both bands get the same ramp from 1 to 8, which starts again at pick 9. Neighbouring
        // picks differ, so a roll by the wrong amount or in the wrong direction gives another
        // band. Index 0 is skipped because picks count from 1.
        for (OpenProject *p : {&project, &expected}) {
            for (int w = 0; w < 4; ++w)
                for (int pick = 1; pick < p->params.totalPicks(); ++pick)
                    (p->band()->warps[w])[pick] = quint16(1 + (pick - 1) % 8);
        }
        // The last argument is true for rolling down, the opposite of the test's up flag.
        expected.edits.rollWarp(1, quint32(count), !up);
        expected.edits.rollWarp(2, quint32(count), !up);
        // Without this check a roll that changes nothing would make both bands equal, and the test
        // would pass even if the dialog did nothing.
        QVERIFY(expected.band()->warps[1] != project.band()->warps[1]);

        RollWarpDialog dialog(&project.params, &project.edits, {1, 2});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QSpinBox>(&dialog, "countSpin")->setValue(count);
        if (up)
            clickIndicator(child<QRadioButton>(&dialog, "upRadio"));
        click(&dialog, "OK");
        // Warps 0 and 3 were not rolled in the expected project, so the comparison also shows that
        // the dialog leaves unselected warps alone.
        for (int w = 0; w < 4; ++w)
            QCOMPARE(project.band()->warps[w], expected.band()->warps[w]);
    }

    void letteringSelectAllThenOk()
    {
        OpenProject project(30);
        project.params.setWarpLettering(4, true);
        LetteringWarpDialog dialog(&project.params, &project.edits);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Select all has to come before the single click: the other way round it would tick
        // lettering7 again. Warp 4, lettered from the start, must stay ticked.
        click(&dialog, "Select all");
        clickIndicator(child<QCheckBox>(&dialog, "lettering7"));
        click(&dialog, "OK");
        for (int w = 0; w < 30; ++w)
            QCOMPARE(project.params.warpLetterings()[w], w != 7);
    }

    void letteringCancelKeepsFlags()
    {
        OpenProject project(5);
        project.params.setWarpLettering(2, true);
        LetteringWarpDialog dialog(&project.params, &project.edits);
        dialog.show();
        // The button clears only the boxes on screen; the flag of warp 2 must outlive it because
        // the params are written on OK alone.
        click(&dialog, "Deselect all");
        click(&dialog, "Cancel");
        QCOMPARE(project.params.warpLetterings(), (QList<bool>{false, false, true, false, false}));
    }
};

// QTEST_MAIN supplies the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWarpDialogs)
#include "tst_warpdialogs.moc"
