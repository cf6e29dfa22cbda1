/*
 * Operates the options dialog and the separator dialog through widget object names and button
 * texts, then checks what reached the project parameters. Edits must stay inside a dialog until OK
 * and vanish on Cancel. Most tests use bare parameters with a null mediator; the last one opens a
 * whole project with its wiring and detects repaints by comparing view sizes before and after.
 */
#include "base/projectparams.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/setseparatordialog.h"

#include "dialogtesthelpers.h"
#include "modalanswerer.h"
#include "openproject.h"

#include <QTabWidget>

using namespace dialogtest;

// Holds no fields: each test creates its own parameters and dialog, so the tests can run in any
// order.
class TestOptionsDialogs : public QObject
{
    Q_OBJECT

  private:
    static void makeProject(ProjectParams &params, int width)
    {
        // The width matters most to the separator tests: it sets the number of check boxes and the
        // largest gap allowed.
        params.setBandWidth(width);
        params.setNbHoles(4);
        params.setPatternLength(8);
    }

    static QList<int> checkedSeparators(QWidget *dialog, int width)
    {
        QList<int> warps;
        // Boxes are named from sep1 up to the width, counting from 1. The result is therefore
        // ascending, and expected lists must be too. Each box is dereferenced unchecked, so the
        // width passed in must match the dialog's.
        for (int i = 1; i <= width; ++i)
            if (child<QCheckBox>(dialog, qPrintable(QString("sep%1").arg(i)))->isChecked())
                warps << i;
        return warps;
    }

  private slots:
    void preferencesWidgets()
    {
        ProjectParams params;
        // Three settings are moved off their defaults to prove that the dialog reads the
        // parameters; the other spin boxes in the table are expected to show default values.
        params.setPickWidth(33);
        params.setMoveSize(24);
        params.setPrintVertSeps(false);
        PreferencesDialog dialog(&params, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        auto *tabs = dialog.findChild<QTabWidget *>();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("Visual aspect"));
        QCOMPARE(tabs->tabText(1), QString("Printing"));
        const struct
        {
            const char *name;
            int min, max, step, value;
        } spins[] = {{"pickWidthSpin", 20, 40, 1, 33},
                     {"pickBaseLengthSpin", 15, 40, 1, 25},
                     {"pickTotalLengthSpin", 20, 80, 1, 50},
                     {"moveSizeSpin", 16, 40, 2, 24},
                     {"threadSizeSpin", 16, 40, 2, 20}};
        for (const auto &s : spins) {
            auto *spin = child<QSpinBox>(&dialog, s.name);
            // Stops the test with the name of the missing spin box before the pointer is used.
            QVERIFY2(spin, s.name);
            QCOMPARE(spin->minimum(), s.min);
            QCOMPARE(spin->maximum(), s.max);
            QCOMPARE(spin->singleStep(), s.step);
            QCOMPARE(spin->value(), s.value);
        }
        auto *print = child<QCheckBox>(&dialog, "printVertSepsCheck");
        QCOMPARE(print->text(), QString("Print vertical separators"));
        QVERIFY(!print->isChecked());
        QVERIFY(button(&dialog, "Setting separators"));
    }

    void preferencesCancelKeepsEverything()
    {
        ProjectParams params;
        PreferencesDialog dialog(&params, nullptr);
        dialog.show();
        // Each new value is inside the spin box's range and differs from the default, so a value
        // leaking through Cancel would be noticed.
        child<QSpinBox>(&dialog, "pickWidthSpin")->setValue(40);
        child<QSpinBox>(&dialog, "threadSizeSpin")->setValue(30);
        child<QCheckBox>(&dialog, "printVertSepsCheck")->setChecked(false);
        click(&dialog, "Cancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(params.pickWidth(), 20);
        QCOMPARE(params.threadSize(), 20);
        QVERIFY(params.printVertSeps());
    }

    void preferencesUnchangedNeedsNoRepaint()
    {
        // Nothing changed: no repaint is asked, so the absent mediator is never reached.
        ProjectParams params;
        params.setPrintVertSeps(true);
        PreferencesDialog dialog(&params, nullptr);
        dialog.show();
        // A setting does change here, but one that affects printing and no view on screen, so
        // accepting must not call for a repaint.
        child<QCheckBox>(&dialog, "printVertSepsCheck")->setChecked(false);
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!params.printVertSeps());
        QCOMPARE(params.pickWidth(), 20);
        QCOMPARE(params.moveSize(), 20);
    }

