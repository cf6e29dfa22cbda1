#pragma once

#include "base/cellrow.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QRect>

#include <vector>

class ProjectParams;
class QPainter;

// Paints the card threading at its physical size on whatever device the painter is open on:
// one column per card, one row per hole letter, card numbers above, mount letters below, then
// the lettering warning and the picture that explains the lettering. Only the width is fitted
// to the page.
class ThreadingDrawing
{
    Q_DECLARE_TR_FUNCTIONS(ThreadingModel)

  public:
    ThreadingDrawing(const ProjectParams *params, const QList<CellRow> &threadingForS,
                     const QList<CellRow> &threadingForZ);

    // Returns the rectangle covered by the whole drawing.
    QRect draw(QPainter *p) const;

    // Index of the hole whose colour row j (from the top) of the drawing shows.
    int holeOfRow(int row) const;
    // Letter printed at the left of row j.
    QChar letterOfRow(int row) const;

  private:
    struct Geometry
    {
        int dpi = 0;
        int top = 0;
        int left = 0;
        int spacing = 0;
        double scale = 1.0;
        int threadSize = 0;
        int cell = 0;
        QFont fontA;
        QFont fontB;
        int wN = 0;
        int hA = 0;
        int wL = 0;
        int hB = 0;
        int gridTop = 0;
        int gridLeft = 0;
    };

    Geometry measure(QPainter *p) const;
    void fitFonts(QPainter *p, Geometry &g) const;
    void drawCard(QPainter *p, const Geometry &g, int card) const;
    int drawCaution(QPainter *p, const Geometry &g) const;
    int drawExplanation(QPainter *p, const Geometry &g, int picTop, int *picHeight) const;
    const std::vector<quint8> &cardThreading(int card) const;
    int dots(double cm, int dpi) const { return int(dpi * cm / 2.54); }

    const ProjectParams *params;
    QList<CellRow> threadingForS;
    QList<CellRow> threadingForZ;
};
