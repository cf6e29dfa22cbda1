/*
 * Paints the rotation chart from the bottom of the device upwards. draw first lets measure turn
 * the export settings into dots and choose one scale for the grid, then lets fitFont shrink the
 * text to the cells and complete the extents; only then can the parts be painted, since they all
 * read that geometry. The grid and its numbers use translated coordinates in which picks run
 * towards negative y, and a quarter turn of the painter serves the chart that is not upright. The
 * painter keeps the font chosen here.
 */
#include "models/movesdrawing.h"

#include "base/celllists.h"
#include "base/encodings.h"
#include "base/projectparams.h"
#include "models/rotationlook.h"
#include "models/sansfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

double shrinkFactor(int available, int natural)
{
    if (natural <= available)
        return 1.0;
    // Room for 300 dots and a need of 400 give 0.75. Negative room, when the margins exceed the
    // page, gives 0 rather than a negative scale.
    return qMax(0.0, double(available) / natural);
}
} // namespace

MovesDrawing::MovesDrawing(const ProjectParams *params, const QList<CellRow> &movesForS,
                           const QList<CellRow> &movesForZ)
    : params(params), movesForS(movesForS), movesForZ(movesForZ)
{
}

int MovesDrawing::bandWidth() const
{
    return qMax(0, params->bandWidth());
}

int MovesDrawing::rowCount() const
{
    // One warp that is not cyclic is enough to show the rows beyond the first pattern for all
    // warps.
    const bool allPicks = params->cyclicPatterns().contains(CyclicMark::notCyclic);
    return qMax(0, allPicks ? params->totalPicks() - 1 : params->patternLength());
}

int MovesDrawing::shownSide(int s, int shift) const
{
    const int holes = params->nbHoles();
    if (s == 0 || holes <= 0)
        return 0;
    // Clockwise lettering numbers the sides the other way round; the last side stays.
    if (params->letteringType() == Lettering::clockwise && s != holes)
        s = holes - s;
    // Sides run from 1 to holes, so a remainder of 0 stands for the last one. With 4 holes, side 3
    // after a shift of 2 gives 5 % 4 = 1, and side 2 gives 0, shown as 4.
    const int n = (s + shift) % holes;
    return n == 0 ? holes : n;
}

const std::vector<quint8> &MovesDrawing::warpMoves(int warpId) const
{
    return CellLists::at(params->warpMounts().value(warpId) == WarpMount::Z ? movesForZ : movesForS,
                         warpId);
}

QRect MovesDrawing::draw(QPainter *p) const
{
    const bool clockwise = params->letteringType() == Lettering::clockwise;
    QImage picture(clockwise ? QStringLiteral(":/icons/card-side-hor-big.png")
                             : QStringLiteral(":/icons/card-side-antihor-big.png"));
    const int dpi = p->device()->logicalDpiX();
    // The picture is made 2 cm wide, which is 200 dots at 254 dpi. If it could not be loaded its
    // size stays 0, and the rest of the chart is laid out without it.
    if (!picture.isNull())
        picture = picture.scaledToWidth(int(dpi * 2 / 2.54), Qt::FastTransformation);
    Geometry g = measure(p, picture);
    fitFont(p, g);

    const int legendEnd = drawBottomRow(p, g, picture);
    drawPickNumbers(p, g);
    drawWarpNumbers(p, g);
    drawGrid(p, g);

    const QPoint topLeft(g.left, g.base - g.imgH - g.spacing - g.heightExtent - 10);
    // QRect includes both corner points, hence the - 1. The legend can reach further right than
    // the grid, so the wider of the two decides.
    const QPoint bottomRight(qMax(legendEnd + g.cell, g.left + g.widthExtent) - 1, g.base + 9);
    return QRect(topLeft, bottomRight);
}

