/*
 * Undoes and redoes an edit by restoring one of two whole project states, and works out how much
 * memory the step adds.
 */
#include "document/snapshotcommand.h"

#include "document/project.h"

#include <QUndoStack>

SnapshotCommand::SnapshotCommand(Project *project, const QString &text, ProjectState before,
                                 ProjectState after)
    : QUndoCommand(text), project(project), before(std::move(before)), after(std::move(after))
{
}

void SnapshotCommand::undo()
{
    project->restore(before);
    done = false;
}

void SnapshotCommand::redo()
{
    if (done)
        return;
    project->restore(after);
    done = true;
}

// Marks the storage of the project and of the previous step's after state as seen, then counts
// what is left. The first step has no predecessor, so the search starts at 1.
qsizetype SnapshotCommand::ownBytes() const
{
    QSet<const void *> seen;
    project->state().countUnseen(seen);
    const QUndoStack *history = project->undoStack();
    for (int i = 1; i < history->count(); ++i) {
        if (history->command(i) != this)
            continue;
        if (const auto *previous = dynamic_cast<const SnapshotCommand *>(history->command(i - 1)))
            previous->after.countUnseen(seen);
    }
    return before.countUnseen(seen) + after.countUnseen(seen);
}
