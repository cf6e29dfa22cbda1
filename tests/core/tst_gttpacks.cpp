// GTT packs: the packs a file defines come into the project, and an exported project gives
// them back, a pack turning as one wherever its cards turn alike; imported again, the file
// gives the same packs and the same turning list.
#include "base/projectparams.h"
#include "document/project.h"
#include "gtt/gttwriter.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/turninglist.h"

#include "sharedsamples.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList turningLines(const Project &project)
{
    return TurningList(project.params(), project.moves()->movesForS, project.moves()->movesForZ,
                       project.moves()->flips)
        .lines();
}

GttWriter writerOf(const Project &project)
{
    return GttWriter(project.params(), project.moves()->movesForS, project.moves()->movesForZ,
                     project.moves()->flips, project.threading()->threadingForS,
                     project.threading()->threadingForZ);
}

} // namespace

class TestGttPacks : public QObject
{
    Q_OBJECT

  private slots:
    void packsAreImported()
    {
        const QString sample = SharedSamples::path("gttweb-packs-and-twists-16cards.gtt");
        REQUIRE_SHARED_SAMPLE(sample);
        Project project;
        QVERIFY(!project.importGtt(sample).failed());
        const CardPacks &packs = project.params()->packs;
        QCOMPARE(packs.count(), 2);
        QCOMPARE(packs.at(0).name, QString("Outer"));
        QCOMPARE(packs.at(0).cards, QList<int>({0, 1, 2, 4, 6, 8, 10, 12, 14, 15}));
        QCOMPARE(packs.at(1).name, QString("Inner"));
        QCOMPARE(packs.at(1).cards, QList<int>({3, 5, 7, 9, 11, 13}));
    }

    // A small file of two packs turned as packs at every pick: the list speaks of them.
    void packTurnsReadAsPacks()
    {
        Project project;
        QVERIFY(!project.importGtt(VELMORANTE_TEST_DATA "/packs-border-middle.gtt").failed());
        const CardPacks &packs = project.params()->packs;
        QCOMPARE(packs.count(), 2);
        QCOMPARE(packs.at(0).name, QString("Border"));
        QCOMPARE(packs.at(0).cards, QList<int>({0, 5}));
        QCOMPARE(packs.at(1).cards, QList<int>({1, 2, 3, 4}));
        const QStringList lines = turningLines(project);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(0), QString("pick 1: pack Border F · pack Middle F"));
        QCOMPARE(lines.at(4), QString("pick 5: pack Border F · pack Middle B"));
    }

    void samplesWithoutPacksImportNone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("chevrons") << "gttweb-chevrons-24cards-48picks.gtt";
        QTest::newRow("oseberg") << "twine-oseberg-10cards-threaded.gtt";
    }

    void samplesWithoutPacksImportNone()
    {
        QFETCH(QString, name);
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(name));
        Project project;
        QVERIFY(!project.importGtt(SharedSamples::path(name)).failed());
        QVERIFY(project.params()->packs.isEmpty());
    }

    void exportedPacksComeBack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<QList<int>>>("madePacks"); // added to the file's own
        QTest::newRow("the packs sample")
            << SharedSamples::path("gttweb-packs-and-twists-16cards.gtt") << QList<QList<int>>{};
        QTest::newRow("packs turned as packs")
            << QString(VELMORANTE_TEST_DATA "/packs-border-middle.gtt") << QList<QList<int>>{};
        QTest::newRow("a file pack and one made here")
            << QString(VELMORANTE_TEST_DATA "/packs-border-middle.gtt")
            << QList<QList<int>>{{2, 3}};
        QTest::newRow("packs made here")
            << SharedSamples::path("twine-oseberg-10cards-threaded.gtt")
            << QList<QList<int>>{{0, 1, 8, 9}, {2, 3}};
        QTest::newRow("a pack that never turns alike")
            << SharedSamples::path("gttweb-chevrons-24cards-48picks.gtt")
            << QList<QList<int>>{{0, 23}};
    }

    void exportedPacksComeBack()
    {
        QFETCH(QString, path);
        QFETCH(QList<QList<int>>, madePacks);
        REQUIRE_SHARED_SAMPLE(path);
        Project first;
        QVERIFY(!first.importGtt(path).failed());
        for (const QList<int> &cards : madePacks)
            first.params()->packs.make(cards);
        const GttWriter writer = writerOf(first);
        // Every card of these files turns one hole a pick: the import keeps the file's turns
        // (and twists) as rotations, so every card can be written back.
        QCOMPARE(writer.refusal().message(), QString());
        const QByteArray xml = writer.toXml();
        QTemporaryDir folder;
        const QString exported = folder.filePath("exported.gtt");
        QVERIFY(writer.write(exported).message().isEmpty());

        // Wherever a pack turns alike, it turns as one in the file.
        const QStringList lines = turningLines(first);
        const bool someAlike = lines.join(' ').contains("pack ");
        QCOMPARE(xml.contains("Target=\"Pack\""), someAlike);

        Project second;
        QVERIFY(!second.importGtt(exported).failed());
        QCOMPARE(second.params()->packs, first.params()->packs);
        QCOMPARE(turningLines(second), lines);
    }
};

QTEST_GUILESS_MAIN(TestGttPacks)
#include "tst_gttpacks.moc"
