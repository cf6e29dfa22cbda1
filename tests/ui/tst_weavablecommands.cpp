// Make weavable and Import picture as the weaver reaches them: the Pattern and Project menu
// entries with their dialogs, the View toggle and the status bar, and the command line.
#include "app/batchrunner.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/weavablerunner.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "dialogs/importpicturedialog.h"
#include "dialogs/makeweavabledialog.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "models/weavecheck.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/designwidget.h"

#include "modalanswerer.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// A project whose warps are painted at random in three colours: no card weaves them.
QString paintedProject(const QString &path, int width = 5, int length = 6, int repeats = 2)
{
    // The result is the message of the save, empty on success, so callers compare it with an empty
    // string before they use the file.
    Project project;
    ProjectParams &params = *project.params();
    // The sizes are set after the reset and before create(), which makes the band that is read
    // below.
    params.resetParams();
    params.setBandWidth(width);
    params.setNbHoles(4);
    params.setNbPatterns(repeats);
    params.setPatternLength(length);
    project.create();
    // The fixed seed gives the same cells on every run, so a failure can be repeated.
    QRandomGenerator random(30);
    QList<QList<quint16>> warps = project.band()->warps;
    for (QList<quint16> &warp : warps) {
        // Picks count from 1, so index 0 is left as it is. The bounded call gives 0 to 2, which
        // the added 1 turns into colours 1 to 3 and never blank.
        for (int p = 1; p < warp.size(); ++p)
            warp[p] = quint16(1 + random.bounded(3));
    }
    // The loop changed a copy of the warps, so they have to be handed back to the band before the
    // project is saved.
    project.band()->setModel(warps);
    project.finishLoading();
    return project.save(path).message();
}

QImage fixture()
{
    QImage image(6, 8, QImage::Format_RGB32);
    image.fill(QColor(250, 240, 210));
    // The red diagonal wraps after six columns: row 6 is red at column 0 again. The navy row is
    // drawn afterwards and covers the red pixel of row 7, so the bottom row has one colour and the
    // picture has exactly three.
    for (int y = 0; y < 8; ++y)
        image.setPixelColor(y % 6, y, QColor(180, 30, 40));
    for (int x = 0; x < 6; ++x)
        image.setPixelColor(x, 7, QColor(30, 50, 120));
    return image;
}

// Ends the modal loop of the widget it is given by accepting a dialog directly, without a click on
// its OK button, and by closing anything else.
void acceptDialog(QWidget *widget)
{
    if (auto *dialog = qobject_cast<QDialog *>(widget))
        dialog->accept();
    else
        widget->close();
}

} // namespace

// Slots that need files make their own QTemporaryDir, which is deleted with its contents when the
// slot ends, so equal file names in different slots do not meet.
class TestWeavableCommands : public QObject
{
    Q_OBJECT

  private slots:
    void makeWeavableFromThePatternMenu();
    void importPictureFromTheProjectMenu();
    void commandLineRuns();
    void commandLineRefuses_data();
    void commandLineRefuses();
    void longPatternsRefused_data();
    void longPatternsRefused();
};

void TestWeavableCommands::makeWeavableFromThePatternMenu()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("painted.vtd"));
    QCOMPARE(paintedProject(file), QString());
    // The window takes ownership of the project. The plain pointer is kept for the checks and is
    // valid only until the window is deleted.
    auto *project = new Project();
    auto *window = new MainWindow(std::unique_ptr<Project>(project));
    window->show();
    QCOMPARE(window->openProjectFile(file).message(), QString());
    // No warp may be woven at the start, otherwise the same check after the command would prove
    // nothing.
    for (int w = 0; w < 5; ++w)
        QVERIFY(!project->weaveCheck()->isWoven(w));

    ModalAnswerer answerer;
    // The replies are set up before the action is triggered, because trigger() returns only after
    // the modal dialog and the report box that follows it have been closed.
    answerer.handle([](QWidget *widget) {
        QVERIFY(qobject_cast<MakeWeavableDialog *>(widget));
        acceptDialog(widget);
    });
    answerer.answer(QMessageBox::Ok);
    window->findChild<QAction *>("makeWeavableAct")->trigger();
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY(answerer.boxes.first().text.contains(QStringLiteral("differ from the target")));
    for (int w = 0; w < 5; ++w)
        QVERIFY(project->weaveCheck()->isWoven(w));
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Make weavable"));

    // The differences are outlined and counted while the target is kept.
    int differing = 0;
    // The expected number is added up warp by warp from the target and the band, independently of
    // what the status bar shows.
    for (int w = 0; w < 5; ++w)
        differing += project->params()->target().differingPicks(w, project->band()->warps.at(w));
    QVERIFY(differing > 0);
    QCoreApplication::processEvents();
    auto *label = window->findChild<QLabel *>("targetLabel");
    // The visibility is asked relative to the window, so the answer does not depend on whether the
    // window itself is on the screen.
    QVERIFY(label->isVisibleTo(window));
    QVERIFY(label->text().endsWith(QString::number(differing)));
    BandView *view = window->getDesignWidget()->getBandWidget()->getBandView();
    QVERIFY(view->targetDifferencesShown());
    // The outlines are on without any action by the user, so the first trigger turns them off.
    window->findChild<QAction *>("targetDifferencesAct")->trigger();
    QVERIFY(!view->targetDifferencesShown());

    // Accepting forgets the target, as one step of its own.
    window->findChild<QAction *>("acceptWeavableAct")->trigger();
    QVERIFY(project->params()->target().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(!label->isVisibleTo(window));
    // The target is part of the undo history: undoing the acceptance brings it back, while the
    // woven band was not part of that step.
    project->undoStack()->undo();
    QVERIFY(!project->params()->target().isEmpty());

    window->closeProject();
    // This also destroys the project the window owns, so neither pointer may be used below.
    delete window;
}

