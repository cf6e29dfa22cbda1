#include "base/permutationtables.h"
#include "base/projectparams.h"
#include "guess/patternguesser.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Everything a guess makes visible to the rest of the program.
struct Outcome
{
    QStringList signalOrder;
    int mountAtMoves = -1; // the warp's mount while movesChanged is being received
    int mountAfter = -1;
    bool hasS = false;
    bool hasZ = false;
    QByteArray movesS;
    QByteArray movesZ;
    QList<quint16> codesS;
    QList<quint16> codesZ;

    bool operator==(const Outcome &o) const
    {
        return signalOrder == o.signalOrder && mountAtMoves == o.mountAtMoves &&
               mountAfter == o.mountAfter && hasS == o.hasS && hasZ == o.hasZ &&
               movesS == o.movesS && movesZ == o.movesZ && codesS == o.codesS && codesZ == o.codesZ;
    }

    QString describe() const
    {
        auto codes = [](const QList<quint16> &l) {
            QStringList s;
            for (quint16 c : l)
                s << QString("%1:%2").arg(c >> 13).arg(c & 0x1FFF);
            return s.join(',');
        };
        return QString("order=%1 mountAtMoves=%2 mountAfter=%3 S=%4[%5] Z=%6[%7]")
            .arg(signalOrder.join('>'))
            .arg(mountAtMoves)
            .arg(mountAfter)
            .arg(hasS ? QString(movesS.toHex(' ')) : QString("null"), codes(codesS))
            .arg(hasZ ? QString(movesZ.toHex(' ')) : QString("null"), codes(codesZ));
    }
};

// A weaver's cost of a row read as a loop: reversals and idles, then turns not forward.
std::pair<int, int> planCost(const QByteArray &row)
{
    int lastTurn = -1;
    for (char cell : row) {
        if (((cell >> 2) & 3) != 3)
            lastTurn = (cell >> 2) & 3;
    }
    int changes = 0;
    int notForward = 0;
    for (char cell : row) {
        const int g = (cell >> 2) & 3;
        notForward += g != 0;
        if (g == 3) {
            ++changes;
            continue;
        }
        changes += g != lastTurn;
        lastTurn = g;
    }
    return {changes, notForward};
}

// When both mounts weave: the fewer reversals and idles, then the more forward turns, then S.
quint8 preferredMount(const QByteArray &s, const QByteArray &z)
{
    return planCost(z) < planCost(s) ? 1 : 0;
}

// The guesser exactly as designed: every candidate row is built, scored and simulated
// against every threading of its table, one pick at a time. Slow, but obviously right.
class LiteralGuesser
{
  public:
    explicit LiteralGuesser(ProjectParams *params) : params(params) {}

    void update()
    {
        L = quint32(params->patternLength());
        nbPicks = quint32(params->totalPicks() - 1);
        n = quint32(params->nbHoles());
        nb = walksIdles() ? 3u << (L - 1) : 2u;
        allocate();
    }

    // The candidate rows list idles up to 20 picks; longer patterns find theirs otherwise.
    bool walksIdles() const { return params->guessIdles() && L <= 20; }

    Outcome autoGuess(int w)
    {
        const quint8 *t = params->translatedWarps()[w].data();
        if (walksIdles())
            buildIdleCandidates(t);
        else
            buildCandidates(t);
        scoreCandidates();
        computeCandidateSides();
        clearSolutions();
        for (int c = params->nbWarpColors()[w]; c <= params->nbThreadingColors()[w]; ++c)
            findThreadings(w, t, c);
        const int s = bestCandidate(0);
        const int z = bestCandidate(1);
        return publish(w, s < 0 ? nullptr : &candidates[s * L],
                       z < 0 ? nullptr : &candidates[z * L], s < 0 ? empty : solutions[s],
                       z < 0 ? empty : solutions[z]);
    }

    Outcome forcedGuess(int w, int maxIdles)
    {
        const quint8 *t = params->translatedWarps()[w].data();
        buildCandidates(t);
        const std::vector<quint8> baseS(candidates.begin(), candidates.begin() + L);
        const std::vector<quint8> baseZ(candidates.begin() + L, candidates.begin() + 2 * L);
        const int m = std::min(maxIdles, int(L / 2));
        int s = -1;
        int z = -1;
        for (int j = 1; j <= m; ++j) {
            const unsigned __int128 c = j > 19 ? 0 : binomial(L, j);
            if (c == 0 || c * 2 * L > 52428799)
                continue;
            nb = quint32(2 * c);
            allocate();
            std::vector<quint8> multiset(L, 1), out(L), placements(size_t(c) * L);
            std::fill(multiset.begin(), multiset.begin() + j, 0);
            PermutationTables generator;
            generator.generatePermutations(multiset.data(), int(L), out.data(), int(L),
                                           placements.data());
            for (quint32 r = 0; r < quint32(c); ++r) {
                for (quint32 i = 0; i < L; ++i) {
                    const bool idle = placements[r * L + i] == 0;
                    candidates[r * L + i] = idle ? 12 : baseS[i];
                    candidates[(c + r) * L + i] = idle ? 13 : baseZ[i];
                }
            }
            scoreCandidates();
            computeCandidateSides();
            clearSolutions();
            findThreadings(w, t, params->nbWarpColors()[w]);
            s = bestCandidate(0);
            z = bestCandidate(1);
            if (s >= 0 || z >= 0)
                break;
        }
        std::vector<quint8> bufS(L), bufZ(L);
        if (s >= 0)
            std::copy_n(&candidates[s * L], L, bufS.begin());
        if (z >= 0)
            std::copy_n(&candidates[z * L], L, bufZ.begin());
        const Outcome o = publish(w, s < 0 ? nullptr : bufS.data(), z < 0 ? nullptr : bufZ.data(),
                                  s < 0 ? empty : solutions[s], z < 0 ? empty : solutions[z]);
        update();
        return o;
    }

