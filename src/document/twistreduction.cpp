/*
 * Plans for each card how to reduce the twist its rotations build up, applies the plans as one
 * edit and words the results. plan only reads the project, so its cards can go through describe
 * and anyBeyondBound before apply is called. apply reads the rotations again and keeps a plan only
 * if the simulated weave stays the same.
 */
#include "document/twistreduction.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/weavecheck.h"

// Gives one number when nothing changed and both otherwise: 3 and 3 give "3", 12 and 0 give "12 →
// 0".
QString TwistReduction::change(int before, int after)
{
    return before == after ? QString::number(before)
                           : QStringLiteral("%1 → %2").arg(before).arg(after);
}

QList<TwistReduction::Card> TwistReduction::plan(const Project &project, QList<int> warps,
                                                 int boundTurns)
{
    QList<Card> cards;
    if (!project.isOpen())
        return cards;
    const ProjectParams *params = project.params();
    const MovesModel *moves = project.moves();
    // An empty list stands for the whole band. Warps outside 0 to bandWidth - 1 are skipped below,
    // so the result can be shorter than the request.
    if (warps.isEmpty()) {
        for (int w = 0; w < params->bandWidth(); ++w)
            warps.append(w);
    }
    const TwistReducer reducer(params->patternLength(), params->nbPatterns(), boundTurns);
    for (int w : warps) {
        if (w < 0 || w >= params->bandWidth())
            continue;
        const std::vector<quint8> &woven = CardTurns::wovenMoves(params, moves, w);
        cards.append({w, reducer.reduce(woven, moves->flipsOf(w))});
    }
    return cards;
}

int TwistReduction::apply(Project &project, const QList<Card> &cards)
{
    if (!project.isOpen())
        return 0;
    int changed = 0;
    project.edit(tr("Reduce twist"), [&] {
        MovesModel *moves = project.moves();
        const WeaveCheck *check = project.weaveCheck();
        for (const Card &card : cards) {
            const int w = card.warpId;
            // A copy, so the old rotations can still be put back after setWovenTurns has replaced
            // them.
            const std::vector<quint8> before = CardTurns::wovenMoves(project.params(), moves, w);
            const QList<int> flipsBefore = moves->flipsOf(w);
            if (!card.plan.changes(before, flipsBefore))
                continue;
            const auto woven = check->simulate(w);
            moves->setWovenTurns(w, card.plan.moves, card.plan.flips);
            // The promise is the band pick for pick: a plan that would change it is not kept.
            if (check->simulate(w) != woven) {
                moves->setWovenTurns(w, before, flipsBefore);
                continue;
            }
            // Counts only the plans that were kept, so the result can be less than the number of
            // cards.
            ++changed;
        }
    });
    return changed;
}

QString TwistReduction::describe(const Card &card)
{
    const TwistReducer::Plan &plan = card.plan;
    const int number = card.warpId + 1;
    switch (plan.outcome) {
    case TwistReducer::Outcome::NoRotations:
        return tr("Card %1: no rotations").arg(number);
    case TwistReducer::Outcome::LeftFlipped:
        return tr("Card %1: left as it is, its flips turn it over at the end of every pattern")
            .arg(number);
    case TwistReducer::Outcome::Reduced:
    case TwistReducer::Outcome::BestEffort:
        break;
    }
    const QString figures = tr("Card %1: net turns %2, largest build-up %3, flips: %4")
                                .arg(number)
                                .arg(change(plan.netTurnsBefore, plan.netTurnsAfter),
                                     change(plan.buildUpBefore, plan.buildUpAfter))
                                .arg(plan.flips.size());
    if (plan.outcome == TwistReducer::Outcome::BestEffort)
        return figures + tr(" (cannot be brought within the bound)");
    return figures;
}

bool TwistReduction::anyBeyondBound(const QList<Card> &cards)
{
    // One BestEffort card is enough for true; an empty list gives false.
    for (const Card &card : cards) {
        if (card.plan.outcome == TwistReducer::Outcome::BestEffort)
            return true;
    }
    return false;
}