void TestWeavableCommands::importPictureFromTheProjectMenu()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("diagonal.png"));
    QVERIFY(fixture().save(file));
    auto *project = new Project();
    auto *window = new MainWindow(std::unique_ptr<Project>(project));
    window->show();
    ModalAnswerer answerer;
    answerer.handle([](QWidget *widget) {
        auto *dialog = qobject_cast<ImportPictureDialog *>(widget);
        QVERIFY(dialog);
        // The cards are set first because the proposed number of picks follows from them.
        dialog->findChild<QSpinBox *>("cards")->setValue(6);
        // A pick is shorter than a card is wide: a 6 × 8 picture keeps its proportions with
        // fewer picks than pixels, unless the weaver asks for one pick per row.
        QCOMPARE(dialog->findChild<QSpinBox *>("picks")->value(), 8 * 20 / 25);
        // The proportions have to be released before the picks are set, or the picks would stay
        // tied to the number of cards instead of taking the 8 rows of the picture.
        dialog->findChild<QCheckBox *>("proportional")->setChecked(false);
        dialog->findChild<QSpinBox *>("picks")->setValue(8);
        dialog->findChild<QSpinBox *>("colours")->setValue(3);
        QVERIFY(!dialog->findChild<QLabel *>("preview")->pixmap().isNull());
        dialog->accept();
    });
    window->importPictureAndReport(file);
    QCOMPARE(answerer.unexpected, 0);
    QVERIFY(window->isProjectOpen());
    QCOMPARE(project->params()->bandWidth(), 6);
    QCOMPARE(project->params()->patternLength(), 8);
    // The project takes its name from the picture file, without the extension.
    QCOMPARE(project->params()->name(), QStringLiteral("diagonal"));
    for (int w = 0; w < 6; ++w)
        QVERIFY(project->weaveCheck()->isWoven(w));
    // Undoing Make weavable shows the picture as it was imported.
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("Make weavable"));
    // The import and the weaving are separate steps: one undo takes back the weaving together with
    // its target and leaves the imported colours.
    project->undoStack()->undo();
    QVERIFY(project->params()->target().isEmpty());
    // Card 1 is the left column: navy at the bottom (pick 1), red at the top (pick 8).
    const QList<QColor> &palette = project->params()->palette();
    // A cell holds more than its colour, so the colour bits are masked out. Cells store the
    // palette index plus one; a colour missing from the palette would give -1 + 1 = 0, the value
    // of a blank cell.
    QCOMPARE(project->band()->warps.at(0).at(1) & PickCell::colorMask,
             palette.indexOf(QColor(30, 50, 120)) + 1);
    QCOMPARE(project->band()->warps.at(0).at(8) & PickCell::colorMask,
             palette.indexOf(QColor(180, 30, 40)) + 1);

    window->closeProject();
    delete window;
}

void TestWeavableCommands::commandLineRuns()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("diagonal.png"));
    QVERIFY(fixture().save(picture));
    const QString made = dir.filePath(QStringLiteral("made.vtd"));
    CommandLine line;
    // The first entry stands for the program name, as in argv. Parsing only fills in the request;
    // nothing is imported or saved until the runner gets it.
    QCOMPARE(line.parse({"velmorante", "--import-picture", picture, "--cards", "6", "--picks", "8",
                         "--colours", "3", "--holes", "5", "--save", made}),
             CommandLine::RunBatch);
    BatchRunner runner;
    QCOMPARE(runner.run(line.batchRequest()), 0);
    Project read;
    // The file is read back into a separate project, so the checks below are about what was saved,
    // the target included.
    QCOMPARE(read.open(made).message(), QString());
    QCOMPARE(read.params()->bandWidth(), 6);
    QCOMPARE(read.params()->patternLength(), 8);
    QCOMPARE(read.params()->nbHoles(), 5);
    QVERIFY(!read.params()->target().isEmpty());
    for (int w = 0; w < 6; ++w)
        QVERIFY(read.weaveCheck()->isWoven(w));

    const QString painted = dir.filePath(QStringLiteral("painted.vtd"));
    QCOMPARE(paintedProject(painted), QString());
    const QString woven = dir.filePath(QStringLiteral("woven.vtd"));
    // The same CommandLine parses a second command. Options of the import must not linger, since
    // --cards together with --make-weavable is refused.
    QCOMPARE(line.parse({"velmorante", "--make-weavable", painted, "--no-idles", "--twist", "0",
                         "--colours-only", "--save", woven}),
             CommandLine::RunBatch);
    QVERIFY(!line.batchRequest().weavable.allowIdles);
    QCOMPARE(line.batchRequest().weavable.twistRotations, 0);
    BatchRunner second;
    QCOMPARE(second.run(line.batchRequest()), 0);
    // The batch run reports the differences as messages, with the same words as the box in the
    // window.
    QVERIFY(second.messages().join(' ').contains(QStringLiteral("differ from the target")));
    QCOMPARE(read.open(woven).message(), QString());
    for (int w = 0; w < 5; ++w)
        QVERIFY(read.weaveCheck()->isWoven(w));
}

