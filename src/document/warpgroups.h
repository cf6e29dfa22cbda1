#pragma once

#include "base/cellrow.h"

#include <QList>
#include <QSet>

#include <algorithm>

// A per-warp list of the document kept for the undo history: cut into groups of consecutive
// warps, each group a list of its own. A group equal to the one at the same place in another
// copy (the neighbour) takes the neighbour's storage, and each warp's own data (its cells or
// picks) is shared with the list it was copied from. A step that touches one warp thus keeps
// one new group and that warp's data, whatever the width of the band; a step that shifts every
// warp keeps new groups but shares every warp's data.
template <typename T> class WarpGroups
{
  public:
    static constexpr qsizetype groupSize = 64;

    WarpGroups() = default;
    WarpGroups(const QList<T> &list, const WarpGroups *neighbour) : count(list.size())
    {
        groups.reserve((count + groupSize - 1) / groupSize);
        for (qsizetype start = 0; start < count; start += groupSize) {
            const qsizetype size = std::min(groupSize, count - start);
            const QList<T> *near = neighbour && groups.size() < neighbour->groups.size()
                                       ? &neighbour->groups.at(groups.size())
                                       : nullptr;
            if (near && near->size() == size &&
                std::equal(near->cbegin(), near->cend(), list.cbegin() + start))
                groups.append(*near);
            else
                // Copies of the items, never the list's own array: a reference a model holds
                // to one of its items must keep writing to the model only.
                groups.append(QList<T>(list.cbegin() + start, list.cbegin() + start + size));
        }
    }

    QList<T> joined() const
    {
        QList<T> list;
        list.reserve(count);
        for (const QList<T> &group : groups)
            list.append(group);
        return list;
    }

    bool operator==(const WarpGroups &other) const
    {
        return count == other.count && groups == other.groups;
    }

    // Adds the bytes of the groups and warp data not in seen, then marks them seen: counting
    // several copies in turn counts each piece of storage once.
    qsizetype countUnseen(QSet<const void *> &seen) const
    {
        qsizetype bytes = 0;
        for (const QList<T> &group : groups) {
            if (!markSeen(seen, group.constData()))
                continue;
            bytes += group.size() * qsizetype(sizeof(T));
            for (const T &item : group) {
                if (markSeen(seen, identity(item)))
                    bytes += byteSize(item);
            }
        }
        return bytes;
    }

  private:
    static bool markSeen(QSet<const void *> &seen, const void *piece)
    {
        if (!piece || seen.contains(piece))
            return false;
        seen.insert(piece);
        return true;
    }
    // A warp's own storage, apart from its place in the group: the cells of a row, the items
    // of a list; plain values have none.
    static const void *identity(const CellRow &row) { return row.identity(); }
    static qsizetype byteSize(const CellRow &row) { return qsizetype(row.size()); }
    template <typename V> static const void *identity(const QList<V> &list)
    {
        return list.isEmpty() ? nullptr : list.constData();
    }
    template <typename V> static qsizetype byteSize(const QList<V> &list)
    {
        return list.size() * qsizetype(sizeof(V));
    }
    template <typename V> static const void *identity(const V &) { return nullptr; }
    template <typename V> static qsizetype byteSize(const V &) { return 0; }

    QList<QList<T>> groups;
    qsizetype count = 0;
};
