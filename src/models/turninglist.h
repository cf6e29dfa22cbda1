#pragma once

#include "base/cellrow.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class ProjectParams;

// What the weaver does at each pick of the pattern, card by card, written the way it is read
// at the loom: first the packs whose cards all turn alike, then the other cards grouped in
// runs of neighbours that turn the same way, "pick 7: pack A F · pack B B · 25 I".
class TurningList
{
    Q_DECLARE_TR_FUNCTIONS(TurningList)

  public:
    enum Turn { Forward, Backward, Idle, Undefined };

    struct Run
    {
        int firstCard = 0; // from 1
        int lastCard = 0;  // from 1
        Turn turn = Undefined;
        bool operator==(const Run &other) const
        {
            return firstCard == other.firstCard && lastCard == other.lastCard && turn == other.turn;
        }
    };

    // A pack that turns as one at a pick, or a run of neighbouring cards outside such packs.
    struct Group
    {
        int pack = -1;     // index in the project's packs, -1 for a run of cards
        int firstCard = 0; // from 1; for a run only
        int lastCard = 0;  // from 1; for a run only
        Turn turn = Undefined;
        bool operator==(const Group &other) const
        {
            return pack == other.pack && firstCard == other.firstCard &&
                   lastCard == other.lastCard && turn == other.turn;
        }
    };

    // movesForS and movesForZ hold one pattern of moves per warp; each warp is read in the
    // list of its mount. flips: per card, the pattern picks after which it is turned over
    // (see CardFlips).
    TurningList(const ProjectParams *params, const QList<CellRow> &movesForS,
                const QList<CellRow> &movesForZ, const QList<QList<int>> &flips);

    int pickCount() const;
    // The runs of cards at pick (from 0) of the pattern.
    QList<Run> runs(int pick) const;
    // The packs turning alike at pick (from 0), in the packs' order, then the runs of the
    // other cards.
    QList<Group> groups(int pick) const;
    // "pack A" or "13–24" or "25".
    QString label(const Group &group) const;
    // "pack A F · pack B B · 25 I": what the weaver does at pick (from 0).
    QString turning(int pick) const;
    // "pick 7: pack A F · pack B B · 25 I" for pick 6 (from 0).
    QString line(int pick) const;
    // "pick 9: flip 3–6" for pick 8 (from 0): the cards turned over after that pick; empty
    // when none is.
    QString flipLine(int pick) const;
    // Every pick's line, each followed by its flip line when cards are turned over after it.
    QStringList lines() const;
    // What the letters stand for.
    static QString legend();
    static QString letter(Turn turn);

  private:
    Turn turnOf(int warp, int pick) const;
    // Whether every card of pack turns as turn at pick.
    bool turnsAlike(int pack, int pick, Turn &turn) const;

    const ProjectParams *params;
    QList<CellRow> movesForS;
    QList<CellRow> movesForZ;
    QList<QList<int>> cardFlips;
};
