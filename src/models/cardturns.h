#pragma once

#include <QList>

#include <vector>

class MovesModel;
class ProjectParams;

// How far each card turns away from its starting position, read from the rotations that a
// card weaves with (the edited list in rotations click mode, the list of the card's mount
// otherwise). Every forward turn twists the unwoven warp one way and every backward turn the
// other way; a card whose turns add up to a multiple of its hole count is back home.
// A snapshot: call update() after the rotations change, which counts again only the cards
// whose rotations differ from the ones counted.
class CardTurns
{
  public:
    CardTurns(const ProjectParams *params, const MovesModel *moves);

    // Brings the snapshot up to date with the project, recounting only the cards whose
    // woven rotations changed (all of them when the hole count, pattern or band width did).
    void update(const ProjectParams *params, const MovesModel *moves);
    // Whether the hole count, pattern length, repeats and band width are those counted with.
    bool countedWith(const ProjectParams *params) const;

    // The rotations a warp is woven with, or no cells when it has none (a void list).
    static const std::vector<quint8> &wovenMoves(const ProjectParams *params,
                                                 const MovesModel *moves, int warpId);
    // Forward turns minus backward turns over the first `length` moves; idles count nothing.
    static int netTurns(const std::vector<quint8> &moves, int length);
    // The signed turn of one move: +1 forward, -1 backward, 0 idle (or undefined).
    static int turnOf(quint8 move);
    // The largest twist, in either direction, that the first `length` moves repeated
    // `nbRepeats` times build up at any pick: what the weaver must untwist by hand. Flips do
    // not change it: they change what a turn weaves, not which way the card rotates.
    static int largestBuildUp(const std::vector<quint8> &moves, int length, int nbRepeats);

    int warpCount() const { return int(patternTurns.size()); }
    bool hasMoves(int warpId) const
    {
        return warpId >= 0 && warpId < warpCount() && woven.at(warpId);
    }
    // Net turns over one pattern and over the whole band (every repeat); 0 without moves.
    int netTurnsPattern(int warpId) const;
    int netTurnsBand(int warpId) const;
    // The largest build-up over the band (see largestBuildUp); 0 without moves.
    int largestBuildUp(int warpId) const;
    // Whether the band twists a warp up further than `thresholdTurns` in either direction.
    bool beyondThreshold(int warpId, int thresholdTurns) const;

    // Band picks (1..N) after which every card that has rotations is back at its starting
    // position, in increasing order. Empty when no card has rotations.
    const QList<int> &homePicks() const { return home; }
    bool isHomePick(int pick) const;
    // Every card with rotations home at the end of the pattern; false when none has any.
    bool repeatsCleanly() const;
    // Every card with rotations has zero net turns; false when none has any.
    bool twistNeutral() const;
    bool anyMoves() const;

  private:
    static int warpsOf(const ProjectParams *params);
    // Whether the card is away from home after each pick of the first repeats, as many as
    // it takes the positions to come round again (the hole count at most).
    void countAway(const std::vector<quint8> &moves, int sign);
    void findHomePicks();

    int nbPatterns = 0; // none counted yet
    int nbHoles = 4;
    int patternLength = 0;
    // Repeats after which every card's positions come round again.
    int cycleRepeats = 1;
    QList<int> patternTurns;
    QList<int> buildUps;
    QList<bool> woven;
    // The rotations each card was counted with (first pattern only).
    QList<std::vector<quint8>> countedMoves;
    // For each pick of the first cycleRepeats repeats, how many cards are away from home.
    std::vector<int> awayCards;
    QList<int> home;
};
