// A GTT file imported as a project: the file's own turns become the rotations of the cards
// they can express, every card that can be woven gets rotations that weave its band, the
// project has the file's length and name, and a project exported and imported again comes
// back the same. Then the guess itself: whenever some mount, threading and turns weave a
// small band, the project finds rotations for it.
#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "gtt/gttexchanger.h"
#include "gtt/gttwriter.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"
#include "models/weavesimulator.h"
#include "sharedsamples.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a round trip must keep: the band, and per card its mount, the turns of its mount and
// its threading.
struct Snapshot
{
    QString name;
    int length = 0;
    int repeats = 0;
    int holes = 0;
    QList<QList<quint16>> band;
    QList<quint8> mounts;
    QStringList turns;
    QList<CellRow> threadings;

    bool operator==(const Snapshot &o) const
    {
        return name == o.name && length == o.length && repeats == o.repeats && holes == o.holes &&
               band == o.band && mounts == o.mounts && turns == o.turns &&
               threadings == o.threadings;
    }
};

QString turnsText(const std::vector<quint8> &moves, int length)
{
    if (moves.empty() || moves[0] == MoveCell::voidMove)
        return QStringLiteral("-");
    QString text;
    for (int i = 0; i < length; ++i)
        text += "FB?I"[MoveCell::directionOf(moves[size_t(i)])];
    return text;
}

Snapshot snapshotOf(const Project &project)
{
    const ProjectParams *p = project.params();
    Snapshot s;
    s.name = p->name;
    s.length = p->patternLength;
    s.repeats = p->nbPatterns;
    s.holes = p->nbHoles;
    s.band = project.band()->warps;
    for (int w = 0; w < p->bandWidth; ++w) {
        const bool z = p->warpMounts.at(w) == WarpMount::Z;
        s.mounts << p->warpMounts.at(w);
        s.turns << turnsText(z ? project.moves()->movesForZ.at(w)
                               : project.moves()->movesForS.at(w),
                             p->patternLength);
        s.threadings << (z ? project.threading()->threadingForZ.at(w)
                           : project.threading()->threadingForS.at(w));
    }
    return s;
}

QString exportTo(const Project &project, const QString &fileName)
{
    const GttWriter writer(project.params(), project.moves()->movesForS, project.moves()->movesForZ,
                           project.moves()->flips, project.threading()->threadingForS,
                           project.threading()->threadingForZ);
    return writer.write(fileName).message();
}

// A threaded-in GTT file: one letter per card per pick (F, B, I), S or Z per card, hole h of
// card c threaded with palette slot (c + h) % 4.
QByteArray gttFile(int holes, const QString &threading, const QStringList &picks,
                   const QString &name = QStringLiteral("generated"))
{
    QString text = "<TWData><Source>test</Source><Version>1.17</Version><Pattern "
                   "Type=\"Threaded-in\"><Name>" +
                   name + "</Name><Cards>";
    for (int c = 0; c < threading.size(); ++c) {
        text +=
            QString("<Card Holes=\"%1\" Number=\"%2\"><Holes Count=\"%1\">").arg(holes).arg(c + 1);
        for (int h = 0; h < holes; ++h)
            text += QString("<Colour>%1</Colour>").arg((c + h) % 4);
        text += QString("</Holes><Threading>%1</Threading></Card>").arg(threading.at(c));
    }
    text += "</Cards><Packs/><Picks>";
    for (int p = 0; p < picks.size(); ++p) {
        text += QString("<Pick Index=\"%1\"><Actions Count=\"%2\">").arg(p).arg(picks[p].size());
        for (int c = 0; c < picks[p].size(); ++c)
            text += QString("<Action Type=\"Turn\" Target=\"Card\" TargetID=\"%1\" Dir=\"%2\" "
                            "Dist=\"1\"/>")
                        .arg(c + 1)
                        .arg(picks[p].at(c));
        text += "</Actions></Pick>";
    }
    text += "</Picks><Palette Name=\"\" Size=\"4\"><Colour Index=\"1\">255</Colour><Colour "
            "Index=\"2\">65280</Colour><Colour Index=\"3\">16711680</Colour><Colour "
            "Index=\"4\">0</Colour></Palette></Pattern></TWData>";
    return text.toUtf8();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QList<int> unwovenCards(const Project &project)
{
    QList<int> cards;
    for (int w = 0; w < project.params()->bandWidth; ++w) {
        if (!project.weaveCheck()->isWoven(w))
            cards << w + 1;
    }
    return cards;
}

// Every way one card turning one hole a pick (forward, backward or idle, the whole band as one
// pattern) weaves these picks, whatever its mount and threading, found by trying every turn
// sequence on each mount: the holes a sequence shows must carry one colour each. Each found
// weaving is written as its mount and turns. A flip adds nothing: a turned-over card weaves
// what the card turned the other way weaves.
QStringList oneHoleWeavings(const QList<quint16> &picks, int holes)
{
    const int length = int(picks.size());
    QList<quint8> holeNumbers;
    for (int h = 0; h < holes; ++h)
        holeNumbers << quint8(h + 1);
    int sequences = 1;
    for (int i = 0; i < length; ++i)
        sequences *= 3;
    QStringList found;
    const WeaveSimulator simulator(holes, Lettering::anticlockwise);
    for (WeaveSimulator::Mount mount : {WeaveSimulator::Mount::S, WeaveSimulator::Mount::Z}) {
        for (int code = 0; code < sequences; ++code) {
            QList<quint8> turns;
            QString text = mount == WeaveSimulator::Mount::S ? "S " : "Z ";
            for (int k = 0, rest = code; k < length; ++k, rest /= 3) {
                const quint8 direction = rest % 3 == 2 ? MoveCell::idle : quint8(rest % 3);
                turns << quint8(direction << MoveCell::directionShift);
                text += "FB?I"[direction];
            }
            const QList<WeaveSimulator::Pick> woven = simulator.weave(mount, turns, holeNumbers, 1);
            QList<int> colourOfHole(holes, -1);
            bool weaves = true;
            for (int i = 0; i < length && weaves; ++i) {
                const int hole = woven.at(i).color - 1;
                const int colour = picks.at(i) & PickCell::colorMask;
                weaves = woven.at(i).slant == bool(picks.at(i) & PickCell::slantMask) &&
                         (colourOfHole[hole] < 0 || colourOfHole[hole] == colour);
                colourOfHole[hole] = colour;
            }
            if (weaves)
                found << text;
        }
    }
    return found;
}

} // namespace

