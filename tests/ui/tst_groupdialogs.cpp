/*
 * Drives the copy and swap dialogs through their spin boxes, check boxes and OK button, and
 * compares the field values, the sentence shown and the resulting band with expected ones. Tests
 * of the editing rules use Fixture, which gives a dialog bare parameters and no mediator, so they
 * must stop before a confirmed OK. Tests of the operation itself build an OpenProject and pass its
 * edits to the dialog. Functions ending in _data fill a table, and Qt Test runs the matching
 * function once per row.
 */
#include "base/projectparams.h"
#include "dialogs/copygroupwarpdialog.h"
#include "dialogs/swapgroupwarpdialog.h"

#include "dialogtesthelpers.h"
#include "modalanswerer.h"
#include "openproject.h"

#include <memory>

using namespace dialogtest;

// The copy and the swap dialog share their editing rules; every rule is checked on both.
class TestGroupDialogs : public QObject
{
    Q_OBJECT

  private:
    struct Fixture
    {
        // Declared before the dialog, which is given its address: members are destroyed in reverse
        // order, so the dialog goes first.
        ProjectParams params;
        std::unique_ptr<BandDialog> dialog;
        QSpinBox *from = nullptr;
        QSpinBox *count = nullptr;
        QSpinBox *to = nullptr;
        QLabel *message = nullptr;

        Fixture(bool copy, int width, int mode = 1)
        {
            params.setBandWidth(width);
            params.setNbHoles(4);
            params.setPatternLength(8);
            // In the tables below, mode 1 gives the warps wording and mode 2 the rotations
            // wording. It is set before the dialog is built, so the first message already reflects
            // it.
            params.setCreationMode(CreationMode(mode));
            if (copy)
                dialog = std::make_unique<CopyGroupWarpDialog>(&params, nullptr);
            else
                dialog = std::make_unique<SwapGroupWarpDialog>(&params, nullptr);
            from = child<QSpinBox>(dialog.get(), "fromSpin");
            count = child<QSpinBox>(dialog.get(), "nbWarpSpin");
            to = child<QSpinBox>(dialog.get(), "toSpin");
            message = child<QLabel>(dialog.get(), "messageLabel");
        }
        // Applies user edits written as "from=3", "to=4", "count=2".
        void edit(const QStringList &edits)
        {
            for (const QString &e : edits) {
                const QStringList kv = e.split('=');
                QSpinBox *spin = kv[0] == "from" ? from : kv[0] == "to" ? to : count;
                // setValue() emits valueChanged at once when the value differs, so the dialog
                // corrects the fields before the next edit is applied. The order of the edits
                // therefore matters.
                spin->setValue(kv[1].toInt());
            }
        }
    };

