/*
 * Opens SetPatternDialog on small projects and checks which picks each classic choice ticks, the
 * wording in both creation modes, the layout of the boxes and what OK changes. Widgets are found
 * by object name, where picks count from 0, while the expected lists and the labels count from 1.
 * Most tests pass nullptr for the edits object and never press OK. The last one applies the same
 * pattern to two equal projects, once through the dialog and once by calling setPattern directly,
 * and compares them warp by warp.
 */
#include "base/projectparams.h"
#include "dialogs/setpatterndialog.h"

#include "dialogtesthelpers.h"
#include "openproject.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

using namespace dialogtest;

class TestSetPatternDialog : public QObject
{
    Q_OBJECT

  private:
    // The mode is a plain int so that it can come from a data row: 1 is used for the band rows and
    // 2 for the rotations rows.
    static void makeProject(ProjectParams &params, int length, int mode)
    {
        params.setBandWidth(6);
        params.setNbHoles(4);
        params.setNbPatterns(2);
        params.setPatternLength(length);
        params.setCreationMode(CreationMode(mode));
    }

    // The 1-based numbers of the checked picks.
    static QList<int> checkedPicks(QWidget *dialog, int length)
    {
        QList<int> picks;
        // The length must not exceed the pattern of the dialog: child() gives null for a box that
        // is not there, and the result is used unchecked.
        for (int i = 0; i < length; ++i)
            if (child<QCheckBox>(dialog, qPrintable(QString("pick%1").arg(i)))->isChecked())
                picks << i + 1;
        return picks;
    }

