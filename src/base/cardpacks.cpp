/*
 * Keeps the packs as a list in which a pack's position is its index, and each pack's cards as
 * sorted warp indexes. The sorting serves the binary searches, so whatever changes cards must keep
 * or restore it. Taking cards away can empty a pack; such packs are dropped at once, which shifts
 * the indexes of those behind them. Reading from bytes enforces the same rules before the current
 * packs are replaced.
 */
#include "base/cardpacks.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>

#include <algorithm>

namespace {
// A file that claims more packs than this is not read: a band has at most a few hundred
// cards, and each pack holds one at least.
constexpr quint32 maxPacks = 4096;
constexpr int lettersInAlphabet = 26;
} // namespace

int CardPacks::packOf(int card) const
{
    for (int i = 0; i < list.size(); ++i)
        if (std::binary_search(list[i].cards.cbegin(), list[i].cards.cend(), card))
            return i;
    return -1;
}

QString CardPacks::letterOf(int pack) const
{
    // value() gives a default Pack for an index outside the list, so packOf's -1 yields an empty
    // string here.
    const QString name = list.value(pack).name;
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

QString CardPacks::freeName() const
{
    // Ends because the list is finite: with A to Z all taken, the second round offers A2.
    for (int round = 1;; ++round) {
        for (int letter = 0; letter < lettersInAlphabet; ++letter) {
            QString name(QChar(u'A' + letter));
            if (round > 1)
                name += QString::number(round);
            const bool used = std::any_of(list.cbegin(), list.cend(),
                                          [&](const Pack &pack) { return pack.name == name; });
            if (!used)
                return name;
        }
    }
}

int CardPacks::make(const QList<int> &cards, const QString &name)
{
    // Sorted, without duplicates or negative indexes, so that the search below works and the new
    // pack can take the list as it is: {5, 2, 5, -1} becomes {2, 5}.
    QList<int> sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    sorted.removeIf([](int card) { return card < 0; });
    if (sorted.isEmpty())
        return -1;
    for (Pack &pack : list)
        pack.cards.removeIf(
            [&](int card) { return std::binary_search(sorted.cbegin(), sorted.cend(), card); });
    // Done before the name is checked, so a pack that just lost all its cards frees its name:
    // regrouping all of A's cards under the name A keeps A.
    dropEmpty();
    QString packName = name.trimmed().left(maxNameLength);
    if (packName.isEmpty() ||
        std::any_of(list.cbegin(), list.cend(), [&](const Pack &p) { return p.name == packName; }))
        packName = freeName();
    // The new pack goes last, even when its cards came from an earlier one.
    list.append(Pack{packName, sorted});
    return int(list.size() - 1);
}

bool CardPacks::rename(int pack, const QString &name)
{
    const QString packName = name.trimmed().left(maxNameLength);
    if (pack < 0 || pack >= list.size() || packName.isEmpty())
        return false;
    // The pack itself is left out, so giving it the name it already has succeeds.
    for (int i = 0; i < list.size(); ++i)
        if (i != pack && list[i].name == packName)
            return false;
    list[pack].name = packName;
    return true;
}

void CardPacks::dissolve(int pack)
{
    if (pack >= 0 && pack < list.size())
        list.removeAt(pack);
}

void CardPacks::insertWarp(int index)
{
    // Cards at or after the new warp move up by one, which keeps them sorted: inserting at 3 turns
    // {2, 3, 5} into {2, 4, 6}.
    for (Pack &pack : list)
        for (int &card : pack.cards)
            if (card >= index)
                ++card;
}

void CardPacks::removeWarp(int index)
{
    for (Pack &pack : list) {
        // The removed card must go before the others shift, or the next card would take its index
        // and be removed too. Removing 3 turns {2, 3, 5} into {2, 4}.
        pack.cards.removeAll(index);
        for (int &card : pack.cards)
            if (card > index)
                --card;
    }
    dropEmpty();
}

void CardPacks::swapWarps(int first, int second)
{
    for (Pack &pack : list) {
        for (int &card : pack.cards) {
            if (card == first)
                card = second;
            else if (card == second)
                card = first;
        }
        // A swap can break the order: exchanging 1 and 6 turns {1, 4} into {6, 4}, sorted back to
        // {4, 6}.
        std::sort(pack.cards.begin(), pack.cards.end());
    }
}

void CardPacks::truncate(int bandWidth)
{
    for (Pack &pack : list)
        pack.cards.removeIf([&](int card) { return card >= bandWidth; });
    dropEmpty();
}

void CardPacks::dropEmpty()
{
    list.removeIf([](const Pack &pack) { return pack.cards.isEmpty(); });
}

QByteArray CardPacks::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixed, and the same in fromBytes, so that the encoding does not depend on the Qt version
    // that runs.
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(list.size());
    for (const Pack &pack : list) {
        out << pack.name << quint32(pack.cards.size());
        for (int card : pack.cards)
            out << qint32(card);
    }
    return bytes;
}

bool CardPacks::fromBytes(const QByteArray &bytes, int bandWidth)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > maxPacks)
        return false;
    QList<Pack> read;
    QSet<int> seenCards;
    QSet<QString> seenNames;
    for (quint32 i = 0; i < count; ++i) {
        Pack pack;
        quint32 size = 0;
        in >> pack.name >> size;
        // A pack cannot hold more cards than the band has; a negative width counts as 0, so any
        // pack is then refused.
        if (in.status() != QDataStream::Ok || size == 0 || size > quint32(std::max(bandWidth, 0)))
            return false;
        if (pack.name.trimmed().isEmpty() || pack.name.size() > maxNameLength ||
            seenNames.contains(pack.name))
            return false;
        seenNames.insert(pack.name);
        for (quint32 c = 0; c < size; ++c) {
            qint32 card = -1;
            in >> card;
            // seenCards spans all packs, so a card in two packs is refused as well as one repeated
            // in a pack. The comparison with the last card refuses unsorted lists, which packOf
            // could not search.
            if (in.status() != QDataStream::Ok || card < 0 || card >= bandWidth ||
                seenCards.contains(card) || (!pack.cards.isEmpty() && card < pack.cards.last()))
                return false;
            seenCards.insert(card);
            pack.cards.append(card);
        }
        read.append(pack);
    }
    if (!in.atEnd())
        return false;
    list = read;
    return true;
}
