#include "models/banddrawing.h"

#include "base/encodings.h"
#include "base/projectparams.h"
#include "models/sansfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace {

// Lengths scaled for the page are truncated, like every other device length.
int scaled(double scale, int length)
{
    return int(scale * length);
}

// The shrink factor of one axis: only applied when the natural length does not fit.
double shrinkFactor(int available, int natural)
{
    if (natural <= available)
        return 1.0;
    return qMax(0.0, double(available) / natural);
}
} // namespace

BandDrawing::BandDrawing(const ProjectParams *params, const QList<QList<quint16>> &warps)
    : params(params), warps(warps)
{
}

QPainterPath BandDrawing::pickOutline(int pick, quint16 cell, int origin, int sideA, int sideB,
                                      int base, int total)
{
    const int shape = PickCell::shapeOf(cell);
    const int half = total / 2;
    QPolygon outline;
    if (pick == 0) {
        // The leading cell is a right trapezoid that squares off the start of the band.
        const int near = (cell & PickCell::slantMask) ? sideB : sideA;
        const int far = (cell & PickCell::slantMask) ? sideA : sideB;
        outline << QPoint(origin, near) << QPoint(origin + base, near)
                << QPoint(origin + total, far) << QPoint(origin, far);
    } else if (shape == PickCell::FromSideA || shape == PickCell::FromSideB) {
        const int near = shape == PickCell::FromSideA ? sideA : sideB;
        const int far = shape == PickCell::FromSideA ? sideB : sideA;
        outline << QPoint(origin, near) << QPoint(origin + base, near)
                << QPoint(origin + total, far) << QPoint(origin + total - base, far);
    } else {
        const int edge = shape == PickCell::BaseOnSideA ? sideA : sideB;
        const int apex = shape == PickCell::BaseOnSideA ? sideB : sideA;
        outline << QPoint(origin, edge) << QPoint(origin + total, edge)
                << QPoint(origin + half, apex);
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

QRect BandDrawing::draw(QPainter *p) const
{
    Geometry g = measure(p);
    fitFont(p, g);
    p->setPen(QPen(Qt::black, 2));

    const int pwS = scaled(g.scale, g.pw);
    int rowTop = g.top;
    // One font height plus half the spare height below the strip's top: the number stays
    // inside its strip, the first one too when the drawing starts at the page's edge.
    int textY = g.top + g.fontHeight + (pwS - g.fontHeight) / 2;
    for (int w = 0; w < params->bandWidth() && w < warps.size(); ++w) {
        p->drawText(QPoint(g.left, textY), QString::number(warpNumbers.value(w, w + 1)));
        drawWarp(p, g, w, rowTop);
        rowTop += pwS;
        textY += pwS;
    }
    const int right = g.left + g.spacing + g.labelWidth + scaled(g.scale, g.bandLength);
    const int bottom = g.top + scaled(g.scale, g.bandHeight);
    return QRect(QPoint(g.left, g.top), QPoint(right, bottom));
}

BandDrawing::Geometry BandDrawing::measure(QPainter *p) const
{
    Geometry g;
    p->setFont(SansFont::withPointSize(7));
    g.labelWidth = p->fontMetrics().horizontalAdvance(QStringLiteral("55"));
    g.fontHeight = p->fontMetrics().height();

    const QPaintDevice *device = p->device();
    const int dpi = device->logicalDpiX();
    g.top = dots(params->exportMarginTop(), dpi);
    const int bottom = dots(params->exportMarginBottom(), dpi);
    g.left = dots(params->exportMarginLeft(), dpi);
    const int right = dots(params->exportMarginRight(), dpi);
    g.spacing = dots(params->exportLabelSpacing(), dpi);
    g.pw = dots(params->exportPickWidth(), dpi);
    g.base = dots(params->exportPickBaseLength(), dpi);
    g.total = dots(params->exportPickTotalLength(), dpi);

    const int availableHeight = device->height() - g.top - bottom;
    const int availableWidth = device->width() - g.left - right - g.labelWidth - g.spacing;
    g.bandLength = (params->totalPicks() - 1) * g.base + g.total;
    g.bandHeight = params->bandWidth() * g.pw;
    g.scale = qMin(shrinkFactor(availableWidth, g.bandLength),
                   shrinkFactor(availableHeight, g.bandHeight));
    return g;
}

// Numbers shrink with narrow strips; the column reserved for them keeps its first width.
void BandDrawing::fitFont(QPainter *p, Geometry &g) const
{
    const int pwS = scaled(g.scale, g.pw);
    QFont font = p->font();
    while (font.pointSize() > 1 && g.fontHeight > pwS) {
        font.setPointSize(font.pointSize() - 1);
        p->setFont(font);
        g.fontHeight = p->fontMetrics().height();
    }
}

void BandDrawing::drawWarp(QPainter *p, const Geometry &g, int warpId, int rowTop) const
{
    const int pwS = scaled(g.scale, g.pw);
    const int baseS = scaled(g.scale, g.base);
    const int totalS = scaled(g.scale, g.total);
    const int x0 = g.left + g.spacing + g.labelWidth;
    const QBrush hatching(Qt::black, Qt::CrossPattern);
    const QList<quint16> &cells = warps.at(warpId);
    const int picks = qMin(params->totalPicks(), int(cells.size()));
    for (int k = 0; k < picks; ++k) {
        const quint16 cell = cells.at(k);
        const int color = cell & PickCell::colorMask;
        // Cell 0 only carries the slant of pick 1; a colour code outside the palette cannot
        // be shown, so both are hatched like an unpainted pick.
        if (k == 0 || color == 0 || color > params->palette().size())
            p->setBrush(hatching);
        else
            p->setBrush(QBrush(params->palette().at(color - 1), Qt::SolidPattern));
        p->drawPath(pickOutline(k, cell, x0 + k * baseS, rowTop, rowTop + pwS, baseS, totalS));
    }
}