    quint32 nb = 0;
    std::vector<quint8> candidates;
    std::vector<quint16> scores;

    void buildCandidates(const quint8 *t)
    {
        std::fill(candidates.begin(), candidates.end(), 0);
        for (quint32 i = 0; i < L; ++i) {
            const bool s = t[i] & 0x40;
            candidates[i] = s ? 4 : 0;
            candidates[L + i] = s ? 1 : 5;
        }
    }

    void buildIdleCandidates(const quint8 *t)
    {
        const quint32 h = 1u << (L - 1);
        for (quint32 r = 0; r < 3 * h; ++r) {
            quint8 mount;
            const bool s0 = t[0] & 0x40;
            if (r < h) {
                mount = 0;
                candidates[r * L] = s0 ? 4 : 0;
            } else if (r < 2 * h) {
                mount = 1;
                candidates[r * L] = s0 ? 1 : 5;
            } else {
                mount = s0 ? 1 : 0;
                candidates[r * L] = s0 ? 13 : 12;
            }
            for (quint32 i = 1; i < L; ++i) {
                const bool s = t[i] & 0x40;
                if (r >> (L - 1 - i) & 1)
                    candidates[r * L + i] = 12 | mount;
                else if (mount == 0)
                    candidates[r * L + i] = s ? 4 : 0;
                else
                    candidates[r * L + i] = s ? 1 : 5;
            }
        }
    }

    void scoreCandidates()
    {
        for (quint32 r = 0; r < nb; ++r) {
            quint16 score = 0;
            quint16 penalty = 50;
            for (quint32 i = 0; i < L; ++i) {
                if (((candidates[r * L + i] >> 2) & 3) == 3) {
                    score += penalty;
                    penalty += 50;
                } else {
                    score += 1;
                    penalty = 50;
                }
            }
            scores[r] = score;
        }
    }

  private:
    void allocate()
    {
        candidates.assign(size_t(nb) * L, 0);
        scores.assign(nb, 0);
        solutions.assign(nb, {});
    }

    static unsigned __int128 binomial(quint32 n, int k)
    {
        unsigned __int128 c = 1;
        for (int i = 1; i <= k; ++i)
            c = c * (n - i + 1) / i;
        return c;
    }

    void computeCandidateSides()
    {
        const int a = int(n);
        for (quint32 r = 0; r < nb; ++r) {
            int c = 0, d = a - 1;
            for (quint32 i = 0; i < L; ++i) {
                quint8 &m = candidates[r * L + i];
                const int g = (m >> 2) & 3;
                if (g == 0) {
                    c = (c + a - 1) % a;
                    d = (d + a - 1) % a;
                } else if (g == 1) {
                    c = (c + 1) % a;
                    d = (d + 1) % a;
                }
                const int side = d == c + 1 ? d : c == d + 1 ? c : a;
                m = quint8((side << 4) | (m & 0x8F));
            }
        }
    }

    void clearSolutions()
    {
        for (auto &l : solutions)
            l.clear();
    }

    void findThreadings(int w, const quint8 *t, int k)
    {
        const quint8 *T = PermutationTables::shared().tables[n - 3][k - 1].data();
        const int count = PermutationTables::shared().counts[n - 3][k - 1];
        const bool cyclic = params->cyclicPatterns()[w] == 1;
        // Every repeat must be woven, cyclic or not.
        const quint32 N = std::max(L, nbPicks);
        const int a = int(n);
        auto slant = [t](quint32 p) { return (t[p] >> 6) & 1; };
        // No rotations weave a band whose repeats differ in slant.
        for (quint32 p = L; p < N; ++p) {
            if (slant(p) != slant(p % L))
                return;
        }
        for (quint32 i = 0; i < nb; ++i) {
            const quint8 *row = candidates.data() + size_t(i) * L;
            // An idle pick shows the slant of the card's last turn.
            bool idlesFit = true;
            for (quint32 p = 0; p < L; ++p) {
                if (((row[p] >> 2) & 3) == 3 && slant(p) != slant(p > 0 ? p - 1 : L - 1))
                    idlesFit = false;
            }
            if (!idlesFit)
                continue;
            for (int j = 0; j < count; ++j) {
                if (weaves(t, row, T + j * a, cyclic))
                    solutions[i].append(quint16((k << 13) | j));
            }
        }
    }

  public:
    // Whether a row threaded so weaves every compared pick. Before its first turn the card
    // stands at home as the row's last turn left it: the last hole shows after a backward
    // turn, hole 0 otherwise.
    bool weaves(const quint8 *t, const quint8 *row, const quint8 *threading, bool cyclic) const
    {
        const quint32 N = std::max(L, nbPicks);
        const int a = int(n);
        bool lastBackward = false;
        for (quint32 p = 0; p < L; ++p) {
            const int g = (row[p] >> 2) & 3;
            if (g != 3)
                lastBackward = g == 1;
        }
        int e = 0, d = a - 1, visible = lastBackward ? a - 1 : 0;
        bool returned = false;
        for (quint32 p = 0; p < N; ++p) {
            const int g = (row[p % L] >> 2) & 3;
            if (g == 0) {
                e = (e + a - 1) % a;
                d = (d + a - 1) % a;
                visible = e;
            } else if (g == 1) {
                e = (e + 1) % a;
                d = (d + 1) % a;
                visible = d;
            }
            if (threading[visible] != (t[p] & 0x3F))
                return false;
            if (p + 1 == L)
                returned = e == 0 && d == a - 1;
        }
        // A cyclic card is back at its start after one pattern.
        return !cyclic || returned;
    }

