/*
 * Runs random edits on the band, moves and threading models of one project and checks after each
 * step that they still fit together. A warp completed in the band gets moves and a threading from
 * guess(), while a toggled move or a changed hole colour travels back and reweaves the band. Steps
 * are drawn to suit the creation mode, and changes of size or order are applied to the shared
 * parameters first and then to each model they concern. An empty error text means that all
 * per-warp lists have one entry per warp and that each warp passes bandInvariantError().
 */
#include "base/permutationtables.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "modeltestutils.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace modeltest;

namespace {

// The three models of one project wired together the way the program chains them, with a
// stand-in for the guesser: a completed warp gets the moves its slants imply and a
// threading drawn from the tables.
class Project
{
  public:
    // Declared before the models, which hold its address: members are destroyed in reverse order,
    // so the parameters outlive them.
    ProjectParams params;
    std::unique_ptr<BandModel> band;
    std::unique_ptr<MovesModel> moves;
    std::unique_ptr<ThreadingModel> threading;
    QRandomGenerator random;

    // makeProject() fills in the sizes before the models are built on them. The handlers capture
    // this, so a Project has to stay where it was constructed.
    Project(int width, int length, int repeats, int holes, quint32 seed) : random(seed)
    {
        makeProject(params, width, length, repeats, holes);
        band = std::make_unique<BandModel>(&params);
        moves = std::make_unique<MovesModel>(&params);
        threading = std::make_unique<ThreadingModel>(&params);
        QObject::connect(band.get(), &BandModel::warpCompleted, [this](int w) { guess(w); });
        // A warp that loses a pick's colour no longer has a card: its moves are emptied for both
        // mounts and its threading is voided.
        QObject::connect(band.get(), &BandModel::warpUncompleted, [this](int w) {
            moves->updateWarpMoves(w, {}, {});
            threading->voidCardThreading(w);
        });
        QObject::connect(moves.get(), &MovesModel::moveCleared,
                         [this](int w) { threading->voidCardThreading(w); });
        // The pick given by the signal is ignored, because the whole warp is woven again from its
        // moves and threading.
        QObject::connect(moves.get(), &MovesModel::moveToggled, [this](int w, int) {
            band->updateWarpFromMoves(w, moves->moves[w], threading->threading[w], true);
        });
        QObject::connect(
            threading.get(), &ThreadingModel::holeColorChanged,
            [this](int w, quint8 hole, quint8 color) { band->updateHoleColor(w, hole, color); });
    }

    // Reads the first repeat only, where entry i + 1 of the warp is pick i of the pattern. A set
    // slant gives 0x04 for S and 0x01 for Z, a clear one 0x00 for S and 0x05 for Z: the turn is
    // opposite on the two mounts, and Z cells also carry bit 0.
    void guess(int w)
    {
        const int length = params.patternLength();
        std::vector<quint8> forS(length);
        std::vector<quint8> forZ(length);
        for (int i = 0; i < length; ++i) {
            const bool slant = (band->warps[w])[i + 1] & PickCell::slantMask;
            forS[i] = slant ? 0x04 : 0x00;
            forZ[i] = quint8((slant ? 0x00 : 0x04) | 1);
        }
        moves->updateWarpMoves(w, forS, forZ);
        // The lettering follows the mount in use, so it is taken from the Z moves when the mount
        // is not zero and from the S moves otherwise.
        band->updateLetteringFromMoves(w, params.warpMounts()[w] ? moves->movesForZ[w]
                                                                 : moves->movesForS[w]);
        QList<quint16> codes;
        const int k = params.nbThreadingColors()[w];
        const int n = params.nbHoles();
        // Without colours, or with more colours than holes, no table row fits; the codes then stay
        // empty and the threading is updated with none.
        if (k >= 1 && k <= n) {
            // The tables start at 3 holes and 1 colour, so 4 holes with 2 colours are found at
            // counts[1][1].
            const int rows = PermutationTables::shared().counts[n - 3][k - 1];
            // The number of colours sits above bit 13 and the table row below it: 2 colours and
            // row 5 give 0x4005. With at most 6 colours the code fits in 16 bits.
            codes << quint16((k << 13) | random.bounded(rows));
            codes << quint16((k << 13) | random.bounded(rows));
        }
        QList<quint16> none;
        // Half of the time the second list is empty, so warps with codes for one list only are
        // tried as well.
        threading->updateCardThreading(w, codes, random.bounded(2) ? codes : none);
    }

