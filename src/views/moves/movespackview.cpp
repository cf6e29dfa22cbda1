/*
 * Paints one row of coloured, lettered cells, looked up card by card in the project's packs at
 * each repaint. Nothing is cached here, so a change of packs shows at the next paint.
 */
#include "views/moves/movespackview.h"

#include "base/projectparams.h"
#include "views/chartlabels.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace {
constexpr int rowGap = 1;
// Light enough for a black letter to stay readable on each.
constexpr std::array<QRgb, 8> packColors = {0xfff2a6, 0xa6d8ff, 0xffb3b3, 0xb8f0b0,
                                            0xe0c2ff, 0xffd2a1, 0xa8eee6, 0xd9d9d9};
} // namespace

MovesPackView::MovesPackView(const ProjectParams *params, QWidget *parent)
    : WarpStrip(params, Columns::Rotations, parent)
{
    setObjectName("movesPackView");
    setToolTip(tr("The pack of each card (Warps → Make pack from selection)"));
    updateView();
}

QColor MovesPackView::packColor(int pack)
{
    // The index wraps at eight colours, so pack 8 gets the colour of pack 0 and pack 11 that of
    // pack 3. QColor ignores the alpha of a QRgb, which leaves these six-digit values opaque.
    return QColor(packColors.at(size_t(pack) % packColors.size()));
}

int MovesPackView::stripHeight() const
{
    return numberHeight() + 2 * rowGap;
}

void MovesPackView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(ChartLabels::smallFont());
    const int rowHeight = numberHeight();
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, rowGap, leftMargin() - 3, rowHeight),
                     Qt::AlignRight | Qt::AlignVCenter, tr("pack"));
    const CardPacks &packs = params->packs();
    const int size = cellSize();
    const auto [first, end] = warpsIn(event->rect());
    for (int w = first; w < end; ++w) {
        const int pack = packs.packOf(w);
        // A negative number means no pack and must not reach packColor or letterOf.
        if (pack < 0)
            continue;
        const QRect cell(columnX(w) + 1, rowGap, size - 2, rowHeight);
        painter.fillRect(cell, packColor(pack));
        painter.drawText(cell, Qt::AlignCenter, packs.letterOf(pack));
    }
}