    int bestCandidate(int mount) const
    {
        int best = -1;
        for (quint32 i = 0; i < nb; ++i) {
            if ((candidates[i * L] & 1) == mount && !solutions[i].isEmpty() &&
                (best < 0 || scores[i] < scores[best]))
                best = int(i);
        }
        return best;
    }

    Outcome publish(int w, const quint8 *s, const quint8 *z, const QList<quint16> &ls,
                    const QList<quint16> &lz)
    {
        if (s && !z)
            params->setWarpMount(w, 0);
        if (z && !s)
            params->setWarpMount(w, 1);
        if (s && z)
            params->setWarpMount(
                w, preferredMount(QByteArray(reinterpret_cast<const char *>(s), int(L)),
                                  QByteArray(reinterpret_cast<const char *>(z), int(L))));
        Outcome o;
        o.signalOrder = {"moves", "threading"};
        o.mountAtMoves = o.mountAfter = params->warpMounts()[w];
        o.hasS = s;
        o.hasZ = z;
        if (s)
            o.movesS = QByteArray(reinterpret_cast<const char *>(s), int(L));
        if (z)
            o.movesZ = QByteArray(reinterpret_cast<const char *>(z), int(L));
        o.codesS = ls;
        o.codesZ = lz;
        return o;
    }

    ProjectParams *params;
    quint32 L = 0, nbPicks = 0, n = 0;
    std::vector<QList<quint16>> solutions;
    const QList<quint16> empty;
};

// One warp to guess: the band as the band model translates it, and the warp's settings.
struct WarpCase
{
    int holes = 4;
    int length = 4;
    int repeats = 3;
    bool cyclic = true;
    bool idles = true;
    int colors = 1;
    int keptColors = 1;
    quint8 mount = 0;
    QByteArray picks;    // (slant << 6) | label, for every pick of the band
    bool forced = false; // forcedGuessForWarp instead of autoGuessForWarp
    int forcedMaxIdles = 10;

    QString describe() const
    {
        return QString("holes=%1 L=%2 repeats=%3 cyclic=%4 idles=%5 k=%6 k'=%7 mount=%8 "
                       "forced=%9/%10 picks=%11")
            .arg(holes)
            .arg(length)
            .arg(repeats)
            .arg(cyclic)
            .arg(idles)
            .arg(colors)
            .arg(keptColors)
            .arg(mount)
            .arg(forced)
            .arg(forcedMaxIdles)
            .arg(QString(picks.toHex(' ')));
    }
};

// Picks from a list of "label" or "label/" (slant 1), repeated over every pattern repeat.
QByteArray pattern(const QStringList &picks, int repeats)
{
    QByteArray out;
    for (int q = 0; q < repeats; ++q) {
        for (const QString &p : picks) {
            const bool slant = p.endsWith('/');
            out.append(char((slant ? 0x40 : 0) | QString(p).remove('/').toInt()));
        }
    }
    return out;
}

void prepare(ProjectParams &p, const WarpCase &c)
{
    p.setNbHoles(c.holes);
    p.setBandWidth(1);
    p.setNbPatterns(c.repeats);
    p.setPatternLength(c.length);
    if (p.guessIdles() != c.idles)
        p.toggleGuessIdles();
    std::memcpy(p.editTranslatedWarp(0).data(), c.picks.constData(),
                std::min<size_t>(c.picks.size(), size_t(p.totalPicks())));
    p.setNbWarpColors(0, quint8(c.colors));
    p.setNbThreadingColors(0, quint8(c.keptColors));
    p.setCyclicPattern(0, c.cyclic ? 1 : 2);
    p.setWarpMount(0, c.mount);
}

// Runs the program's guesser and records what its receivers see.
Outcome guessWith(ProjectParams &p, PatternGuesser &g, const WarpCase &c, int warpId = 0)
{
    Outcome o;
    int foundSignals = 0;
    const auto movesConn = QObject::connect(
        &g, &PatternGuesser::movesChanged,
        [&](int w, const std::vector<quint8> &s, const std::vector<quint8> &z) {
            o.signalOrder << (w == warpId ? "moves" : "moves-of-other-warp");
            o.mountAtMoves = p.warpMounts()[warpId];
            o.hasS = !s.empty();
            o.hasZ = !z.empty();
            // A published row is exactly one pattern long.
            o.movesS = QByteArray(reinterpret_cast<const char *>(s.data()), qsizetype(s.size()));
            o.movesZ = QByteArray(reinterpret_cast<const char *>(z.data()), qsizetype(z.size()));
        });
    const auto threadingConn =
        QObject::connect(&g, &PatternGuesser::threadingChanged,
                         [&](int w, const QList<quint16> &s, const QList<quint16> &z) {
                             o.signalOrder
                                 << (w == warpId ? "threading" : "threading-of-other-warp");
                             o.codesS = s;
                             o.codesZ = z;
                         });
    const auto foundConn =
        QObject::connect(&g, &PatternGuesser::solutionFound, [&] { ++foundSignals; });
    if (c.forced)
        g.forcedGuessForWarp(warpId, c.forcedMaxIdles);
    else
        g.autoGuessForWarp(warpId);
    QObject::disconnect(movesConn);
    QObject::disconnect(threadingConn);
    QObject::disconnect(foundConn);
    o.mountAfter = p.warpMounts()[warpId];
    if (foundSignals != 0)
        o.signalOrder << "unexpected-result";
    return o;
}

Outcome guessLiterally(ProjectParams &p, const WarpCase &c)
{
    LiteralGuesser g(&p);
    g.update();
    return c.forced ? g.forcedGuess(0, c.forcedMaxIdles) : g.autoGuess(0);
}

