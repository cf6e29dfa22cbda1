/*
 * Drives the new-project and parameter dialogs through their real widgets and checks what reaches
 * ProjectParams. Each test builds its own ProjectParams, or an OpenProject holding one, opens a
 * dialog on it, fills the fields, clicks a button by its label and then compares the dialog's
 * result with the stored values. Where OK may raise a message box, a ModalAnswerer is given its
 * reply before the click and afterwards shows which boxes appeared. The running theme is that a
 * refusal or a cancel leaves the parameters as they were, while an accepted dialog writes them.
 * The slots ending in _data supply the rows for the slot of the same name.
 */
#include "base/projectparams.h"
#include "dialogs/newprojectdialog.h"
#include "dialogs/paramsprojectdialog.h"

#include "dialogtesthelpers.h"
#include "modalanswerer.h"
#include "openproject.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace dialogtest;

class TestProjectDialogs : public QObject
{
    Q_OBJECT

  private:
    // Types the name as key events, so it goes in after any text already present; callers use it
    // on a fresh dialog whose name field is empty. The numbers go through QSpinBox::setValue,
    // which clamps to the box's range, so rows must stay inside the limits checked in
    // newProjectWidgets or the test would run with other values than it names.
    static void fillNewProject(NewProjectDialog &dialog, const QString &name, int cards, int holes,
                               int length, int repeats)
    {
        QTest::keyClicks(child<QLineEdit>(&dialog, "nameEdit"), name);
        child<QSpinBox>(&dialog, "bandWidthSpin")->setValue(cards);
        child<QSpinBox>(&dialog, "nbHolesSpin")->setValue(holes);
        child<QSpinBox>(&dialog, "patternLengthSpin")->setValue(length);
        child<QSpinBox>(&dialog, "nbPatternsSpin")->setValue(repeats);
    }

  private slots:
    void newProjectWidgets()
    {
        ProjectParams params;
        NewProjectDialog dialog(&params);
        QCOMPARE(dialog.windowTitle(), QString("Create a new project"));
        auto *name = child<QLineEdit>(&dialog, "nameEdit");
        QVERIFY(name->text().isEmpty());
        QCOMPARE(name->maxLength(), 100);
        // Minimum, maximum and initial value of each spin box. The initial values belong to the
        // dialog: a fresh ProjectParams has a band width, hole count and pattern length of 1, as
        // the refusal and cancel tests show.
        const struct
        {
            const char *spin;
            int min, max, value;
        } expected[] = {{"bandWidthSpin", 1, 100, 16},
                        {"nbHolesSpin", 3, 6, 4},
                        {"patternLengthSpin", 2, 100, 8},
                        {"nbPatternsSpin", 1, 4, 3}};
        for (const auto &e : expected) {
            auto *spin = child<QSpinBox>(&dialog, e.spin);
            // Checked before use so that a renamed or missing box fails with its object name
            // instead of dereferencing null.
            QVERIFY2(spin, e.spin);
            QCOMPARE(spin->minimum(), e.min);
            QCOMPARE(spin->maximum(), e.max);
            QCOMPARE(spin->value(), e.value);
        }
        const QStringList labels = labelTexts(&dialog);
        for (const char *text : {"Name:", "number of cards:", "number of holes:", "pattern length:",
                                 "number of patterns:"})
            QVERIFY2(labels.contains(text), text);
    }

