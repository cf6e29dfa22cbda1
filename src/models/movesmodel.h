#pragma once

#include "base/cellrow.h"
#include "base/encodings.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <vector>

class ProjectParams;
class QPainter;
class QDataStream;

// The card rotations of one pattern for every warp: the moves guessed for an S and a Z
// mount, and the moves edited in rotations click mode, with per-warp selection and lock.
class MovesModel : public QObject
{
    Q_OBJECT

    friend QDataStream &operator<<(QDataStream &, MovesModel &);
    friend QDataStream &operator>>(QDataStream &, MovesModel &);

  public:
    // Which of the three move lists of a warp an operation works on.
    enum MoveList { ListForS, ListForZ, ListEdited };

    explicit MovesModel(ProjectParams *params);

    QList<CellRow> movesForS;
    QList<CellRow> movesForZ;
    QList<CellRow> moves;
    QList<bool> selectedMoves;
    bool allSelected = false;
    QList<bool> lockedMoves;
    // Per warp, the pattern picks after which the card is turned over (see CardFlips). They
    // belong to the rotations the warp is woven with, and go when a new guess replaces them.
    QList<QList<int>> flips;
    ProjectParams *params;

  signals:
    void moveChanged(int warpId);
    void allMovesChanged();
    void guessNeeded(int warpId);
    void moveCleared(int warpId);
    void selectionChanged(int warpId);
    void selectionAllChanged();
    void lockChanged(int warpId);
    void moveToggled(int warpId, int moveId);
    void moveGuessed(int warpId);
    void flipsChanged(int warpId);

  public slots:
    void removeWarp(int warpId, bool announce = false);
    void insertWarp(int warpId, bool announce = false);
    void copyWarp(int warpIdSrc, int warpIdDest);
    void swapWarp(int warpId1, int warpId2);
    QRect draw(QPainter *p);
    void rollWarp(int warpId, quint32 nbRoll, bool toDown);
    // One flag per pick of the pattern, true for a backward turn; picks beyond the list turn
    // forward.
    void setPattern(int warpId, const QList<bool> &backwardPicks);
    void updateForNewAllowCyclic();
    void updateForNewGuessIdle();
    void updateForNewCreationMode();
    // Writes the rotations edited in rotations click mode into the lists of both mounts.
    void storeEditedMoves();
    void updateForNewPatternLength();
    // Takes the rotations of both mounts; an empty list (no solution) leaves that mount void.
    void updateWarpMoves(int warpId, const std::vector<quint8> &movesForS,
                         const std::vector<quint8> &movesForZ);
    void requestGuesses();
    void selectMove(int warpId);
    void selectAllMoves();
    int nbSelected();
    void totalLockMove(int warpId);
    bool isVoidMove(int warpId);
    // The rotations a warp shows and weaves in the current click mode: those edited in
    // rotations click mode, otherwise those guessed for its mount (empty when there are none).
    const std::vector<quint8> &shownMoves(int warpId) const;
    void toggleMove(int warpId, int moveId);
    const QList<int> &flipsOf(int warpId) const;
    void setFlips(int warpId, const QList<int> &picks);
    // Adds a flip after the pattern pick (1..patternLength), or removes the one there.
    void toggleFlip(int warpId, int pick);
    // Replaces the rotations the warp is woven with (those of its mount, or the edited ones
    // in rotations click mode) and its flips.
    void setWovenTurns(int warpId, const std::vector<quint8> &turns, const QList<int> &picks);
    // The shown rotations as the unflipped card would turn to weave the same band: one
    // pattern, or every pick of the band for a card its flips leave turned over (see
    // CardFlips::wovenTurns).
    std::vector<quint8> shownAsUnflipped(int warpId) const;
    void putIdle(int warpId, int moveId);

  private:
    void updateSides(int warpId, MoveList which);
    QList<CellRow> &listOf(MoveList which);
    std::vector<quint8> newVoidList() const;
    void resetVoidWarps();
};
