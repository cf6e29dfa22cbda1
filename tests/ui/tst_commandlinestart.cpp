// A file named on the command line is opened or imported in the window, as the menu commands
// do, with the same message boxes.
#include "app/batchrunner.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"
#include "modalanswerer.h"
#include "models/bandmodel.h"

#include "sharedsamples.h"
#include "usersettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Both constants are filled during static initialisation, before QTEST_MAIN creates the
// application.
const QString samplesDir = SharedSamples::folder();
const QString sampleName = QStringLiteral("jtt-sample9-threaded12.gtt");
} // namespace

class TestCommandLineStart : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir work;
    // The three pointers are set anew by init(). The window owns the project, and params is
    // obtained from that project, so none of them may be used after cleanup() has deleted the
    // window.
    Project *project = nullptr;
    ProjectParams *params = nullptr;
    MainWindow *window = nullptr;

    QString sample() const { return samplesDir + QLatin1Char('/') + sampleName; }

    // Goes through the real argument parser, with the first list entry in the program name's
    // place. A failed QCOMPARE leaves this helper but not the test that called it, so the caller's
    // own checks still run.
    void start(const QString &file)
    {
        CommandLine commandLine;
        QCOMPARE(int(commandLine.parse({"velmorante", file})), int(CommandLine::OpenWindow));
        commandLine.openStartFile(window);
    }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        // The QFile closes when the function returns, which flushes the bytes before start() reads
        // the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

  private slots:
    // Opening a start file lists it among the recent projects: never in the user's settings.
    void initTestCase() { usersettings::isolate(); }

    void init()
    {
        // The objects of a run, built in the order of start-up.
        project = new Project();
        params = project->params();
        window = new MainWindow(std::unique_ptr<Project>(project));
        window->show();
    }

    void cleanup()
    {
        window->closeProject();
        delete window;
    }

    // A batch run, in the same process, leaves no window on screen and writes its dump.
    void batchLeavesNoWindow()
    {
        REQUIRE_SHARED_SAMPLE(sample());
        // init() has already shown the main window, which would otherwise fail the visibility
        // check over the top-level widgets below.
        window->hide();
        BatchRunner runner;
        QCOMPARE(runner.run({BatchRequest::Dump, sample(), QString()}), 0);
        QVERIFY(runner.output().contains("\"name\": \"Simple Threaded #9\""));
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), widget->metaObject()->className());
    }

    void noFileOpensNothing()
    {
        start(QString());
        QVERIFY(!window->isProjectOpen());
    }

    void gttFileIsImported()
    {
        REQUIRE_SHARED_SAMPLE(sample());
        start(sample());
        QVERIFY(window->isProjectOpen());
        QCOMPARE(params->name(), QString("Simple Threaded #9"));
        // Imported, not opened: it has no file yet and must be saved.
        QVERIFY(window->currentFileName().isEmpty());
        QVERIFY(this->project->isModified());
        // The import guessed every complete warp.
        QVERIFY(params->warpCompleted().contains(true));
    }

    void projectFileIsOpened()
    {
        REQUIRE_SHARED_SAMPLE(sample());
        // This path hides the member of the same name, so the model is reached as this->project
        // below.
        const QString project = work.filePath("sample9.vtd");
        {
            // The inner scope destroys the runner before the window opens the file it saved.
            BatchRunner runner;
            QCOMPARE(runner.run({BatchRequest::ImportAndSave, sample(), project}), 0);
        }
        start(project);
        QVERIFY(window->isProjectOpen());
        QCOMPARE(window->currentFileName(), project);
        QVERIFY(!this->project->isModified());
        // params was taken in init(), so this also requires that opening fills the existing
        // project instead of replacing it.
        QCOMPARE(params->bandWidth(), 12);
    }

    void brokenFileShowsTheMenuMessage_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("project") << "broken.vtd"
                                 << "Error on opening project file"
                                 << "The project file is corrupted or not a velmorante project";
        // Both rows write the same bytes, so the expected text depends on the extension, given
        // here in upper case.
        QTest::newRow("gtt") << "broken.GTT"
                             << "Error on opening gtt file"
                             << "The file cannot be analyzed because its structure is not "
                                "correct. It may be corrupted.";
    }

    void brokenFileShowsTheMenuMessage()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const QString path = work.filePath(fileName);
        writeFile(path, "<not a project");
        ModalAnswerer answerer;
        // A modal box holds up start() until it is closed, so the reply has to be set up first.
        answerer.answer(QMessageBox::Ok);
        start(path);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.first().title, title);
        QCOMPARE(answerer.boxes.first().text, text);
        QCOMPARE(answerer.boxes.first().icon, QMessageBox::Critical);
        QVERIFY(!window->isProjectOpen());
    }
};

QTEST_MAIN(TestCommandLineStart)
#include "tst_commandlinestart.moc"
