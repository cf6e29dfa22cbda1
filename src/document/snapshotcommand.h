#pragma once

#include <QByteArray>
#include <QUndoCommand>

class Project;

// One undoable step: the project's state before and after an edit. The edit has already run
// when the step is pushed, so the first redo does nothing; later ones put the after state
// back, and undo the before state.
class SnapshotCommand : public QUndoCommand
{
  public:
    SnapshotCommand(Project *project, const QString &text, QByteArray before, QByteArray after);

    void undo() override;
    void redo() override;

  private:
    Project *project;
    QByteArray before;
    QByteArray after;
    bool done = true;
};
