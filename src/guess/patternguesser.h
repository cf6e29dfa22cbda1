#pragma once

#include "guess/candidatesearch.h"

#include <QList>
#include <QObject>

#include <vector>

class ProjectParams;

// Guesses, for one complete warp, the rotations and threadings that weave it: the cheapest
// S-mounted and Z-mounted rows (idles cost more the longer they run; ties go to the first
// row in candidate order), every threading of each, and the card's mount when only one
// mount works. The search walks the candidate rows without storing them, so its memory
// grows with the pattern length only.
class PatternGuesser : public QObject
{
    Q_OBJECT

  public:
    explicit PatternGuesser(ProjectParams *params);
    ~PatternGuesser() override;
    PatternGuesser(const PatternGuesser &) = delete;
    PatternGuesser &operator=(const PatternGuesser &) = delete;

  signals:
    // Moves of the chosen S and Z rows (patternLength cells each), null for a mount without
    // solution; only valid during the emission.
    void movesChanged(int warpId, quint8 *movesForS, quint8 *movesForZ);
    // Solution codes (SolutionCode: colours and table row) of the chosen S and Z rows.
    void threadingChanged(int warpId, QList<quint16> &lstThreadingForS,
                          QList<quint16> &lstThreadingForZ);
    void solutionFound();

  public slots:
    void update();
    int autoGuessForWarp(int warpId);
    int forcedGuessForWarp(int warpId, int maxIdles);

  private:
    bool warpIsGuessable(int warpId) const;
    bool hasTables(int colors) const;
    CandidateSearch::Warp searchedWarp(int warpId, const std::vector<quint8> &translated,
                                       int minColors, int maxColors) const;
    void refreshIfStale();
    std::vector<quint8> paddedTranslation(int warpId) const;
    void freeCandidates();
    void resizeBuffers(quint32 size);
    void keepRow(int slot, const std::vector<quint8> &cells, quint64 score);
    void publish(int warpId, quint8 *movesForS, quint8 *movesForZ);
    static quint64 placementsWithinCap(quint32 length, int idles);

    // The chosen S row (row 0) and Z row (row 1) of the last guess, patternLength cells each.
    quint8 *candidates = nullptr;
    quint16 *scores = nullptr;
    QList<quint16> *solutions = nullptr;
    bool candidatesFreed = true;
    ProjectParams *params = nullptr;
    quint32 patternLength = 0;
    quint32 nbPicks = 0;
    quint32 nbHoles = 0;
    quint32 nbCandidates = 0;
    // At least 100 bytes, and never shorter than the pattern (an import may exceed 100 picks).
    quint8 *movesBufferS = nullptr;
    quint8 *movesBufferZ = nullptr;
    quint32 movesBufferSize = 0;
};
