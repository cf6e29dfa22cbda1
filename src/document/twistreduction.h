#pragma once

#include "guess/twistreducer.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class Project;

// Reduce twist on an open project: plans, for chosen cards, where to turn each over and
// which turns to reverse (TwistReducer), then applies the plans as one undoable step, each
// only if the weave check finds the card's band unchanged pick for pick.
class TwistReduction
{
    Q_DECLARE_TR_FUNCTIONS(TwistReduction)

  public:
    struct Card
    {
        int warpId = 0;
        TwistReducer::Plan plan;
    };

    // Plans for the given warps, or for every warp when none is given; warps without
    // rotations are listed with that outcome. boundTurns is in quarter turns.
    static QList<Card> plan(const Project &project, QList<int> warps, int boundTurns);
    // Applies the plans that change something, as the step "Reduce twist"; returns how many
    // cards changed.
    static int apply(Project &project, const QList<Card> &cards);
    // One line per card for the command line and the dialog: its figures before and after,
    // or why nothing was done.
    static QString describe(const Card &card);
    // "12 → 4", or "4" when the figure stays.
    static QString change(int before, int after);
    // Whether any planned card could not be brought within the bound.
    static bool anyBeyondBound(const QList<Card> &cards);
};
