// The file and output commands that the window and the command line share: each ends in an
// Outcome, a failed one leaves no project and no file behind, and the window's hook runs
// between the read and the guess only when the read succeeded.

#include "app/projectcommands.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "sharedsamples.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
enum class Command { Save, Print, Images, Gtt };

// Runs command on project, writing into folder.
Outcome run(ProjectCommands &commands, Command command, const QString &folder)
{
    switch (command) {
    case Command::Save:
        return commands.save(QDir(folder).filePath(QStringLiteral("band.vtd")));
    case Command::Print: {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir(folder).filePath(QStringLiteral("band.pdf")));
        return commands.print(printer);
    }
    case Command::Images:
        return commands.exportImages(folder);
    case Command::Gtt:
        return commands.exportGtt(QDir(folder).filePath(QStringLiteral("band.gtt")));
    }
    return Outcome::done();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void makeProject(Project &project)
{
    ProjectParams *params = project.params();
    params->setName(QStringLiteral("band"));
    params->setBandWidth(3);
    params->setNbHoles(4);
    params->setNbPatterns(2);
    params->setPatternLength(4);
    project.create();
    // Every card woven: a GTT file turns every card.
    params->setCurrentColor(2);
    for (int w = 0; w < params->bandWidth; ++w)
        project.band()->colorWarp(w);
}
} // namespace

class TestProjectCommands : public QObject
{
    Q_OBJECT

  private slots:
    void outputsNeedAnOpenProject_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("save") << int(Command::Save) << "There is no project to save.";
        QTest::newRow("print") << int(Command::Print) << "There is no project to print.";
        QTest::newRow("images") << int(Command::Images) << "There is no project to export.";
        QTest::newRow("gtt") << int(Command::Gtt) << "There is no project to export.";
    }

    void outputsNeedAnOpenProject()
    {
        QFETCH(int, command);
        QFETCH(QString, message);
        Project project;
        ProjectCommands commands(project);
        QTemporaryDir folder;
        const Outcome outcome = run(commands, Command(command), folder.path());
        QVERIFY(outcome.failed());
        QCOMPARE(outcome.message(), message);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // The same commands on an open project succeed; the failure of one whose target cannot be
    // written names the target and leaves nothing beside it.
    void outputsWriteOrFailWhole_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("save") << int(Command::Save) << QStringList{"band.vtd"};
        QTest::newRow("print") << int(Command::Print) << QStringList{"band.pdf"};
        QTest::newRow("images") << int(Command::Images)
                                << QStringList{"band-band.jpg", "band-moves.jpg",
                                               "band-threading.jpg", "band-turning.jpg"};
        QTest::newRow("gtt") << int(Command::Gtt) << QStringList{"band.gtt"};
    }

    void outputsWriteOrFailWhole()
    {
        QFETCH(int, command);
        QFETCH(QStringList, written);
        Project project;
        makeProject(project);
        ProjectCommands commands(project);
        QTemporaryDir folder;
        const Outcome done = run(commands, Command(command), folder.path());
        QCOMPARE(done.message(), QString());
        QVERIFY(!done.failed() && !done.hasNotice());
        QCOMPARE(filesIn(folder.path()), written);

        // A folder where the first output goes: nothing written, the message names it.
        QTemporaryDir blocked;
        QVERIFY(QDir(blocked.path()).mkdir(written.first()));
        const Outcome refused = run(commands, Command(command), blocked.path());
        QVERIFY(refused.failed());
        QVERIFY2(refused.message().contains(written.first()), qPrintable(refused.message()));
        QCOMPARE(filesIn(blocked.path()), QStringList{written.first()});
    }

    // The window builds its panels in the hook: it must see the project read, and never run
    // for a file that could not be read.
    void openRunsTheHookOnlyAfterARead()
    {
        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("band.vtd"));
        {
            Project source;
            makeProject(source);
            QCOMPARE(ProjectCommands(source).save(saved).message(), QString());
        }
        const QString corrupted = folder.filePath(QStringLiteral("corrupted.vtd"));
        {
            QFile file(corrupted);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a project");
        }
        Project project;
        ProjectCommands commands(project);
        int calls = 0;
        const ProjectCommands::BeforeGuessing hook = [&] {
            ++calls;
            QVERIFY(project.isOpen());
            QCOMPARE(project.fileName(), saved);
        };
        for (const QString &unreadable :
             {corrupted, folder.filePath(QStringLiteral("missing.vtd")), folder.path()}) {
            const Outcome failed = commands.open(unreadable, hook);
            QVERIFY2(failed.failed(), qPrintable(unreadable));
            QCOMPARE(failed.message(), Project().open(unreadable).message());
            QVERIFY(!project.isOpen());
            QCOMPARE(project.fileName(), QString());
        }
        QCOMPARE(calls, 0);
        const Outcome opened = commands.open(saved, hook);
        QCOMPARE(opened.message(), QString());
        QCOMPARE(calls, 1);
        QVERIFY(project.isOpen());
        QVERIFY(!project.isModified());
    }

    // The cards no rotations weave are known only once guessed: after the hook, as a notice.
    void gttImportGivesItsNoticeAfterTheHook()
    {
        const QString file = SharedSamples::path("gttweb-t2-dist-twist-idle-5cards.gtt");
        REQUIRE_SHARED_SAMPLE(file);
        Project project;
        ProjectCommands commands(project);
        int calls = 0;
        const Outcome imported = commands.importGtt(file, [&] {
            ++calls;
            QVERIFY(project.isOpen());
            QCOMPARE(project.importWarning(), QString());
        });
        QCOMPARE(calls, 1);
        QVERIFY(imported.hasNotice());
        QCOMPARE(imported.message(), project.importWarning());
        Project alone;
        QCOMPARE(alone.importGtt(file).message(), imported.message());

        const Outcome missing =
            commands.importGtt(file + QStringLiteral(".missing"), [&] { ++calls; });
        QVERIFY(missing.failed());
        QCOMPARE(calls, 1);
        QVERIFY(!project.isOpen());
    }
};

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