  private slots:
    void initialState_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("atLabel");
        QTest::newRow("copy, band") << true << 1 << "copy warps 1 -> 1 to 2 -> 2"
                                    << " warps at ";
        QTest::newRow("copy, rotations") << true << 2 << "copy rotations 1 -> 1 to 2 -> 2"
                                         << " rotations at ";
        QTest::newRow("swap, band") << false << 1 << "swap warps 1 -> 1 to 2 -> 2"
                                    << " warps at ";
        QTest::newRow("swap, rotations") << false << 2 << "swap rotations 1 -> 1 to 2 -> 2"
                                         << " rotations at ";
    }

    void initialState()
    {
        QFETCH(bool, copy);
        QFETCH(int, mode);
        QFETCH(QString, message);
        QFETCH(QString, atLabel);
        Fixture f(copy, 10, mode);
        QCOMPARE(f.dialog->windowTitle(),
                 copy ? QString("Copy a group of warps") : QString("Swap a group of warps"));
        QCOMPARE(f.from->value(), 1);
        QCOMPARE(f.count->value(), 1);
        QCOMPARE(f.to->value(), 2);
        // The limits cover the whole band and do not narrow to the free room: an entry that makes
        // the blocks collide is accepted by the spin box and then corrected by the dialog.
        for (QSpinBox *spin : {f.from, f.count, f.to}) {
            QCOMPARE(spin->minimum(), 1);
            QCOMPARE(spin->maximum(), 10);
        }
        QCOMPARE(f.message->text(), message);
        const QStringList labels = labelTexts(f.dialog.get());
        QVERIFY(labels.contains(copy ? "Copy " : "Swap "));
        QVERIFY(labels.contains(atLabel));
        QVERIFY(labels.contains(" to" + atLabel));
        auto *threading = child<QCheckBox>(f.dialog.get(), "copyThreadingCheck");
        if (copy) {
            QVERIFY(threading->isChecked());
            // isHidden() is used because the dialog has not been shown: isVisible() would be false
            // for its children in both modes.
            QCOMPARE(threading->isHidden(), mode == 1);
        } else {
            QVERIFY(!threading);
        }
    }

    void tooNarrowBand_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("width");
        QTest::newRow("copy, 1 warp") << true << 1;
        QTest::newRow("swap, 1 warp") << false << 1;
        QTest::newRow("copy, no warp") << true << 0;
        QTest::newRow("swap, no warp") << false << 0;
    }

    void tooNarrowBand()
    {
        // With fewer than two warps there are no two blocks: OK cannot be pressed, and the
        // absent mediator is never reached.
        QFETCH(bool, copy);
        QFETCH(int, width);
        Fixture f(copy, width);
        // A band of no warps keeps the same limit of 1, not 0.
        QCOMPARE(f.to->value(), 1);
        QCOMPARE(f.to->maximum(), 1);
        QVERIFY(!button(f.dialog.get(), "OK")->isEnabled());
        f.dialog->show();
        ModalAnswerer answerer;
        click(f.dialog.get(), "OK");
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(answerer.boxes.size(), 0);
        QCOMPARE(f.from->value(), 1);
    }

    void twoWarpBand()
    {
        // Each edit is undone here. from=2 lands on to, and there is no warp 3 to jump to, so it
        // returns to 1; to=1 lands on from and returns to 2, as there is no warp 0; count=2 would
        // make the source cover warp 2, so it goes back to 1.
        for (bool copy : {true, false}) {
            Fixture f(copy, 2);
            QVERIFY(button(f.dialog.get(), "OK")->isEnabled());
            f.edit({"from=2"});
            QCOMPARE(f.from->value(), 1);
            QCOMPARE(f.to->value(), 2);
            f.edit({"to=1"});
            QCOMPARE(f.to->value(), 2);
            f.edit({"count=2"});
            QCOMPARE(f.count->value(), 1);
        }
    }

    // A field put onto the other one jumps to a neighbouring warp. The side does not follow from
    // the direction of the last edit alone: from lowered from 3 onto 2 ends at 1, while from
    // lowered from 8 onto 6 in the last case ends at 7. At an end of the band the jump turns
    // inwards, as when from=10 becomes 9.
    void editingRules_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("to");
        struct Case
        {
            const char *name;
            int width;
            QStringList edits;
            int from, count, to;
        };
        // The count is cut to the smaller of two numbers: the gap between the starts, and the room
        // from the higher start to the end of the band. With from 8, to 1 and width 10, the gap is
        // 7 and the room 3, so 4 becomes 3. With from 6 and to 3, the gap of 3 decides and 5
        // becomes 3.
        const Case cases[] = {
            {"source reaching into destination", 10, {"count=3"}, 1, 1, 2},
            {"block fits before destination", 10, {"to=5", "count=4"}, 1, 4, 5},
            {"one too many before destination", 10, {"to=5", "count=5"}, 1, 4, 5},
            {"destination past the end", 10, {"to=8", "count=4"}, 1, 3, 8},
            {"source past the end", 10, {"from=8", "to=1", "count=4"}, 8, 3, 1},
            {"destination reaching into source", 10, {"from=6", "to=3", "count=5"}, 6, 3, 3},
            {"moving from onto a long block shrinks it",
             20,
             {"to=10", "count=8", "from=5"},
             5,
             5,
             10},
            {"from raised onto to jumps over it", 10, {"from=2"}, 3, 1, 2},
            {"from lowered back onto to jumps below", 10, {"from=2", "from=2"}, 1, 1, 2},
            {"to lowered onto from jumps back up", 10, {"to=4", "from=3", "to=3"}, 3, 1, 4},
            {"from moved onto the last warp", 10, {"to=10", "from=10"}, 9, 1, 10},
            {"to moved onto the first warp", 10, {"to=1"}, 1, 1, 2},
            {"from typed onto to at its last jump",
             10,
             {"from=2", "to=5", "from=5", "from=8", "to=6", "from=6"},
             7,
             1,
             6},
        };
        for (const Case &c : cases) {
            for (bool copy : {true, false}) {
                QTest::addRow("%s, %s", copy ? "copy" : "swap", c.name)
                    << copy << c.width << c.edits << c.from << c.count << c.to;
            }
        }
    }

    void editingRules()
    {
        QFETCH(bool, copy);
        QFETCH(int, width);
        QFETCH(QStringList, edits);
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(int, to);
        Fixture f(copy, width);
        f.edit(edits);
        QCOMPARE(f.from->value(), from);
        QCOMPARE(f.count->value(), count);
        QCOMPARE(f.to->value(), to);
        // The blocks never overlap and stay inside the band.
        const int low = qMin(from, to), high = qMax(from, to);
        // Equality means that the blocks touch: from 1, count 4 and to 5 give 5 <= 5.
        QVERIFY(low + count <= high);
        QVERIFY(high + count - 1 <= width);
        const QString verb = copy ? "copy" : "swap";
        QCOMPARE(f.message->text(), QString("%1 warps %2 -> %3 to %4 -> %5")
                                        .arg(verb)
                                        .arg(from)
                                        .arg(from + count - 1)
                                        .arg(to)
                                        .arg(to + count - 1));
    }

    void messages_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        // With mirror on, the second range is written backwards: warp 1 pairs with 8 and warp 3
        // with 6.
        QTest::newRow("copy, band")
            << true << 1 << "copy warps 1 -> 3 to 8 -> 6, then flip the slants of the copies";
        QTest::newRow("copy, rotations")
            << true << 2 << "copy rotations 1 -> 3 to 8 -> 6, then swap S and Z on the copies";
        QTest::newRow("swap, band")
            << false << 1 << "swap warps 1 -> 3 with 8 -> 6, then flip all their slants";
        QTest::newRow("swap, rotations")
            << false << 2 << "swap rotations 1 -> 3 with 8 -> 6, then swap S and Z on all of them";
    }

    void messages()
    {
        QFETCH(bool, copy);
        QFETCH(int, mode);
        QFETCH(QString, message);
        Fixture f(copy, 10, mode);
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        // to has to move first: with to still at 2, a count of 3 would be cut back to 1.
        f.edit({"to=6", "count=3"});
        auto *mirror = child<QCheckBox>(f.dialog.get(), "mirrorCheck");
        clickIndicator(mirror);
        QVERIFY(mirror->isChecked());
        QCOMPARE(f.message->text(), message);
        clickIndicator(mirror);
        // Without mirror the swap sentence says "to" instead of "with", so one ending fits both
        // dialogs.
        QVERIFY(f.message->text().endsWith("to 6 -> 8"));
        // The threading box is missing from the swap dialog and hidden in mode 1, which leaves
        // this case alone to click it.
        if (copy && mode == 2) {
            // The threading choice does not change the sentence.
            const QString before = f.message->text();
            auto *threading = child<QCheckBox>(f.dialog.get(), "copyThreadingCheck");
            clickIndicator(threading);
            QVERIFY(!threading->isChecked());
            QCOMPARE(f.message->text(), before);
        }
    }

    void refusedConfirmationKeepsDialogOpen()
    {
        // The fixture has no mediator, so Cancel must end the click before an operation is
        // started.
        for (bool copy : {true, false}) {
            Fixture f(copy, 6);
            f.dialog->show();
            ModalAnswerer answerer;
            answerer.answer(QMessageBox::Cancel);
            click(f.dialog.get(), "OK");
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(answerer.boxes[0].title, QString("Confirmation"));
            QCOMPARE(answerer.boxes[0].text, QString("Are you sure?"));
            QVERIFY(f.dialog->isVisible());
        }
    }
    // --- What OK does, read from the band of an open project ---

    void bandOperations_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("mirror");
        // Entry w is the colour expected on warp w, counted from 0, whereas the dialogs count from
        // 1: the source 1 to 3 is entries 0 to 2, and the destination 6 to 8 is entries 5 to 7.
        QTest::addColumn<QList<int>>("colors");
        // Warps, counted from 0, whose slant must read true afterwards; the others must read
        // false.
        QTest::addColumn<QList<int>>("twisted");
        // Warp w painted with colour w + 1; from 1, 3 warps, to 6.
        QTest::newRow("copy") << true << false << QList<int>{1, 2, 3, 4, 5, 1, 2, 3, 9, 10}
                              << QList<int>{};
        QTest::newRow("copy, mirror: pairs (0, 7), (1, 6), (2, 5)")
            << true << true << QList<int>{1, 2, 3, 4, 5, 3, 2, 1, 9, 10} << QList<int>{5, 6, 7};
        QTest::newRow("swap") << false << false << QList<int>{6, 7, 8, 4, 5, 1, 2, 3, 9, 10}
                              << QList<int>{};
        // Both blocks are reversed and slanted: entry 0 takes colour 8 from entry 7, and entry 7
        // takes colour 1.
        QTest::newRow("swap, mirror") << false << true << QList<int>{8, 7, 6, 4, 5, 3, 2, 1, 9, 10}
                                      << QList<int>{0, 1, 2, 5, 6, 7};
    }

    void bandOperations()
    {
        QFETCH(bool, copy);
        QFETCH(bool, mirror);
        QFETCH(QList<int>, colors);
        QFETCH(QList<int>, twisted);
        OpenProject project(10);
        for (int w = 0; w < 10; ++w)
            project.paintWarp(w, w + 1);
        std::unique_ptr<BandDialog> dialog;
        if (copy)
            dialog = std::make_unique<CopyGroupWarpDialog>(&project.params, &project.edits);
        else
            dialog = std::make_unique<SwapGroupWarpDialog>(&project.params, &project.edits);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        child<QSpinBox>(dialog.get(), "toSpin")->setValue(6);
        child<QSpinBox>(dialog.get(), "nbWarpSpin")->setValue(3);
        if (mirror)
            clickIndicator(child<QCheckBox>(dialog.get(), "mirrorCheck"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        click(dialog.get(), "OK");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(project.colors(), colors);
        // The loop covers the whole band, so a slant changed outside the blocks also fails the
        // test.
        for (int w = 0; w < 10; ++w)
            QCOMPARE(project.slantOf(w, 1), twisted.contains(w));
    }

    void copyRotationsWithOrWithoutThreading_data()
    {
        QTest::addColumn<bool>("copyThreading");
        QTest::newRow("with threading") << true;
        QTest::newRow("without threading") << false;
    }

    void copyRotationsWithOrWithoutThreading()
    {
        QFETCH(bool, copyThreading);
        OpenProject project(4, 8, 2, 2);
        const QList<bool> backward = {true, true, false, false, true, false, true, false};
        project.moves()->setPattern(0, backward);
        std::vector<quint8> &source = project.threading()->threading[0].edit();
        // Gives the source 2, 3, 4, 5, the values expected in the destination when threading is
        // copied.
        for (int h = 0; h < 4; ++h)
            source[h] = quint8(h + 2);
        // A copy of the vector, not a reference, so it keeps the old values after OK.
        const std::vector<quint8> destinationBefore = project.threading()->threading[2];

        CopyGroupWarpDialog dialog(&project.params, &project.edits);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Field value 3 is index 2 below. from and count keep their initial 1, so index 0 is the
        // one source.
        child<QSpinBox>(&dialog, "toSpin")->setValue(3);
        // The box starts checked, so one click turns the threading copy off.
        if (!copyThreading)
            clickIndicator(child<QCheckBox>(&dialog, "copyThreadingCheck"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(project.moves()->moves[2], project.moves()->moves[0]);
        const std::vector<quint8> destination = project.threading()->threading[2];
        if (copyThreading)
            QCOMPARE(destination, (std::vector<quint8>{2, 3, 4, 5}));
        else
            QCOMPARE(destination, destinationBefore);
    }

    // Unlike the refusal test on the fixture, this dialog has real edits to work with, so an
    // operation carried out despite Cancel would show: swapping warps 1 and 2 would give 2, 1, 3,
    // 4, 5, 6.
    void refusedOperationChangesNothing()
    {
        OpenProject project(6);
        for (int w = 0; w < 6; ++w)
            project.paintWarp(w, w + 1);
        SwapGroupWarpDialog dialog(&project.params, &project.edits);
        dialog.show();
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Cancel);
        click(&dialog, "OK");
        QCOMPARE(project.colors(), (QList<int>{1, 2, 3, 4, 5, 6}));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestGroupDialogs)
#include "tst_groupdialogs.moc"
