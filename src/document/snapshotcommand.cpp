#include "document/snapshotcommand.h"

#include "document/project.h"

#include <QUndoStack>

namespace {
constexpr qsizetype chunkSize = 2048;
} // namespace

SnapshotCommand::SnapshotCommand(Project *project, const QString &text, const QByteArray &before,
                                 const QByteArray &after)
    : QUndoCommand(text), project(project)
{
    // The step on top of the history, which this one follows: its after state is usually this
    // step's before state but for the locks and the selection, which are no steps.
    const QUndoStack *history = project->undoStack();
    const auto *previous =
        history->index() > 0
            ? dynamic_cast<const SnapshotCommand *>(history->command(history->index() - 1))
            : nullptr;
    this->before = cut(before, previous ? previous->after : Chunks());
    this->after = cut(after, this->before);
}

SnapshotCommand::Chunks SnapshotCommand::cut(const QByteArray &state, const Chunks &neighbour)
{
    Chunks chunks;
    chunks.reserve((state.size() + chunkSize - 1) / chunkSize);
    for (qsizetype offset = 0; offset < state.size(); offset += chunkSize) {
        const QByteArrayView piece(state.constData() + offset,
                                   qMin(chunkSize, state.size() - offset));
        const qsizetype index = chunks.size();
        if (index < neighbour.size() && neighbour.at(index) == piece)
            chunks.append(neighbour.at(index));
        else
            chunks.append(piece.toByteArray());
    }
    return chunks;
}

QByteArray SnapshotCommand::join(const Chunks &chunks)
{
    QByteArray state;
    state.reserve(chunks.size() * chunkSize);
    for (const QByteArray &chunk : chunks)
        state.append(chunk);
    return state;
}

void SnapshotCommand::undo()
{
    project->restore(join(before));
    done = false;
}

void SnapshotCommand::redo()
{
    if (done)
        return;
    project->restore(join(after));
    done = true;
}

qsizetype SnapshotCommand::unsharedBytes(const Chunks &chunks, const Chunks &neighbour)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (i >= neighbour.size() || !chunks.at(i).isSharedWith(neighbour.at(i)))
            bytes += chunks.at(i).size();
    }
    return bytes;
}

qsizetype SnapshotCommand::ownBytes() const
{
    const QUndoStack *history = project->undoStack();
    for (int i = 1; i < history->count(); ++i) {
        if (history->command(i) != this)
            continue;
        const auto *previous = dynamic_cast<const SnapshotCommand *>(history->command(i - 1));
        return unsharedBytes(before, previous ? previous->after : Chunks()) +
               unsharedBytes(after, before);
    }
    return unsharedBytes(before, Chunks()) + unsharedBytes(after, before);
}