    void separatorWidgets_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("gap");
        // The starting gap is 5, or the width when there are fewer warps: 12 gives 5 and 3 gives
        // 3.
        QTest::newRow("12 warps") << 12 << 5;
        QTest::newRow("3 warps") << 3 << 3;
        QTest::newRow("5 warps") << 5 << 5;
        QTest::newRow("1 warp") << 1 << 1;
    }

    void separatorWidgets()
    {
        QFETCH(int, width);
        QFETCH(int, gap);
        ProjectParams params;
        makeProject(params, width);
        // For a width of 1 this passes {1, 1}. There is only one box to tick, so the expected list
        // below shrinks to {1}.
        params.setMovesVertSeps({1, width});
        SetSeparatorDialog dialog(&params, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Set vertical separator locations"));
        auto *gapSpin = child<QSpinBox>(&dialog, "gapSpin");
        QCOMPARE(gapSpin->value(), gap);
        QCOMPARE(gapSpin->minimum(), 1);
        QCOMPARE(gapSpin->maximum(), width);
        // The second list is wrapped in parentheses because QCOMPARE is a macro and would split
        // its arguments at the comma inside the braces.
        QCOMPARE(checkedSeparators(&dialog, width),
                 width == 1 ? QList<int>{1} : (QList<int>{1, width}));
        const QStringList labels = labelTexts(&dialog);
        for (const char *text : {"separators each", "warps", "sep. after?", "warp #"})
            QVERIFY2(labels.contains(text), text);
    }

    void separatorsEveryGap_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("separators");
        QTest::newRow("every 4 of 12") << 12 << 4 << QList<int>{4, 8, 12};
        // Only whole multiples within the width count: 5 and 10 fit into 12, 15 does not, and the
        // last card gets no separator of its own.
        QTest::newRow("every 5 of 12") << 12 << 5 << QList<int>{5, 10};
        QTest::newRow("every 1 of 3") << 3 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("every 40 of 40") << 40 << 40 << QList<int>{40};
    }

    void separatorsEveryGap()
    {
        QFETCH(int, width);
        QFETCH(int, gap);
        QFETCH(QList<int>, separators);
        ProjectParams params;
        makeProject(params, width);
        // These starting separators show that Set replaces the ticks instead of adding to them:
        // with a gap of 4, neither 2 nor 3 may remain.
        params.setMovesVertSeps({2, 3});
        SetSeparatorDialog dialog(&params, nullptr);
        dialog.show();
        child<QSpinBox>(&dialog, "gapSpin")->setValue(gap);
        click(&dialog, "Set");
        QCOMPARE(checkedSeparators(&dialog, width), separators);
        // Set changes only the boxes; the parameters keep their old list until OK is clicked.
        QCOMPARE(params.movesVertSeps(), (QList<int>{2, 3}));
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(params.movesVertSeps(), separators);
    }

    void separatorsCancel()
    {
        ProjectParams params;
        makeProject(params, 12);
        params.setMovesVertSeps({6});
        SetSeparatorDialog dialog(&params, nullptr);
        dialog.show();
        // With the starting gap of 5 this would tick 5 and 10, so finding 6 in the parameters
        // afterwards proves that Cancel dropped the change.
        click(&dialog, "Set");
        click(&dialog, "Cancel");
        QCOMPARE(params.movesVertSeps(), QList<int>{6});
    }

    void separatorsFromOptionsStayWhenOptionsCancelled()
    {
        ProjectParams params;
        makeProject(params, 12);
        PreferencesDialog dialog(&params, nullptr);
        dialog.show();
        ModalAnswerer answerer;
        bool seen = false;
        // The handler must be registered before the click that opens the second dialog, as it does
        // the clicking inside it. The flag is captured by reference and shows that the handler ran
        // and met the expected window.
        answerer.handle([&seen](QWidget *separators) {
            seen = separators->windowTitle() == "Set vertical separator locations";
            child<QSpinBox>(separators, "gapSpin")->setValue(4);
            click(separators, "Set");
            click(separators, "OK");
        });
        click(&dialog, "Setting separators");
        QVERIFY(seen);
        QCOMPARE(answerer.unexpected, 0);
        click(&dialog, "Cancel");
        // The inner OK writes the separators to the parameters at once, and cancelling the outer
        // dialog does not take them back.
        QCOMPARE(params.movesVertSeps(), (QList<int>{4, 8, 12}));
    }
    // --- Which panels are repainted: each view takes the size of its new cells ---

    void repaintsOnlyWhatChanged_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("threading");
        // Each spin box belongs to one view only, and the first row, with an empty name, changes
        // nothing.
        QTest::newRow("nothing") << "" << false << false << false;
        QTest::newRow("pick width") << "pickWidthSpin" << true << false << false;
        QTest::newRow("pick total length") << "pickTotalLengthSpin" << true << false << false;
        QTest::newRow("move size") << "moveSizeSpin" << false << true << false;
        QTest::newRow("thread size") << "threadSizeSpin" << false << false << true;
    }

    void repaintsOnlyWhatChanged()
    {
        QFETCH(QString, spin);
        QFETCH(bool, band);
        QFETCH(bool, moves);
        QFETCH(bool, threading);
        OpenProject project(12);
        QWidget *bandView = project.design->getBandWidget()->getBandView();
        QWidget *movesView = project.design->getMovesWidget()->getMovesView();
        QWidget *threadingView = project.design->getThreadingWidget()->getThreadingView();
        // Sizes are copied before the dialog opens, as they are the only record of the old cells.
        const QSize bandSize = bandView->size(), movesSize = movesView->size(),
                    threadingSize = threadingView->size();

        PreferencesDialog dialog(&project.params, &project.wiring);
        dialog.show();
        if (!spin.isEmpty()) {
            auto *box = child<QSpinBox>(&dialog, qPrintable(spin));
            // Adding 10 must stay within the box's maximum, or the spin box would clamp it. From
            // the defaults this holds: pick width goes from 20 to 30 with a limit of 40.
            box->setValue(box->value() + 10);
        }
        click(&dialog, "OK");
        // Comparing "has changed" with the expected flag tests both sides: the right view must
        // resize and the other two must not.
        QCOMPARE(bandView->size() != bandSize, band);
        QCOMPARE(movesView->size() != movesSize, moves);
        QCOMPARE(threadingView->size() != threadingSize, threading);
    }
};

QTEST_MAIN(TestOptionsDialogs)
#include "tst_optionsdialogs.moc"
