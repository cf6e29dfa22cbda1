// The batch actions work on a project alone: no main window and no widget of any kind is
// built while they run, and what they write matches what the project holds.

#include "app/batchrunner.h"
#include "app/projectdump.h"
#include "document/project.h"
#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "sharedsamples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestBatchRunner : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir tmp;
    QString input;
    QByteArray expectedDump;

  private slots:
    // A small project with a guessed warp, written and dumped through the core alone.
    void initTestCase()
    {
        Project project;
        ProjectParams *params = project.params();
        params->setName("batch");
        params->setBandWidth(3);
        params->setNbHoles(4);
        params->setNbPatterns(2);
        params->setPatternLength(4);
        project.create();
        params->setCurrentColor(2);
        project.band()->colorWarp(0);
        input = tmp.filePath("batch.vtd");
        QCOMPARE(project.save(input), QString());
        expectedDump =
            ProjectDump(params, project.band(), project.moves(), project.threading()).toText();
        QVERIFY(QApplication::allWidgets().isEmpty());
    }

    void runsWithoutAnyWidget_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("output");
        QTest::newRow("dump") << int(BatchRequest::Dump) << QString();
        QTest::newRow("images") << int(BatchRequest::ExportImages) << QString("images");
        QTest::newRow("pdf") << int(BatchRequest::PrintPdf) << QString("out.pdf");
    }
    void runsWithoutAnyWidget()
    {
        QFETCH(int, action);
        QFETCH(QString, output);
        const QString target = output.isEmpty() ? QString() : tmp.filePath(output);
        if (action == BatchRequest::ExportImages)
            QVERIFY(QDir(tmp.path()).mkpath(output));
        BatchRunner runner;
        const int status =
            runner.run({BatchRequest::Action(action), input, target});
        QVERIFY2(status == 0, qPrintable(runner.messages().join('\n')));
        // Checked while the runner and its project still exist.
        QVERIFY2(QApplication::allWidgets().isEmpty(),
                 qPrintable(QApplication::allWidgets().value(0)
                                ? QApplication::allWidgets().value(0)->metaObject()->className()
                                : ""));
        if (action == BatchRequest::Dump)
            QCOMPARE(runner.output(), expectedDump);
        else if (action == BatchRequest::PrintPdf)
            QVERIFY(QFile(target).size() > 0);
        else // threading, rotations, band and turning list
            QCOMPARE(QDir(target).entryList(QDir::Files).size(), 4);
    }

    void importAndSaveWithoutAnyWidget()
    {
        const QString sample = SharedSamples::path("jtt-sample9-threaded12.gtt");
        REQUIRE_SHARED_SAMPLE(sample);
        const QString saved = tmp.filePath("imported.vtd");
        BatchRunner runner;
        QCOMPARE(runner.run({BatchRequest::ImportAndSave, sample, saved}), 0);
        QVERIFY(QApplication::allWidgets().isEmpty());
        Project reread;
        QCOMPARE(reread.open(saved), QString());
        QVERIFY(reread.params()->warpCompleted.contains(true));
    }
};

QTEST_MAIN(TestBatchRunner)
#include "tst_batchrunner.moc"