class TestGttImport : public QObject
{
    Q_OBJECT

  private slots:
    void sharedSamples_data();
    void sharedSamples();
    void sharedSamplesRoundTrip_data();
    void sharedSamplesRoundTrip();
    void randomDesignsRoundTrip();
    void idleFirstCards_data();
    void idleFirstCards();
    void everyWeavableBandIsGuessed();
    void doubleTurnCardsHaveNoOneHoleWeaving();
};

void TestGttImport::sharedSamples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("picks");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("unwoven");

    QTest::newRow("jtt sample 9") << "jtt-sample9-threaded12.gtt" << 24 << 8 << "Simple Threaded #9"
                                  << QList<int>{};
    QTest::newRow("oseberg") << "twine-oseberg-10cards-threaded.gtt" << 24 << 4
                             << "Oseberg 12 L 1 - 4 pattern cards" << QList<int>{};
    QTest::newRow("chevrons") << "gttweb-chevrons-24cards-48picks.gtt" << 48 << 16
                              << "Woad and madder chevrons" << QList<int>{};
    QTest::newRow("basic") << "gttweb-t1-basic-4cards.gtt" << 12 << 12 << "T1 basic"
                           << QList<int>{};
    // Card 1 turns two holes at once, card 4 too and is twisted: no card turning one hole a
    // pick shows their four colours in that order, whatever its threading (the search over
    // every threading is exact).
    QTest::newRow("dist twist idle") << "gttweb-t2-dist-twist-idle-5cards.gtt" << 8 << 8
                                     << "T2 dist twist idle" << QList<int>{1, 4};
    // Cards 8 and 9 are twisted between two halves that turn alike: one pattern of 16 picks,
    // after which they are turned over.
    QTest::newRow("packs and twists")
        << "gttweb-packs-and-twists-16cards.gtt" << 32 << 16 << "Packs and twists" << QList<int>{};
    QTest::newRow("double face") << "gttweb-gen-df2-doubleface-8cards.gtt" << 24 << 24 << "DF test"
                                 << QList<int>{};
    QTest::newRow("broken twill") << "gttweb-twill-s-brokentwill-12cards.gtt" << 32 << 32
                                  << "Twill S test" << QList<int>{};
}

