#include "base/projectparams.h"
#include "models/backface.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "modeltestutils.h"

#include <QRandomGenerator>
#include <QTest>

using namespace modeltest;

namespace {

constexpr quint8 F = MoveCell::forward << 2;
constexpr quint8 B = MoveCell::backward << 2;
constexpr quint8 I = MoveCell::idle << 2;

// A project in rotations click mode: the band is rebuilt from the edited rotations and
// threading of each card, as the running program does.
struct Project
{
    ProjectParams params;
    std::unique_ptr<BandModel> band;
    std::unique_ptr<MovesModel> moves;
    std::unique_ptr<ThreadingModel> threading;

    Project(int width, int length, int repeats, int holes)
    {
        makeProject(params, width, length, repeats, holes);
        params.setCreationMode(CreationMode::RotationsClick);
        band = std::make_unique<BandModel>(&params);
        moves = std::make_unique<MovesModel>(&params);
        threading = std::make_unique<ThreadingModel>(&params);
    }
    void setCard(int w, const QList<quint8> &turns, const QList<quint8> &threads)
    {
        for (int i = 0; i < turns.size(); ++i)
            moves->moves[w][i] = turns.at(i);
        for (int h = 0; h < threads.size(); ++h)
            threading->threading[w][h] = threads.at(h);
        band->updateWarpFromMoves(w, moves->moves[w], threading->threading[w], false);
    }
    BackFace back() const { return BackFace(&params, band.get(), moves.get(), threading.get()); }
    QList<int> frontColors(int w) const { return colorsOf(band->warps.at(w)); }
    static QList<int> colorsOf(const QList<quint16> &cells)
    {
        QList<int> colors;
        for (int p = 1; p < cells.size(); ++p)
            colors.append(cells.at(p) & PickCell::colorMask);
        return colors;
    }
    static QList<int> shapesOf(const QList<quint16> &cells)
    {
        QList<int> shapes;
        for (int p = 0; p < cells.size(); ++p)
            shapes.append(cells.at(p) & PickCell::shapeMask);
        return shapes;
    }
};

} // namespace

class TestBackFace : public QObject
{
    Q_OBJECT

