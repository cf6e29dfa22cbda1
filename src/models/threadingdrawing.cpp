/*
 * Lays out and paints the threading sheet from one Geometry that draw() passes along. measure()
 * fills in the fonts, margins and cell size, fitFonts() then shrinks the fonts to that cell, and
 * only after this is the grid origin fixed, since it depends on the fitted text sizes. Letters,
 * cards, the optional warning and the explanation follow from top to bottom, each placed by the
 * same spacing and cell units, and the covered rectangle is added up from them at the end.
 */
#include "models/threadingdrawing.h"

#include "base/celllists.h"
#include "base/projectparams.h"
#include "models/sansfont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

// Lowers the font until its height (and the width of sample, when given) fits size.
void shrinkToFit(QPainter *p, QFont &font, int size, const QString &sample, int &height, int &width)
{
    // The height and width passed in must already be measured for this font; the loop keeps them,
    // the font and the painter in step. It stops at 1 point, so in a very small cell the text can
    // still be larger than the cell. An empty sample leaves the width out of the test.
    while (font.pointSize() > 1 && (height > size || (!sample.isEmpty() && width > size))) {
        font.setPointSize(font.pointSize() - 1);
        p->setFont(font);
        height = p->fontMetrics().height();
        if (!sample.isEmpty())
            width = p->fontMetrics().horizontalAdvance(sample);
    }
}
} // namespace

ThreadingDrawing::ThreadingDrawing(const ProjectParams *params, const QList<CellRow> &threadingForS,
                                   const QList<CellRow> &threadingForZ)
    : params(params), threadingForS(threadingForS), threadingForZ(threadingForZ)
{
}

int ThreadingDrawing::holeOfRow(int row) const
{
    // Clockwise lettering reverses the letters, decreasing order reverses the rows: when
    // both or neither apply, row j is hole j.
    const bool clockwise = params->letteringType() == Lettering::clockwise;
    // With 4 holes, clockwise and increasing, row 0 shows hole 3; clockwise and decreasing, row 0
    // shows hole 0.
    const bool decreasing = params->numberingOrder() == 1;
    return clockwise == decreasing ? row : params->nbHoles() - 1 - row;
}

QChar ThreadingDrawing::letterOfRow(int row) const
{
    // The letter depends on the numbering order alone: with 4 holes in decreasing order, row 0 is
    // D and row 3 is A.
    const bool decreasing = params->numberingOrder() == 1;
    return QChar('A' + (decreasing ? params->nbHoles() - 1 - row : row));
}

QRect ThreadingDrawing::draw(QPainter *p) const
{
    Geometry g = measure(p);
    fitFonts(p, g);
    // Must come after fitFonts, which may have reduced hA and wL.
    g.gridTop = g.top + g.hA + g.spacing;
    g.gridLeft = g.left + g.spacing + g.wL;

    p->setPen(QPen(Qt::black, 1));
    p->setFont(g.fontB);
    // drawText takes a baseline, so each letter is raised from the bottom of its row by half the
    // free height: 3 dots for a cell of 20 and a text height of 14.
    for (int j = 0; j < params->nbHoles(); ++j)
        p->drawText(QPoint(g.left, g.gridTop + (j + 1) * g.cell - (g.cell - g.hB) / 2),
                    QString(letterOfRow(j)));
    for (int c = 0; c < params->bandWidth(); ++c)
        drawCard(p, g, c);

    p->setPen(QPen(Qt::black, 0));
    const bool caution = params->numberingOrder() == 1;
    // Without the warning the picture starts 3 cells further down than the grid bottom, spacing
    // and mount letter require. With it, the warning's baseline takes 2 cells and the picture
    // starts 2 cells below that, so 4 in all; the 4 or 3 in extra below has to match.
    int picTop = g.top + 2 * g.spacing + params->nbHoles() * g.cell + 3 * g.cell + g.hB;
    if (caution)
        picTop = drawCaution(p, g) + 2 * g.cell;
    int picHeight = 0;
    const int textRight = drawExplanation(p, g, picTop, &picHeight);

    const int extra = (caution ? 4 : 3) * g.cell + g.spacing +
                      int(g.scale * params->nbHoles() * g.threadSize) + 2 * g.spacing + g.hA + g.hB;
    // Uses the size before it is cut to whole dots, so the edge is never left of the last column:
    // at scale 0.5 and thread size 15, 10 cells of 7 end at 70 and this gives 75.
    const int gridRight = g.gridLeft + int(g.scale * params->bandWidth() * g.threadSize);
    return QRect(QPoint(g.left, g.top),
                 QPoint(qMax(gridRight, textRight), g.top + picHeight + extra - 1));
}

ThreadingDrawing::Geometry ThreadingDrawing::measure(QPainter *p) const
{
    Geometry g;
    g.fontA = SansFont::withPointSize(7);
    p->setFont(g.fontA);
    g.wN = p->fontMetrics().horizontalAdvance(QStringLiteral("55"));
    g.hA = p->fontMetrics().height();
    g.fontB = SansFont::withPointSize(10);
    p->setFont(g.fontB);
    g.wL = p->fontMetrics().horizontalAdvance(QStringLiteral("Z"));
    g.hB = p->fontMetrics().height();

    // The horizontal resolution converts every centimetre length, vertical ones too, rounding
    // down: 0.5 cm at 300 dpi is 59 dots.
    g.dpi = p->device()->logicalDpiX();
    g.top = dots(params->exportMarginTop(), g.dpi);
    g.left = dots(params->exportMarginLeft(), g.dpi);
    const int right = dots(params->exportMarginRight(), g.dpi);
    g.spacing = dots(params->exportLabelSpacing(), g.dpi);
    g.threadSize = dots(params->exportThreadSize(), g.dpi);

    const int gridW = params->bandWidth() * g.threadSize;
    const int available = p->device()->width() - g.left - right - g.wL - g.spacing;
    // A grid of 1000 dots with 600 available gets scale 0.6, so a thread of 20 becomes a cell of
    // 12. The lower bound of 0 covers margins wider than the page. A grid that fits is not
    // enlarged.
    if (gridW > available)
        g.scale = qMax(0.0, double(available) / gridW);
    g.cell = int(g.scale * g.threadSize);
    return g;
}

