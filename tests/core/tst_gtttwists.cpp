// GTT files that turn cards over (twists): every twisted card comes in with the file's own
// turns and its twists as flips, and is woven by them pick for pick as GTT's rules weave the
// file (the colour and slant of every pick); written back as a GTT file and imported again, or
// saved and reopened, the project is the same project, twists included. A card that its flips
// leave turned over at the end of the pattern, over several repeats, reads back the same too.
#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "gtt/gttexchanger.h"
#include "gtt/gttwriter.h"
#include "models/bandmodel.h"
#include "models/cardflips.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"
#include "sharedsamples.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString generator = QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/generate-gtt");

// Everything a read-back must keep.
struct Snapshot
{
    int length = 0;
    int repeats = 0;
    int holes = 0;
    QList<QList<quint16>> band;
    QList<quint8> mounts;
    QList<quint8> cyclic;
    QList<std::vector<quint8>> turns;
    QList<std::vector<quint8>> threadings;
    QList<QList<int>> flips;

    bool operator==(const Snapshot &o) const
    {
        return length == o.length && repeats == o.repeats && holes == o.holes && band == o.band &&
               mounts == o.mounts && cyclic == o.cyclic && turns == o.turns &&
               threadings == o.threadings && flips == o.flips;
    }
};

Snapshot snapshotOf(const Project &project)
{
    const ProjectParams *p = project.params();
    Snapshot s;
    s.length = p->patternLength;
    s.repeats = p->nbPatterns;
    s.holes = p->nbHoles;
    s.band = project.band()->warps;
    s.mounts = p->warpMounts;
    s.cyclic = p->cyclicPatterns;
    s.flips = project.moves()->flips;
    for (int w = 0; w < p->bandWidth; ++w) {
        const bool z = p->warpMounts.at(w) == WarpMount::Z;
        s.turns << (z ? project.moves()->movesForZ.at(w) : project.moves()->movesForS.at(w));
        s.threadings << (z ? project.threading()->threadingForZ.at(w)
                           : project.threading()->threadingForS.at(w));
    }
    return s;
}

QString describe(const Snapshot &a, const Snapshot &b)
{
    QStringList differences;
    if (a.length != b.length || a.repeats != b.repeats)
        differences << QStringLiteral("pattern %1 × %2 became %3 × %4")
                           .arg(a.length)
                           .arg(a.repeats)
                           .arg(b.length)
                           .arg(b.repeats);
    for (int w = 0; w < a.band.size() && w < b.band.size(); ++w) {
        QStringList what;
        if (a.band.at(w) != b.band.at(w)) {
            int r = 0;
            while (r < a.band.at(w).size() && a.band.at(w).value(r) == b.band.at(w).value(r))
                ++r;
            what << QStringLiteral("band from pick %1: %2, then %3")
                        .arg(r)
                        .arg(a.band.at(w).value(r), 0, 16)
                        .arg(b.band.at(w).value(r), 0, 16);
        }
        if (a.flips.value(w) != b.flips.value(w))
            what << QStringLiteral("flips");
        if (a.turns.value(w) != b.turns.value(w))
            what << QStringLiteral("rotations");
        if (a.mounts.value(w) != b.mounts.value(w))
            what << QStringLiteral("mount");
        if (a.threadings.value(w) != b.threadings.value(w))
            what << QStringLiteral("threading");
        if (a.cyclic.value(w) != b.cyclic.value(w))
            what << QStringLiteral("cyclic mark");
        if (!what.isEmpty())
            differences << QStringLiteral("card %1 (%2)").arg(w + 1).arg(what.join(' '));
    }
    return differences.join(QStringLiteral(", "));
}

QString exportTo(const Project &project, const QString &fileName)
{
    const MovesModel *moves = project.moves();
    const GttWriter writer(project.params(), moves->movesForS, moves->movesForZ, moves->flips,
                           project.threading()->threadingForS, project.threading()->threadingForZ);
    return writer.write(fileName).message();
}