  private slots:
    void availableOnlyWithOppositeHoles_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<bool>("available");
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << true;
        QTest::newRow("5") << 5 << false;
        QTest::newRow("6") << 6 << true;
    }
    void availableOnlyWithOppositeHoles()
    {
        QFETCH(int, holes);
        QFETCH(bool, available);
        QCOMPARE(BackFace::isAvailable(holes), available);
    }

    // Worked by hand: threads A, B, C, D in colours 1..4, turned forward every pick.
    void forwardTurnsShowOppositeThreads_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<quint8>("lettering");
        QTest::addColumn<QList<int>>("front");
        QTest::addColumn<QList<int>>("back");
        QTest::newRow("4 holes") << 4 << quint8(2) << QList<int>{4, 3, 2, 1}
                                 << QList<int>{2, 1, 4, 3};
        QTest::newRow("4 holes lettered the other way")
            << 4 << quint8(1) << QList<int>{4, 3, 2, 1} << QList<int>{2, 1, 4, 3};
        QTest::newRow("6 holes") << 6 << quint8(2) << QList<int>{6, 5, 4, 3, 2, 1}
                                 << QList<int>{3, 2, 1, 6, 5, 4};
    }
    void forwardTurnsShowOppositeThreads()
    {
        QFETCH(int, holes);
        QFETCH(quint8, lettering);
        QFETCH(QList<int>, front);
        QFETCH(QList<int>, back);
        Project project(1, holes, 1, holes);
        project.params.setLetteringType(lettering);
        QList<quint8> threads;
        for (int h = 0; h < holes; ++h)
            threads.append(quint8(h + 1));
        project.setCard(0, QList<quint8>(holes, F), threads);
        QCOMPARE(project.frontColors(0), front);
        const BackFace face = project.back();
        QCOMPARE(Project::colorsOf(face.column(0)), back);
        // The letters name the holes whose threads show, in the project's lettering.
        const QList<quint16> &cells = face.column(0);
        for (int p = 1; p < cells.size(); ++p) {
            const int frontLetter = project.band->warps.at(0).at(p) >> PickCell::letterShift;
            QCOMPARE(cells.at(p) >> PickCell::letterShift, (frontLetter + holes / 2) % holes);
        }
    }

    // The band turned over: the last card comes first; every pick keeps its slant and its
    // reversal mark.
    void cardsReversedSlantsKept()
    {
        Project project(3, 4, 2, 4);
        project.setCard(0, {F, F, B, B}, {1, 1, 2, 2});
        project.setCard(1, {B, I, F, F}, {3, 4, 3, 4});
        project.setCard(2, {F, B, F, B}, {5, 6, 7, 8});
        const BackFace face = project.back();
        QCOMPARE(face.columnCount(), 3);
        QCOMPARE(face.cardNumbers(), QList<int>({3, 2, 1}));
        for (int c = 0; c < 3; ++c) {
            const QList<quint16> &front = project.band->warps.at(face.cardOfColumn(c));
            QCOMPARE(face.column(c).size(), front.size());
            QCOMPARE(Project::shapesOf(face.column(c)), Project::shapesOf(front));
        }
        // Card 1 (threads 1, 1, 2, 2) shows holes C and D on the front, A and B behind.
        QCOMPARE(project.frontColors(0), QList<int>({2, 2, 2, 2, 2, 2, 2, 2}));
        QCOMPARE(Project::colorsOf(face.column(2)), QList<int>({1, 1, 1, 1, 1, 1, 1, 1}));
    }

    // A card without rotations has no known back: its picks stay unpainted, with the slants
    // and the letters opposite those the band shows.
    void cardWithoutRotationsIsUnpainted()
    {
        Project project(2, 4, 1, 4);
        project.setCard(1, {F, F, F, F}, {1, 2, 3, 4});
        QList<quint16> &front = project.band->warps[0];
        for (int p = 1; p < front.size(); ++p)
            front[p] = quint16((p % 4) << PickCell::letterShift) | 3;
        const BackFace face = project.back();
        const QList<quint16> &back = face.column(1);
        QCOMPARE(Project::colorsOf(back), QList<int>({0, 0, 0, 0}));
        for (int p = 1; p < back.size(); ++p)
            QCOMPARE(back.at(p) >> PickCell::letterShift, (p % 4 + 2) % 4);
    }

    // In band click mode the back follows each card's mount: its guessed rotations and the
    // threading found for that mount.
    void bandClickModeFollowsTheMount()
    {
        Project project(1, 4, 1, 4);
        project.params.setCreationMode(CreationMode::BandClick);
        const quint8 forward[] = {F, F, F, F};
        const quint8 backward[] = {B, B, B, B};
        for (int i = 0; i < 4; ++i) {
            project.moves->movesForS[0][i] = forward[i];
            project.moves->movesForZ[0][i] = backward[i];
            project.threading->threadingForS[0][i] = quint8(i + 1);
            project.threading->threadingForZ[0][i] = quint8(4 - i);
        }
        QCOMPARE(Project::colorsOf(project.back().column(0)), QList<int>({2, 1, 4, 3}));
        project.params.setWarpMount(0, 1);
        // Backward from hole A: A, B, C, D on the front, C, D, A, B behind, read in the Z
        // threading (4, 3, 2, 1).
        QCOMPARE(Project::colorsOf(project.back().column(0)), QList<int>({2, 1, 4, 3}));
        project.threading->threadingForZ[0][0] = 9;
        QCOMPARE(Project::colorsOf(project.back().column(0)), QList<int>({2, 1, 9, 3}));
    }

    // Against the band the models derive from the same rotations: the front shows the thread
    // of the hole the back face computes, and the back the thread of the opposite hole, on
    // random cards with idles, reversals and both hole counts.
    void agreesWithTheBandOnRandomCards()
    {
        QRandomGenerator random(1818);
        const quint8 directions[] = {F, B, I};
        for (int round = 0; round < 200; ++round) {
            const int holes = random.bounded(2) ? 4 : 6;
            const int length = 1 + random.bounded(9);
            const int repeats = 1 + random.bounded(3);
            Project project(1, length, repeats, holes);
            project.params.setLetteringType(quint8(1 + random.bounded(2)));
            QList<quint8> turns;
            for (int i = 0; i < length; ++i)
                turns.append(directions[random.bounded(3)]);
            QList<quint8> threads;
            for (int h = 0; h < holes; ++h)
                threads.append(quint8(1 + random.bounded(16)));
            project.setCard(0, turns, threads);

            const QList<int> hole =
                BackFace::frontHoles(cellsOf(turns), length, length * repeats, holes);
            const QList<int> front = project.frontColors(0);
            const QList<int> back = Project::colorsOf(project.back().column(0));
            QCOMPARE(hole.size(), front.size());
            for (int p = 0; p < front.size(); ++p) {
                QCOMPARE(front.at(p), int(threads.at(hole.at(p))));
                QCOMPARE(back.at(p), int(threads.at(BackFace::oppositeHole(hole.at(p), holes))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestBackFace)
#include "tst_backface.moc"
