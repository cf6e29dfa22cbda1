#pragma once

#include "base/cellrow.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <vector>

class ProjectParams;
class QPainter;

// The four pages a weaver works from at the loom, painted on any painter (printer, PDF,
// image, SVG): the threading, the rotations, the band and the turning list. Every page opens
// with the same title block (project, size, date) and colour key, the first with the pattern
// notes; every chart has the cards from left to right with their numbers under the columns
// and the picks upward, as the band is woven. Colour numbers are written in the threading cells, so
// a grey-scale copy still says which thread goes where.
//
// Lengths come from the export geometry of the project (centimetres) and the device's
// resolution; charts shrink to fit the area they are given, never grow.
class WeavingSheet
{
    Q_DECLARE_TR_FUNCTIONS(WeavingSheet)

  public:
    enum Page { ThreadingPage, RotationsPage, BandPage, TurningPage };
    static constexpr int pageCount = 4;

    WeavingSheet(const ProjectParams *params, const QList<QList<quint16>> &band,
                 const QList<CellRow> &movesForS, const QList<CellRow> &movesForZ,
                 const QList<QList<int>> &flips, const QList<CellRow> &threadingForS,
                 const QList<CellRow> &threadingForZ);

    // The date printed in the title block; today unless set.
    void setDate(const QDate &date) { printedOn = date; }

    // Makes the band page show the band from behind: its columns as seen from the back and
    // each column's card number, the cards then running from right to left.
    void setBackOfBand(const QList<QList<quint16>> &backColumns, const QList<int> &cardNumbers);

    static QString pageTitle(Page page);
    QString projectTitle() const;
    // "24 cards × 4 holes · pattern of 16 picks × 3 repeats · <date> · page 1 of 4"
    QString sizeLine(Page page) const;
    // Colour codes (1 to 16) used by the band or by the threading, in increasing order.
    QList<int> usedColors() const;

    // Paints one page inside area (device coordinates); returns the rectangle covered.
    QRect paint(QPainter *p, Page page, const QRect &area) const;
    // The rectangle paint() would cover, laid out on p without the chart cells and list
    // lines: for an output that must be sized before anything is drawn on it.
    QRect coveredArea(QPainter *p, Page page, const QRect &area) const;

  private:
    struct Frame;

    Frame frameFor(QPainter *p, const QRect &area) const;
    QRect layOut(QPainter *p, Page page, const QRect &area, bool drawsCells) const;
    int paintHeader(QPainter *p, const Frame &f, Page page) const;
    int paintColorKey(QPainter *p, const Frame &f, int top) const;
    int paintNotes(QPainter *p, const Frame &f, int top) const;
    QRect paintThreading(QPainter *p, const Frame &f, int top) const;
    QRect paintRotations(QPainter *p, const Frame &f, int top) const;
    QRect paintBand(QPainter *p, const Frame &f, int top) const;
    QRect paintTurningList(QPainter *p, const Frame &f, int top) const;
    int paintCardAxis(QPainter *p, const Frame &f, int gridLeft, int cell, int top,
                      bool withMounts) const;
    void paintSeparators(QPainter *p, int gridLeft, int cell, int top, int bottom) const;
    int paintLegend(QPainter *p, const Frame &f, int bottom) const;
    bool anyFlips() const;
    // Under the card axis of the rotations: each card's net turns over one pattern and over
    // the band, as under the window's chart; returns the bottom of the rows.
    int paintTwistRows(QPainter *p, const Frame &f, int gridLeft, int cell, int top) const;
    // Pattern picks (1 to rows) after which every card with rotations is back home.
    QList<int> homePicks(int rows) const;

    const std::vector<quint8> &cardMoves(int warp) const;
    const std::vector<quint8> &cardThreading(int warp) const;
    bool isZ(int warp) const;

    const ProjectParams *params;
    QList<QList<quint16>> band;
    QList<CellRow> movesForS;
    QList<CellRow> movesForZ;
    QList<CellRow> threadingForS;
    QList<CellRow> threadingForZ;
    QDate printedOn = QDate::currentDate();
    bool backOfBand = false;
    QList<int> columnNumbers;
    QList<QList<int>> cardFlips;
};
