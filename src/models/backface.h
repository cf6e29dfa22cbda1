#pragma once

#include <QList>

#include <vector>

class BandModel;
class MovesModel;
class ProjectParams;
class ThreadingModel;

// The back of the band, as the weaver sees it after turning the band over sideways: the
// last card comes first, and every pick shows the thread of the hole diagonally opposite
// the one shown on the front, with the slant of the front pick (turning a twisted cord over
// does not change its twist). Only cards with an even number of holes have an opposite
// hole. The cells follow the band's pick cell layout, so the band's drawings can show them.
// A snapshot: build a new one after the band, the rotations or the threading change.
class BackFace
{
  public:
    BackFace(const ProjectParams *params, const BandModel *band, const MovesModel *moves,
             const ThreadingModel *threading);

    static bool isAvailable(int nbHoles) { return nbHoles > 0 && nbHoles % 2 == 0; }
    static int oppositeHole(int hole, int nbHoles) { return (hole + nbHoles / 2) % nbHoles; }
    // The hole (0 = A, as the threading stores it) whose thread shows on the front at each
    // pick 1..picks of a card turned by `moves`, the pattern of `patternLength` moves
    // repeating. Entry p - 1 belongs to pick p.
    static QList<int> frontHoles(const std::vector<quint8> &moves, int patternLength, int picks,
                                 int nbHoles);

    // Column c of the back (0 = leftmost) shows the card with this 0-based index.
    int cardOfColumn(int column) const { return int(columns.size()) - 1 - column; }
    int columnCount() const { return int(columns.size()); }
    // Row 0 and picks 1..N of one column, in the band's pick cell layout.
    const QList<quint16> &column(int c) const { return columns.at(c); }
    // The columns as the band drawings take them; valid while this object lives.
    const QList<QList<quint16>> &cells() const { return columns; }
    // The card numbers (1-based) of the columns, for the labels.
    QList<int> cardNumbers() const;

  private:
    QList<quint16> backOfCard(const ProjectParams *params, const BandModel *band,
                              const MovesModel *moves, const ThreadingModel *threading,
                              int warpId) const;

    QList<QList<quint16>> columns;
};