// The slants a row of one mount weaves over the compared picks match the band's: a turn by
// its direction and the mount, an idle the last turn's, before the first turn the row's last.
bool slantsFit(const QByteArray &band, const QByteArray &row, int mount, int picks)
{
    const int L = int(row.size());
    auto turnSlant = [mount](int g) { return (g == 1) != (mount == 1) ? 1 : 0; };
    int slant = turnSlant(0);
    for (char cell : row) {
        if (((cell >> 2) & 3) != 3)
            slant = turnSlant((cell >> 2) & 3);
    }
    for (int p = 0; p < picks; ++p) {
        const int g = (row[p % L] >> 2) & 3;
        if (g != 3)
            slant = turnSlant(g);
        if (slant != ((band[p] >> 6) & 1))
            return false;
    }
    return true;
}

// The literal guess lists only the rows it walks; where the program found a mount beyond
// them (idles in long patterns, rows it does not list), that row must weave the band with
// every threading it lists, and those must be all such threadings. Then it counts as found,
// and the mount follows from both rows.
Outcome withExactFinds(ProjectParams &p, const WarpCase &c, Outcome expected, const Outcome &actual)
{
    if (c.forced)
        return expected;
    LiteralGuesser g(&p);
    g.update();
    const int picks = std::max(c.length, p.totalPicks() - 1);
    const quint8 *band = p.translatedWarps()[0].data();
    const QByteArray bandBytes(reinterpret_cast<const char *>(band), picks);
    const int n = c.holes;
    bool adopted = false;
    for (int mount = 0; mount < 2; ++mount) {
        const bool had = mount == 0 ? expected.hasS : expected.hasZ;
        const bool has = mount == 0 ? actual.hasS : actual.hasZ;
        if (had || !has)
            continue;
        const QByteArray &row = mount == 0 ? actual.movesS : actual.movesZ;
        const QList<quint16> &codes = mount == 0 ? actual.codesS : actual.codesZ;
        if (row.size() != c.length || !slantsFit(bandBytes, row, mount, picks))
            return expected;
        QList<quint16> weaving;
        for (int k = c.colors; k <= std::min(c.keptColors, n); ++k) {
            const quint8 *T = PermutationTables::shared().tables[n - 3][k - 1].data();
            for (int j = 0; j < PermutationTables::shared().counts[n - 3][k - 1]; ++j) {
                if (g.weaves(band, reinterpret_cast<const quint8 *>(row.constData()), T + j * n,
                             c.cyclic))
                    weaving << quint16((k << 13) | j);
            }
        }
        if (weaving.isEmpty() || weaving != codes)
            return expected;
        (mount == 0 ? expected.hasS : expected.hasZ) = true;
        (mount == 0 ? expected.movesS : expected.movesZ) = row;
        (mount == 0 ? expected.codesS : expected.codesZ) = codes;
        adopted = true;
    }
    if (adopted) {
        int mount = c.mount;
        if (expected.hasS && expected.hasZ)
            mount = preferredMount(expected.movesS, expected.movesZ);
        else
            mount = expected.hasS ? 0 : 1;
        expected.mountAtMoves = expected.mountAfter = mount;
    }
    return expected;
}

// Shows the band of a move row threaded with a threading: colour codes per pick, as the
// literal simulation sees them (idles show the previous hole).
QList<int> weave(const std::vector<int> &dirs, const std::vector<int> &threading, int picks)
{
    const int n = int(threading.size());
    const int L = int(dirs.size());
    int e = 0, visible = 0;
    QList<int> shown;
    for (int p = 0; p < picks; ++p) {
        const int g = dirs[p % L];
        if (g == 0) {
            e = (e + n - 1) % n;
            visible = e;
        } else if (g == 1) {
            visible = e;
            e = (e + 1) % n;
        }
        shown << threading[visible];
    }
    return shown;
}

// A random warp: woven from a random row and threading (it has solutions), the same with one
// pick spoiled, or random labels (mostly without solutions).
WarpCase randomWarp(QRandomGenerator &rng, int minLength, int maxLength, int maxHoles)
{
    WarpCase c;
    c.holes = 3 + int(rng.bounded(maxHoles - 2));
    c.length = minLength + int(rng.bounded(maxLength - minLength + 1));
    c.repeats = 1 + int(rng.bounded(3));
    c.cyclic = rng.bounded(2) == 0;
    c.idles = c.length <= 20 && rng.bounded(4) != 0;
    c.mount = quint8(rng.bounded(2));
    // Long patterns stop at few idles: the literal guesser would take minutes beyond.
    c.forced = rng.bounded(4) == 0;
    if (c.length > 20)
        c.forcedMaxIdles = int(rng.bounded(3));
    else
        c.forcedMaxIdles = rng.bounded(3) == 0 ? 10 : int(rng.bounded(5));
    const int picks = c.length * c.repeats;
    const int kind = int(rng.bounded(3));
    QList<int> codes;
    QList<int> slants;
    if (kind < 2) {
        const int palette = 1 + int(rng.bounded(c.holes));
        std::vector<int> threading(c.holes);
        for (int &h : threading)
            h = 1 + int(rng.bounded(palette));
        const int wovenMount = int(rng.bounded(2));
        const int idleChance = int(rng.bounded(4)); // in eighths
        std::vector<int> dirs(c.length);
        for (int &d : dirs)
            d = int(rng.bounded(8)) < idleChance ? 3 : int(rng.bounded(2));
        codes = weave(dirs, threading, picks);
        for (int p = 0; p < picks; ++p) {
            const int d = dirs[p % c.length];
            // S forward and Z backward show slant 0.
            slants << (d == 3 ? int(rng.bounded(2)) : (d == 0) == (wovenMount == 0) ? 0 : 1);
        }
        if (kind == 1) {
            const int p = int(rng.bounded(picks));
            if (rng.bounded(2))
                slants[p] ^= 1;
            else
                codes[p] = 1 + int(rng.bounded(palette));
        }
    } else {
        const int palette = 1 + int(rng.bounded(c.holes));
        for (int p = 0; p < picks; ++p) {
            codes << 1 + int(rng.bounded(palette));
            slants << int(rng.bounded(2));
        }
    }
    QList<int> distinct = codes;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    c.colors = int(distinct.size());
    c.keptColors = c.colors + int(rng.bounded(c.holes - c.colors + 1));
    for (int p = 0; p < picks; ++p)
        c.picks.append(char((slants[p] << 6) | (distinct.indexOf(codes[p]) + 1)));
    // Now and then a label no threading of k colours has: unpainted, kept, or beyond the
    // holes; and a reversal flag, which the guess ignores.
    if (rng.bounded(20) == 0) {
        const int p = int(rng.bounded(picks));
        c.picks[p] = char((c.picks[p] & 0x40) | int(rng.bounded(c.holes + 3)));
    }
    if (rng.bounded(20) == 0)
        c.picks[int(rng.bounded(picks))] |= char(0x80);
    return c;
}

