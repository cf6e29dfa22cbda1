#include "document/snapshotcommand.h"

#include "document/project.h"

#include <utility>

SnapshotCommand::SnapshotCommand(Project *project, const QString &text, QByteArray before,
                                 QByteArray after)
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
