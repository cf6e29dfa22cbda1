// The batch actions work on a project alone: no main window and no widget of any kind is
// built while they run, and what they write matches what the project holds.

#include "../core/writefaults.h"
#include "app/batchrunner.h"
#include "app/projectdump.h"
#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "sharedsamples.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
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
        QCOMPARE(project.save(input).message(), QString());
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
        const int status = runner.run({BatchRequest::Action(action), input, target});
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
        QCOMPARE(reread.open(saved).message(), QString());
        QVERIFY(reread.params()->warpCompleted.contains(true));
    }

    // The dump text is written piece by piece; QJsonDocument's text of the whole document is
    // the reference it must match, byte for byte, whatever the cells and names hold.
    void dumpTextIsTheDocumentText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("one warp, one pick") << "a" << 1 << 1 << 1 << 1u;
        QTest::newRow("small") << "band" << 3 << 4 << 3 << 2u;
        QTest::newRow("quotes and line ends in the name")
            << "\"warps\": null\n    \"picks\": null" << 5 << 6 << 2 << 3u;
        QTest::newRow("non-ASCII name")
            << QString::fromUtf8("Ruban \xc3\xa9t\xc3\xa9 \xe2\x9c\x93") << 4 << 5 << 4 << 4u;
        QTest::newRow("empty name, wide") << QString() << 40 << 20 << 3 << 5u;
        QTest::newRow("handed on in several pieces") << "long" << 300 << 20 << 3 << 6u;
        QTest::newRow("with notes and colour names") << "noted" << 3 << 4 << 2 << 7u;
    }
    void dumpTextIsTheDocumentText()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, length);
        QFETCH(int, repeats);
        QFETCH(quint32, seed);
        Project project;
        ProjectParams *params = project.params();
        params->setName(name);
        params->setBandWidth(width);
        params->setNbHoles(4);
        params->setNbPatterns(repeats);
        params->setPatternLength(length);
        project.create();
        if (name == QLatin1String("noted")) {
            params->notes = QStringLiteral("Weave \"8 forward\",\n\t8 backward");
            params->setColourName(2, QStringLiteral("Madder"));
        }
        QRandomGenerator random(seed);
        // Every bit of every cell takes both values somewhere; some warps get rotations.
        for (QList<quint16> &cells : project.band()->warps) {
            for (quint16 &cell : cells)
                cell = quint16(random.bounded(0x10000));
        }
        for (int w = 0; w < width; w += 2) {
            std::vector<quint8> &moves = project.moves()->movesForS[w].edit();
            for (int m = 0; m < length; ++m)
                moves[m] = quint8(random.bounded(3) << 2);
            params->warpMounts[w] = quint8(random.bounded(2));
        }
        const ProjectDump dump(params, project.band(), project.moves(), project.threading());
        const QByteArray expected = QJsonDocument(dump.toJson()).toJson(QJsonDocument::Indented);
        QCOMPARE(dump.toText(), expected);
        QByteArray joined;
        qsizetype largestPiece = 0;
        QVERIFY(dump.write([&](const QByteArray &piece) {
            joined += piece;
            largestPiece = std::max(largestPiece, piece.size());
            return true;
        }));
        QCOMPARE(joined, expected);
        // What the weaver wrote is dumped only when there is some.
        const QJsonObject top = QJsonDocument::fromJson(expected).object();
        QCOMPARE(top.value("notes").toString(), params->notes);
        QCOMPARE(top.contains("colourNames"), !params->colourNames.isEmpty());
        if (!params->colourNames.isEmpty()) {
            QCOMPARE(top.value("colourNames").toArray().size(), 16);
            QCOMPARE(top.value("colourNames").toArray().at(2).toString(), QString("Madder"));
        }
        // A piece is about a megabyte and a warp: never the whole of a large band.
        QVERIFY(largestPiece < std::max<qsizetype>(expected.size(), 2 << 20));
        // A sink that refuses stops the writing, which reports it.
        int offered = 0;
        QVERIFY(!dump.write([&offered](const QByteArray &) {
            ++offered;
            return false;
        }));
        QCOMPARE(offered, 1);
    }

    // With an output file the dump goes there, whole, and nothing to the standard output.
    void dumpIntoAFile()
    {
        BatchRunner runner;
        const QString output = tmp.filePath("dump.json");
        QCOMPARE(runner.run({BatchRequest::Dump, input, output}), 0);
        QCOMPARE(runner.output(), QByteArray());
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expectedDump);
    }

    // A dump that cannot be written leaves the older file byte for byte and says why.
    void dumpIntoAFileFailure_data() { FaultyFolder::addRows(); }
    void dumpIntoAFileFailure()
    {
        checkWriteFailure({"dump.json"}, "dump.json", [this](FaultyFolder &folder) {
            BatchRunner runner;
            const int status = runner.run({BatchRequest::Dump, input, folder.path("dump.json")});
            return status == 0 ? QString() : runner.messages().join('\n');
        });
    }

    // The dump lists a card's holes from hole A, whichever way round they are lettered.
    void dumpThreadingStartsAtHoleA_data()
    {
        QTest::addColumn<int>("lettering");
        QTest::addColumn<QString>("expected");
        QTest::newRow("anticlockwise") << int(Lettering::anticlockwise) << "1,2,3,4";
        QTest::newRow("clockwise") << int(Lettering::clockwise) << "4,3,2,1";
    }
    void dumpThreadingStartsAtHoleA()
    {
        QFETCH(int, lettering);
        QFETCH(QString, expected);
        Project project;
        ProjectParams *params = project.params();
        params->setBandWidth(1);
        params->setNbHoles(4);
        params->setNbPatterns(1);
        params->setPatternLength(4);
        project.create();
        params->letteringType = quint8(lettering);
        // Hole 0 is A anticlockwise, D clockwise.
        project.threading()->threadingForS[0] = {1, 2, 3, 4};
        const QJsonObject warp =
            ProjectDump(params, project.band(), project.moves(), project.threading())
                .toJson()
                .value("warps")
                .toArray()
                .at(0)
                .toObject();
        QStringList holes;
        for (const QJsonValue &hole : warp.value("threadingS").toArray())
            holes << QString::number(hole.toInt());
        QCOMPARE(holes.join(','), expected);
    }
};

QTEST_MAIN(TestBatchRunner)
#include "tst_batchrunner.moc"
