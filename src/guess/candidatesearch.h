#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <unordered_map>
#include <vector>

class PermutationTables;

// Finds, for one mount of one complete warp, the cheapest move row that some threading
// weaves, without listing the candidate rows: a depth-first walk over the pattern picks
// in candidate order, cut at the first pick that no threading can follow and whenever the
// branch cannot beat the best row found so far.
//
// Simulating a row gives the hole shown at every pick, so every pick requires "hole h
// holds label l". A row has a threading with c colours exactly when these requirements
// agree, use only labels 1..c, and the labels of 1..c that no hole requires fit into the
// holes that nothing requires.
class CandidateSearch
{
  public:
    struct Warp
    {
        int holes = 0;                      // n, 3..6
        int length = 0;                     // L, picks of one pattern
        int comparedPicks = 0;              // picks compared with the band: L when cyclic
        const quint8 *translated = nullptr; // at least max(L, comparedPicks) bytes
        bool cyclic = true;
        int minColors = 1; // colour counts tried, minColors..maxColors
        int maxColors = 1;
    };

    explicit CandidateSearch(const Warp &warp);

    // Every idle placement allowed by the automatic guess (none when allowIdles is false).
    bool searchAuto(quint8 mount, bool allowIdles);
    // Only the rows with exactly idleCount idles, placements in idle-first order.
    bool searchForced(quint8 mount, int idleCount);

    // The winning row as move cells, side numbers included; valid after a successful search.
    const std::vector<quint8> &bestRow() const { return best; }
    // Solution codes of the winning row: colour counts in increasing order, table rows in order.
    QList<quint16> solutionCodes(const PermutationTables &tables) const;

    static constexpr int maxHoles = 6;

    // Writes the side facing up after each pick into a row of move cells of an n-hole card.
    static void addSides(std::vector<quint8> &cells, int holes);

  private:
    enum class Mode { Auto, Forced };

    struct Node
    {
        quint64 score = 0;
        quint64 penalty = 50; // cost of the next idle
        int idles = 0;
        int pos = 0;        // hole on top at the front (e); the other top hole is pos - 1
        int visible = 0;    // hole shown by the last pick of the first repeat
        int firstMove = -1; // first non-idle pick, -1 while every pick so far was idle
        quint8 alive = 0;  // bit D: rows whose repeat shifts the card by D holes are still possible
        quint8 choice = 0; // next option to try from this node
        quint8 req[maxHoles][maxHoles] = {}; // per shift D, label each hole must hold (0 = free)
    };

    // A node's future as bytes: pick, first move, idle run, position, shown hole, idles,
    // open shifts and the holes each open shift requires.
    struct StateKey
    {
        std::array<quint8, 16 + maxHoles * maxHoles> bytes{};
        bool operator==(const StateKey &o) const { return bytes == o.bytes; }
    };
    struct StateKeyHash
    {
        size_t operator()(const StateKey &key) const;
    };
    // Short futures are cheaper to walk than to remember; the table stays bounded.
    static constexpr int memoMinRemaining = 4;
    static constexpr size_t memoMaxEntries = 1 << 16;

    bool run();
    void countMovesAfter();
    bool shiftsMatter() const;
    bool firstVisit(const Node &node, int nextPick);
    bool optionIsIdle(int choice) const;
    bool optionAllowed(const Node &node, int pick, bool idle) const;
    bool apply(Node &node, int pick, bool idle) const;
    bool requireRepeats(Node &node, int pick, int shift, bool deferred) const;
    bool colorsFit(const quint8 *req) const;
    bool cyclicReachable(const Node &node, int nextPick) const;
    quint64 lowerBound(const Node &node, int nextPick) const;
    void leaf(const Node &node);
    quint8 moveCell(int pick, bool idle) const;

    Warp warp;
    std::vector<quint8> labels; // label of every compared pick
    std::vector<quint8> slants; // slant of every pattern pick
    int repeats = 1;            // pattern repeats compared with the band
    // Every repeat shows the slants of the first one; no rotations weave any other band.
    bool slantsRepeat = true;

    Mode mode = Mode::Auto;
    quint8 mount = 0;
    bool allowIdles = false;
    int idleTarget = 0;
    std::vector<int> forwardAfter;  // forward moves among picks i..L-1 of the mount
    std::vector<int> backwardAfter; // backward moves among picks i..L-1

    std::vector<Node> stack;
    std::unordered_map<StateKey, quint64, StateKeyHash> visited; // lowest score per state
    std::vector<quint8> row;
    std::vector<quint8> best;
    quint8 bestReq[maxHoles] = {};
    quint64 bestCost = 0;
    bool found = false;
};
