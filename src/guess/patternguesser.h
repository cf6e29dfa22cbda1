#pragma once

#include "guess/candidatesearch.h"

#include <QList>
#include <QObject>

#include <utility>
#include <vector>

class ProjectParams;

// Guesses, for one complete warp, the rotations and threadings that weave it: the cheapest
// S-mounted and Z-mounted rows (idles cost more the longer they run; ties go to the first
// row in candidate order), every threading of each, and the card's mount. The search walks
// the candidate rows without storing them, so its memory grows with the pattern length only.
// Where it finds nothing (idles in patterns longer than it can walk, a row it does not list),
// an exact search per card and threading (CardSearch) still finds a weaving if one exists.
// When both mounts weave, the mount is the one a weaver would choose: the fewest reversals
// and idles, then the most forward turns, then S.
class PatternGuesser : public QObject
{
    Q_OBJECT

  public:
    explicit PatternGuesser(ProjectParams *params);

  signals:
    // Moves of the chosen S and Z rows (patternLength cells each), empty for a mount without
    // solution.
    void movesChanged(int warpId, const std::vector<quint8> &movesForS,
                      const std::vector<quint8> &movesForZ);
    // Solution codes (SolutionCode: colours and table row) of the chosen S and Z rows.
    void threadingChanged(int warpId, const QList<quint16> &lstThreadingForS,
                          const QList<quint16> &lstThreadingForZ);
    void solutionFound();

  public slots:
    // Takes the project's pattern length, pick count and holes, after they changed.
    void readDimensions();
    void autoGuessForWarp(int warpId);
    void forcedGuessForWarp(int warpId, int maxIdles);

  public:
    // Reversals and idles, and turns that are not forward, of a move row read as a loop: the
    // lower the better, compared in that order.
    static std::pair<int, int> planCost(const std::vector<quint8> &row);
    // The mount a weaver would choose between two rows that both weave the band.
    static quint8 preferredMount(const std::vector<quint8> &rowS, const std::vector<quint8> &rowZ);

    // Longest pattern the candidate walk guesses with idles; longer ones idle through CardSearch.
    static constexpr int maxWalkedIdleLength = 20;

  private:
    // What the exact search found for one mount: a row, none, or none because no threading
    // at all weaves the band (the threading filter said so before any search).
    enum class Exact { Found, NotFound, NoThreading };
    Exact exactSearch(int warpId, const std::vector<quint8> &translated, quint8 mount, bool idles,
                      std::vector<quint8> &row, QList<quint16> &codes) const;
    static bool oneColourOneSlant(const std::vector<quint8> &translated, int picks);
    bool warpIsGuessable(int warpId) const;
    bool hasTables(int colors) const;
    CandidateSearch::Warp searchedWarp(int warpId, const std::vector<quint8> &translated,
                                       int minColors, int maxColors) const;
    std::vector<quint8> paddedTranslation(int warpId) const;
    // rows and codes: the chosen S row (index 0) and Z row (index 1), empty where none.
    void publish(int warpId, const std::vector<quint8> (&rows)[2], QList<quint16> (&codes)[2]);
    static quint64 placementsWithinCap(quint32 length, int idles);

    ProjectParams *params = nullptr;
    quint32 patternLength = 0;
    quint32 nbPicks = 0;
    quint32 nbHoles = 0;
};
