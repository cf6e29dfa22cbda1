#pragma once

#include "base/outcome.h"
#include "guess/weavablesearch.h"

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QString>

#include <atomic>
#include <vector>

class Project;

// Make weavable: every chosen warp whose band no card weaves becomes the nearest band that a
// card weaves (WeavableSearch), with the mount, threading and rotations that weave it, and the
// band as it was is kept as the project's target. Three steps, so that a window can solve in
// the background and show progress: gather the cards from the project, solve them (cards are
// independent, so in parallel; cancelling leaves the project untouched), apply the results as
// one undoable step.
class MakeWeavable
{
    Q_DECLARE_TR_FUNCTIONS(MakeWeavable)

  public:
    struct Options
    {
        bool keepThreading = false; // search the turns of each card's current threading only
        bool cyclic = true;         // the cards come home at the end of the pattern
        bool allowIdles = true;
        bool coloursOnly = false; // a differing slant costs nothing
        // The most full card rotations of net twist over the band, or -1 for no bound.
        int twistRotations = -1;
    };

    // Gathers the warps (all when empty) that are painted and not woven. The project must be
    // open, in band click mode, and stay unchanged until apply().
    MakeWeavable(Project *project, const QList<int> &warps, const Options &options);
    MakeWeavable(const MakeWeavable &) = delete;
    MakeWeavable &operator=(const MakeWeavable &) = delete;

    // The longest pattern searched: each card's search follows its net turns over the
    // pattern, so its work grows with the square of the length.
    static constexpr int maxPatternLength = 1000;
    // Why Make weavable cannot run on the project, naming the bound passed; empty when it can.
    static Outcome refusal(const Project *project);

    // Warps the project offers to Make weavable: the selected ones, all when none is.
    static QList<int> chosenWarps(const Project *project);

    int cardCount() const { return int(cards.size()); }
    // Solves every card on the global thread pool; the future reports one step per card.
    QFuture<void> solveInBackground();
    // The same, waiting for the end.
    void solve();
    // Stops the solving as soon as it can; apply() then changes nothing.
    void cancel();
    bool isCancelled() const { return cancelled.load(); }

    // One undoable step "Make weavable"; false (and nothing changed) when cancelled or
    // when no card needed a change.
    bool apply();
    // After apply(): the warps changed, the picks of the chosen warps that differ from the
    // target, and the cards no search could weave (holes outside 3..6, no colour).
    QList<int> changedWarps() const { return changed; }
    int differingPicks() const { return differing; }
    QList<int> unsolvedWarps() const { return unsolved; }

  private:
    struct Card
    {
        int warpId = 0;
        std::vector<quint16> target;
        bool keepThreading = false;
        WeavableSearch::Threading kept;
        WeavableSearch::Result result;
        // An earlier card with the same wish and threading, whose result this one takes.
        int sameAs = -1;
    };

    void solveCard(Card &card) const;
    void applyCard(const Card &card);

    Project *project;
    Options options;
    WeavableSearch::Options searchOptions;
    WeavableSearch search;
    std::vector<Card> cards;
    std::atomic_bool cancelled{false};
    QList<int> changed;
    QList<int> unsolved;
    int differing = 0;
};