    int anyWarp() { return random.bounded(params.bandWidth()); }
    // Entry 0 of a warp is not a pick, so the draw starts at 1.
    int anyPick() { return 1 + random.bounded(params.totalPicks() - 1); }

    // The models are not told the new mode, they only share the parameters, so the mode has to be
    // switched there first.
    void switchCreationMode()
    {
        params.toggleCreationMode();
        moves->updateForNewCreationMode();
        threading->updateForNewCreationMode();
    }

    // All four objects must take the same index. If one were left out, its lists would be one
    // entry short and invariantError() would report it.
    void insertWarp(int w)
    {
        params.insertWarp(w);
        band->insertWarp(w, true);
        moves->insertWarp(w, true);
        threading->insertCard(w, true);
    }

    void removeWarp(int w)
    {
        params.removeWarp(w);
        band->removeWarp(w, true);
        moves->removeWarp(w, true);
        threading->removeCard(w, true);
    }

    // The band comes last, so anything it signals reaches moves and threading that are already
    // swapped. Only the band is given the twist.
    void swapWarps(int a, int b, bool twist)
    {
        params.swapWarp(a, b);
        moves->swapWarp(a, b);
        threading->swapCard(a, b);
        band->swapWarp(a, b, twist);
    }

    void setPatternLength(int length)
    {
        // The old length is read before the setter replaces it, as the band needs both. The moves
        // are resized before the band, because a warp completed there makes guess() write rows of
        // the new length.
        const int old = params.patternLength();
        params.setPatternLength(length);
        moves->updateForNewPatternLength();
        band->updateForNewPatternLength(quint32(old));
    }

    void setNbPatterns(int repeats)
    {
        const int old = params.nbPatterns();
        params.setNbPatterns(repeats, true);
        band->updateForNewNbPatterns(quint32(old));
        for (int w = 0; w < params.bandWidth(); ++w)
            band->translateCompleteWarp(w, false);
    }

    // One entry for each pick of the pattern, true one time in three.
    QList<bool> randomPattern()
    {
        QList<bool> twisted;
        for (int i = 0; i < params.patternLength(); ++i)
            twisted << (random.bounded(3) == 0);
        return twisted;
    }

    void bandModeStep()
    {
        params.setCurrentColor(quint8(random.bounded(5)));
        params.setColoringStyle(quint8(random.bounded(3)));
        const int w = anyWarp();
        // Painting a pick gets five of the fourteen values, 0 to 2 here and 12 and 13 in the
        // default branch, so that warps are completed often enough to have moves.
        switch (random.bounded(14)) {
        case 0:
        case 1:
        case 2:
            band->colorPick(w, anyPick());
            break;
        case 3:
            band->twistPick(w, anyPick());
            break;
        case 4:
            band->colorWarp(w);
            break;
        case 5:
            band->twistWarp(w);
            break;
        case 6:
            // The shift runs from 0 to the pattern length inclusive, which covers both no shift
            // and a full turn.
            band->rollWarp(w, quint32(random.bounded(params.patternLength() + 1)),
                           random.bounded(2));
            break;
        case 7:
            // Source and destination are drawn apart and may be the same warp.
            band->copyWarp(w, anyWarp(), random.bounded(2));
            break;
        case 8: {
            QList<bool> twisted = randomPattern();
            band->setPattern(w, quint16(random.bounded(2)), twisted);
            break;
        }
        case 9:
            // The hole letters are found again right after the toggle, since they depend on the
            // mount.
            params.toggleWarpMount(w);
            band->findHoleLettersWithoutIdles(w);
            break;
        case 10:
            band->refresh(random.bounded(2));
            break;
        case 11:
            band->selectWarp(w);
            band->totalLockWarp(anyWarp());
            band->shapeLockWarp(anyWarp());
            band->selectAllWarps();
            break;
        default:
            band->colorPick(w, anyPick(), true);
            break;
        }
    }