void TestGttImport::sharedSamples()
{
    QFETCH(QString, file);
    QFETCH(int, picks);
    QFETCH(int, length);
    QFETCH(QString, name);
    QFETCH(QList<int>, unwoven);
    REQUIRE_SHARED_SAMPLE(SharedSamples::path(file));
    Project project;
    const Outcome imported = project.importGtt(SharedSamples::path(file));
    QVERIFY2(!imported.failed(), qPrintable(imported.message()));
    QCOMPARE(imported.hasNotice(), !unwoven.isEmpty());
    const QString message = imported.message();
    const ProjectParams *p = project.params();
    QCOMPARE(p->totalPicks - 1, picks);
    QCOMPARE(p->patternLength, length);
    QCOMPARE(p->name, name);
    QCOMPARE(unwovenCards(project), unwoven);
    for (int card : unwoven)
        QVERIFY2(message.contains(QString::number(card)), qPrintable(message));

    // The cards whose turns rotations express weave with the file's own turns and mount.
    ProjectParams scratch;
    GttExchanger exchanger(&scratch);
    QVERIFY(!exchanger.importFromGtt(SharedSamples::path(file)).failed());
    int kept = 0;
    for (int w = 0; w < p->bandWidth; ++w) {
        const GttExchanger::CardTurns &turns = exchanger.cardTurns().at(w);
        if (turns.reason != GttExchanger::Inexpressible::None)
            continue;
        ++kept;
        QCOMPARE(p->warpMounts.at(w), turns.mount);
        const auto &moves = turns.mount == WarpMount::Z ? project.moves()->movesForZ.at(w)
                                                        : project.moves()->movesForS.at(w);
        QCOMPARE(turnsText(moves, length), turnsText(turns.moves, length));
    }
    QVERIFY(kept > 0);
}

void TestGttImport::sharedSamplesRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name :
         {"jtt-sample9-threaded12.gtt", "twine-oseberg-10cards-threaded.gtt",
          "gttweb-chevrons-24cards-48picks.gtt", "gttweb-t1-basic-4cards.gtt",
          "gttweb-packs-and-twists-16cards.gtt", "gttweb-gen-df2-doubleface-8cards.gtt",
          "gttweb-twill-s-brokentwill-12cards.gtt"})
        QTest::newRow(name) << QString(name);
}

// Exported as a threaded-in file and imported again, a project is the same project.
void TestGttImport::sharedSamplesRoundTrip()
{
    QFETCH(QString, file);
    REQUIRE_SHARED_SAMPLE(SharedSamples::path(file));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Project first;
    QCOMPARE(first.importGtt(SharedSamples::path(file)).message(), QString());
    const QString exported = dir.filePath("again.gtt");
    QCOMPARE(exportTo(first, exported), QString());
    Project second;
    QCOMPARE(second.importGtt(exported).message(), QString());
    QVERIFY(snapshotOf(first) == snapshotOf(second));
}

// Random designs of one-hole turns: every card is woven by the file's turns, and a round
// trip keeps the band, the rotations, the threadings, the mounts, the length and the name.
void TestGttImport::randomDesignsRoundTrip()
{
    QRandomGenerator random(2027);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int round = 0; round < 60; ++round) {
        const int holes = 3 + random.bounded(4);
        const int cards = 1 + random.bounded(6);
        const int unit = 1 + random.bounded(10);
        const int repeats = 1 + random.bounded(3);
        QString threading;
        for (int c = 0; c < cards; ++c)
            threading += random.bounded(2) ? 'Z' : 'S';
        QStringList block;
        for (int i = 0; i < unit; ++i) {
            QString pick;
            for (int c = 0; c < cards; ++c)
                pick += "FBI"[random.bounded(3)];
            block << pick;
        }
        QStringList picks;
        for (int r = 0; r < repeats; ++r)
            picks += block;
        const QString path = dir.filePath(QString("design%1.gtt").arg(round));
        QVERIFY(writeFile(path, gttFile(holes, threading, picks, QString("design %1").arg(round))));
        Project first;
        QCOMPARE(first.importGtt(path).message(), QString());
        QCOMPARE(first.params()->totalPicks - 1, picks.size());
        QCOMPARE(unwovenCards(first), QList<int>());
        const QString exported = dir.filePath(QString("again%1.gtt").arg(round));
        QCOMPARE(exportTo(first, exported), QString());
        Project second;
        QCOMPARE(second.importGtt(exported).message(), QString());
        QVERIFY2(snapshotOf(first) == snapshotOf(second), qPrintable(QString::number(round)));
    }
}

// A card whose first pick is idle stands as the pattern's last turn left it; either way the
// import keeps its turns and they weave its band.
void TestGttImport::idleFirstCards_data()
{
    QTest::addColumn<int>("holes");
    QTest::addColumn<QString>("threading");
    QTest::addColumn<QString>("turns");
    QTest::addColumn<int>("repeats");

    QTest::newRow("3 holes, IFB, S") << 3 << "S"
                                     << "IFB" << 3;
    QTest::newRow("3 holes, IFB, Z") << 3 << "Z"
                                     << "IFB" << 3;
    QTest::newRow("4 holes, IFB, S") << 4 << "S"
                                     << "IFB" << 3;
    QTest::newRow("idle first after a forward last turn") << 4 << "S"
                                                          << "IBFF" << 2;
    QTest::newRow("two idles first, backward last") << 5 << "Z"
                                                    << "IIFBFB" << 2;
    QTest::newRow("one card idle first, alone") << 4 << "S"
                                                << "IFFF" << 2;
}

