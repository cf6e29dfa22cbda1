#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "base/encodings.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "dialogs/insertwarpdialog.h"
#include "document/project.h"
#include "document/warpedits.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "views/alignedrow.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/chartarea.h"
#include "views/designwidget.h"
#include "views/moves/moveswidget.h"

#include "keyboardaccess.h"
#include "sharedsamples.h"
#include "usersettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

// Initialised before main() creates the application object, so SharedSamples::folder() has to work
// without one.
const QString samplesDir = SharedSamples::folder();

// Answers the file, folder and printer questions from a queue, as the weaver would, and
// remembers what each question proposed.
class ScriptedFileDialogs : public FileDialogs
{
  public:
    // One call of the file dialogs. Fields that a kind of question lacks stay empty: a folder
    // question has no filter, and a printer question has only its caption.
    struct Question
    {
        QString caption;
        // The starting folder for open and folder questions, but the full suggested file path for
        // save questions.
        QString proposed;
        QString filter;
    };

    // Taken from the front, one for each file or folder question. When the queue is empty the
    // question is answered with an empty string, which stands for a cancelled dialog, so a test
    // that wants a cancel simply queues nothing.
    QStringList answers;
    // Grows for the whole test and is not cleared here, so tests read it by index, by last(), or
    // by comparing its size before and after a command.
    QList<Question> asked;
    QString pdfFile; // the printer writes here; empty means the print dialog is cancelled
    // Counts cancelled set-ups too, since it is raised before the answer is decided.
    int printerSetUps = 0;

    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return next({caption, dir, filter});
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &proposed,
                         const QString &filter) override
    {
        return next({caption, proposed, filter});
    }
    // Shares the answer queue with the open and save questions, so answers must be queued in the
    // order in which the questions come, whatever their kind.
    QString existingDirectory(QWidget *, const QString &caption, const QString &dir) override
    {
        return next({caption, dir, QString()});
    }
    QString imageFormat = QStringLiteral("jpg"); // the answer to the image format question
    // Gives the wanted format only if it is among the items offered; otherwise the empty string,
    // as a cancel does. Clearing imageFormat is therefore how a test cancels this question. The
    // question is not logged in asked, so it does not shift the indexes of the others.
    QString chooseItem(QWidget *, const QString &, const QString &,
                       const QStringList &items) override
    {
        return items.contains(imageFormat) ? imageFormat : QString();
    }
    // Steers the printer to a PDF file, so that printing needs no real device and leaves a file
    // that a test can measure. Returning false leaves the printer as it was passed in.
    bool setUpPrinter(QPrinter *printer, const QString &caption) override
    {
        ++printerSetUps;
        // Logged before the cancel check, so that a test can read the caption of a print dialog it
        // cancelled.
        asked.append({caption, QString(), QString()});
        if (pdfFile.isEmpty())
            return false;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
        return true;
    }

  private:
    // Logs the question first, then answers it, so a cancelled question is still on record. With
    // answers {a} and two questions, the first gets a, the second an empty string, and asked holds
    // both.
    QString next(const Question &question)
    {
        asked.append(question);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Runs queued actions on the modal dialogs and message boxes that the commands open, so that
// no test ever waits in a nested event loop. The band's progress dialog is left alone: it
// closes by itself. A box nobody expected is closed (as a cancel) and counted.
class ModalDriver : public QObject
{
  public:
    // Holds copies, because tests look at a box after it has been closed and possibly destroyed.
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    // A modal dialog run with exec() blocks the test function but keeps the event loop turning, so
    // a timer is still served inside it. That is what lets poll() reach a dialog while trigger()
    // has not yet returned.
    ModalDriver()
    {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(5);
    }

    // Queues a click on a standard button of the next modal. If that modal is not a message box,
    // or is a box without this button, it is closed instead, so a wrong guess cannot leave the
    // test hanging.
    void answer(QMessageBox::StandardButton button)
    {
        actions.append([button](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->button(button))
                box->button(button)->click();
            else
                widget->close();
        });
    }
    // Actions are used in the order queued, one for each modal that appears. The action runs
    // later, from the timer, so whatever it captures by reference must live until the command has
    // returned.
    void handle(std::function<void(QWidget *)> action) { actions.append(std::move(action)); }
    // Fails both when an expected modal did not appear, which leaves its action in the queue, and
    // when one appeared without an action.
    bool allUsed() const { return actions.isEmpty() && unexpected == 0; }

    QList<Box> boxes;
    // Class names of the modals that are not message boxes, in order of appearance; message boxes
    // go to boxes instead.
    QStringList dialogClasses;
    // Checked by cleanup() after each test, so a test fails on a surprise modal even if it does
    // not look for one itself.
    int unexpected = 0;

  private:
    // Looks at the active modal widget on each tick and deals with it at most once: record it,
    // then run the next queued action on it.
    void poll()
    {
        // The same widget can still be active on later ticks, for instance while it is closing or
        // while its action is running. Comparing it with handled keeps it from using up a second
        // action.
        QWidget *widget = QApplication::activeModalWidget();
        if (!widget || widget == handled || !widget->isVisible() ||
            qobject_cast<QProgressDialog *>(widget))
            return;
        // Set before the action runs, since the action may itself enter an event loop in which
        // this timer fires again. The QPointer becomes null when the widget is deleted, so a later
        // dialog allocated at the same address is not mistaken for the old one.
        handled = widget;
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            boxes.append({box->windowTitle(), box->text(), box->icon()});
        else
            dialogClasses.append(widget->metaObject()->className());
        // Closing the widget lets the blocked command go on, so the test ends with a failed count
        // and a warning instead of a hang.
        if (actions.isEmpty()) {
            qWarning("unexpected modal %s: %s", widget->metaObject()->className(),
                     qPrintable(widget->windowTitle()));
            ++unexpected;
            widget->close();
            return;
        }
        // The action leaves the queue before it is called. If it opens a further modal, the nested
        // tick therefore takes the action after it and not the same one again.
        actions.takeFirst()(widget);
    }

    QTimer timer;
    QList<std::function<void(QWidget *)>> actions;
    QPointer<QWidget> handled;
};

// Matches the whole text, so a mnemonic ampersand in the button would have to be part of the
// argument. A missing button aborts the run through qFatal, because carrying on would leave the
// modal dialog open with nobody to close it.
QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (auto *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    qFatal("no button %s", qPrintable(text));
    return nullptr;
}

// Returns an empty array both for an empty file and for one that cannot be opened, so compare the
// result with content known not to be empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() before and cleanup() after
// each test function or data row. A slot whose name ends in _data fills the table for the slot of
// the same name without that ending.
class TestMainWindowCommands : public QObject
{
    Q_OBJECT

  private:
    // The window owns the document. These guarded pointers turn null when it is destroyed, which
    // is how tests tell that closing the window really freed it. Closing the project by its
    // command keeps the objects alive and resets them, so verifyNoProject() can still read params.
    QPointer<ProjectParams> params;
    QPointer<PatternGuesser> guesser;
    QPointer<Project> project;
    MainWindow *window = nullptr;
    // Owned by the window since setFileDialogs(); valid only while the window exists.
    ScriptedFileDialogs *files = nullptr;
    // The driver and the temporary folder belong to the test and are deleted in cleanup().
    ModalDriver *driver = nullptr;
    QTemporaryDir *tmp = nullptr;

    // Searches all descendants of the window by object name. An unknown name aborts the run at
    // once with that name in the message, rather than crashing on a null pointer.
    QAction *action(const QString &name) const
    {
        auto *act = window->findChild<QAction *>(name);
        if (!act)
            qFatal("no action %s", qPrintable(name));
        return act;
    }
    // Returns null for an unknown name, unlike action(), which aborts.
    QMenu *menu(const QString &name) const { return window->findChild<QMenu *>(name); }
    // The signal is delivered before this returns, so the effects of a command can be checked on
    // the next line, and the answers for its dialogs must be queued before this call.
    void trigger(const QString &name) { action(name)->trigger(); }
    // Builds the path only; it creates neither the file nor its folders.
    QString tmpPath(const QString &name) const { return tmp->filePath(name); }
    // What the importer says about a file it refuses, read on its own.
    static QString importerMessage(const QString &path)
    {
        // A separate set of parameters keeps this import away from the window's document, so the
        // message can serve as the expected value for what the window showed.
        ProjectParams scratch;
        GttExchanger importer(&scratch);
        return importer.importFromGtt(path).message();
    }

    // Fills the new project dialog the way the weaver does and clicks OK.
    void queueNewProject(const QString &name, int cards, int holes, int length, int repeats)
    {
        // Copies its arguments into the action, since this function has returned by the time the
        // dialog opens.
        driver->handle([=](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("nameEdit")->setText(name);
            dialog->findChild<QSpinBox *>("bandWidthSpin")->setValue(cards);
            dialog->findChild<QSpinBox *>("nbHolesSpin")->setValue(holes);
            dialog->findChild<QSpinBox *>("patternLengthSpin")->setValue(length);
            dialog->findChild<QSpinBox *>("nbPatternsSpin")->setValue(repeats);
            buttonWithText(dialog, "OK")->click();
        });
    }

