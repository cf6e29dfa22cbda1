#pragma once

#include <QByteArray>

class BandModel;
class MovesModel;
class ProjectParams;
class ThreadingModel;

// Everything an edit can change in an open project, as one block of bytes: dimensions,
// palette, per-warp state, the guess translations, the three models with their locks and
// selection, and the display options. Restoring a block puts back exactly what was captured,
// without re-deriving anything, so the published rotations, threadings and letters come back
// as they were. The creation mode is part of it, since switching modes hands the rotations
// over between the lists; the current colour is not: it is how the weaver is working, not
// what the project is.
class ProjectState
{
  public:
    static QByteArray capture(const ProjectParams &params, const BandModel &band,
                              const MovesModel &moves, const ThreadingModel &threading);
    static void restore(const QByteArray &state, ProjectParams &params, BandModel &band,
                        MovesModel &moves, ThreadingModel &threading);
};