MovesDrawing::Geometry MovesDrawing::measure(QPainter *p, const QImage &picture) const
{
    Geometry g;
    p->setFont(SansFont::withPointSize(7));
    // The width of two digits stands for the width of a row or warp number throughout the layout.
    g.w55 = p->fontMetrics().horizontalAdvance(QStringLiteral("55"));
    g.fh = p->fontMetrics().height();

    const QPaintDevice *device = p->device();
    g.dpi = device->logicalDpiX();
    g.top = dots(params->exportMarginTop(), g.dpi);
    const int bottom = dots(params->exportMarginBottom(), g.dpi);
    g.left = dots(params->exportMarginLeft(), g.dpi);
    const int right = dots(params->exportMarginRight(), g.dpi);
    g.spacing = dots(params->exportLabelSpacing(), g.dpi);
    g.base = device->height() - bottom;
    const int size = dots(params->exportMoveSize(), g.dpi);

    g.nRows = rowCount();
    g.upright = isUpright();
    g.imgW = picture.width();
    g.imgH = picture.height();
    // Upright, the warps run across and the picks up the page; turned, they change places.
    const int across = g.upright ? bandWidth() * size : g.nRows * size;
    const int down = g.upright ? g.nRows * size : bandWidth() * size;
    int availableWidth = device->width() - g.left - right - g.spacing;
    int availableHeight = device->height() - g.top - bottom - g.imgH - 2 * g.spacing;
    // The pick numbers take a strip beside the upright grid and the warp numbers a strip below it.
    // On the turned grid the text is turned too, so text height and width swap roles.
    availableWidth -= g.upright ? g.w55 : g.fh;
    availableHeight -= g.upright ? g.fh : g.w55;
    // The tighter direction sets the scale for both, which keeps the cells square. Needing 400 by
    // 200 dots with 300 by 200 available gives 0.75, so a 40 dot cell becomes 30.
    g.scale = qMin(shrinkFactor(availableWidth, across), shrinkFactor(availableHeight, down));
    g.cell = int(g.scale * size);

    const int gridW = int(g.scale * across);
    const int gridH = int(g.scale * down);
    // The extents are completed by fitFont once the numbers have their final size.
    g.widthExtent = gridW + g.spacing + 1;
    g.heightExtent = gridH + g.spacing + 1;
    return g;
}

void MovesDrawing::fitFont(QPainter *p, Geometry &g) const
{
    QFont font = p->font();
    // The text may be no taller than a cell, but the size stops at 1 point even if that is still
    // too tall. The scale is not worked out again, so smaller numbers just leave some room unused.
    while (font.pointSize() > 1 && g.fh > g.cell) {
        font.setPointSize(font.pointSize() - 1);
        p->setFont(font);
        g.fh = p->fontMetrics().height();
        g.w55 = p->fontMetrics().horizontalAdvance(QStringLiteral("55"));
    }
    g.widthExtent += g.upright ? g.w55 : g.fh;
    g.heightExtent += g.upright ? g.fh : g.w55;
}

// Draws the picture, its sentence and the legend; returns where the legend ends.
int MovesDrawing::drawBottomRow(QPainter *p, const Geometry &g, const QImage &picture) const
{
    p->setPen(QPen(Qt::black, 2));
    p->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const int imgTop = g.base - g.imgH;
    if (!picture.isNull())
        p->drawImage(QPoint(g.left, imgTop), picture);
    const QString sentence = tr("Side A-B is numbered 1, side B-C is numbered 2, and so on.");
    p->drawText(QPoint(g.left + g.spacing + g.imgW, g.base), sentence);
    const int textW = p->fontMetrics().horizontalAdvance(sentence);

    const RotationLook::Kind entries[] = {RotationLook::Forward, RotationLook::Backward,
                                          RotationLook::Idle, RotationLook::Undefined};
    int x = g.left + g.spacing + g.imgW + g.spacing + textW;
    int legendEnd = x;
    for (const RotationLook::Kind kind : entries) {
        p->setPen(QPen(RotationLook::border(), 2));
        p->setBrush(QBrush(RotationLook::fill(kind), Qt::SolidPattern));
        p->drawRect(x, g.base - g.cell, g.cell, g.cell);
        // The cross matches the one drawWarpCells puts on void cells.
        if (kind == RotationLook::Undefined) {
            p->drawLine(x, g.base - g.cell, x + g.cell, g.base);
            p->drawLine(x + g.cell, g.base - g.cell, x, g.base);
        }
        p->setPen(QPen(Qt::black, 2));
        const QString label = RotationLook::label(kind);
        const int labelX = x + g.cell + g.spacing;
        p->drawText(QPoint(labelX, g.base), label);
        legendEnd = labelX + p->fontMetrics().horizontalAdvance(label);
        // With cells of 20 dots and a spacing of 5, a box at 100 has its label at 125; if that
        // label is 30 wide it ends at 155, and the next box starts at 195.
        x = legendEnd + 2 * g.cell;
    }
    return legendEnd;
}

