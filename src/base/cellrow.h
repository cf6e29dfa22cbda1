#pragma once

#include <QSharedData>
#include <QSharedDataPointer>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

// One warp's cells in a per-warp byte list of the document (translated picks, label colours,
// rotations, threading). Copies share the cells until one of them writes, so that the undo
// history keeps a warp's cells without copying them, and an edit copies only the warps it
// writes. Reading goes through the cells as a std::vector; writing through the non-const
// members, which first take a copy of their own if the cells are shared.
class CellRow
{
  public:
    using value_type = quint8;
    using size_type = std::vector<quint8>::size_type;
    using iterator = std::vector<quint8>::iterator;
    using const_iterator = std::vector<quint8>::const_iterator;

    CellRow() = default;
    CellRow(std::vector<quint8> cells) : d(new Data(std::move(cells))) {}
    CellRow(std::initializer_list<quint8> cells) : d(new Data(std::vector<quint8>(cells))) {}

    // New cells go into the row's own vector when no other row shares it, so that a reader
    // holding the cells as a vector keeps reading this row's cells, as with a plain vector.
    CellRow &operator=(std::vector<quint8> cells)
    {
        if (d && d->ref.loadRelaxed() == 1)
            d->cells = std::move(cells);
        else
            d = new Data(std::move(cells));
        return *this;
    }
    CellRow &operator=(std::initializer_list<quint8> cells)
    {
        return *this = std::vector<quint8>(cells);
    }

    const std::vector<quint8> &cells() const { return d ? d->cells : none(); }
    operator const std::vector<quint8> &() const { return cells(); }
    // The cells to write in place, copied first if another row shares them. The reference
    // must not outlive a copy of the row taken meanwhile.
    std::vector<quint8> &edit()
    {
        if (!d)
            d = new Data({});
        return d->cells;
    }

    size_type size() const { return cells().size(); }
    bool empty() const { return cells().empty(); }
    const quint8 &at(size_type i) const { return cells().at(i); }
    const quint8 &operator[](size_type i) const { return cells()[i]; }
    quint8 &operator[](size_type i) { return edit()[i]; }
    const quint8 *data() const { return cells().data(); }
    quint8 *data() { return edit().data(); }
    const_iterator begin() const { return cells().begin(); }
    const_iterator end() const { return cells().end(); }
    const_iterator cbegin() const { return cells().cbegin(); }
    const_iterator cend() const { return cells().cend(); }
    iterator begin() { return edit().begin(); }
    iterator end() { return edit().end(); }
    const quint8 &front() const { return cells().front(); }
    const quint8 &back() const { return cells().back(); }

    void resize(size_type count, quint8 value = 0) { edit().resize(count, value); }
    void assign(size_type count, quint8 value) { edit().assign(count, value); }
    void clear() { edit().clear(); }
    void push_back(quint8 value) { edit().push_back(value); }

    // Whether both rows hold the very same cells (not merely equal ones).
    bool sharesWith(const CellRow &other) const { return d == other.d; }
    // Where the cells live, telling shared rows apart; null for a row never written.
    const void *identity() const { return d.constData(); }

    friend bool operator==(const CellRow &a, const CellRow &b)
    {
        return a.d == b.d || a.cells() == b.cells();
    }
    friend bool operator!=(const CellRow &a, const CellRow &b) { return !(a == b); }

  private:
    struct Data : QSharedData
    {
        explicit Data(std::vector<quint8> cells) : cells(std::move(cells)) {}
        std::vector<quint8> cells;
    };

    static const std::vector<quint8> &none()
    {
        static const std::vector<quint8> empty;
        return empty;
    }

    QSharedDataPointer<Data> d;
};
