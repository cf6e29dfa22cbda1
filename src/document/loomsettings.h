#pragma once

#include <QString>

// The weaver's preferences about what the loom will do, kept in the application's settings
// rather than in the project file: they belong to the weaver, not to one band.
class LoomSettings
{
  public:
    // How many full card rotations of twist over the band are accepted before the rotations
    // panel highlights a card.
    static constexpr int defaultThresholdRotations = 2;
    static constexpr int minimumThresholdRotations = 0;
    static constexpr int maximumThresholdRotations = 99;

    static int thresholdRotations();
    static void setThresholdRotations(int rotations);
    // The threshold in turns for cards of `nbHoles` holes.
    static int thresholdTurns(int nbHoles) { return thresholdTurns(nbHoles, thresholdRotations()); }
    static int thresholdTurns(int nbHoles, int rotations) { return rotations * nbHoles; }

    // Whether printing and image export add the back of the band (only for cards with an even
    // number of holes).
    static bool printBackOfBand();
    static void setPrintBackOfBand(bool on);
};