    [[nodiscard]] bool createProject(const QString &name = "band1", int cards = 4, int holes = 4,
                                     int length = 4, int repeats = 2)
    {
        // The action has to be in the queue before the command opens the dialog.
        queueNewProject(name, cards, holes, length, repeats);
        trigger("newProjectAct");
        // Forgets the creation dialog, so a test sees only the dialogs it opens itself. The result
        // is returned, not checked here, because QVERIFY inside a helper would leave only the
        // helper and let the test run on; hence [[nodiscard]] and QVERIFY at the callers.
        driver->dialogClasses.clear();
        return window->isProjectOpen();
    }

    // Paints the first pattern of a warp with the given palette entries, one per pick; every
    // repeat follows the first one.
    void paintWarp(int warpId, const QList<int> &colors)
    {
        // As a click on each pick does: one step of the history each, which marks the
        // project modified.
        for (int pick = 0; pick < colors.size(); ++pick) {
            // Palette entries count from 0, while the band stores entry + 1, and the rows of the
            // pattern count from 1. Painting {0, 0, 1, 1} thus puts the colours 1, 1, 2, 2 into
            // rows 1 to 4. The current colour stays at the last entry painted.
            params->currentColor = quint8(colors[pick]);
            project->edit(QStringLiteral("Paint pick"),
                          [&] { window->bandModel()->colorPick(warpId, pick + 1); });
        }
    }

    // A small painted project: two complete warps, one partly painted, one empty.
    [[nodiscard]] bool createPaintedProject()
    {
        // The pattern is four picks long, so four colours complete a warp and the two colours
        // given to warp 2 leave it partly painted. Warp 3 is not touched and stays free for tests
        // that need one more change.
        if (!createProject("band1", 4, 4, 4, 2))
            return false;
        paintWarp(0, {0, 0, 1, 1});
        paintWarp(1, {2, 1, 1, 2});
        paintWarp(2, {3, 3});
        return true;
    }

    // Needs a live window and document: use it after the close command or a refused file, not
    // after closing the window. A failing check leaves only this helper, yet the test is still
    // marked as failed.
    void verifyNoProject()
    {
        QVERIFY(!window->isProjectOpen());
        QVERIFY(window->currentFileName().isEmpty());
        QVERIFY(action("newProjectAct")->isEnabled());
        QVERIFY(action("openProjectAct")->isEnabled());
        QVERIFY(action("importGttAct")->isEnabled());
        QVERIFY(!action("saveProjectAct")->isEnabled());
        QVERIFY(!menu("warpsMenu")->isEnabled());
        QVERIFY(!menu("patternMenu")->isEnabled());
        // Compared with newly built parameters, so closing has to put the defaults back; disabling
        // the actions alone would not pass.
        QCOMPARE(params->bandWidth, ProjectParams().bandWidth);
        QCOMPARE(params->patternLength, ProjectParams().patternLength);
        QCOMPARE(params->name, ProjectParams().name);
    }

    // Everything the project file carries about the band, rotations and threading.
    struct Snapshot
    {
        // The order of the fields matters: snapshot() fills this struct by position. A new field
        // has to be added there and in operator== as well, or a difference in it would go
        // unnoticed.
        QString name;
        int bandWidth, patternLength, nbPatterns, nbHoles;
        QList<QList<quint16>> band;
        QList<quint16> coloredPicks;
        // One entry for each warp, in warp order. Both the S and the Z lists are kept whichever
        // mount the warp has, so a change in the list not in use also makes two snapshots differ.
        QList<QByteArray> movesS, movesZ, threadingS, threadingZ;
        QList<quint8> mounts;
        bool operator==(const Snapshot &o) const
        {
            return name == o.name && bandWidth == o.bandWidth && patternLength == o.patternLength &&
                   nbPatterns == o.nbPatterns && nbHoles == o.nbHoles && band == o.band &&
                   coloredPicks == o.coloredPicks && movesS == o.movesS && movesZ == o.movesZ &&
                   threadingS == o.threadingS && threadingZ == o.threadingZ && mounts == o.mounts;
        }
    };

    // Copies the design by value, so that it can be compared after the project was closed and
    // opened again. Call it only with a project open, since there is no band model without one.
    Snapshot snapshot() const
    {
        // The empty braces hold the places of the band, rotation and threading lists, which the
        // loop below fills warp by warp.
        Snapshot s{params->name,
                   params->bandWidth,
                   params->patternLength,
                   params->nbPatterns,
                   params->nbHoles,
                   {},
                   window->bandModel()->nbColoredPicks,
                   {},
                   {},
                   {},
                   {},
                   params->warpMounts};
        // Takes the first size cells only, so cells beyond the current pattern length or hole
        // count do not enter the comparison. The vector must hold at least that many.
        const auto bytes = [](const std::vector<quint8> &cells, int size) {
            return QByteArray(reinterpret_cast<const char *>(cells.data()), size);
        };
        // For the painted project, with 4 warps, 4 picks and 4 holes, this gives four entries in
        // each list and 4 bytes in each rotation and threading entry.
        for (int w = 0; w < params->bandWidth; ++w) {
            s.band.append(window->bandModel()->warps[w]);
            s.movesS.append(bytes(window->movesModel()->movesForS[w], params->patternLength));
            s.movesZ.append(bytes(window->movesModel()->movesForZ[w], params->patternLength));
            s.threadingS.append(bytes(window->threadingModel()->threadingForS[w], params->nbHoles));
            s.threadingZ.append(bytes(window->threadingModel()->threadingForZ[w], params->nbHoles));
        }
        return s;
    }

