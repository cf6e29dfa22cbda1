#pragma once

#include "base/cellrow.h"

#include <QList>

#include <vector>

// The per-warp byte lists of the document (translated picks, label colours, rotations,
// threadings) are QList<CellRow>: each warp owns its cells, and a reader may keep
// a copy of the whole list cheaply, as QList shares it until one side writes.
namespace CellLists {
// No cells: what a reader gets for a warp without a list.
inline const std::vector<quint8> &none()
{
    static const std::vector<quint8> cells;
    return cells;
}

// The cells of one warp, or none() for an index the lists do not have.
inline const std::vector<quint8> &at(const QList<CellRow> &lists, qsizetype index)
{
    return index >= 0 && index < lists.size() ? lists.at(index).cells() : none();
}
} // namespace CellLists