  private slots:
    void classicChoices_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("picks");
        QTest::newRow("8, none") << 8 << 0 << QList<int>{};
        QTest::newRow("8, first half") << 8 << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("8, second half") << 8 << 2 << QList<int>{5, 6, 7, 8};
        QTest::newRow("8, half centered") << 8 << 3 << QList<int>{3, 4, 5, 6};
        QTest::newRow("8, 2/4 not twisted") << 8 << 4 << QList<int>{3, 4, 7, 8};
        QTest::newRow("8, 2/4 twisted") << 8 << 5 << QList<int>{1, 2, 5, 6};
        // An odd length rounds the first half down, 7 / 2 = 3, and the second half takes the
        // remaining four picks.
        QTest::newRow("7, first half") << 7 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("7, second half") << 7 << 2 << QList<int>{4, 5, 6, 7};
        // The centred half skips a quarter, rounded down, and then ticks half the length: 7 / 4 =
        // 1 pick skipped, then 3 ticked. With 8 picks it skips 2 and ticks 4.
        QTest::newRow("7, half centered") << 7 << 3 << QList<int>{2, 3, 4};
        // The 2/4 choices repeat every four picks and are cut off at the end, so pick 7, the third
        // of its group, stays clear.
        QTest::newRow("7, 2/4 twisted") << 7 << 5 << QList<int>{1, 2, 5, 6};
        // Half of one pick is 0, so the first and the centred half tick nothing, while the second
        // half gets the only pick.
        QTest::newRow("1, first half") << 1 << 1 << QList<int>{};
        QTest::newRow("1, second half") << 1 << 2 << QList<int>{1};
        QTest::newRow("1, half centered") << 1 << 3 << QList<int>{};
        QTest::newRow("1, 2/4 twisted") << 1 << 5 << QList<int>{1};
        QTest::newRow("12, 2/4 not twisted") << 12 << 4 << QList<int>{3, 4, 7, 8, 11, 12};
    }

    void classicChoices()
    {
        QFETCH(int, length);
        QFETCH(int, entry);
        QFETCH(QList<int>, picks);
        ProjectParams params;
        makeProject(params, length, 1);
        SetPatternDialog dialog(&params, nullptr, {0});
        auto *combo = child<QComboBox>(&dialog, "classicCombo");
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(checkedPicks(&dialog, length).isEmpty());
        // Coming from another entry shows that every box is rewritten, not only set.
        combo->setCurrentIndex(entry == 2 ? 1 : 2);
        // QComboBox signals only a real change of index. For the row with entry 0, where the combo
        // already starts, this call would have no effect without the detour above.
        combo->setCurrentIndex(entry);
        QCOMPARE(checkedPicks(&dialog, length), picks);
    }

    void manualEditsSurviveSameEntry()
    {
        ProjectParams params;
        makeProject(params, 8, 1);
        SetPatternDialog dialog(&params, nullptr, {0});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *combo = child<QComboBox>(&dialog, "classicCombo");
        combo->setCurrentIndex(1);
        // Object names count from 0, so "pick7" is the eighth pick, one that the first half leaves
        // clear.
        auto *pick8 = child<QCheckBox>(&dialog, "pick7");
        clickIndicator(pick8);
        QVERIFY(pick8->isChecked());
        // Choosing the current entry again changes no index, so the boxes are not rewritten and
        // the manual tick stays.
        combo->setCurrentIndex(1);
        QCOMPARE(checkedPicks(&dialog, 8), (QList<int>{1, 2, 3, 4, 8}));
        // Another entry rewrites all boxes: 1 to 4 are cleared, and 8 is ticked now because it
        // belongs to the second half.
        combo->setCurrentIndex(2);
        QCOMPARE(checkedPicks(&dialog, 8), (QList<int>{5, 6, 7, 8}));
    }

    void texts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("baseTitle");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("band") << 1 << "Base pick orientation"
                              << "right"
                              << "left"
                              << "flipped?"
                              << QStringList{"none",
                                             "first half",
                                             "second half",
                                             "half centered",
                                             "2/4 [with #1,2 not flipped]",
                                             "2/4 [with #1,2 flipped]"};
        // The same widgets and the same order of entries as in the band row; only the wording
        // changes with the mode.
        QTest::newRow("rotations")
            << 2 << "Mount of the first pick"
            << "S"
            << "Z"
            << "B?"
            << QStringList{
                   "F for all",           "B for first half",         "B for second half",
                   "B for half centered", "2B every 4 [with #1,2 F]", "2B every 4 [with #1,2 B]"};
    }

    void texts()
    {
        QFETCH(int, mode);
        QFETCH(QString, baseTitle);
        QFETCH(QString, right);
        QFETCH(QString, left);
        QFETCH(QString, caption);
        QFETCH(QStringList, entries);
        ProjectParams params;
        makeProject(params, 8, mode);
        SetPatternDialog dialog(&params, nullptr, {0});
        // The window title is the same in both modes, so it is not a column of the data.
        QCOMPARE(dialog.windowTitle(), QString("Set pick shape/rotation for pattern"));
        QStringList titles;
        for (auto *box : dialog.findChildren<QGroupBox *>())
            titles << box->title();
        QVERIFY(titles.contains(baseTitle));
        QVERIFY(titles.contains("Classic choices"));
        auto *rightRadio = child<QRadioButton>(&dialog, "rightRadio");
        QCOMPARE(rightRadio->text(), right);
        // The right, or S, side is the default, which appliedToEverySelectedWarp relies on when it
        // clicks only for left.
        QVERIFY(rightRadio->isChecked());
        QCOMPARE(child<QRadioButton>(&dialog, "leftRadio")->text(), left);
        auto *combo = child<QComboBox>(&dialog, "classicCombo");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, entries);
        const QStringList labels = labelTexts(&dialog);
        QVERIFY(labels.contains(caption));
        QVERIFY(labels.contains("pick #"));
    }

    void thirtyPicksMakeTwoBlocks()
    {
        ProjectParams params;
        makeProject(params, 30, 1);
        SetPatternDialog dialog(&params, nullptr, {0});
        QGridLayout *grid = nullptr;
        // The dialog may hold several grids; the wanted one is the grid that contains the first
        // pick's box.
        for (auto *g : dialog.findChildren<QGridLayout *>())
            if (g->indexOf(child<QCheckBox>(&dialog, "pick0")) >= 0)
                grid = g;
        QVERIFY(grid);
        for (int i = 0; i < 30; ++i) {
            auto *check = child<QCheckBox>(&dialog, qPrintable(QString("pick%1").arg(i)));
            QVERIFY(!check->isChecked());
            int row, column, rs, cs;
            // A block takes two grid rows, boxes above and numbers below, with 25 picks from
            // column 1 on. Pick index 24 is at row 0, column 25; index 25 starts the second block
            // at row 2, column 1; index 29 ends it in column 5.
            grid->getItemPosition(grid->indexOf(check), &row, &column, &rs, &cs);
            QCOMPARE(row, i < 25 ? 0 : 2);
            QCOMPARE(column, 1 + i % 25);
            auto *number = qobject_cast<QLabel *>(grid->itemAtPosition(row + 1, column)->widget());
            QCOMPARE(number->text(), QString::number(i + 1));
        }
        // The second block holds only five picks, so the cell after them must be empty, and no box
        // may exist beyond the thirtieth.
        QVERIFY(!grid->itemAtPosition(2, 6));
        QVERIFY(!child<QCheckBox>(&dialog, "pick30"));
    }
    // --- What OK does, compared with the mediator called directly ---

    void appliedToEverySelectedWarp_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("left");
        QTest::newRow("band, right") << 1 << false;
        QTest::newRow("band, left") << 1 << true;
        QTest::newRow("rotations, S") << 2 << false;
        QTest::newRow("rotations, Z") << 2 << true;
    }

    void appliedToEverySelectedWarp()
    {
        QFETCH(int, mode);
        QFETCH(bool, left);
        // Both projects are built from the same arguments, so a difference found later can come
        // only from the way the pattern was applied.
        OpenProject project(6, 8, 2, mode), expected(6, 8, 2, mode);
        // What the classic entry 1, the first half, ticks for 8 picks; it must match the index
        // chosen in the dialog below.
        const QList<bool> firstHalf = {true, true, true, true, false, false, false, false};
        for (int w : {2, 5})
            expected.edits.setPattern(w, left ? 1 : 0, firstHalf);

        SetPatternDialog dialog(&project.params, &project.edits, {2, 5});
        dialog.show();
        // The dialog is shown without exec(), so the test keeps control and can click in it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QComboBox>(&dialog, "classicCombo")->setCurrentIndex(1);
        if (left)
            clickIndicator(child<QRadioButton>(&dialog, "leftRadio"));
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(project.params.warpMounts(), expected.params.warpMounts());
        // Runs over all six warps, so a change that reached an unselected warp would be found as
        // well.
        for (int w = 0; w < 6; ++w) {
            QCOMPARE(project.band()->warps[w], expected.band()->warps[w]);
            QCOMPARE(project.moves()->moves[w], expected.moves()->moves[w]);
        }
        // The pattern did reach the selected warps and only them.
        const bool changed = mode == 1
                                 ? project.band()->warps[2] != project.band()->warps[0]
                                 : project.moves()->moves[5][0] != project.moves()->moves[0][0];
        // Without this the comparisons above would also pass if neither project had changed. A
        // selected warp is held against warp 0, which was not selected: by its picks in band mode,
        // by its first move in rotations mode.
        QVERIFY(changed);
        // In rotations mode the chosen side is stored as the mount of the warp, 1 for Z and 0 for
        // S.
        if (mode == 2)
            QCOMPARE(project.params.warpMounts()[5], quint8(left ? 1 : 0));
    }
};

QTEST_MAIN(TestSetPatternDialog)
#include "tst_setpatterndialog.moc"
