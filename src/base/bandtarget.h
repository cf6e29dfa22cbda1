#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QtGlobal>

// The band the weaver wished before Make weavable replaced it with the nearest band cards
// weave: per warp the colour and slant of every band pick (pick 1 first), or nothing for a
// warp that has no wish kept. It stays with the project, so the picks that differ can be
// shown, until the weaver accepts the band or paints over the warp.
class BandTarget
{
  public:
    // Whether a differing slant counts, as it did for the search that made the band.
    bool coloursOnly = false;

    bool isEmpty() const;
    bool hasWarp(int warpId) const;
    const QList<quint16> &warp(int warpId) const;
    // cells: one band cell per pick; only the colour and slant are kept.
    void setWarp(int warpId, const QList<quint16> &cells, int bandWidth);
    void forgetWarp(int warpId);
    void clear();
    // The warp lists follow the band's.
    void insertWarp(int warpId);
    void removeWarp(int warpId);
    void swapWarps(int warpId1, int warpId2);

    // Whether a band cell differs from the wish at pick `pick` (1 based); never where
    // nothing was wished.
    bool differs(int warpId, int pick, quint16 bandCell) const;
    // Picks of a band warp (cell 0 first, as BandModel holds them) that differ from the wish.
    int differingPicks(int warpId, const QList<quint16> &band) const;

    // The project file's bytes; a file's bytes are checked against the band's size.
    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray &bytes, int bandWidth, int picks, BandTarget &target);

    // Where the wishes live, telling shared copies apart, and the bytes they hold.
    const void *identity() const { return warps.isEmpty() ? nullptr : warps.constData(); }
    qsizetype byteSize() const;

    bool operator==(const BandTarget &other) const
    {
        return coloursOnly == other.coloursOnly && warps == other.warps;
    }

    friend QDataStream &operator<<(QDataStream &out, const BandTarget &target);
    friend QDataStream &operator>>(QDataStream &in, BandTarget &target);

  private:
    QList<QList<quint16>> warps;
};
