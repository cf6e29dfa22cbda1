#include "views/moves/movestwistview.h"

#include "document/loomsettings.h"
#include "document/projectparams.h"
#include "views/chartlabels.h"
#include "views/loomwatcher.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int rowGap = 1;

} // namespace

MovesTwistView::MovesTwistView(ProjectParams *params, LoomWatcher *watcher, QWidget *parent)
    : WarpStrip(params, Columns::Rotations, parent), watcher(watcher)
{
    setObjectName("movesTwistView");
    updateView();
    connect(watcher, &LoomWatcher::changed, this, &MovesTwistView::updateView);
}

int MovesTwistView::stripHeight() const
{
    return 3 * numberHeight() + 4 * rowGap;
}

void MovesTwistView::layoutRows()
{
    // The threshold may have changed in the options since the last layout.
    setToolTip(tr("Net turns of each card (forward turns minus backward turns): over one "
                  "pattern, then over the whole band; last, the largest twist built up at any "
                  "pick of the band. Cards whose warp twists up more than %1 full card "
                  "rotations over the band are highlighted.")
                   .arg(LoomSettings::thresholdRotations()));
}

QString MovesTwistView::signedText(int turns)
{
    return turns > 0 ? QStringLiteral("+%1").arg(turns) : QString::number(turns);
}

QString MovesTwistView::patternText(int warpId) const
{
    const CardTurns &turns = watcher->turns();
    return turns.hasMoves(warpId) ? signedText(turns.netTurnsPattern(warpId)) : QString();
}

QString MovesTwistView::bandText(int warpId) const
{
    const CardTurns &turns = watcher->turns();
    return turns.hasMoves(warpId) ? signedText(turns.netTurnsBand(warpId)) : QString();
}

QString MovesTwistView::buildUpText(int warpId) const
{
    const CardTurns &turns = watcher->turns();
    return turns.hasMoves(warpId) ? QString::number(turns.largestBuildUp(warpId)) : QString();
}

bool MovesTwistView::isHighlighted(int warpId) const
{
    return watcher->turns().beyondThreshold(warpId, LoomSettings::thresholdTurns(params->nbHoles));
}

QColor MovesTwistView::highlightColor()
{
    return QColor(255, 190, 170);
}

void MovesTwistView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(ChartLabels::smallFont());
    const QFontMetrics metrics(painter.font());
    const int patternY = rowGap + metrics.ascent();
    const int h7 = numberHeight();
    const int bandY = patternY + h7 + rowGap;
    const int buildUpY = bandY + h7 + rowGap;
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, rowGap, leftMargin() - 3, h7), Qt::AlignRight | Qt::AlignVCenter,
                     tr("pat."));
    painter.drawText(QRect(0, 2 * rowGap + h7, leftMargin() - 3, h7),
                     Qt::AlignRight | Qt::AlignVCenter, tr("band"));
    painter.drawText(QRect(0, 3 * rowGap + 2 * h7, leftMargin() - 3, h7),
                     Qt::AlignRight | Qt::AlignVCenter, tr("max"));
    // One settings read per repaint, not one per card.
    const int threshold = LoomSettings::thresholdTurns(params->nbHoles);
    const CardTurns &turns = watcher->turns();
    const int size = cellSize();
    for (int w = 0; w < warpCount(); ++w) {
        const int x = columnX(w);
        if (turns.beyondThreshold(w, threshold))
            painter.fillRect(QRect(x + 1, 1, size - 2, height() - 2), highlightColor());
        for (const auto &[text, y] :
             {std::pair(patternText(w), patternY), std::pair(bandText(w), bandY),
              std::pair(buildUpText(w), buildUpY)}) {
            const int textX = x + (size - metrics.horizontalAdvance(text)) / 2;
            painter.drawText(textX, y, text);
        }
    }
}
