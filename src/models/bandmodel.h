#pragma once

#include "models/weavesimulator.h"

#include "base/encodings.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <vector>

class ProjectParams;
class QPainter;
class QDataStream;

// The woven band as the weaver paints it: per warp a column of pick cells (colour, slant,
// reversal flag and hole letter), with per-warp selection, locks and coloured-pick counts.
class BandModel : public QObject
{
    Q_OBJECT

    friend QDataStream &operator<<(QDataStream &, BandModel &);
    friend QDataStream &operator>>(QDataStream &, BandModel &);

  public:
    explicit BandModel(ProjectParams *params);
    ~BandModel() override;
    BandModel(const BandModel &) = delete;
    BandModel &operator=(const BandModel &) = delete;

    QList<QList<quint16>> warps;
    QList<quint16> nbColoredPicks;
    QList<bool> selectedWarps;
    bool allSelected = false;
    QList<bool> totalLocks;
    QList<bool> shapeLocks;
    ProjectParams *params;

  signals:
    void warpChanged(int warpId);
    void letteringChanged(int warpId);
    void warpCompleted(int warpId);
    void warpUncompleted(int warpId);
    // A band click edit changed a warp that is not complete: there is nothing to guess.
    void incompleteWarpEdited(int warpId);
    // A complete warp has more colours than a card has holes: no rotations can weave it.
    void warpUnweavable(int warpId);
    void allWarpsChanged();
    void selectionChanged(int warpId);
    void selectionAllChanged();
    void lockChanged(int warpId);
    // Long work of refresh(true): the user interface shows a window-modal progress dialog
    // without cancel button while these are emitted.
    void progressStarted(const QString &label, int maximum);
    void progressChanged(int value);
    void progressFinished();

  public slots:
    void clearWarp(int warpId);
    void removeWarp(int warpId, bool announce = false);
    void insertWarp(int warpId, bool announce = false);
    void swapWarp(int warpId1, int warpId2, bool twist = false);
    void copyWarp(int warpIdSrc, int warpIdDest, bool twist = false);
    // One pattern of the warp, pick 1 first, colour and slant only: the hole letters belong
    // to the source's mount and rotations.
    QList<quint16> patternOf(int warpId) const;
    // Paints every repeat of the warp with a pattern taken by patternOf.
    void pastePattern(int warpId, const QList<quint16> &pattern);
    void colorWarp(int warpId);
    void twistWarp(int warpId);
    void rollWarp(int warpId, quint32 nbRoll, bool toDown);
    void setModel(QList<QList<quint16>> _warps);
    QRect draw(QPainter *p);
    void selectWarp(int warpId);
    void selectAllWarps();
    int nbSelected();
    void totalLockWarp(int warpId);
    void shapeLockWarp(int warpId);
    void insertPicksAfter(int warpId, int pos, int nb);
    void removePicksAfter(int warpId, int pos, int nb);
    void updateHoleColor(int warpId, quint8 numHole, quint8 color);
    void updateForNewPatternLength(quint32 oldValue);
    void updateForNewNbPatterns(quint32 oldValue);

    void translateCompleteWarp(int warpId, bool announce = true);
    void refresh(bool guess);
    void colorPick(int warpId, int pickId, bool justTwisted = false);
    void twistPick(int warpId, int pickId);
    // One flag per pick of the pattern, flipped from baseShape; picks beyond the list are not.
    void setPattern(int warpId, quint16 baseShape, const QList<bool> &flippedPicks);
    void findHoleLettersWithoutIdles(int warpId);
    // moves: the turns of one pattern, repeated over the band, or of every pick of the band.
    void updateLetteringFromMoves(int warpId, const std::vector<quint8> &moves);
    void updateWarpFromMoves(int warpId, const std::vector<quint8> &moves,
                             const std::vector<quint8> &thread, bool announce);
    void updateWarpFromMoves(int warpId, const std::vector<quint8> &moves,
                             const std::vector<quint8> &thread);
    // Writes the warp's picks 1..N as the simulator wove them (colour, slant, hole letter),
    // with the reversal flags of their slants; for cards whose band does not repeat one
    // pattern, such as a card left turned over at the end of each.
    void setWovenPicks(int warpId, const QList<WeaveSimulator::Pick> &picks);

  private:
    void adjustLastPickShape(int warpId);
    // Whether every repeat after the first lays its threads as the first does.
    bool repeatsLayAlike(int warpId) const;
    int nbPicks() const;
    bool isComplete(int warpId) const;
    void recountColoredPicks(int warpId);
    void setRowZero(int warpId);
    void markWithAllRepeats(QList<bool> &marked, int pickId) const;
    QList<int> reversalGroup(int warpId, int pickId) const;
    QList<bool> picksToColor(int warpId, int pickId) const;
    int letterFor(int hole) const;
    quint8 lastTurnOf(const std::vector<quint8> &moves) const;
    int turnsPeriod(const std::vector<quint8> &moves) const;
};