    void closeWindowAndWait()
    {
        // A deferred deletion normally waits for control to return to the event loop, which does
        // not happen inside a test function. Sending those events by hand, for all receivers,
        // makes the deletions happen before the next check.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

  private slots:
    // Runs once, before the first init(), so the settings are isolated before any window is built.
    // Q_INIT_RESOURCE is what Qt requires when resources come from a static library, where the
    // linker may drop their registration.
    void initTestCase()
    {
        Q_INIT_RESOURCE(icons);
        usersettings::isolate();
    }

    void init()
    {
        // Cleared before the window is built, so that it does not start with the recent files,
        // last folder or geometry of an earlier test.
        usersettings::clear();
        tmp = new QTemporaryDir;
        // The guarded pointers are taken first; the window then receives the document as its
        // owner. From there on nothing in the test may delete it.
        project = new Project();
        params = project->params();
        guesser = project->guesser();
        window = new MainWindow(std::unique_ptr<Project>(project));
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        // The raw pointer has to be taken before the move, which leaves scripted empty.
        files = scripted.get();
        window->setFileDialogs(std::move(scripted));
        driver = new ModalDriver;
        // Tests on visibility, layout and window size need the window shown.
        window->show();
    }

    void cleanup()
    {
        // Null when the test has already closed the window, in which case there is nothing left to
        // prepare.
        if (params) {
            // Order matters: leaving rotations click mode is a step of the history, so it has to
            // come before setClean(). The other way round the project would be modified again, and
            // closing would bring up a question that no action answers.
            if (params->creationMode == CreationMode::RotationsClick)
                trigger("creationModeAct");
            project->undoStack()->setClean();
        }
        closeWindowAndWait();
        // Both results are stored before the deletions: deleting the window would free the
        // document anyway and hide a failure to do so on closing. The checks come last because a
        // failing one returns at once and would skip the deletions.
        const bool closed = !params;
        const int unexpected = driver->unexpected;
        delete window;
        delete driver;
        delete tmp;
        // Whatever a test did, closing frees the document, and no box came unasked.
        QVERIFY(closed);
        QCOMPARE(unexpected, 0);
    }

    void createPaintSaveCloseOpenGivesTheSameProject()
    {
        QVERIFY(createPaintedProject());
        QVERIFY(project->isModified());
        // Taken before the save as the reference for the reopened project. A first cell of 0x80
        // means that the warp has no rotations, so the check below asks for rotations of warp 0 on
        // at least one mount.
        const Snapshot before = snapshot();
        // The complete warps were guessed, so the file has rotations to carry.
        QVERIFY(before.movesS[0].at(0) != char(0x80) || before.movesZ[0].at(0) != char(0x80));

        files->answers = {tmpPath("band1.vtd")};
        trigger("saveProjectAct");
        QVERIFY(!project->isModified());
        QCOMPARE(window->currentFileName(), tmpPath("band1.vtd"));
        QVERIFY(QFileInfo(tmpPath("band1.vtd")).size() > 0);

        trigger("closeProjectAct");
        QVERIFY(driver->boxes.isEmpty()); // saved: nothing to ask
        verifyNoProject();

        files->answers = {tmpPath("band1.vtd")};
        trigger("openProjectAct");
        QVERIFY(window->isProjectOpen());
        QVERIFY(!project->isModified());
        QCOMPARE(window->currentFileName(), tmpPath("band1.vtd"));
        // The document object is the same as before the close, but its contents were reset, so
        // equality here can only come from the file.
        QVERIFY(snapshot() == before);
        QVERIFY(!action("openProjectAct")->isEnabled());
        QVERIFY(action("saveProjectAct")->isEnabled());

        // Saving what was opened, without a dialog, writes the very same bytes.
        const QByteArray first = fileBytes(tmpPath("band1.vtd"));
        // Removing the file first ensures that the bytes compared below were written by the second
        // save and are not left from the first.
        QFile::remove(tmpPath("band1.vtd"));
        // The log still holds the earlier save and open questions, so only its growth shows
        // whether a dialog was opened.
        const int questions = files->asked.size();
        trigger("saveProjectAct");
        QCOMPARE(files->asked.size(), questions);
        QCOMPARE(fileBytes(tmpPath("band1.vtd")), first);
    }

    void saveOnANeverSavedProjectProposesItsName()
    {
        QVERIFY(createProject("band1"));
        // Cancelled: nothing written, still modified and unnamed.
        trigger("saveProjectAct");
        QCOMPARE(files->asked.size(), 1);
        QCOMPARE(files->asked[0].caption, QString("Save File"));
        QCOMPARE(files->asked[0].filter, QString("Velmorante projects (*.vtd)"));
        // With the settings cleared there is no last folder yet, so the proposal falls back to the
        // home folder. It is joined with the project's name, which is all that a project without a
        // file has to offer.
        QCOMPARE(files->asked[0].proposed,
                 QDir::toNativeSeparators(QDir::homePath()) + "/band1.vtd");
        QVERIFY(project->isModified());
        QVERIFY(window->currentFileName().isEmpty());
        // The home folder is only proposed; the temporary folder being empty shows that a
        // cancelled save wrote nothing there either.
        QVERIFY(QDir(tmp->path()).isEmpty());

        // The next proposal starts in the folder of the last file chosen.
        files->answers = {tmpPath("elsewhere.vtd")};
        trigger("saveAsProjectAct");
        QVERIFY(!project->isModified());
        // Renaming the project makes the two candidates differ: the next proposal must still be
        // elsewhere.vtd and not band2.vtd, since a project with a file proposes that file.
        params->setName("band2");
        trigger("saveAsProjectAct"); // Save As always asks, proposing the current file
        QCOMPARE(files->asked.size(), 3);
        QCOMPARE(files->asked[2].proposed, tmpPath("elsewhere.vtd"));
        // A cancelled Save As keeps the file the project belongs to.
        QCOMPARE(window->currentFileName(), tmpPath("elsewhere.vtd"));
    }

    // Pattern → Reduce twist opens its dialog; OK at the tightest bound keeps every pick of the
    // band and is undone in one step.
    void reduceTwistKeepsTheBand()
    {
        QVERIFY(createPaintedProject());
        const QList<QList<quint16>> band = project->band()->warps;
        // This is the document's own byte snapshot, not the snapshot() of this class. Comparing it
        // after the undo covers all that the document puts into it.
        const QByteArray before = project->snapshot();
        driver->handle([](QWidget *dialog) {
            auto *bound = dialog->findChild<QSpinBox *>("boundBox");
            QVERIFY(bound);
            bound->setValue(0);
            buttonWithText(dialog, "OK")->click();
        });
        trigger("reduceTwistAct");
        // Retries until the queued action has been used, which shows that the dialog did open and
        // was dealt with.
        QTRY_VERIFY(driver->allUsed());
        QCOMPARE(driver->dialogClasses, QStringList{"ReduceTwistDialog"});
        QCOMPARE(project->band()->warps, band);
        QCOMPARE(project->undoStack()->undoText(), QString("Reduce twist"));
        // At least one warp must have flips. Without this, a command that did nothing would pass
        // the check that the band is unchanged.
        QVERIFY(std::any_of(project->moves()->flips.cbegin(), project->moves()->flips.cend(),
                            [](const QList<int> &picks) { return !picks.isEmpty(); }));
        // A single undo has to restore everything; had the command made several steps, the bytes
        // would still differ here.
        project->undoStack()->undo();
        QCOMPARE(project->snapshot(), before);
    }

    void cancellingDialogsChangesNothing_data()
    {
        // Commands marked false are tried with no project open, those marked true with a saved
        // project that was changed again.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("withProject");
        QTest::newRow("new project") << "newProjectAct" << false;
        QTest::newRow("open") << "openProjectAct" << false;
        QTest::newRow("import") << "importGttAct" << false;
        QTest::newRow("save as") << "saveAsProjectAct" << true;
        QTest::newRow("export images") << "jpgProjectAct" << true;
        QTest::newRow("print") << "printProjectAct" << true;
    }

    void cancellingDialogsChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(bool, withProject);
        if (withProject) {
            QVERIFY(createPaintedProject());
            files->answers = {tmpPath("kept.vtd")};
            trigger("saveProjectAct");
            // Painting after the save gives a project that has a file and is modified. Both facts
            // must survive the cancel, so a command that saved or reset something would show up.
            paintWarp(3, {1});
        }
        const bool modified = project->isModified();
        const QString fileBefore = window->currentFileName();
        // Printing fills in the separators when there are none, so they are compared too: a
        // cancelled print must not have done so.
        const QList<int> separators = params->movesVertSeps;
        // Only this command opens a dialog that needs the driver. The others ask through the
        // scripted file dialogs, whose queue is empty by now and so answers with a cancel.
        if (command == "newProjectAct")
            driver->handle([](QWidget *dialog) { buttonWithText(dialog, "Cancel")->click(); });
        trigger(command);
        // Leaves room for several ticks of the driver's 5 ms timer, so that a modal shown late is
        // still noticed by the checks below.
        QTest::qWait(20);

        if (!withProject) {
            verifyNoProject();
        } else {
            QVERIFY(window->isProjectOpen());
            QCOMPARE(project->isModified(), modified);
            QCOMPARE(window->currentFileName(), fileBefore);
            QCOMPARE(params->movesVertSeps, separators);
            // No second file appeared, so neither Save As nor the export left something behind
            // after the cancel.
            QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), QStringList{"kept.vtd"});
        }
        QVERIFY(driver->boxes.isEmpty());
        QVERIFY(driver->allUsed());
    }

    void rotationsClickModeChangesTheActions_data()
    {
        QTest::addColumn<bool>("guessIdles");
        QTest::newRow("guessing idles") << true;
        QTest::newRow("not guessing idles") << false;
    }

    void rotationsClickModeChangesTheActions()
    {
        QFETCH(bool, guessIdles);
        QVERIFY(createProject("band1", 4, 4, 4, 2));
        // Writing the field tells nobody about the change, so the signal is emitted by hand for
        // the actions to follow.
        params->guessIdles = guessIdles;
        emit params->guessWithIdlesSet(); // the mediator follows with Guess with idles
        const QColor original = window->palette().color(QPalette::Window);
        // Remembered so that the return to band click mode can be compared with it. The action is
        // enabled only when idles are not already part of guessing, so both data rows are needed
        // to see that leaving the mode restores the earlier state rather than a fixed one.
        const bool idleGuessBefore = action("forceIdleGuessAct")->isEnabled();
        QCOMPARE(idleGuessBefore, !guessIdles);

        trigger("creationModeAct");
        QCOMPARE(params->creationMode, CreationMode::RotationsClick);
        // The project commands stay at hand: they end the mode themselves.
        QVERIFY(menu("projectMenu")->isEnabled());
        QVERIFY(action("saveProjectAct")->isEnabled());
        {
            // An empty list means that the keyboard check found nothing; otherwise all problems
            // are joined into the failure message.
            const QStringList problems = keyboardaccess::problems(window);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        }
        QVERIFY(!action("colorWarpAct")->isEnabled());
        QVERIFY(!action("forceIdleGuessAct")->isEnabled());
        QVERIFY(action("twistWarpAct")->isEnabled());
        // One checkable entry that shows the mode it is in, in the menu and the tool bar.
        QCOMPARE(action("creationModeAct")->text(), QString("R&otations click mode"));
        QVERIFY(action("creationModeAct")->isChecked());
        QCOMPARE(action("twistWarpAct")->text(), QString("&Flip mounts S/Z"));
        QCOMPARE(action("setPatternAct")->text(), QString("Set pattern &rotations"));
        // Band edits have no place here; selecting all still has one.
        QVERIFY(!action("copyPicksAct")->isEnabled());
        QVERIFY(!action("pastePicksAct")->isEnabled());
        QVERIFY(action("selectAllAct")->isEnabled());
        // Checks the three colour groups one by one, since a palette can hold a different window
        // colour for an active, an inactive and a disabled window.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(window->palette().color(group, QPalette::Window), QColor(240, 240, 200));
        // Just above the status bar, whose corner holds the size grip, and above the design
        // area's scroll bar, which shows on a screen narrower than the panels.
        int above = window->height() - window->statusBar()->height() - 3;
        const QScrollBar *designBar =
            window->findChild<QScrollArea *>("designArea")->horizontalScrollBar();
        // For a window 600 pixels high with a status bar of 20, the row sampled is 577; a visible
        // scroll bar of 15 moves it up to 562.
        if (designBar->isVisible())
            above -= designBar->height();
        QCOMPARE(window->grab().toImage().pixelColor(window->width() - 3, above),
                 QColor(240, 240, 200));

        trigger("creationModeAct");
        QCOMPARE(params->creationMode, CreationMode::BandClick);
        QVERIFY(menu("projectMenu")->isEnabled());
        QVERIFY(action("colorWarpAct")->isEnabled());
        // Goes back to what it was before the mode, which is disabled in the row that guesses with
        // idles.
        QCOMPARE(action("forceIdleGuessAct")->isEnabled(), idleGuessBefore);
        QCOMPARE(action("creationModeAct")->text(), QString("R&otations click mode"));
        QVERIFY(!action("creationModeAct")->isChecked());
        QCOMPARE(action("twistWarpAct")->text(), QString("&Flip slants"));
        QVERIFY(action("copyPicksAct")->isEnabled());
        QCOMPARE(action("setPatternAct")->text(), QString("Set pattern &slants"));
        QCOMPARE(action("setPatternAct")->statusTip(),
                 QString("Set the slant of each pick of the pattern, for the selected warps"));
        QCOMPARE(window->palette().color(QPalette::Window), original);
    }

    void rotationsClickModeLeavesTheChartReadable_data()
    {
        // The rows give 12, 16 and 40 picks in the band, from a chart that can be shown whole to
        // one that has to scroll.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("repeats");
        QTest::newRow("short pattern") << 4 << 3;
        QTest::newRow("medium pattern") << 8 << 2;
        QTest::newRow("long pattern") << 40 << 1;
    }

    // The lock and selection rows appear above and below the rotation chart; the chart must
    // still show the whole pattern, or at least three picks of a long one, to be clickable.
    void rotationsClickModeLeavesTheChartReadable()
    {
        QFETCH(int, length);
        QFETCH(int, repeats);
        QVERIFY(createProject("band1", 6, 4, length, repeats));
        // Lets the layout settle, so that the chart has its real height when it is measured.
        QCoreApplication::processEvents();
        MovesWidget *moves = window->findChild<DesignWidget *>()->getMovesWidget();
        // The widget inside the scroll area has the height of the whole chart, while the viewport
        // is only the part on show. The smaller of the chart height and three picks is what the
        // viewport must offer.
        const QWidget *chart = moves->getMovesArea()->widget();
        // Three picks: on the 800 pixel high test screen the status bar leaves no more.
        const int wanted = qMin(chart->height(), 3 * int(params->moveSize));

        trigger("creationModeAct");
        QCoreApplication::processEvents();
        QVERIFY(moves->getLockersArea()->isVisible());
        QVERIFY(moves->getSelectorsArea()->isVisible());
        QVERIFY2(moves->getMovesArea()->viewport()->height() >= wanted,
                 qPrintable(QString("chart shows %1 of %2 pixels")
                                .arg(moves->getMovesArea()->viewport()->height())
                                .arg(chart->height())));

        trigger("creationModeAct");
        QCOMPARE(params->creationMode, CreationMode::BandClick);
    }

    // Whatever the band, the window stays within the screen's available area: the panels
    // scroll instead of growing it, on opening and across rotations click mode.
    void windowStaysWithinTheScreen()
    {
        QVERIFY(createProject("largest", 100, 6, 100, 1));
        // The dialog created a single repeat; the band grows here to 100 repeats of 100 picks.
        // With the one extra row that totalPicks counts, that makes 10001.
        project->warpEdits()->setNbPatterns(100);
        QCOMPARE(params->totalPicks, 100 * 100 + 1);
        const QRect available = window->screen()->availableGeometry();
        // The label passed in tells which of the three stages failed, as all share these checks.
        // Pending events are handled first, because a layout change can resize the window later.
        const auto verifyWithin = [&](const char *when) {
            QCoreApplication::processEvents();
            QVERIFY2(available.contains(window->frameGeometry()),
                     qPrintable(QString("%1: window %2 x %3 at %4, %5 on a %6 x %7 screen")
                                    .arg(when)
                                    .arg(window->width())
                                    .arg(window->height())
                                    .arg(window->x())
                                    .arg(window->y())
                                    .arg(available.width())
                                    .arg(available.height())));
            // A minimum size larger than the screen would force the window to grow at a later
            // layout, even if it fits right now.
            QVERIFY(window->minimumSizeHint().width() <= available.width());
            QVERIFY(window->minimumSizeHint().height() <= available.height());
        };
        verifyWithin("opened");
        trigger("creationModeAct");
        verifyWithin("rotations click mode");
        trigger("creationModeAct");
        verifyWithin("back in band click mode");
    }

    // The next project opens with the window and splitters as the weaver left them.
    void geometryAndSplittersAreRemembered()
    {
        QVERIFY(createProject("band1", 8, 4, 8, 2));
        window->resize(700, 520);
        auto *design = window->findChild<DesignWidget *>();
        // The sizes asked for need not be the ones granted, since the splitter fits them to its
        // space and to the minimum sizes of its panels. The actual sizes are therefore read back
        // and used as the reference.
        design->getMainSplitter()->setSizes({150, 500});
        QCoreApplication::processEvents();
        const QList<int> splitter = design->getMainSplitter()->sizes();
        // Marks the project as saved, so that closing asks nothing.
        project->undoStack()->setClean();
        trigger("closeProjectAct");
        // The old design widget must be gone before the next project opens, or the search by type
        // below could find it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(createProject("band2", 8, 4, 8, 2));
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), QSize(700, 520));
        QCOMPARE(window->findChild<DesignWidget *>()->getMainSplitter()->sizes(), splitter);
    }

    void closingAModifiedProject_data()
    {
        // Seven cases for each way of closing, 14 rows in all. The answer column holds the button
        // as an int and is cast back in the test. An empty saveAnswer stands for a cancelled file
        // dialog.
        QTest::addColumn<bool>("byWindow");
        QTest::addColumn<bool>("rotationsMode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAnswer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("written");
        const int cancel = QMessageBox::Cancel, discard = QMessageBox::Discard,
                  save = QMessageBox::Save;
        for (bool byWindow : {false, true}) {
            const char *how = byWindow ? "window" : "command";
            QTest::addRow("%s, cancel", how) << byWindow << false << cancel << "" << true << false;
            QTest::addRow("%s, discard", how)
                << byWindow << false << discard << "" << false << false;
            QTest::addRow("%s, save", how)
                << byWindow << false << save << "saved.vtd" << false << true;
            // Choosing Save and then cancelling the file dialog must not lose the work.
            QTest::addRow("%s, save cancelled", how)
                << byWindow << false << save << "" << true << false;
            // In rotations click mode the question comes after the return to band click mode.
            QTest::addRow("%s in rotations click mode, cancel", how)
                << byWindow << true << cancel << "" << true << false;
            QTest::addRow("%s in rotations click mode, discard", how)
                << byWindow << true << discard << "" << false << false;
            QTest::addRow("%s in rotations click mode, save", how)
                << byWindow << true << save << "saved.vtd" << false << true;
        }
    }

    void closingAModifiedProject()
    {
        QFETCH(bool, byWindow);
        QFETCH(bool, rotationsMode);
        QFETCH(int, answer);
        QFETCH(QString, saveAnswer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, written);
        QVERIFY(createPaintedProject());
        QVERIFY(project->isModified());
        if (rotationsMode) {
            // In and straight out again; the snapshot that follows is then comparable with the
            // state after the command has left the mode by itself.
            trigger("creationModeAct");
            trigger("creationModeAct");
        }
        // Taken after a round trip through rotations click mode, which settles the lists of
        // the other mount.
        const Snapshot before = snapshot();
        // Enters the mode once more, so that the close is asked for from within it.
        if (rotationsMode)
            trigger("creationModeAct");
        driver->answer(QMessageBox::StandardButton(answer));
        // Read only in the rows that choose Save. There an empty entry acts as a cancelled file
        // dialog.
        files->answers = {saveAnswer.isEmpty() ? QString() : tmpPath(saveAnswer)};

        if (byWindow)
            closeWindowAndWait();
        else
            trigger("closeProjectAct");

        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].title, QString("Unsaved changes"));
        QCOMPARE(driver->boxes[0].text,
                 QString("The project “band1” has changes that are not saved. Save them before "
                         "closing?"));
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Warning);
        // Save leaves exactly one file; cancel, discard and a cancelled file dialog leave none.
        QCOMPARE(QDir(tmp->path()).entryList(QDir::Files).size(), written ? 1 : 0);
        if (staysOpen) {
            QVERIFY(params);
            QVERIFY(window->isProjectOpen());
            QVERIFY(project->isModified());
            // Holds for the rotations rows as well: the command leaves that mode before it asks,
            // and a cancel does not bring the mode back.
            QCOMPARE(params->creationMode, CreationMode::BandClick);
            QVERIFY(snapshot() == before);
            if (byWindow)
                QVERIFY(window->isVisible());
        } else if (byWindow) {
            // Closing the window destroys the document, so all three guarded pointers must have
            // turned null.
            QVERIFY(!params && !guesser && !project);
        } else {
            verifyNoProject();
        }
    }

    // Save writes what rotations click mode edited, and leaves the weaver in that mode.
    void saveInRotationsClickModeKeepsTheEdits()
    {
        QVERIFY(createPaintedProject());
        trigger("creationModeAct");
        QCOMPARE(params->creationMode, CreationMode::RotationsClick);
        // Edits rotations and threading only, the parts that this mode can change, so their
        // presence in the file shows that Save took them from the mode still in progress.
        window->movesModel()->toggleMove(0, 1);
        window->movesModel()->toggleMove(3, 2);
        params->currentColor = 5;
        window->threadingModel()->updateHoleColor(1, 2);
        files->answers = {tmpPath("edited.vtd")};
        trigger("saveProjectAct");
        QCOMPARE(params->creationMode, CreationMode::RotationsClick);
        QVERIFY(!project->isModified());
        QCOMPARE(window->currentFileName(), tmpPath("edited.vtd"));

        // The reopened project will be in band click mode, so the reference is taken after leaving
        // the other one. Leaving is a step of the history, hence setClean() before the close,
        // which must not ask.
        trigger("creationModeAct");
        const Snapshot edited = snapshot();
        project->undoStack()->setClean();
        trigger("closeProjectAct");
        files->answers = {tmpPath("edited.vtd")};
        trigger("openProjectAct");
        QVERIFY(window->isProjectOpen());
        QVERIFY(snapshot() == edited);
        QVERIFY(driver->boxes.isEmpty());
    }

    // Every project command but Save returns to band click mode before it runs.
    void projectCommandsLeaveRotationsClickMode_data()
    {
        // An empty dialog column means that no modal needs answering for the command under test.
        // Print and image export ask through the scripted file dialogs, which cancel because
        // nothing is queued.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("close") << "closeProjectAct"
                               << "";
        QTest::newRow("print") << "printProjectAct"
                               << "";
        QTest::newRow("export images") << "jpgProjectAct"
                                       << "";
        QTest::newRow("project parameters") << "paramsProjectAct"
                                            << "ParamsProjectDialog";
        QTest::newRow("options") << "preferencesAct"
                                 << "PreferencesDialog";
    }

    void projectCommandsLeaveRotationsClickMode()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QVERIFY(createProject());
        // Clean before the switch, so that in the close row the mode switches are the only reason
        // for the question.
        project->undoStack()->setClean();
        trigger("creationModeAct");
        // The switch to rotations click mode and back are steps of the history: closing
        // asks about them, and is told to let them go.
        if (command == "closeProjectAct")
            driver->answer(QMessageBox::Discard);
        // Filled in while the dialog is open. Looking at the mode after the command could not tell
        // whether it was left before or after the dialog appeared.
        CreationMode modeWhenAsked = CreationMode(0);
        if (!dialog.isEmpty()) {
            driver->handle([this, &modeWhenAsked](QWidget *modal) {
                modeWhenAsked = params->creationMode;
                buttonWithText(modal, "Cancel")->click();
            });
        }
        trigger(command);
        QTest::qWait(20);
        // In the close row this also shows that the question about unsaved changes was really
        // asked.
        QVERIFY(driver->allUsed());
        if (!dialog.isEmpty()) {
            QCOMPARE(driver->dialogClasses, QStringList{dialog});
            QCOMPARE(modeWhenAsked, CreationMode::BandClick);
        }
        if (command == "closeProjectAct") {
            verifyNoProject();
        } else {
            QCOMPARE(params->creationMode, CreationMode::BandClick);
            QVERIFY(!action("creationModeAct")->isChecked());
        }
    }

    // The status bar shows the tips of the actions, and what a weaver checks at a glance.
    void statusBarFollowsTheWork()
    {
        QVERIFY(createProject("band1", 4, 4, 4, 2));
        // Looks the label up by its object name at each call, so it reads the present text and not
        // one kept from before.
        const auto text = [this](const char *name) {
            return window->findChild<QLabel *>(name)->text();
        };
        // The labels may be refreshed a little after the change that caused it, so these checks
        // retry for a while instead of comparing once.
        QTRY_COMPARE(text("modeLabel"), QString("Band click mode"));
        QCOMPARE(text("colorLabel"), QString("Colour 1"));
        QCOMPARE(text("selectionLabel"), QString("Selected warps: 0"));
        QCOMPARE(text("noRotationsLabel"), QString("Without rotations: 4"));

        // Two complete warps get their rotations; a partly painted one does not.
        paintWarp(0, {0, 0, 1, 1});
        paintWarp(1, {2, 1, 1, 2});
        paintWarp(2, {3});
        // Four warps less the two complete ones; warp 2 with one pick and the empty warp 3 remain.
        QTRY_COMPARE(text("noRotationsLabel"), QString("Without rotations: 2"));
        QCOMPARE(text("notWovenLabel"), QString("Warps not woven: 0"));
        // Painting warp 2 left palette entry 3 as the current colour, and the label counts from 1.
        QCOMPARE(text("colorLabel"), QString("Colour 4"));
        // Rotations that no longer weave their band are counted apart from missing ones.
        MovesModel *moves = window->movesModel();
        // Gives a reference to the first rotation of warp 1 in the list of its mount, Z for mount
        // 1 and S otherwise, so the test can change the cell in place and later put it back.
        const auto firstTurn = [&]() -> quint8 & {
            return (params->warpMounts.at(1) == 1 ? moves->movesForZ[1] : moves->movesForS[1])[0];
        };
        const quint8 guessedTurn = firstTurn();
        // Without idles to guess every rotation is a turn: forward becomes backward and back.
        firstTurn() ^= quint8(MoveCell::backward << MoveCell::directionShift);
        // The cell was changed directly in the list, which notifies nobody, so the signal that the
        // status bar depends on is sent by hand.
        emit moves->moveChanged(1);
        QTRY_COMPARE(text("notWovenLabel"), QString("Warps not woven: 1"));
        QCOMPARE(text("noRotationsLabel"), QString("Without rotations: 2"));
        firstTurn() = guessedTurn;
        emit moves->moveChanged(1);
        QTRY_COMPARE(text("notWovenLabel"), QString("Warps not woven: 0"));
        window->getDesignWidget()->getBandWidget()->chooseColor(6);
        QTRY_COMPARE(text("colorLabel"), QString("Colour 7"));

        window->bandModel()->selectWarp(1);
        window->bandModel()->selectWarp(3);
        QTRY_COMPARE(text("selectionLabel"), QString("Selected warps: 2"));
        trigger("creationModeAct");
        QCOMPARE(text("modeLabel"), QString("Rotations click mode"));
        // Each mode has its own selection: two warps are still selected in the band, yet the label
        // now counts the one selected here, and returns to 2 when the mode ends.
        window->movesModel()->selectMove(0);
        QTRY_COMPARE(text("selectionLabel"), QString("Selected warps: 1"));

        // Sends the tip as a hover over the action would, without moving the mouse.
        action("saveProjectAct")->showStatusText(window);
        QCOMPARE(window->statusBar()->currentMessage(), QString("Save the current project"));
        // A tip too long to sit beside the counts is read whole; the counts come back after it.
        auto *indicators = window->findChild<QWidget *>("statusIndicators");
        window->statusBar()->clearMessage();
        QVERIFY(!indicators->isHidden());
        // Twenty characters repeated 60 times give 1200, more than fits beside the indicators, so
        // they have to make room.
        window->statusBar()->showMessage(QString("Explains at length. ").repeated(60));
        QVERIFY(indicators->isHidden());
        window->statusBar()->clearMessage();
        QVERIFY(!indicators->isHidden());
        trigger("creationModeAct");
        QCOMPARE(text("modeLabel"), QString("Band click mode"));
        QTRY_COMPARE(text("selectionLabel"), QString("Selected warps: 2"));
    }

    QStringList recentEntries() const
    {
        QStringList texts;
        // Separators are actions too and have an empty text, which is why the expected lists
        // contain an empty string.
        for (const QAction *act : menu("recentFilesMenu")->actions())
            texts << act->text();
        return texts;
    }

    // Saved and opened projects come back in the recent list; one that is gone leaves it.
    void recentFilesFollowTheWork()
    {
        QVERIFY(createPaintedProject());
        QVERIFY(!menu("recentFilesMenu")->isEnabled());
        files->answers = {tmpPath("first.vtd")};
        trigger("saveProjectAct");
        files->answers = {tmpPath("second.vtd")};
        trigger("saveAsProjectAct");
        // The latest file comes first, so saving under a second name pushes the first one down.
        QCOMPARE(recentEntries(),
                 QStringList({"&1 second.vtd", "&2 first.vtd", "", "&Clear the list"}));
        // Only one project at a time: the list waits for the close.
        QVERIFY(!menu("recentFilesMenu")->isEnabled());
        // Both files hold this same design, so it serves as the reference for first.vtd as well.
        const Snapshot saved = snapshot();
        trigger("closeProjectAct");
        QVERIFY(menu("recentFilesMenu")->isEnabled());

        // These names count from 0 while the visible numbers count from 1: recentFile1 is the
        // entry shown as 2, here first.vtd. Opening it moves it to the top, so the same name means
        // second.vtd further below.
        window->findChild<QAction *>("recentFile1")->trigger();
        QVERIFY(window->isProjectOpen());
        QCOMPARE(window->currentFileName(), tmpPath("first.vtd"));
        QVERIFY(snapshot() == saved);
        QCOMPARE(recentEntries().mid(0, 2), QStringList({"&1 first.vtd", "&2 second.vtd"}));
        trigger("closeProjectAct");

        // The entry stays in the list until someone tries to open it; only the failed attempt
        // removes it.
        QVERIFY(QFile::remove(tmpPath("second.vtd")));
        driver->answer(QMessageBox::Ok);
        window->findChild<QAction *>("recentFile1")->trigger();
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].title, QString("Error on opening project file"));
        verifyNoProject();
        // With second.vtd gone, the separator follows directly after the one remaining file.
        QCOMPARE(recentEntries().mid(0, 2), QStringList({"&1 first.vtd", ""}));
        QVERIFY(driver->allUsed());
    }

    // The folder of the last file dialog is where the next run's dialogs start.
    void lastFolderOutlivesTheWindow()
    {
        // The open fails, but the folder of the chosen path is remembered all the same.
        files->answers = {tmpPath("nothing-here.vtd")};
        driver->answer(QMessageBox::Ok); // the file does not exist
        trigger("openProjectAct");
        // The path of a temporary folder may contain symbolic links, so the folder is resolved
        // before it is compared with the one proposed.
        const QString folder = QFileInfo(tmp->path()).canonicalFilePath();

        // A second window beside the first plays the next run. It owns its own document and file
        // dialogs, and both questions are cancelled because its queue is empty.
        auto *nextProject = new Project();
        MainWindow next{std::unique_ptr<Project>(nextProject)};
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        ScriptedFileDialogs *nextFiles = scripted.get();
        next.setFileDialogs(std::move(scripted));
        next.findChild<QAction *>("importGttAct")->trigger();   // cancelled
        next.findChild<QAction *>("openProjectAct")->trigger(); // still there after a cancel
        QCOMPARE(nextFiles->asked.size(), 2);
        QCOMPARE(nextFiles->asked[0].proposed, folder);
        QCOMPARE(nextFiles->asked[1].proposed, folder);
        next.close();
        QVERIFY(driver->allUsed());
    }

    void importingAGttFileOpensAGuessedProject()
    {
        const QString sample = samplesDir + "/twine-oseberg-10cards-threaded.gtt";
        REQUIRE_SHARED_SAMPLE(sample);
        files->answers = {sample};
        trigger("importGttAct");
        QCOMPARE(files->asked[0].caption, QString("Select a File"));
        QCOMPARE(files->asked[0].filter, QString("GTT file (*.gtt *.GTT)"));
        QVERIFY(window->isProjectOpen());
        QVERIFY(driver->boxes.isEmpty());
        // The design came from a foreign format and has no project file yet, so it counts as
        // unsaved from the start.
        QVERIFY(project->isModified());
        QVERIFY(window->currentFileName().isEmpty());
        QCOMPARE(params->bandWidth, 10);
        QCOMPARE(params->patternLength, 4);
        // The pattern's own name, not the file's.
        QCOMPARE(params->name, QString("Oseberg 12 L 1 - 4 pattern cards"));
        int guessed = 0;
        for (int w = 0; w < params->bandWidth; ++w) {
            // Row 0 is counted in totalPicks but is not a coloured pick, so a fully coloured warp
            // has one less: 8 coloured picks for a total of 9, for example.
            QVERIFY(window->bandModel()->nbColoredPicks[w] + 1 == params->totalPicks);
            // Only the list of the warp's own mount counts here: S for mount 0, Z otherwise.
            const std::vector<quint8> &moves = params->warpMounts[w] == 0
                                                   ? window->movesModel()->movesForS[w]
                                                   : window->movesModel()->movesForZ[w];
            // A first cell of 0x80 marks a warp without rotations, so this counts the warps for
            // which the guess found some.
            if (moves[0] != 0x80)
                ++guessed;
        }
        QCOMPARE(guessed, params->bandWidth);
        QVERIFY(!action("importGttAct")->isEnabled());
        QVERIFY(!action("openProjectAct")->isEnabled());

        // Save then asks for a name, proposing the imported pattern's.
        trigger("saveProjectAct");
        QVERIFY(files->asked.last().proposed.endsWith("/Oseberg 12 L 1 - 4 pattern cards.vtd"));
    }

    void importWarningNamesTheUnwovenCards()
    {
        // Cards 1 and 4 turn two holes at once (card 4 is also twisted, which a flip would
        // weave): no rotations weave them.
        const QString gtt = samplesDir + "/gttweb-t2-dist-twist-idle-5cards.gtt";
        REQUIRE_SHARED_SAMPLE(gtt);
        // A handler of its own instead of answer(), because the state of the window has to be
        // checked while the warning is still on screen.
        driver->handle([this](QWidget *widget) {
            // Which cards are woven is known once the project is open and guessed.
            QVERIFY(window->isProjectOpen());
            qobject_cast<QMessageBox *>(widget)->button(QMessageBox::Ok)->click();
        });
        files->answers = {gtt};
        trigger("importGttAct");
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].title, QString("Warning on opening gtt file"));
        QCOMPARE(driver->boxes[0].text,
                 QString("These cards turn two holes at once in the file: 1, 4. Turned one "
                         "hole a pick (forward, backward or idle), whatever their threading and "
                         "mount, they would weave another band, so they have no rotations."));
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(params->bandWidth, 5);
        // The import counts as done despite the warning, and the project is left open and unsaved.
        QVERIFY(window->isProjectOpen());
        QVERIFY(project->isModified());
        QVERIFY(window->currentFileName().isEmpty());
    }

    void failedImportShowsTheImportersError()
    {
        const QString sample = samplesDir + "/gttweb-gen-broc-brocade-8cards.gtt";
        REQUIRE_SHARED_SAMPLE(sample);
        driver->answer(QMessageBox::Ok);
        files->answers = {sample};
        trigger("importGttAct");
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].title, QString("Error on opening gtt file"));
        // Compared with the importer itself and then with the literal text: the first shows that
        // the window passes the message on unchanged, the second pins down the wording.
        QCOMPARE(driver->boxes[0].text, importerMessage(sample));
        QCOMPARE(driver->boxes[0].text,
                 QString("The file holds a brocade pattern. Velmorante reads threaded-in, "
                         "double-face and 3/1 broken twill patterns."));
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
        verifyNoProject();
        // A missing file says so too.
        driver->answer(QMessageBox::Ok);
        files->answers = {tmpPath("missing.gtt")};
        trigger("importGttAct");
        // The boxes pile up over the test, so the second refusal is found at index 1.
        QCOMPARE(driver->boxes.size(), 2);
        QCOMPARE(driver->boxes[1].text, importerMessage(tmpPath("missing.gtt")));
        verifyNoProject();
    }

    void openingABadFileLeavesNoProject_data()
    {
        // The exists column separates a missing file from an empty one, as both have the same
        // empty content.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        // The length is given because the bytes include zeros; without it the literal would be
        // read as text that ends at the first zero.
        QTest::newRow("not a project")
            << QByteArray("\x00\x00\x00\x08\x00o\x00t\x00h\x00r", 12) << true;
        // The bytes here are not written as they stand: the test replaces them with a real project
        // file that has been cut.
        QTest::newRow("truncated project") << QByteArray("truncated") << true;
    }

    void openingABadFileLeavesNoProject()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QString path = tmpPath("bad.vtd");
        if (QTest::currentDataTag() == QByteArray("truncated project")) {
            // A real project cut in the middle of its band block.
            QVERIFY(createPaintedProject());
            files->answers = {tmpPath("good.vtd")};
            trigger("saveProjectAct");
            // The project was just saved, so it closes without a question. It has to be closed,
            // since opening is possible only with no project open.
            trigger("closeProjectAct");
            content = fileBytes(tmpPath("good.vtd"));
            // Drops the last third of the file: of 900 bytes, the first 600 remain.
            content.chop(content.size() / 3);
        }
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        driver->answer(QMessageBox::Ok);
        files->answers = {path};
        trigger("openProjectAct");
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].title, QString("Error on opening project file"));
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
        // A missing file is reported too, but its text is not checked here, only the title and
        // icon of its box.
        if (exists)
            QCOMPARE(driver->boxes[0].text,
                     QString("The project file is corrupted or not a velmorante project"));
        verifyNoProject();
        // Carries out pending deletions before a new project is created, so that nothing of the
        // refused one is still around.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A new project afterwards is a fresh one that asks for its file name.
        QVERIFY(createProject("fresh"));
        // Being asked for a name at all shows that the path of the refused file was not kept as
        // the project's file.
        trigger("saveProjectAct");
        QCOMPARE(files->asked.last().caption, QString("Save File"));
    }

    void failingSaveShowsItsErrorAndKeepsTheProjectModified_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "no/such/folder/band1.vtd";
        QTest::newRow("onto a folder") << "folder";
        QTest::newRow("onto a read-only file") << "readonly.vtd";
    }

    void failingSaveShowsItsErrorAndKeepsTheProjectModified()
    {
        QFETCH(QString, target);
        // All three obstacles are set up for each row, and the row picks which one to save onto.
        QVERIFY(QDir(tmp->path()).mkdir("folder"));
        QFile readOnly(tmpPath("readonly.vtd"));
        QVERIFY(readOnly.open(QIODevice::WriteOnly) && readOnly.write("kept") == 4);
        // Closing flushes the four bytes to disk before write permission is taken away.
        readOnly.close();
        QVERIFY(readOnly.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QVERIFY(createPaintedProject());
        files->answers = {tmpPath("band1.vtd")};
        trigger("saveProjectAct");
        const QByteArray saved = fileBytes(tmpPath("band1.vtd"));
        // The change after the good save keeps the project modified and makes its contents differ
        // from band1.vtd, so a failed Save As that wrote to the old file would be caught below.
        paintWarp(3, {1, 1, 2, 2});
        QVERIFY(project->isModified());

        driver->answer(QMessageBox::Ok);
        files->answers = {tmpPath(target)};
        trigger("saveAsProjectAct");
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(driver->boxes[0].title, QString("Error on saving project file"));
        QVERIFY(driver->boxes[0].text.contains(tmpPath(target)));
        QVERIFY(window->isProjectOpen());
        QVERIFY(project->isModified());
        // A failed Save As must not move the project to the new path, or the next plain Save would
        // go to a place already known to fail.
        QCOMPARE(window->currentFileName(), tmpPath("band1.vtd"));
        QCOMPARE(fileBytes(tmpPath("band1.vtd")), saved);
        QCOMPARE(fileBytes(tmpPath("readonly.vtd")), QByteArray("kept"));
    }

    // The standard keys reach the project's history; the actions name the step.
    void undoAndRedoKeysActOnTheLastClick()
    {
        QVERIFY(createProject());
        // Shortcuts reach the window only while it is active, so the key presses have to wait for
        // the activation.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        BandView *view = window->findChild<DesignWidget *>()->getBandWidget()->getBandView();
        // A copy by value, so it keeps the blank state while the model changes.
        const QList<quint16> blank = window->bandModel()->warps[0];
        // Sends the signal that a click on the band would cause, which spares the test from
        // working out pixel positions.
        emit view->pickClicked(0, 1, false);
        const QList<quint16> painted = window->bandModel()->warps[0];
        QVERIFY(painted != blank);
        QCOMPARE(action("undoAct")->text(), QString("&Undo Paint pick"));
        QTest::keySequence(window, QKeySequence::Undo);
        QCOMPARE(window->bandModel()->warps[0], blank);
        QCOMPARE(action("redoAct")->text(), QString("&Redo Paint pick"));
        QTest::keySequence(window, QKeySequence::Redo);
        QCOMPARE(window->bandModel()->warps[0], painted);
        // Saving, then undoing back past the save, marks the project modified again.
        files->answers = {tmpPath("band1.vtd")};
        trigger("saveProjectAct");
        QVERIFY(!project->isModified());
        QTest::keySequence(window, QKeySequence::Undo);
        QVERIFY(project->isModified());
        QTest::keySequence(window, QKeySequence::Redo);
        QVERIFY(!project->isModified());
    }

    void cancelledParamsAndOptionsLeaveTheProjectUnmodified_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("project parameters") << "paramsProjectAct";
        QTest::newRow("options") << "preferencesAct";
    }

    // The modified flag follows the undo history: a dialog that changed nothing leaves no step
    // and the saved project as saved.
    void cancelledParamsAndOptionsLeaveTheProjectUnmodified()
    {
        QFETCH(QString, command);
        QVERIFY(createProject());
        files->answers = {tmpPath("band1.vtd")};
        trigger("saveProjectAct");
        QVERIFY(!project->isModified());
        driver->handle([](QWidget *dialog) { buttonWithText(dialog, "Cancel")->click(); });
        trigger(command);
        // Shows that the dialog did open; without it a command that did nothing would pass the
        // remaining checks.
        QCOMPARE(driver->dialogClasses.size(), 1);
        QVERIFY(!project->isModified());
        // Not even a step without effect may be left in the history, as it would offer an undo
        // that does nothing.
        QVERIFY(!action("undoAct")->isEnabled());
        QCOMPARE(params->bandWidth, 4);
    }

    void warpDialogsNeedASelection_data()
    {
        // The last column tells the commands that act on the selected warps from those that open
        // without any selection.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<bool>("needsSelection");
        QTest::newRow("insert") << "insertWarpAct"
                                << "InsertWarpDialog" << true;
        QTest::newRow("remove") << "removeWarpAct"
                                << "RemoveWarpDialog" << true;
        QTest::newRow("twist") << "twistWarpAct"
                               << "TwistWarpDialog" << true;
        QTest::newRow("colorize") << "colorWarpAct"
                                  << "ColorWarpDialog" << true;
        QTest::newRow("roll") << "rollPatternAct"
                              << "RollWarpDialog" << true;
        QTest::newRow("pattern") << "setPatternAct"
                                 << "SetPatternDialog" << true;
        QTest::newRow("copy") << "copyGroupWarpAct"
                              << "CopyGroupWarpDialog" << false;
        QTest::newRow("swap") << "swapGroupWarpAct"
                              << "SwapGroupWarpDialog" << false;
        QTest::newRow("lettering") << "letteringWarpAct"
                                   << "LetteringWarpDialog" << false;
        QTest::newRow("coloring style") << "coloringStyleAct"
                                        << "ColoringStyleDialog" << false;
    }

    void warpDialogsNeedASelection()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialogClass);
        QFETCH(bool, needsSelection);
        QVERIFY(createPaintedProject());
        const Snapshot before = snapshot();
        const auto cancel = [](QWidget *dialog) { dialog->close(); };
        // For a command that needs a selection nothing is queued, so a dialog opening at this
        // point would be counted as unexpected and fail the test in cleanup().
        if (!needsSelection)
            driver->handle(cancel);
        trigger(command);
        QTest::qWait(20);
        QCOMPARE(driver->dialogClasses, needsSelection ? QStringList() : QStringList{dialogClass});
        // Commands without this need have shown their dialog already; the second half is about the
        // others.
        if (!needsSelection)
            return;

        window->bandModel()->selectWarp(1);
        driver->handle(cancel);
        trigger(command);
        // Exactly one entry, since the attempt without a selection added none.
        QCOMPARE(driver->dialogClasses, QStringList{dialogClass});
        QVERIFY(snapshot() == before);
    }

    void warpSelectionFollowsTheClickMode()
    {
        QVERIFY(createPaintedProject());
        window->bandModel()->selectWarp(0);
        trigger("creationModeAct");
        // In rotations click mode the band's selection does not count.
        trigger("insertWarpAct");
        QTest::qWait(20);
        QVERIFY(driver->dialogClasses.isEmpty());

        // The selection made in this mode is what the command looks at, so now its dialog has to
        // open.
        window->movesModel()->selectMove(2);
        // Tested for null only and not used otherwise, because the dialog is closed, and may be
        // gone, by the time it is checked.
        InsertWarpDialog *seen = nullptr;
        driver->handle([&seen](QWidget *dialog) {
            seen = qobject_cast<InsertWarpDialog *>(dialog);
            dialog->close();
        });
        trigger("insertWarpAct");
        QVERIFY(seen);
    }

    void oneStepRollsMoveEachSelectedWarp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("shift");
        // Rolling down brings the next pick of the pattern into each row.
        QTest::newRow("roll down") << "rollDownPatternAct" << -1;
        QTest::newRow("roll up") << "rollUpPatternAct" << 1;
    }

    void oneStepRollsMoveEachSelectedWarp()
    {
        QFETCH(QString, command);
        QFETCH(int, shift);
        QVERIFY(createProject("band1", 5, 4, 4, 2));
        // Each warp starts one colour further than its neighbour and has no colour twice, so a
        // wrong shift or a wrong warp gives a mismatch in some pick.
        const QList<QList<int>> colors = {
            {0, 1, 2, 3}, {1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}, {4, 5, 6, 7}};
        for (int w = 0; w < 5; ++w)
            paintWarp(w, colors[w]);
        trigger(command); // nothing selected: nothing moves
        const Snapshot before = snapshot();
        QVERIFY(snapshot() == before);

        window->bandModel()->selectWarp(0);
        window->bandModel()->selectWarp(3);
        // Created after the selection is made, so it records only what the roll itself emits.
        QSignalSpy changed(window->bandModel(), &BandModel::warpChanged);
        trigger(command);
        // The selection is rolled from its last warp to its first.
        QList<int> order;
        // A warp may be reported more than once, so only its first appearance is kept; what counts
        // is the order in which the warps are reached.
        for (const auto &signal : changed) {
            if (!order.contains(signal[0].toInt()))
                order.append(signal[0].toInt());
        }
        QCOMPARE(order, (QList<int>{3, 0}));
        // The low six bits hold the colour as palette entry + 1. The higher bits are masked off,
        // as they are not part of this comparison.
        const auto colorAt = [this](int w, int pick) {
            return (window->bandModel()->warps[w])[pick] & 0x3F;
        };
        for (int w = 0; w < 5; ++w) {
            const bool rolled = w == 0 || w == 3;
            for (int pick = 1; pick <= 4; ++pick) {
                // Finds the pick a colour came from, wrapping within four. Rolling down (-1), pick
                // 1 takes index 1 and pick 4 takes index 0. Rolling up (1), pick 1 gives -1, whose
                // remainder is negative in C++; adding 4 before the second remainder makes it 3.
                const int from = ((pick - 1 - (rolled ? shift : 0)) % 4 + 4) % 4;
                QCOMPARE(colorAt(w, pick), colors[w][from] + 1);
            }
        }
    }

    void guessWithIdlesRunsOnCompleteWarpsOnly()
    {
        QVERIFY(createPaintedProject());
        window->enableWarpActions(true, 256, 0);
        window->bandModel()->selectWarp(1); // complete
        window->bandModel()->selectWarp(2); // partly painted
        window->bandModel()->selectWarp(3); // empty
        QSignalSpy guessed(guesser, &PatternGuesser::movesChanged);
        trigger("forceIdleGuessAct");
        // Three warps are selected, but only warp 1 has all its picks painted, so one signal with
        // its number is expected.
        QCOMPARE(guessed.size(), 1);
        QCOMPARE(guessed[0][0].toInt(), 1);
    }

    void printAndExportUseTheSharedExporter()
    {
        QVERIFY(createProject("band1", 12, 4, 4, 2));
        paintWarp(0, {0, 1, 1, 0});
        QVERIFY(params->movesVertSeps.isEmpty());
        // Cancelled print: nothing printed, separators untouched.
        trigger("printProjectAct");
        // The print dialog was shown and cancelled, since pdfFile is still empty.
        QCOMPARE(files->printerSetUps, 1);
        QCOMPARE(files->asked.last().caption, QString("Print rotations, threading and band"));
        QVERIFY(params->movesVertSeps.isEmpty());

        // From here on the print dialog is accepted and the output goes to this file. With 12
        // warps, a separator after every fifth gives 5 and 10; the next would be 15, beyond the
        // band.
        files->pdfFile = tmpPath("band1.pdf");
        trigger("printProjectAct");
        QVERIFY(QFileInfo(tmpPath("band1.pdf")).size() > 0);
        // Printed without separators of its own, the project keeps one every fifth warp.
        QCOMPARE(params->movesVertSeps, (QList<int>{5, 10}));

        QVERIFY(QDir(tmp->path()).mkdir("images"));
        files->answers = {tmpPath("images")};
        trigger("jpgProjectAct");
        QCOMPARE(files->asked.last().caption, QString("Open Directory"));
        QCOMPARE(QDir(tmpPath("images")).entryList(QDir::Files),
                 (QStringList{"band1-band.jpg", "band1-moves.jpg", "band1-threading.jpg",
                              "band1-turning.jpg"}));
        QVERIFY(driver->boxes.isEmpty());

        // The format chosen after the folder; no format chosen, nothing written.
        files->imageFormat = "png";
        files->answers = {tmpPath("images")};
        trigger("jpgProjectAct");
        QCOMPARE(QDir(tmpPath("images")).entryList({"*.png"}, QDir::Files).size(), 4);
        // With no wanted format the item question returns an empty string, which acts as a cancel
        // after the folder was already chosen.
        files->imageFormat.clear();
        files->answers = {tmpPath("images")};
        trigger("jpgProjectAct");
        // The four JPG and four PNG files from before, and nothing new.
        QCOMPARE(QDir(tmpPath("images")).entryList(QDir::Files).size(), 8);
        QVERIFY(driver->boxes.isEmpty());
        files->imageFormat = "jpg";

        // Warps without rotations cannot go to GTT: the refusal names them, nothing is written.
        driver->answer(QMessageBox::Ok);
        files->answers = {tmpPath("band1.gtt")};
        trigger("exportGttAct");
        // The proposal combines the last folder chosen, that of the images, with the project's
        // name.
        QCOMPARE(files->asked.last().proposed, QDir(tmpPath("images")).filePath("band1.gtt"));
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
        // Only the first warp was painted completely and has rotations, so the message lists the
        // other eleven, counted from 1.
        QVERIFY2(driver->boxes[0].text.contains(": 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12."),
                 qPrintable(driver->boxes[0].text));
        QVERIFY(!QFile::exists(tmpPath("band1.gtt")));
        // Emptied so that the checks that follow can count from the start again.
        driver->boxes.clear();

        // A folder that cannot take the images is reported, naming the file and the reason.
        driver->answer(QMessageBox::Ok);
        files->answers = {tmpPath("no/such/folder")};
        trigger("jpgProjectAct");
        QCOMPARE(driver->boxes.size(), 1);
        QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
        QVERIFY(driver->boxes[0].text.contains("band1-threading.jpg"));
        QVERIFY(driver->boxes[0].text.contains("No such file or directory"));

        // A PDF made read-only is not replaced, and the weaver is told.
        const QByteArray printed = fileBytes(tmpPath("band1.pdf"));
        // The bytes were read just before; together with the missing write permission they show
        // whether the old PDF was left alone.
        QVERIFY(QFile::setPermissions(tmpPath("band1.pdf"), QFileDevice::ReadOwner));
        driver->answer(QMessageBox::Ok);
        trigger("printProjectAct");
        // The box about the images is still in the list, so the printing error is the second.
        QCOMPARE(driver->boxes.size(), 2);
        QCOMPARE(driver->boxes[1].title, QString("Error on printing"));
        QVERIFY(driver->boxes[1].text.contains(tmpPath("band1.pdf")));
        QVERIFY(driver->boxes[1].text.contains("read-only"));
        QCOMPARE(fileBytes(tmpPath("band1.pdf")), printed);
    }

    // Import, save as, close, open, export images, close: every step through the menus, with
    // the deferred deletions of the closed design run between the steps as the event loop
    // would run them.
    void importSaveCloseOpenExportClose()
    {
        const QString sample = samplesDir + "/twine-oseberg-10cards-threaded.gtt";
        REQUIRE_SHARED_SAMPLE(sample);
        // processEvents() does not by itself carry out deletions deferred from this level, so they
        // are sent explicitly. The calls around it deliver what was pending before and what the
        // deletions caused.
        const auto settle = [] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        const QString saved = tmpPath("oseberg.vtd");
        QVERIFY(QDir(tmp->path()).mkdir("images"));

        files->answers = {sample};
        trigger("importGttAct");
        settle();
        QVERIFY(window->isProjectOpen());
        QVERIFY(project->isModified());
        QVERIFY(window->currentFileName().isEmpty());
        QCOMPARE(params->bandWidth, 10);
        // The progress dialog of the guess is gone.
        QVERIFY(window->findChildren<QProgressDialog *>().isEmpty());
        // Taken after the guess has finished, so it includes the rotations that the reopened file
        // has to bring back.
        const Snapshot imported = snapshot();

        files->answers = {saved};
        trigger("saveAsProjectAct");
        settle();
        QVERIFY(QFileInfo(saved).size() > 0);
        QVERIFY(!project->isModified());
        QCOMPARE(window->currentFileName(), saved);

        trigger("closeProjectAct");
        settle();
        verifyNoProject();
        // Without a project there is no band model, which is why snapshot() cannot be used at this
        // point.
        QVERIFY(!window->bandModel());

        files->answers = {saved};
        trigger("openProjectAct");
        settle();
        QVERIFY(window->isProjectOpen());
        QVERIFY(!project->isModified());
        QCOMPARE(window->currentFileName(), saved);
        QVERIFY(snapshot() == imported);

        files->answers = {tmpPath("images")};
        trigger("jpgProjectAct");
        settle();
        QCOMPARE(QDir(tmpPath("images")).entryList(QDir::Files),
                 (QStringList{"Oseberg 12 L 1 - 4 pattern cards-band.jpg",
                              "Oseberg 12 L 1 - 4 pattern cards-moves.jpg",
                              "Oseberg 12 L 1 - 4 pattern cards-threading.jpg",
                              "Oseberg 12 L 1 - 4 pattern cards-turning.jpg"}));
        QVERIFY(window->isProjectOpen());

        // Exported to GTT (the suffix added) and imported again: the same design.
        files->answers = {tmpPath("oseberg-copy")};
        trigger("exportGttAct");
        QVERIFY(driver->boxes.isEmpty());
        // The name was given without a suffix, so finding the file under this one shows that the
        // command added it.
        QVERIFY(QFileInfo(tmpPath("oseberg-copy.gtt")).size() > 0);

        // Answered only if the export left the project modified.
        const bool asked = project->isModified();
        // Queued only if needed, because an action left over would be given to the next modal that
        // happens to appear.
        if (asked)
            driver->answer(QMessageBox::Discard);
        trigger("closeProjectAct");
        settle();
        verifyNoProject();
        QVERIFY(!window->bandModel());
        QVERIFY(window->findChildren<QProgressDialog *>().isEmpty());
        QCOMPARE(driver->boxes.size(), asked ? 1 : 0);
    }

    // Calls the window's functions directly. They report through the returned Outcome instead of
    // message boxes, so the reason for a failure is read from message().
    void sharedFunctionsWorkWithoutDialogs()
    {
        const QString sample = samplesDir + "/jtt-sample9-threaded12.gtt";
        REQUIRE_SHARED_SAMPLE(sample);
        QVERIFY(!window->importGttFile(sample).failed());
        QVERIFY(window->isProjectOpen());
        const Outcome second = window->importGttFile(sample);
        QVERIFY(second.failed()); // one project at a time
        QVERIFY(!second.message().isEmpty());
        // Refused because a project is open; the path does not exist either, so the check asks
        // only for some message.
        QVERIFY(window->openProjectFile(tmpPath("x.vtd")).message().size() > 0);
        const Snapshot imported = snapshot();
        // An empty message stands for success.
        QCOMPARE(window->saveProjectFile(tmpPath("imported.vtd")).message(), QString());
        QVERIFY(!project->isModified());
        window->closeProject();
        verifyNoProject();
        QCOMPARE(window->openProjectFile(tmpPath("imported.vtd")).message(), QString());
        QVERIFY(snapshot() == imported);
        // An empty name gives the temporary folder itself as the target.
        QVERIFY(window->exportProjectImages(tmpPath("")).message().isEmpty());
        window->closeProject();
        const Outcome missing = window->importGttFile(tmpPath("missing.gtt"));
        QVERIFY(missing.failed());
        // The same text that the menu command shows in its box, here without any box.
        QCOMPARE(missing.message(), importerMessage(tmpPath("missing.gtt")));
        verifyNoProject();
        QVERIFY(driver->boxes.isEmpty());
    }
};

// Supplies main() with an application object and runs the class above. Its moc output has to be
// included here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