void TestGttImport::idleFirstCards()
{
    QFETCH(int, holes);
    QFETCH(QString, threading);
    QFETCH(QString, turns);
    QFETCH(int, repeats);
    QStringList picks;
    for (int r = 0; r < repeats; ++r) {
        for (QChar t : turns)
            picks << QString(t);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("idle.gtt");
    QVERIFY(writeFile(path, gttFile(holes, threading, picks)));
    Project project;
    QCOMPARE(project.importGtt(path).message(), QString());
    QCOMPARE(project.params()->totalPicks - 1, picks.size());
    QCOMPARE(unwovenCards(project), QList<int>());
    const Snapshot s = snapshotOf(project);
    QCOMPARE(s.turns.at(0).left(turns.size()), turns);
}

// Whenever a mount, a threading and turns of at most 8 picks weave a band, the guess finds
// rotations that weave it: every sequence of up to 5 picks on every hole count and mount,
// and random ones of 6 to 8 picks, each with random threadings.
void TestGttImport::everyWeavableBandIsGuessed()
{
    QRandomGenerator random(827);
    int checked = 0;
    for (int holes = 3; holes <= 6; ++holes) {
        for (int length = 1; length <= 8; ++length) {
            const int exhaustive = length <= 5;
            int sequences = 1;
            for (int i = 0; i < length; ++i)
                sequences *= 3;
            const int count = exhaustive ? sequences : 150;
            Project project;
            ProjectParams *p = project.params();
            p->setBandWidth(1);
            p->setNbHoles(holes);
            p->setNbPatterns(1 + int(random.bounded(3)));
            p->setPatternLength(length);
            project.create();
            for (int i = 0; i < count; ++i) {
                const int code = exhaustive ? i : int(random.bounded(sequences));
                const quint8 mount = quint8(random.bounded(2));
                std::vector<quint8> moves;
                int net = 0;
                for (int k = 0, rest = code; k < length; ++k, rest /= 3) {
                    const int direction = rest % 3 == 2 ? MoveCell::idle : rest % 3;
                    moves.push_back(MoveCell::withDirection(mount, direction));
                    net += direction == MoveCell::forward    ? 1
                           : direction == MoveCell::backward ? -1
                                                             : 0;
                }
                std::vector<quint8> threading(size_t(holes), quint8(0));
                const int colours = 1 + int(random.bounded(holes));
                for (quint8 &hole : threading)
                    hole = quint8(1 + random.bounded(colours));
                p->warpMounts[0] = mount;
                p->allowNoCyclic = true;
                p->cyclicPatterns[0] =
                    net % holes == 0 ? CyclicMark::cyclic : CyclicMark::notCyclic;
                // The band those turns weave, then guessed as if the weaver had painted it.
                project.band()->updateWarpFromMoves(0, moves, threading, false);
                project.band()->translateCompleteWarp(0, true);
                const QString where = QString("%1 holes, %2, mount %3, repeats %4")
                                          .arg(holes)
                                          .arg(turnsText(moves, length))
                                          .arg(mount)
                                          .arg(p->nbPatterns);
                QVERIFY2(project.weaveCheck()->isWoven(0), qPrintable(where));
                ++checked;
            }
        }
    }
    QVERIFY(checked > 3000);
}

// The sample's cards 1 and 4 turn two holes at once. Tried against every mount, threading and
// one-hole turn sequence over the whole band, neither has a weaving, which is why the import
// names them, in words that say so; every other card has one, as the import found.
void TestGttImport::doubleTurnCardsHaveNoOneHoleWeaving()
{
    const QString file = SharedSamples::path("gttweb-t2-dist-twist-idle-5cards.gtt");
    REQUIRE_SHARED_SAMPLE(file);
    Project project;
    const Outcome imported = project.importGtt(file);
    QVERIFY(imported.hasNotice());
    const QString message = imported.message();
    const ProjectParams *p = project.params();
    QCOMPARE(p->nbPatterns * p->patternLength, p->totalPicks - 1);
    for (int w = 0; w < p->bandWidth; ++w) {
        const QList<quint16> band = project.band()->warps.at(w).mid(1, p->totalPicks - 1);
        const QStringList weavings = oneHoleWeavings(band, p->nbHoles);
        const bool named = w == 0 || w == 3;
        QVERIFY2(weavings.isEmpty() == named,
                 qPrintable(QString("card %1: %2").arg(w + 1).arg(weavings.join(", "))));
        QCOMPARE(project.weaveCheck()->isWoven(w), !named);
    }
    QCOMPARE(message, QString("These cards turn two holes at once in the file: 1, 4. Turned one "
                              "hole a pick (forward, backward or idle), whatever their threading "
                              "and mount, they would weave another band, so they have no "
                              "rotations."));
}

QTEST_GUILESS_MAIN(TestGttImport)
#include "tst_gttimport.moc"
