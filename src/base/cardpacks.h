#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Named groups of cards that the weaver turns together, as one pack in the hand. A card
// belongs to at most one pack; packs keep the order they were made in and their cards in
// increasing order. Cards are warp indexes from 0; the packs follow the cards when warps
// are inserted, removed or swapped.
class CardPacks
{
  public:
    struct Pack
    {
        QString name;
        QList<int> cards;
        bool operator==(const Pack &other) const
        {
            return name == other.name && cards == other.cards;
        }
    };

    // Longest name kept; longer ones are cut.
    static constexpr int maxNameLength = 32;

    const QList<Pack> &packs() const { return list; }
    int count() const { return int(list.size()); }
    bool isEmpty() const { return list.isEmpty(); }
    const Pack &at(int pack) const { return list.at(pack); }
    // The pack a card belongs to, or -1.
    int packOf(int card) const;
    // A letter that stands for the pack in narrow places: the first character of its name.
    QString letterOf(int pack) const;
    // The first of A, B, C, … (then A2, B2, …) that no pack is called yet.
    QString freeName() const;

    // Makes a pack of cards (taken out of the packs they were in; packs left empty go) and
    // returns its index; an empty name gets freeName(). Nothing happens, -1, without cards.
    int make(const QList<int> &cards, const QString &name = QString());
    // False when the name is empty once trimmed or used by another pack.
    bool rename(int pack, const QString &name);
    void dissolve(int pack);
    void clear() { list.clear(); }

    // Keeps the cards on their warps when warps move.
    void insertWarp(int index);
    void removeWarp(int index);
    void swapWarps(int first, int second);
    // Drops the cards from bandWidth on.
    void truncate(int bandWidth);

    // The bytes of the project file section and of the undo state.
    QByteArray toBytes() const;
    // Reads bytes written by toBytes for a band of bandWidth cards; false (and packs left
    // untouched) when they do not parse or name a card twice, a card outside the band, an
    // empty pack or the same name twice.
    bool fromBytes(const QByteArray &bytes, int bandWidth);

    bool operator==(const CardPacks &other) const { return list == other.list; }
    bool operator!=(const CardPacks &other) const { return !(*this == other); }

  private:
    void dropEmpty();

    QList<Pack> list;
};