    void newProjectConfirmation_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("asks");
        // The rows pin the limits on both sides, and the question does not depend on the total
        // alone: 26 x 3 is 78 picks and asks, while 25 x 4 is 100 and 51 x 2 is 102 and neither
        // asks. With two repeats the limit lies between 51 and 52, and a single repeat of 52 is
        // not questioned.
        QTest::newRow("30 x 3 asks") << 30 << 3 << true;
        QTest::newRow("30 x 2 does not") << 30 << 2 << false;
        QTest::newRow("52 x 2 asks") << 52 << 2 << true;
        QTest::newRow("52 x 1 does not") << 52 << 1 << false;
        QTest::newRow("26 x 3 asks") << 26 << 3 << true;
        QTest::newRow("25 x 4 does not") << 25 << 4 << false;
        QTest::newRow("51 x 2 does not") << 51 << 2 << false;
    }

    void newProjectConfirmation()
    {
        QFETCH(int, length);
        QFETCH(int, repeats);
        QFETCH(bool, asks);
        ProjectParams params;
        NewProjectDialog dialog(&params);
        dialog.show();
        fillNewProject(dialog, "a", 12, 4, length, repeats);
        ModalAnswerer answerer;
        // The reply has to be in place before the click, because the click itself brings up the
        // box and the checks below expect the dialog to be finished already. Rows that should not
        // ask register nothing.
        if (asks)
            answerer.answer(QMessageBox::Ok);
        click(&dialog, "OK");

        // Both counts matter: the first rules out boxes nobody prepared for, the second catches a
        // question that was due but did not come.
        QCOMPARE(answerer.unexpected, 0);
        QCOMPARE(answerer.boxes.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(answerer.boxes[0].title, QString("Confirming number of patterns"));
            QCOMPARE(answerer.boxes[0].icon, QMessageBox::Question);
            QVERIFY(answerer.boxes[0].text.startsWith("Taking account of pattern length"));
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(params.name(), QString("a"));
        QCOMPARE(params.bandWidth(), 12);
        QCOMPARE(params.nbHoles(), 4);
        QCOMPARE(params.patternLength(), length);
        QCOMPARE(params.nbPatterns(), repeats);
        // One pick more than the repeats add up to: 30 x 3 gives 91, 25 x 4 gives 101.
        QCOMPARE(params.totalPicks(), length * repeats + 1);
        // The per-warp arrays are rebuilt for the new width.
        QCOMPARE(params.translatedWarps().size(), 12);
        QCOMPARE(params.warpColors().size(), 12);
        QCOMPARE(params.warpMounts().size(), 12);
        // Idles are guessed at any pattern length.
        QVERIFY(params.guessIdles());
    }

    // Cancelling the question only returns to the form. Nothing may be written at that point, so
    // the parameters still hold the defaults of a fresh ProjectParams, "untitled" and one card.
    void cancelledConfirmationKeepsDialogOpen()
    {
        ProjectParams params;
        NewProjectDialog dialog(&params);
        dialog.show();
        fillNewProject(dialog, "long", 10, 4, 30, 3);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Cancel);
        click(&dialog, "OK");
        QCOMPARE(answerer.boxes.size(), 1);
        // Meaningful only because the dialog was shown first; a dialog that was never shown would
        // be invisible whatever OK did.
        QVERIFY(dialog.isVisible());
        QCOMPARE(params.name(), QString("untitled"));
        QCOMPARE(params.bandWidth(), 1);
        // The values stay for a second try, which is accepted.
        QCOMPARE(child<QSpinBox>(&dialog, "patternLengthSpin")->value(), 30);
        answerer.answer(QMessageBox::Ok);
        click(&dialog, "OK");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(params.bandWidth(), 10);
    }

    void newProjectRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("name missing") << "" << 4 << 8 << "Project name is missing.";
        // Both the name and the length are wrong here, and just one box is expected, so the row
        // fixes the order of the checks: name first.
        QTest::newRow("name before length") << "" << 4 << 3 << "Project name is missing.";
        QTest::newRow("too short")
            << "b" << 4 << 3 << "Pattern length is smaller than number of holes.";
        // The comparison uses the hole count chosen in the form, not a fixed four: five picks
        // would do for four holes but not for six.
        QTest::newRow("six holes, five picks")
            << "b" << 6 << 5 << "Pattern length is smaller than number of holes.";
    }

    void newProjectRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, holes);
        QFETCH(int, length);
        QFETCH(QString, message);
        ProjectParams params;
        NewProjectDialog dialog(&params);
        dialog.show();
        fillNewProject(dialog, name, 5, holes, length, 1);
        ModalAnswerer answerer;
        // Acknowledges the error box. The dialog itself must survive it, which the visibility
        // check below confirms.
        answerer.answer(QMessageBox::Ok);
        click(&dialog, "OK");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("Cannot create project"));
        QCOMPARE(answerer.boxes[0].text, message);
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(params.name(), QString("untitled"));
        QCOMPARE(params.bandWidth(), 1);
        // The count typed was 4 or 6, so 1 shows that the default was left alone.
        QCOMPARE(params.nbHoles(), 1);
    }

    // The boundary of the refusal above: four picks for four holes pass, since only a length
    // strictly below the hole count is turned away.
    void lengthEqualToHolesIsAccepted()
    {
        ProjectParams params;
        NewProjectDialog dialog(&params);
        dialog.show();
        fillNewProject(dialog, "c", 3, 4, 4, 1);
        ModalAnswerer answerer;
        click(&dialog, "OK");
        QCOMPARE(answerer.boxes.size(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(params.patternLength(), 4);
    }

    // The form is filled with values that differ from the defaults, so any write before OK would
    // show up in the comparisons.
    void newProjectCancelTouchesNothing()
    {
        ProjectParams params;
        NewProjectDialog dialog(&params);
        dialog.show();
        fillNewProject(dialog, "d", 7, 5, 9, 2);
        click(&dialog, "Cancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(params.name(), QString("untitled"));
        QCOMPARE(params.bandWidth(), 1);
        QCOMPARE(params.patternLength(), 1);
    }

    void paramsProjectWidgets()
    {
        // Seven repeats exceed the maximum of 4 in the new-project dialog; this dialog must show
        // them unclamped, hence its maximum of 100.
        ProjectParams params;
        params.setName("band1");
        params.setNbHoles(5);
        params.setBandWidth(4);
        params.setNbPatterns(7);
        params.setPatternLength(12);
        ParamsProjectDialog dialog(&params, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Set project parameters"));
        QCOMPARE(child<QLineEdit>(&dialog, "nameEdit")->text(), QString("band1"));
        QVERIFY(child<QPlainTextEdit>(&dialog, "notesEdit")->toPlainText().isEmpty());
        auto *holes = child<QSpinBox>(&dialog, "nbHolesSpin");
        QCOMPARE(holes->value(), 5);
        // The hole count is shown but cannot be changed here, and the number of cards has no box
        // at all, which is why the last lookup must come back null.
        QVERIFY(!holes->isEnabled());
        auto *repeats = child<QSpinBox>(&dialog, "nbPatternsSpin");
        QCOMPARE(repeats->value(), 7);
        QCOMPARE(repeats->maximum(), 100);
        auto *length = child<QSpinBox>(&dialog, "patternLengthSpin");
        QCOMPARE(length->value(), 12);
        QCOMPARE(length->minimum(), 2);
        QVERIFY(!child<QSpinBox>(&dialog, "bandWidthSpin"));
    }

    void paramsProjectRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("name missing, length too short") << "" << 3 << "Project name is missing.";
        QTest::newRow("length too short")
            << "x" << 3 << "Pattern length is smaller than number of holes.";
    }

    void paramsProjectRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(QString, message);
        ProjectParams params;
        params.setName("before");
        params.setNbHoles(4);
        params.setBandWidth(2);
        params.setPatternLength(8);
        // No mediator is passed: a refused OK must stop before any pattern change is attempted.
        ParamsProjectDialog dialog(&params, nullptr);
        dialog.show();
        auto *edit = child<QLineEdit>(&dialog, "nameEdit");
        // The field opens with the current name, and key clicks add to existing text, so it is
        // emptied first. For the row with an empty name this clearing is the whole edit.
        edit->clear();
        QTest::keyClicks(edit, name);
        child<QSpinBox>(&dialog, "patternLengthSpin")->setValue(length);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        click(&dialog, "OK");
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("Cannot set project parameters"));
        QCOMPARE(answerer.boxes[0].text, message);
        QVERIFY(dialog.isVisible());
        // Neither value may change, even in the row where only the length was wrong: a valid new
        // name "x" is not stored by itself.
        QCOMPARE(params.name(), QString("before"));
        QCOMPARE(params.patternLength(), 8);
    }

    void paramsProjectOnlyRenames()
    {
        // With the pattern unchanged the mediator is not needed: only the name is written.
        ProjectParams params;
        params.setNbHoles(4);
        params.setBandWidth(2);
        params.setPatternLength(8);
        ParamsProjectDialog dialog(&params, nullptr);
        dialog.show();
        auto *edit = child<QLineEdit>(&dialog, "nameEdit");
        edit->clear();
        QTest::keyClicks(edit, "renamed");
        // The notes are edited in the same dialog and kept as the weaver typed them, less
        // the characters no file keeps.
        params.setNotes(QStringLiteral("old notes"));
        auto *notes = child<QPlainTextEdit>(&dialog, "notesEdit");
        QVERIFY(notes);
        // Covers three cases at once: the inner line break and the tab are kept, the control
        // character \x01 is dropped, and so are the line breaks at the end.
        notes->setPlainText(QStringLiteral("Turn 8 forward\n\t8 backward\x01\n\n"));
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(params.name(), QString("renamed"));
        QCOMPARE(params.notes(), QString("Turn 8 forward\n\t8 backward"));
        QCOMPARE(params.patternLength(), 8);
        // Never set in this test, so 3 is the default of ProjectParams and shows that the repeats
        // were not touched.
        QCOMPARE(params.nbPatterns(), 3);
    }
    // An imported project may lie outside what a new project allows (a pattern longer than
    // 100 picks, or shorter than the hole count): renaming it keeps every other value.
    void paramsProjectRenamesAnImportedProject_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("holes");
        QTest::newRow("longer than a new pattern may be") << 110 << 4;
        QTest::newRow("shorter than the hole count") << 3 << 6;
    }
    void paramsProjectRenamesAnImportedProject()
    {
        QFETCH(int, length);
        QFETCH(int, holes);
        ProjectParams params;
        params.setNbHoles(holes);
        params.setBandWidth(2);
        params.setPatternLength(length);
        ParamsProjectDialog dialog(&params, nullptr);
        dialog.show();
        auto *edit = child<QLineEdit>(&dialog, "nameEdit");
        edit->clear();
        QTest::keyClicks(edit, "imported");
        ModalAnswerer answerer;
        // No box is expected. The reply is there so that a wrongly raised one can be answered and
        // then fail the count below.
        answerer.answer(QMessageBox::Ok);
        click(&dialog, "OK");
        QCOMPARE(answerer.boxes.size(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(params.name(), QString("imported"));
        // The length is out of range for a new project, yet it must be neither clamped (110
        // staying 110) nor refused (3 picks with 6 holes), because the user did not change it.
        QCOMPARE(params.patternLength(), length);
        QCOMPARE(params.nbPatterns(), 3);
    }

    void paramsProjectResizesTheModels()
    {
        // Five cards, a pattern of 8 picks and 2 repeats, so 17 picks before the change. The
        // mediator is passed this time because the pattern does change.
        OpenProject project(5, 8, 2);
        ParamsProjectDialog dialog(&project.params, &project.edits);
        dialog.show();
        child<QSpinBox>(&dialog, "nbPatternsSpin")->setValue(3);
        child<QSpinBox>(&dialog, "patternLengthSpin")->setValue(10);
        click(&dialog, "OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(project.params.nbPatterns(), 3);
        QCOMPARE(project.params.patternLength(), 10);
        // 10 x 3 + 1. Every warp of the band must follow to the same length, otherwise the model
        // and the parameters would disagree about the number of picks.
        QCOMPARE(project.params.totalPicks(), 31);
        for (int w = 0; w < 5; ++w)
            QCOMPARE(project.band()->warps[w].size(), 31);
    }

    void paramsProjectCancelChangesNothing()
    {
        OpenProject project(5, 8, 2);
        ParamsProjectDialog dialog(&project.params, &project.edits);
        dialog.show();
        child<QSpinBox>(&dialog, "nbPatternsSpin")->setValue(4);
        child<QSpinBox>(&dialog, "patternLengthSpin")->setValue(12);
        click(&dialog, "Cancel");
        // Still 8 x 2 + 1; the values typed would have given 12 x 4 + 1 = 49. Parameters and band
        // are both checked, since they are resized together on OK.
        QCOMPARE(project.params.totalPicks(), 17);
        QCOMPARE(project.band()->warps[0].size(), 17);
        QCOMPARE(project.params.name(), QString("test"));
    }
};

QTEST_MAIN(TestProjectDialogs)
#include "tst_projectdialogs.moc"