bool generate(const QStringList &arguments)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return !python.isEmpty() && QProcess::execute(python, QStringList{generator} + arguments) == 0;
}

// The project read back from its GTT export and from its saved file. A GTT file does not hold
// the cyclic marks: the import sets them from what the file weaves, which only a project read
// from a GTT file is sure to have.
void checkReadsBack(Project &project, bool cyclicMarksFromFile = true)
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Snapshot before = snapshotOf(project);

    const QString gtt = folder.filePath("again.gtt");
    QCOMPARE(exportTo(project, gtt), QString());
    Project imported;
    const Outcome read = imported.importGtt(gtt);
    QVERIFY2(!read.failed(), qPrintable(read.message()));
    Snapshot fromGtt = snapshotOf(imported);
    if (!cyclicMarksFromFile)
        fromGtt.cyclic = before.cyclic;
    QVERIFY2(fromGtt == before, qPrintable("GTT: " + describe(before, fromGtt)));

    const QString vtd = folder.filePath("again.vtd");
    QCOMPARE(project.save(vtd).message(), QString());
    Project reopened;
    QCOMPARE(reopened.open(vtd).message(), QString());
    const Snapshot fromVtd = snapshotOf(reopened);
    QVERIFY2(fromVtd == before, qPrintable("project file: " + describe(before, fromVtd)));
}

} // namespace

class TestGttTwists : public QObject
{
    Q_OBJECT

  private:
    QTemporaryDir generated;

  private slots:
    void twistedFilesReadBack_data();
    void twistedFilesReadBack();
    void cardLeftTurnedOverReadsBack_data();
    void cardLeftTurnedOverReadsBack();
};

void TestGttTwists::twistedFilesReadBack_data()
{
    QTest::addColumn<QString>("sample");        // a shared sample, or empty
    QTest::addColumn<QStringList>("arguments"); // generate-gtt's, output aside
    QTest::addColumn<bool>("writable");         // every card has rotations to write back

    // Card 2 flipped twice inside the pattern, card 5 once (left turned over); cards 1 and 4
    // turn two holes at once, so no GTT file can be written back.
    QTest::newRow("t2") << "gttweb-t2-dist-twist-idle-5cards.gtt" << QStringList() << false;
    // Cards 8 and 9 twisted between two halves that turn alike: a pattern of 16 picks woven
    // twice, the cards turned over after its last pick.
    QTest::newRow("packs and twists")
        << "gttweb-packs-and-twists-16cards.gtt" << QStringList() << true;
    // Twists anywhere in one pattern, before the first pick too.
    for (int seed : {1, 3, 16, 29})
        QTest::addRow("generated, one pattern, seed %d", seed)
            << QString() << QString("5 24 %1 --one-hole").arg(seed).split(' ') << true;
    // Blocks of six picks that twist some cards once or twice.
    for (int seed : {4, 6, 20})
        QTest::addRow("generated, repeating, seed %d", seed)
            << QString() << QString("5 24 %1 --repeat 6 --one-hole").arg(seed).split(' ') << true;
    // Blocks of four picks on three-hole cards, some twisted at the first pick of every block.
    for (int seed : {7, 11, 12, 14})
        QTest::addRow("generated, three holes, seed %d", seed)
            << QString() << QString("4 24 %1 --repeat 4 --one-hole --holes 3").arg(seed).split(' ')
            << true;
}

