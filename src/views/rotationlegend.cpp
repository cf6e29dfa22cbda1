/*
 * Paints a one-line key: a swatch per rotation kind, then its label, in the order of the entries
 * array. sizeHint and paintEvent each add up the same swatch size, gaps and text widths, so
 * spacing changed in one must be changed in the other, or the last label is cut off.
 */
#include "views/rotationlegend.h"

#include "models/rotationlook.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr RotationLook::Kind entries[] = {RotationLook::Forward, RotationLook::Backward,
                                          RotationLook::Idle, RotationLook::Undefined};
} // namespace

RotationLegend::RotationLegend(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(tr("How the rotations chart shows each card's turn at each pick"));
}

int RotationLegend::swatchSize() const
{
    return fontMetrics().height();
}

QSize RotationLegend::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    for (const RotationLook::Kind kind : entries)
        width +=
            swatchSize() + gap + metrics.horizontalAdvance(RotationLook::label(kind)) + entryGap;
    // The last entry needs no gap after it; the 2 leaves a one-pixel margin on either side, hence
    // the painting from x = 1.
    return QSize(width - entryGap + 2, swatchSize() + 2);
}

void RotationLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int box = swatchSize();
    int x = 1;
    for (const RotationLook::Kind kind : entries) {
        // A one-pixel outline reaches one pixel past the QRect's size, so box - 1 gives a swatch
        // box pixels wide.
        const QRect square(x, 1, box - 1, box - 1);
        painter.setPen(QPen(RotationLook::border(), 1));
        painter.setBrush(RotationLook::fill(kind));
        painter.drawRect(square);
        if (kind == RotationLook::Undefined) {
            painter.drawLine(square.topLeft(), square.bottomRight());
            painter.drawLine(square.topRight(), square.bottomLeft());
        }
        const QString label = RotationLook::label(kind);
        const int labelWidth = metrics.horizontalAdvance(label);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(x + box + gap, 0, labelWidth, box + 2), Qt::AlignVCenter, label);
        x += box + gap + labelWidth + entryGap;
    }
}

// The size hint is measured from the font, so a new font must make the layout ask for it again.
void RotationLegend::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
