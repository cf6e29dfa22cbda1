#pragma once

#include "document/projectstate.h"

#include <QUndoCommand>

class Project;

// One undoable step: the project's state before and after an edit. The edit has already run
// when the step is pushed, so the first redo does nothing; later ones put the after state
// back, and undo the before state.
//
// Both states share every warp's data with the models and, group by group, with the state
// next to them in the history (see ProjectState): a click keeps the warps it changed, an
// inserted warp keeps the others shared, while every step still puts back its exact state.
class SnapshotCommand : public QUndoCommand
{
  public:
    SnapshotCommand(Project *project, const QString &text, ProjectState before, ProjectState after);

    void undo() override;
    void redo() override;

    const ProjectState &stateAfter() const { return after; }
    // Bytes this step keeps that neither the step before it nor the project as it stands
    // holds: summed over the history, what the history costs beyond the open project.
    qsizetype ownBytes() const;

  private:
    Project *project;
    ProjectState before;
    ProjectState after;
    bool done = true;
};
