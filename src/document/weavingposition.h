#pragma once

#include <QString>

// Where the weaver stands in a band, kept in the settings per project file so that the
// weaving mode opens again at that pick after a restart. Files are told apart by their
// absolute path with links resolved; a project never saved has no place kept.
class WeavingPosition
{
  public:
    // The band pick (from 1) last shown for fileName, within 1..pickCount; 1 when none is
    // kept or the kept one is out of range (the band may have been shortened since).
    static int load(const QString &fileName, int pickCount);
    static void save(const QString &fileName, int pick);
    static void forget(const QString &fileName);
    // The settings key of a file (exposed for tests).
    static QString keyOf(const QString &fileName);
};
