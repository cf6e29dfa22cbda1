#pragma once

#include "base/cellrow.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <vector>

class ProjectParams;
class QPainter;

// The turning card a weaver keeps at the loom and ticks pick by pick: pages of the turning
// list in large type, one line per pick of the pattern with a box to tick, the packs named
// where their cards turn alike, the cards to turn over after a pick on a line of their own,
// and a mark on the picks after which every card is home. Painted on any painter; the number
// of lines on a page follows from the page's height.
class TurningCards
{
    Q_DECLARE_TR_FUNCTIONS(TurningCards)

  public:
    struct Line
    {
        int pick = 0;      // pattern pick, from 1
        QString text;      // the turning list's line
        QString home;      // empty, or where the cards are home after this pick
        bool flip = false; // the cards turned over after the pick, not its turns
    };

    // flips: per card, the pattern picks after which it is turned over (see CardFlips);
    // homePicks: band picks (1..N) after which every card with rotations is home.
    TurningCards(const ProjectParams *params, const QList<CellRow> &movesForS,
                 const QList<CellRow> &movesForZ, const QList<QList<int>> &flips,
                 const QList<int> &homePicks);

    const QList<Line> &lines() const { return cardLines; }
    // Pages needed on a device when each page has the given area (device coordinates).
    int pageCount(QPainter *p, const QRect &area) const;
    // The lines of page (from 0).
    QList<Line> linesOf(QPainter *p, const QRect &area, int page) const;
    // Paints page (from 0); returns the rectangle covered.
    QRect paint(QPainter *p, int page, const QRect &area) const;

    static QString title();

  private:
    struct Layout
    {
        QFont header;
        QFont text;
        QFont lineFont;
        int headerHeight = 0;
        int lineHeight = 0;
        int perPage = 1;
        int gap = 0;
    };

    Layout layoutFor(QPainter *p, const QRect &area) const;
    QString homeText(int pick) const;

    const ProjectParams *params;
    QList<Line> cardLines;
    QList<int> homePicks;
};