void TestGttTwists::twistedFilesReadBack()
{
    QFETCH(QString, sample);
    QFETCH(QStringList, arguments);
    QFETCH(bool, writable);
    QString path;
    if (!sample.isEmpty()) {
        path = SharedSamples::path(sample);
        REQUIRE_SHARED_SAMPLE(path);
    } else {
        path = generated.filePath(arguments.join('-') + ".gtt");
        if (!generate(QStringList{arguments.mid(0, 3)} << path << arguments.mid(3)))
            QSKIP("python3 is needed to generate the files");
    }

    // The file as GTT's rules weave it.
    ProjectParams scratch;
    GttExchanger exchanger(&scratch);
    QVERIFY(!exchanger.importFromGtt(path).failed());
    const QList<QList<quint16>> fileBand = exchanger.takeWarps();
    const QList<GttExchanger::CardTurns> fileTurns = exchanger.cardTurns();

    Project project;
    QVERIFY(!project.importGtt(path).failed());
    int twisted = 0;
    for (int w = 0; w < project.params()->bandWidth; ++w) {
        const GttExchanger::CardTurns &turns = fileTurns.at(w);
        if (turns.reason != GttExchanger::Inexpressible::None || !turns.twisted)
            continue;
        ++twisted;
        const QString card = QStringLiteral("card %1").arg(w + 1);
        QCOMPARE(project.moves()->flipsOf(w), turns.flips);
        QVERIFY2(project.weaveCheck()->isWoven(w), qPrintable(card));
        const QList<WeaveSimulator::Pick> woven = project.weaveCheck()->simulate(w);
        QCOMPARE(woven.size(), fileBand.at(w).size() - 1);
        for (int p = 1; p < fileBand.at(w).size(); ++p) {
            const quint16 cell = fileBand.at(w).at(p);
            const QString where = card + QStringLiteral(", pick %1").arg(p);
            QVERIFY2(woven.at(p - 1).color == (cell & PickCell::colorMask), qPrintable(where));
            QVERIFY2(woven.at(p - 1).slant == bool(cell & PickCell::slantMask), qPrintable(where));
        }
    }
    QVERIFY(twisted > 0);
    if (writable)
        checkReadsBack(project);
}

void TestGttTwists::cardLeftTurnedOverReadsBack_data()
{
    QTest::addColumn<QList<int>>("flips");
    QTest::newRow("once inside the pattern") << QList<int>{5};
    QTest::newRow("after its last pick") << QList<int>{16};
    QTest::newRow("three times") << QList<int>{2, 9, 16};
    QTest::newRow("twice, the second between repeats") << QList<int>{8, 16};
}

// Flipped by hand in rotations click mode on a band of three repeats, the card is woven by its
// rotations and flips in every repeat, keeps them when the band is painted again, and reads
// back the same from its GTT export and its project file.
void TestGttTwists::cardLeftTurnedOverReadsBack()
{
    QFETCH(QList<int>, flips);
    const QString sample = SharedSamples::path("gttweb-chevrons-24cards-48picks.gtt");
    REQUIRE_SHARED_SAMPLE(sample);
    Project project;
    QCOMPARE(project.importGtt(sample).message(), QString());
    QCOMPARE(project.params()->nbPatterns, 3);
    constexpr int card = 2;
    project.toggleCreationMode();
    for (int pick : flips)
        project.edit(QStringLiteral("Flip card"), [&] { project.moves()->toggleFlip(card, pick); });
    QCOMPARE(project.moves()->flipsOf(card), flips);
    QVERIFY(project.weaveCheck()->isWoven(card));
    project.toggleCreationMode();
    QCOMPARE(project.moves()->flipsOf(card), flips);
    QVERIFY(project.weaveCheck()->isWoven(card));
    if (CardFlips::leavesFlipped(flips)) {
        // The next repeat is woven by the other face.
        const QList<quint16> &band = project.band()->warps.at(card);
        const int length = project.params()->patternLength;
        QVERIFY(band.mid(1, length) != band.mid(1 + length, length));
    }
    // Flipped by hand, the card keeps the weaver's cyclic mark; a GTT file does not hold it,
    // and the import marks a card its pattern does not bring back to its start not cyclic.
    checkReadsBack(project, false);
}

QTEST_GUILESS_MAIN(TestGttTwists)
#include "tst_gtttwists.moc"