void MovesDrawing::drawPickNumbers(QPainter *p, const Geometry &g) const
{
    const int imgTop = g.base - g.imgH;
    p->save();
    if (g.upright) {
        p->translate(g.left, imgTop - 2 * g.spacing - g.fh);
    } else {
        p->translate(g.left + g.spacing + g.fh, imgTop - g.spacing - g.heightExtent);
        // After this turn x runs down the page and y to the left, so the negative offsets below go
        // to the right and pick 1 is the leftmost.
        p->rotate(90);
    }
    for (int i = 1; i <= g.nRows; ++i)
        p->drawText(QPoint(0, -(i - 1) * g.cell - (g.cell - g.fh) / 2), QString::number(i));
    p->restore();
}

void MovesDrawing::drawWarpNumbers(QPainter *p, const Geometry &g) const
{
    const int imgTop = g.base - g.imgH;
    p->save();
    if (g.upright) {
        p->translate(g.left + g.w55 + g.spacing, imgTop - g.spacing);
    } else {
        p->translate(g.left, imgTop - g.heightExtent + g.w55);
        p->rotate(90);
    }
    // Here x follows the warps in both layouts: to the right when upright, down the page when
    // turned.
    for (int i = 1; i <= bandWidth(); ++i)
        p->drawText(QPoint((i - 1) * g.cell + (g.cell - g.w55) / 2, 0), QString::number(i));
    p->restore();
}

void MovesDrawing::drawGrid(QPainter *p, const Geometry &g) const
{
    const int imgTop = g.base - g.imgH;
    p->save();
    if (g.upright) {
        // This origin is the corner where warp 1 and pick 1 meet. Its offsets must agree with
        // those in drawPickNumbers and drawWarpNumbers, or the numbers no longer line up with the
        // cells.
        p->translate(g.left + g.w55 + g.spacing, imgTop - 2 * g.spacing - g.fh);
    } else {
        p->translate(g.left + g.spacing + g.fh, imgTop - g.heightExtent + g.w55);
        p->rotate(90);
    }
    for (int w = 0; w < bandWidth(); ++w) {
        drawWarpCells(p, g, w);
        // The line lies on the left edge of warp w and is 8 dots thick, so it is drawn after that
        // warp's cells, which would otherwise cover half of it.
        if (params->printVertSeps() && params->movesVertSeps().contains(w)) {
            p->setPen(QPen(Qt::black, 8));
            p->drawLine(w * g.cell, 0, w * g.cell, -g.nRows * g.cell);
        }
    }
    if (params->printVertSeps())
        drawSeparators(p, g);
    p->restore();
}

void MovesDrawing::drawWarpCells(QPainter *p, const Geometry &g, int warpId) const
{
    const std::vector<quint8> &moves = warpMoves(warpId);
    const int length = params->patternLength();
    const int x = warpId * g.cell;
    int shift = 0;
    for (int r = 0; r < g.nRows; ++r) {
        // A warp without a move list is drawn like a void one.
        const quint8 move = (!moves.empty() && length > 0) ? moves[r % length] : MoveCell::voidMove;
        const RotationLook::Kind kind = RotationLook::kindOf(move);
        p->setBrush(QBrush(RotationLook::fill(kind), Qt::SolidPattern));
        p->setPen(QPen(RotationLook::border(), 2));
        p->drawRect(QRect(QPoint(x, -(r + 1) * g.cell), QPoint(x + g.cell - 1, -r * g.cell - 1)));
        if (move == MoveCell::voidMove) {
            p->drawLine(x, -(r + 1) * g.cell, x + g.cell, -r * g.cell);
            p->drawLine(x + g.cell, -(r + 1) * g.cell, x, -r * g.cell);
        }
        p->setPen(QPen(RotationLook::textOn(kind), 2));
        // shift is a number already shown, so shownSide mirrors only the side code for clockwise
        // lettering. If a 4-sided card ended the last repeat on 2, a code of 1 now shows as 3 with
        // the other lettering.
        const int shown = shownSide(MoveCell::sideOf(move), shift);
        if (shown != 0)
            p->drawText(QPoint(x + (g.cell - g.w55) / 2, -r * g.cell - (g.cell - g.fh) / 2),
                        QString::number(shown));
        // The next repeat goes on from the side on which the card ended this one.
        if (length > 0 && (r + 1) % length == 0)
            shift = shown;
    }
}

void MovesDrawing::drawSeparators(QPainter *p, const Geometry &g) const
{
    // This is the frame round the whole grid, drawn last so that no cell paints over it.
    p->setPen(QPen(Qt::black, 8));
    const int width = bandWidth() * g.cell;
    const int height = -g.nRows * g.cell;
    p->drawLine(0, 0, 0, height);
    p->drawLine(width, 0, width, height);
    p->drawLine(0, 0, width, 0);
    p->drawLine(0, height, width, height);
}