void TestWeavableCommands::commandLineRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row breaks one rule. The files need not exist, because the refusal comes from parsing,
    // before any file is opened.
    QTest::newRow("no save") << QStringList{"--make-weavable", "in.vtd"};
    QTest::newRow("no cards") << QStringList{"--import-picture", "in.png", "--save", "o.vtd"};
    // A count of 0 is refused just like a missing --cards.
    QTest::newRow("no cards at all")
        << QStringList{"--import-picture", "in.png", "--cards", "0", "--save", "o.vtd"};
    QTest::newRow("seven holes") << QStringList{"--import-picture", "in.png", "--cards", "4",
                                                "--holes",          "7",      "--save",  "o.vtd"};
    QTest::newRow("one colour") << QStringList{"--import-picture", "in.png", "--cards", "4",
                                               "--colours",        "1",      "--save",  "o.vtd"};
    QTest::newRow("twist not a number")
        << QStringList{"--make-weavable", "in.vtd", "--twist", "many", "--save", "o.vtd"};
    QTest::newRow("kept threading alone") << QStringList{"--dump", "in.vtd", "--keep-threading"};
    QTest::newRow("cards without picture")
        << QStringList{"--make-weavable", "in.vtd", "--cards", "4", "--save", "o.vtd"};
    // Everything either action needs is present, so only the combination of the two can be the
    // reason for the refusal.
    QTest::newRow("two actions") << QStringList{"--make-weavable", "in.vtd",  "--import-picture",
                                                "p.png",           "--cards", "3",
                                                "--save",          "o.vtd"};
}

void TestWeavableCommands::commandLineRefuses()
{
    QFETCH(QStringList, arguments);
    CommandLine line;
    QCOMPARE(line.parse(QStringList{"velmorante"} + arguments), CommandLine::Invalid);
    QVERIFY(!line.errorText().isEmpty());
}

// Each card's search follows its net turns over the pattern: a longer pattern than it searches
// is refused before anything runs, on the command line and in the window alike.
void TestWeavableCommands::longPatternsRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // The bound itself is still allowed; one pick more is the shortest pattern refused.
    QTest::newRow("at the bound") << MakeWeavable::maxPatternLength << false;
    QTest::newRow("past it") << MakeWeavable::maxPatternLength + 1 << true;
}

void TestWeavableCommands::longPatternsRefused()
{
    QFETCH(int, length);
    QFETCH(bool, refused);
    // The numbers are written with the locale's digit grouping, as the message has them. Both go
    // into a single arg() call, so the text put in for the first cannot be mistaken for a
    // placeholder.
    const QString refusal =
        QStringLiteral("The pattern has %1 picks; Make weavable searches "
                       "patterns of at most %2 picks.")
            .arg(QLocale().toString(length), QLocale().toString(MakeWeavable::maxPatternLength));
    QTemporaryDir dir;
    const QString painted = dir.filePath(QStringLiteral("long.vtd"));
    // Two warps and one repeat keep the project small, as only the pattern length matters here.
    QCOMPARE(paintedProject(painted, 2, length, 1), QString());
    const QString woven = dir.filePath(QStringLiteral("woven.vtd"));
    CommandLine line;
    QCOMPARE(line.parse({"velmorante", "--make-weavable", painted, "--save", woven}),
             CommandLine::RunBatch);
    BatchRunner runner;
    QCOMPARE(runner.run(line.batchRequest()), refused ? 1 : 0);
    // A refused run must not leave an output file behind, not even a copy of the input.
    QCOMPARE(QFileInfo::exists(woven), !refused);
    QCOMPARE(runner.messages().contains(refusal), refused);

    Project project;
    QCOMPARE(project.open(painted).message(), QString());
    QString report;
    // The second half calls the runner directly with a null first argument, on the same painted
    // file. It must come to the same decision and put the same sentence in the report.
    QCOMPARE(WeavableRunner::run(nullptr, &project, {}, MakeWeavable::Options(), report), !refused);
    QCOMPARE(report == refusal, refused);
    // A refusal leaves the undo history empty, while a successful run adds exactly one step.
    QCOMPARE(project.undoStack()->count(), refused ? 0 : 1);
}

QTEST_MAIN(TestWeavableCommands)
#include "tst_weavablecommands.moc"