void ThreadingDrawing::fitFonts(QPainter *p, Geometry &g) const
{
    // Set even if nothing shrinks, because wN is read from the painter's current font two steps
    // later.
    p->setFont(g.fontA);
    int unused = 0;
    shrinkToFit(p, g.fontA, g.cell, QString(), g.hA, unused);
    g.wN = p->fontMetrics().horizontalAdvance(QStringLiteral("55"));
    p->setFont(g.fontB);
    shrinkToFit(p, g.fontB, g.cell, QStringLiteral("Z"), g.hB, g.wL);
}

const std::vector<quint8> &ThreadingDrawing::cardThreading(int card) const
{
    // Any mount other than Z takes the S threading.
    return CellLists::at(
        params->warpMounts().value(card) == WarpMount::Z ? threadingForZ : threadingForS, card);
}

void ThreadingDrawing::drawCard(QPainter *p, const Geometry &g, int card) const
{
    const int x = g.gridLeft + card * g.cell;
    p->setPen(QPen(Qt::black, 1));
    p->setFont(g.fontA);
    // Starts where a centred two-digit number would.
    p->drawText(QPoint(x + (g.cell - g.wN) / 2, g.top + g.hA), QString::number(card + 1));

    p->setPen(QPen(Qt::black, 2));
    const std::vector<quint8> &holes = cardThreading(card);
    for (int j = 0; j < params->nbHoles(); ++j) {
        // Colour codes count from 1, hence the palette index color - 1. A card with an empty list
        // is drawn as all unthreaded; any other list must hold an entry for each hole, as the
        // index is not checked here.
        const int color = holes.empty() ? 0 : holes[holeOfRow(j)];
        // A hole without thread (or with a code outside the palette) is dotted.
        if (color == 0 || color > params->palette().size())
            p->setBrush(QBrush(Qt::black, Qt::Dense7Pattern));
        else
            p->setBrush(QBrush(params->palette().at(color - 1), Qt::SolidPattern));
        const int y = g.gridTop + j * g.cell;
        // A QRect built from two corners includes both, so the - 1 makes the cell exactly g.cell
        // wide.
        p->drawRect(QRect(QPoint(x, y), QPoint(x + g.cell - 1, y + g.cell - 1)));
    }

    p->setPen(QPen(Qt::black, 1));
    p->setFont(g.fontB);
    const int gridBottom = g.gridTop + params->nbHoles() * g.cell;
    const QString mount = params->warpMounts().value(card) == WarpMount::Z ? QStringLiteral("Z")
                                                                           : QStringLiteral("S");
    p->drawText(QPoint(x + (g.cell - g.wL) / 2, gridBottom + g.spacing + g.hB), mount);
}

// Returns the baseline of the warning line.
int ThreadingDrawing::drawCaution(QPainter *p, const Geometry &g) const
{
    const int cautionY = g.top + 2 * g.spacing + params->nbHoles() * g.cell + 2 * g.cell + g.hB;
    QFont bold = g.fontB;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(QPen(Qt::red, 0));
    const QString caution = tr("CAUTION !");
    p->drawText(QPoint(g.left, cautionY), caution);
    // Measured while the bold font is still set, so the sentence starts clear of the bold word.
    const int cautionWidth = p->fontMetrics().horizontalAdvance(caution);
    p->setFont(g.fontB);
    p->setPen(QPen(Qt::black, 0));
    p->drawText(QPoint(g.left + g.spacing + cautionWidth, cautionY),
                tr("card letterings are in decreasing order."));
    return cautionY;
}

// Draws the lettering picture and its sentence; returns the right end of the sentence.
int ThreadingDrawing::drawExplanation(QPainter *p, const Geometry &g, int picTop,
                                      int *picHeight) const
{
    const bool clockwise = params->letteringType() == Lettering::clockwise;
    // The picture is 5 cm wide, 590 dots at 300 dpi, whatever the scale of the grid.
    const int picW = int(g.dpi * 5 / 2.54);
    QImage picture(clockwise ? QStringLiteral(":/icons/card-mount-hor-big.png")
                             : QStringLiteral(":/icons/card-mount-antihor-big.png"));
    // If the picture cannot be loaded its height counts as 0, while the sentence keeps its place
    // to the right of the reserved width.
    if (!picture.isNull()) {
        picture = picture.scaledToWidth(picW, Qt::FastTransformation);
        p->drawImage(QPoint(g.left, picTop), picture);
    }
    *picHeight = picture.height();

    const QString text =
        clockwise ? tr("Card holes are lettered clockwise, with A at the top, toward the weaver.")
                  : tr("Card holes are lettered anti-clockwise, with A at the top, toward the "
                       "unwoven warp (as in tolvane).");
    p->setFont(g.fontB);
    const int x = g.left + g.spacing + picW;
    p->drawText(QPoint(x, picTop + 3 * g.hB), text);
    return x + p->fontMetrics().horizontalAdvance(text);
}