    void movesModeStep()
    {
        params.setCurrentColor(quint8(random.bounded(6)));
        const int w = anyWarp();
        // Picks count from 0 here, as an index into the pattern; in the band they count from 1.
        const int pick = random.bounded(params.patternLength());
        switch (random.bounded(7)) {
        case 0:
        case 1:
            // A warp that was never completed has no moves to toggle. The pattern and roll cases
            // below are tried on such warps too.
            if (!moves->isVoidMove(w))
                moves->toggleMove(w, pick);
            break;
        case 2:
            if (!moves->isVoidMove(w))
                moves->putIdle(w, pick);
            break;
        case 3: {
            QList<bool> backward = randomPattern();
            moves->setPattern(w, backward);
            break;
        }
        case 4:
            moves->rollWarp(w, quint32(random.bounded(params.patternLength() + 1)),
                            random.bounded(2));
            break;
        default:
            threading->updateHoleColor(w, quint8(random.bounded(params.nbHoles())));
            break;
        }
    }

    void structuralStep()
    {
        switch (random.bounded(6)) {
        case 0:
            // The band stays between 1 and 12 warps. The index may equal the width, which adds the
            // new warp after the last one.
            if (params.bandWidth() < 12)
                insertWarp(random.bounded(params.bandWidth() + 1));
            break;
        case 1:
            if (params.bandWidth() > 1)
                removeWarp(anyWarp());
            break;
        case 2:
            swapWarps(anyWarp(), anyWarp(),
                      random.bounded(2) && params.creationMode() == CreationMode::BandClick);
            break;
        case 3:
            // Length and repeats change only in band mode. In the other mode the step does nothing
            // and the invariants are simply checked again.
            if (params.creationMode() == CreationMode::BandClick)
                setPatternLength(1 + random.bounded(9));
            break;
        case 4:
            if (params.creationMode() == CreationMode::BandClick)
                setNbPatterns(1 + random.bounded(4));
            break;
        default:
            switchCreationMode();
            break;
        }
    }

    void step()
    {
        if (random.bounded(8) == 0)
            structuralStep();
        else if (params.creationMode() == CreationMode::BandClick)
            bandModeStep();
        else
            movesModeStep();
    }

    QString invariantError()
    {
        const int width = params.bandWidth();
        // The number in the message is the position in this list: 0 to 7 are parameters, 8 to 12
        // band, 13 to 17 moves, 18 to 20 threading. The sizes are checked before the warps,
        // because bandInvariantError() looks up entries by warp.
        const QList<qsizetype> sizes{params.translatedWarps().size(),
                                     params.warpCompleted().size(),
                                     params.warpColors().size(),
                                     params.nbWarpColors().size(),
                                     params.nbThreadingColors().size(),
                                     params.warpMounts().size(),
                                     params.warpLetterings().size(),
                                     params.cyclicPatterns().size(),
                                     band->warps.size(),
                                     band->nbColoredPicks.size(),
                                     band->selectedWarps.size(),
                                     band->totalLocks.size(),
                                     band->shapeLocks.size(),
                                     moves->movesForS.size(),
                                     moves->movesForZ.size(),
                                     moves->moves.size(),
                                     moves->selectedMoves.size(),
                                     moves->lockedMoves.size(),
                                     threading->threadingForS.size(),
                                     threading->threadingForZ.size(),
                                     threading->threading.size()};
        for (int i = 0; i < sizes.size(); ++i) {
            if (sizes[i] != width)
                return QString("per-warp list %1 has %2 entries for %3 warps")
                    .arg(i)
                    .arg(sizes[i])
                    .arg(width);
        }
        for (int w = 0; w < width; ++w) {
            const QString error = bandInvariantError(*band, params, w);
            if (!error.isEmpty())
                return error;
        }
        return QString();
    }
};

} // namespace