int tableRow(const ProjectParams &p, int n, int k, const QByteArray &labels)
{
    const quint8 *t = PermutationTables::shared().tables[n - 3][k - 1].data();
    for (int r = 0; r < PermutationTables::shared().counts[n - 3][k - 1]; ++r) {
        if (std::memcmp(t + r * n, labels.constData(), size_t(n)) == 0)
            return r;
    }
    return -1;
}

QByteArray cells(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace

class TestPatternGuesser : public QObject
{
    Q_OBJECT

    ProjectParams params;
    PatternGuesser guesser{&params};

    // Guesses with the program's guesser and, when asked, checks the literal one agrees.
    Outcome guess(const WarpCase &c, bool literal)
    {
        ProjectParams literalParams;
        prepare(literalParams, c);
        Outcome expected = guessLiterally(literalParams, c);
        prepare(params, c);
        guesser.readDimensions();
        const Outcome actual = guessWith(params, guesser, c);
        expected = withExactFinds(literalParams, c, expected, actual);
        if (!(actual == expected))
            qWarning().noquote() << c.describe() << "\n  program:" << actual.describe()
                                 << "\n  literal:" << expected.describe();
        return literal ? expected : actual;
    }

    static void addImplementations()
    {
        QTest::addColumn<bool>("literal");
        QTest::newRow("program") << false;
        QTest::newRow("literal") << true;
    }

  private slots:
    void fourColoursFourPicks_data() { addImplementations(); }
    // Forward x4 shows holes 3, 2, 1, 0; backward x4 shows 0, 1, 2, 3; both return.
    void fourColoursFourPicks()
    {
        QFETCH(bool, literal);
        WarpCase c;
        c.colors = c.keptColors = 4;
        c.mount = 1;
        c.picks = pattern({"1", "2", "3", "4"}, c.repeats);
        const Outcome o = guess(c, literal);
        QCOMPARE(o.signalOrder, QStringList({"moves", "threading"}));
        QCOMPARE(o.movesS, cells({0x30, 0x20, 0x10, 0x40}));
        QCOMPARE(o.movesZ, cells({0x15, 0x25, 0x35, 0x45}));
        QCOMPARE(o.codesS, QList<quint16>{quint16(4 << 13 | tableRow(params, 4, 4, "\4\3\2\1"))});
        QCOMPARE(o.codesZ, QList<quint16>{quint16(4 << 13 | tableRow(params, 4, 4, "\1\2\3\4"))});
        // Both mounts weave it; S turns forward throughout, Z backward: a weaver takes S.
        QCOMPARE(o.mountAfter, 0);
    }

    void singleColourThreePicks_data()
    {
        QTest::addColumn<bool>("literal");
        QTest::addColumn<bool>("cyclic");
        QTest::addColumn<bool>("idles");
        QTest::addColumn<int>("initialMount");
        QTest::addColumn<bool>("hasS");
        QTest::addColumn<bool>("hasZ");
        QTest::addColumn<QByteArray>("movesS");
        QTest::addColumn<int>("mountAfter");
        const QByteArray none;
        for (bool literal : {false, true}) {
            const char *impl = literal ? "literal" : "program";
            // Three forward turns leave a 4-hole card a quarter off its start.
            QTest::addRow("%s cyclic", impl)
                << literal << true << false << 1 << false << false << none << 1;
            QTest::addRow("%s not cyclic", impl)
                << literal << false << false << 1 << true << true << cells({0x30, 0x20, 0x10}) << 0;
            // Staying idle throughout returns the card; only the S rows may start idle here.
            QTest::addRow("%s cyclic with idles", impl)
                << literal << true << true << 1 << true << false << cells({0x4c, 0x4c, 0x4c}) << 0;
        }
    }
    void singleColourThreePicks()
    {
        QFETCH(bool, literal);
        QFETCH(bool, cyclic);
        QFETCH(bool, idles);
        QFETCH(int, initialMount);
        QFETCH(bool, hasS);
        QFETCH(bool, hasZ);
        QFETCH(QByteArray, movesS);
        QFETCH(int, mountAfter);
        WarpCase c;
        c.length = 3;
        c.cyclic = cyclic;
        c.idles = idles;
        c.mount = quint8(initialMount);
        c.picks = pattern({"1", "1", "1"}, c.repeats);
        const Outcome o = guess(c, literal);
        QCOMPARE(o.hasS, hasS);
        QCOMPARE(o.hasZ, hasZ);
        QCOMPARE(o.movesS, movesS);
        QCOMPARE(o.codesS, hasS ? QList<quint16>{1 << 13} : QList<quint16>{});
        QCOMPARE(o.codesZ, hasZ ? QList<quint16>{1 << 13} : QList<quint16>{});
        if (hasZ)
            QCOMPARE(o.movesZ, cells({0x15, 0x25, 0x35}));
        QCOMPARE(o.mountAtMoves, mountAfter);
        QCOMPARE(o.mountAfter, mountAfter);
    }

    void cyclicWarpWeavesEveryRepeat_data() { addImplementations(); }
    // Forward x4 returns a 4-hole card: equal repeats are woven as before, a repeat that
    // differs in one pick cannot be woven by a cyclic card.
    void cyclicWarpWeavesEveryRepeat()
    {
        QFETCH(bool, literal);
        WarpCase c;
        c.colors = c.keptColors = 4;
        c.idles = false;
        c.picks = pattern({"1", "2", "3", "4"}, c.repeats);
        const Outcome equal = guess(c, literal);
        QCOMPARE(equal.movesS, cells({0x30, 0x20, 0x10, 0x40}));

        c.picks[5] = 3; // pick 2 of repeat 2
        const Outcome differing = guess(c, literal);
        QVERIFY(!differing.hasS);
        QVERIFY(!differing.hasZ);
        QVERIFY(differing.codesS.isEmpty());
    }

    void onlyZSetsMountBeforeMoves_data() { addImplementations(); }
    // Slant 1 on the first pick gives the idle-first rows to Z, and only they return.
    void onlyZSetsMountBeforeMoves()
    {
        QFETCH(bool, literal);
        WarpCase c;
        c.length = 3;
        c.mount = 0;
        c.picks = pattern({"1/", "1/", "1/"}, c.repeats);
        const Outcome o = guess(c, literal);
        QVERIFY(!o.hasS);
        QCOMPARE(o.movesZ, cells({0x4d, 0x4d, 0x4d}));
        QCOMPARE(o.mountAtMoves, 1);
        QCOMPARE(o.signalOrder, QStringList({"moves", "threading"}));
    }

    // When both mounts weave, the mount is the one a weaver would choose: the fewest reversals
    // and idles, then the most forward turns, then S; whatever mount the warp had.
    void mountChoice_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<int>("initialMount");
        QTest::addColumn<int>("mountAfter");
        // The right half of a chevron: S turns backward at every pick, Z forward.
        QTest::newRow("chevron right half") << QStringList{"1/", "1/", "1/", "1/"} << 0 << 1;
        QTest::newRow("chevron left half") << QStringList{"1", "1", "1", "1"} << 1 << 0;
        // Four forward and four backward turns either way: S.
        QTest::newRow("tie goes to S")
            << QStringList{"1", "1", "1", "1", "1/", "1/", "1/", "1/"} << 1 << 0;
        // Two colours: S threads them to turn backward, Z to turn forward.
        QTest::newRow("two colours, Z forward") << QStringList{"1/", "1/", "2/", "2/"} << 0 << 1;
    }
    void mountChoice()
    {
        QFETCH(QStringList, picks);
        QFETCH(int, initialMount);
        QFETCH(int, mountAfter);
        WarpCase c;
        c.length = int(picks.size());
        c.mount = quint8(initialMount);
        c.colors = c.keptColors = picks.join(' ').contains('2') ? 2 : 1;
        c.picks = pattern(picks, c.repeats);
        const Outcome o = guess(c, false);
        QVERIFY(o.hasS && o.hasZ);
        QCOMPARE(o.mountAtMoves, mountAfter);
        QCOMPARE(o.mountAfter, mountAfter);
    }

    void keptColoursListedAfter_data() { addImplementations(); }
    // Forward then backward shows hole 3 twice: every threading with label 1 in hole 3 fits.
    void keptColoursListedAfter()
    {
        QFETCH(bool, literal);
        WarpCase c;
        c.length = 2;
        c.idles = false;
        c.keptColors = 3;
        c.picks = pattern({"1", "1/"}, c.repeats);
        const Outcome o = guess(c, literal);
        QList<quint16> expected;
        for (int k = 1; k <= 3; ++k) {
            const quint8 *t = PermutationTables::shared().tables[1][k - 1].data();
            for (int r = 0; r < PermutationTables::shared().counts[1][k - 1]; ++r) {
                if (t[r * 4 + 3] == 1)
                    expected << quint16(k << 13 | r);
            }
        }
        QCOMPARE(o.codesS, expected);
        QCOMPARE(o.movesS, cells({0x30, 0x44}));
    }

    void forcedPlacementOrder_data() { addImplementations(); }
    // One idle never returns the card; of the two-idle rows that do, I.I. would idle pick 3
    // with a slant the card did not turn to: I..I is the row.
    void forcedPlacementOrder()
    {
        QFETCH(bool, literal);
        WarpCase c;
        c.idles = false;
        c.mount = 1;
        c.forced = true;
        c.picks = pattern({"1", "1/", "1", "1"}, c.repeats);
        const Outcome o = guess(c, literal);
        QCOMPARE(o.movesS, cells({0x4c, 0x14, 0x40, 0x4c}));
        QCOMPARE(o.movesZ, cells({0x4d, 0x31, 0x45, 0x4d}));
        // As many reversals, idles and forward turns either way: S.
        QCOMPARE(o.mountAfter, 0);
    }

    void forcedWithoutSearch_data()
    {
        QTest::addColumn<bool>("literal");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("maxIdles");
        for (bool literal : {false, true}) {
            const char *impl = literal ? "literal" : "program";
            QTest::addRow("%s maxIdles 0", impl) << literal << 4 << 0;
            QTest::addRow("%s negative maxIdles", impl) << literal << 4 << -3;
            QTest::addRow("%s one pick", impl) << literal << 1 << 10;
        }
    }
    void forcedWithoutSearch()
    {
        QFETCH(bool, literal);
        QFETCH(int, length);
        QFETCH(int, maxIdles);
        WarpCase c;
        c.length = length;
        c.mount = 1;
        c.forced = true;
        c.forcedMaxIdles = maxIdles;
        c.picks = pattern(QStringList(length, "1"), c.repeats);
        const Outcome o = guess(c, literal);
        QCOMPARE(o.signalOrder, QStringList({"moves", "threading"}));
        QVERIFY(!o.hasS && !o.hasZ);
        QVERIFY(o.codesS.isEmpty() && o.codesZ.isEmpty());
        QCOMPARE(o.mountAfter, 1);
    }

    // The literal guesser's candidate rows, checked against their definition.
    void literalCandidateRows()
    {
        ProjectParams p;
        WarpCase c;
        c.length = 3;
        c.picks = pattern({"1/", "1", "1"}, c.repeats);
        prepare(p, c);
        LiteralGuesser g(&p);
        g.update();
        QCOMPARE(g.nb, 12u);
        g.buildIdleCandidates(p.translatedWarps()[0].data());
        const QList<QByteArray> rows = {
            cells({4, 0, 0}),  cells({4, 0, 12}),  cells({4, 12, 0}),  cells({4, 12, 12}),
            cells({1, 5, 5}),  cells({1, 5, 13}),  cells({1, 13, 5}),  cells({1, 13, 13}),
            cells({13, 5, 5}), cells({13, 5, 13}), cells({13, 13, 5}), cells({13, 13, 13})};
        for (int r = 0; r < 12; ++r)
            QCOMPARE(QByteArray(reinterpret_cast<char *>(&g.candidates[r * 3]), 3), rows[r]);
    }

    void literalScores()
    {
        ProjectParams p;
        WarpCase c;
        c.idles = false;
        c.picks = pattern({"1", "1", "1", "1"}, c.repeats);
        prepare(p, c);
        LiteralGuesser g(&p);
        g.update();
        const QList<QByteArray> rows = {cells({0, 0, 0, 0}), cells({0, 12, 0, 0}),
                                        cells({12, 0, 12, 0}), cells({0, 12, 12, 0})};
        const QList<int> expected = {4, 53, 102, 152};
        for (int i = 0; i < rows.size(); ++i) {
            std::memcpy(g.candidates.data(), rows[i].constData(), 4);
            g.scoreCandidates();
            QCOMPARE(int(g.scores[0]), expected[i]);
        }
    }

    // Thousands of seeded random warps: the program publishes exactly what the literal
    // guesser does, move for move and code for code.
    void matchesLiteralGuesser_data()
    {
        QTest::addColumn<quint32>("firstSeed");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minLength");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("maxHoles");
        for (quint32 block = 0; block < 4; ++block)
            QTest::addRow("short patterns %u", block) << block * 1000 << 1000 << 1 << 10 << 6;
        QTest::newRow("11 and 12 picks") << 70000u << 400 << 11 << 12 << 6;
        // Longer rows with idles, on small cards where the literal guesser stays bearable.
        QTest::newRow("medium patterns") << 80000u << 80 << 13 << 16 << 5;
        QTest::newRow("long patterns") << 90000u << 60 << 21 << 160 << 6;
    }
    void matchesLiteralGuesser()
    {
        QFETCH(quint32, firstSeed);
        QFETCH(int, count);
        QFETCH(int, minLength);
        QFETCH(int, maxLength);
        QFETCH(int, maxHoles);
        ProjectParams literalParams;
        int withSolution = 0;
        for (int i = 0; i < count; ++i) {
            QRandomGenerator rng(firstSeed + quint32(i));
            const WarpCase c = randomWarp(rng, minLength, maxLength, maxHoles);
            prepare(literalParams, c);
            Outcome expected = guessLiterally(literalParams, c);
            prepare(params, c);
            guesser.readDimensions();
            const Outcome actual = guessWith(params, guesser, c);
            expected = withExactFinds(literalParams, c, expected, actual);
            if (!(actual == expected)) {
                qWarning().noquote()
                    << "seed" << firstSeed + quint32(i) << c.describe()
                    << "\n  program:" << actual.describe() << "\n  literal:" << expected.describe();
                QFAIL("the program's guess differs from the literal guess");
            }
            withSolution += expected.hasS || expected.hasZ;
        }
        // The generator must exercise both outcomes, or the comparison proves little.
        QVERIFY(withSolution >= count / 20);
        QVERIFY(withSolution < count);
    }

    // Patterns longer than the 100 picks of the dialog come from imports: the published rows
    // must hold every pick (the sanitizer build catches any overrun).
    void longImportedPattern_data()
    {
        QTest::addColumn<int>("maxIdles");
        QTest::newRow("automatic") << -1;
        QTest::newRow("forced") << 10;
    }
    void longImportedPattern()
    {
        QFETCH(int, maxIdles);
        WarpCase c;
        c.length = 150;
        c.repeats = 2;
        c.idles = false;
        c.forced = maxIdles >= 0;
        c.forcedMaxIdles = maxIdles;
        QStringList picks;
        for (int i = 0; i < c.length; ++i)
            picks << (i == 7 || i == 8 || i == 120 ? "1/" : "1");
        c.picks = pattern(picks, c.repeats);
        // 147 forward and 3 backward turns end 144 holes on: back at the start of 4 holes.
        // Forced, one idle cannot keep that balance; two can, one forward and one backward
        // turn, where the slant stays the same: the first such row idles picks 0 and 8.
        const Outcome o = guess(c, false);
        QVERIFY(o.hasS && o.hasZ);
        QCOMPARE(o.movesS.size(), 150);
        QList<int> idlePicks;
        for (int i = 0; i < o.movesS.size(); ++i) {
            if ((o.movesS.at(i) & 0x0C) == 0x0C)
                idlePicks << i;
        }
        QCOMPARE(idlePicks, maxIdles < 0 ? QList<int>() : QList<int>({0, 8}));
        ProjectParams literalParams;
        prepare(literalParams, c);
        QCOMPARE(o, guessLiterally(literalParams, c));
    }

    // A 6-hole card turned forward at every pick returns only when the idles number L mod 6.
    // Five idles among 35 picks make 2 x 324,632 rows of 35 bytes, under the memory cap;
    // among 41 picks, 2 x 749,398 rows of 41 bytes, over it: that idle count is skipped.
    void forcedIdleCountCap_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("idlePicks");
        QTest::newRow("35 picks") << 35 << QList<int>{0, 2, 4, 6, 8};
        QTest::newRow("41 picks") << 41 << QList<int>{};
    }
    void forcedIdleCountCap()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, idlePicks);
        WarpCase c;
        c.holes = 6;
        c.length = length;
        c.repeats = 1;
        c.idles = false;
        c.forced = true;
        c.picks = pattern(QStringList(length, "1"), c.repeats);
        const Outcome o = guess(c, false);
        QCOMPARE(o.hasS, !idlePicks.isEmpty());
        QCOMPARE(o.hasZ, !idlePicks.isEmpty());
        QList<int> idles;
        for (int i = 0; i < o.movesS.size(); ++i) {
            if ((o.movesS.at(i) & 0x0C) == 0x0C)
                idles << i;
        }
        QCOMPARE(idles, idlePicks);
        ProjectParams literalParams;
        prepare(literalParams, c);
        QCOMPARE(o, guessLiterally(literalParams, c));
    }

    // A guess after the pattern length changed without update() uses the new sizes.
    void staleSizesAreRefreshed()
    {
        WarpCase c;
        c.picks = pattern({"1", "2", "3", "4"}, c.repeats);
        c.colors = c.keptColors = 4;
        prepare(params, c);
        guesser.readDimensions();
        c.length = 132;
        c.idles = false;
        c.colors = c.keptColors = 1;
        c.picks = pattern(QStringList(132, "1/"), c.repeats);
        prepare(params, c);
        const Outcome o = guessWith(params, guesser, c);
        QCOMPARE(o.movesS.size(), 132);
        ProjectParams literalParams;
        prepare(literalParams, c);
        QCOMPARE(o, guessLiterally(literalParams, c));
    }

    // Inputs outside what the callers promise: no crash, no mount change, no solution.
    void unusableWarps_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("keptColors");
        QTest::addColumn<int>("forced");
        for (int forced : {-1, 10}) {
            QTest::addRow("2 holes %d", forced) << 2 << 1 << 1 << forced;
            QTest::addRow("7 holes %d", forced) << 7 << 1 << 1 << forced;
            QTest::addRow("no colour %d", forced) << 4 << 0 << 0 << forced;
            QTest::addRow("more colours than holes %d", forced) << 4 << 9 << 9 << forced;
        }
        QTest::newRow("fewer kept colours") << 4 << 2 << 1 << -1;
    }
    void unusableWarps()
    {
        QFETCH(int, holes);
        QFETCH(int, colors);
        QFETCH(int, keptColors);
        QFETCH(int, forced);
        WarpCase c;
        c.holes = holes;
        c.colors = colors;
        c.keptColors = keptColors;
        c.mount = 1;
        c.forced = forced >= 0;
        c.forcedMaxIdles = forced;
        c.picks = pattern({"1", "2", "1", "2/"}, c.repeats);
        prepare(params, c);
        guesser.readDimensions();
        const Outcome o = guessWith(params, guesser, c);
        QCOMPARE(o.signalOrder, QStringList({"moves", "threading"}));
        QVERIFY(!o.hasS && !o.hasZ);
        QCOMPARE(o.mountAfter, 1);
    }

    // Kept colours are counted in the card's holes; a larger count cannot add threadings.
    void keptColoursBeyondHoles()
    {
        WarpCase c;
        c.colors = 2;
        c.keptColors = 4;
        c.picks = pattern({"1", "2", "2/", "1/"}, c.repeats);
        prepare(params, c);
        guesser.readDimensions();
        const Outcome withHoles = guessWith(params, guesser, c);
        QVERIFY(withHoles.hasS);
        c.keptColors = 40;
        prepare(params, c);
        QCOMPARE(guessWith(params, guesser, c), withHoles);
    }

    void unknownWarpIsIgnored()
    {
        WarpCase c;
        c.picks = pattern({"1", "1", "1", "1"}, c.repeats);
        prepare(params, c);
        guesser.readDimensions();
        int signalCount = 0;
        const auto conn = connect(
            &guesser, &PatternGuesser::movesChanged,
            [&](int, const std::vector<quint8> &, const std::vector<quint8> &) { ++signalCount; });
        guesser.autoGuessForWarp(1);
        guesser.forcedGuessForWarp(-1, 10);
        disconnect(conn);
        QCOMPARE(signalCount, 0);
    }
};

QTEST_GUILESS_MAIN(TestPatternGuesser)
#include "tst_patternguesser.moc"
