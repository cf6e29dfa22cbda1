#pragma once

#include <QByteArray>
#include <QList>
#include <QUndoCommand>

class Project;

// One undoable step: the project's state before and after an edit. The edit has already run
// when the step is pushed, so the first redo does nothing; later ones put the after state
// back, and undo the before state.
//
// On the largest band a state is megabytes and a click changes a few hundred bytes of it, so
// the states are kept in chunks, and a chunk equal to the one at the same place in the
// previous step's state shares its storage: the history costs what the edits changed, not
// a whole state per step, while every step still puts back its exact state.
class SnapshotCommand : public QUndoCommand
{
  public:
    SnapshotCommand(Project *project, const QString &text, const QByteArray &before,
                    const QByteArray &after);

    void undo() override;
    void redo() override;

    // Bytes held by this step alone (chunks shared with other steps are not counted).
    qsizetype ownBytes() const;

  private:
    using Chunks = QList<QByteArray>;

    static Chunks cut(const QByteArray &state, const Chunks &neighbour);
    static QByteArray join(const Chunks &chunks);
    static qsizetype unsharedBytes(const Chunks &chunks, const Chunks &neighbour);

    Project *project;
    Chunks before;
    Chunks after;
    bool done = true;
};