class TestModelInvariants : public QObject
{
    Q_OBJECT

  private slots:
    void randomSequences_data()
    {
        QTest::addColumn<quint32>("seed");
        // Each seed is a named row, so a failing one can be run alone.
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }

    void randomSequences()
    {
        QFETCH(quint32, seed);
        // A separate generator chooses the sizes: 1 to 6 warps, 1 to 8 picks, 1 to 4 repeats and 3
        // to 6 holes.
        QRandomGenerator sizes(seed);
        Project project(1 + sizes.bounded(6), 1 + sizes.bounded(8), 1 + sizes.bounded(4),
                        3 + sizes.bounded(4), seed);
        QCOMPARE(project.invariantError(), QString());
        for (int i = 0; i < 400; ++i) {
            project.step();
            const QString error = project.invariantError();
            // Stops at the first broken step, before later ones can blur the cause.
            if (!error.isEmpty())
                QFAIL(qPrintable(QString("after step %1: %2").arg(i).arg(error)));
        }
    }

    void largestBand()
    {
        Project project(100, 100, 4, 6, 7);
        ProjectParams &p = project.params;
        for (int w = 0; w < 100; ++w) {
            p.setCurrentColor(quint8(w % 6));
            project.band->colorWarp(w);
        }
        project.band->colorPick(99, 360);
        project.band->twistPick(50, 400);
        project.band->refresh(true);
        QCOMPARE(project.invariantError(), QString());
        // Colouring whole warps completed them, so each must have received moves through guess().
        for (int w = 0; w < 100; ++w)
            QVERIFY(!project.moves->isVoidMove(w));
        // Shrinking to one pick and growing back cuts the warps and then extends them with new
        // picks, as does the change of repeats below. At the end 100 * 4 picks and entry 0 make
        // 401 entries.
        project.setPatternLength(1);
        QCOMPARE(project.invariantError(), QString());
        project.setPatternLength(100);
        project.setNbPatterns(1);
        project.setNbPatterns(4);
        QCOMPARE(project.invariantError(), QString());
        QCOMPARE(project.band->warps[0].size(), 401);
        // The new picks left every warp incomplete; painting one again guesses it again.
        QVERIFY(project.moves->isVoidMove(99));
        project.band->colorWarp(99);
        QVERIFY(!project.moves->isVoidMove(99));
        project.switchCreationMode();
        // The last pick of the last warp, counted from 0, to reach the far end of the lists.
        project.moves->toggleMove(99, 99);
        QCOMPARE(project.invariantError(), QString());
        project.removeWarp(99);
        project.insertWarp(0);
        QCOMPARE(project.invariantError(), QString());
    }

    void singleWarpSinglePick()
    {
        Project project(1, 1, 1, 3, 3);
        // The only pick completes the warp, so one stroke must lead all the way to its moves.
        project.band->colorPick(0, 1);
        QVERIFY(project.params.warpCompleted()[0]);
        QVERIFY(!project.moves->isVoidMove(0));
        project.band->twistPick(0, 1);
        project.band->rollWarp(0, 0, true);
        QCOMPARE(project.invariantError(), QString());
        project.switchCreationMode();
        project.moves->toggleMove(0, 0);
        project.moves->putIdle(0, 0);
        QCOMPARE(project.invariantError(), QString());
        QCOMPARE(project.band->warps[0].size(), 2);
    }
};

// The models need no window system, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestModelInvariants)
#include "tst_modelinvariants.moc"
