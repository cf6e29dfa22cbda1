#include "views/band/bandselectorsview.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/sansfont.h"
#include "views/chartcolumns.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A box of side `side` whose cross, inset by 3 pixels, marks a selection.
void drawBox(QPainter &painter, int x, int y, int side, bool crossed)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(x, y, side, side);
    if (!crossed)
        return;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(x + 3, y + 3, x + side - 3, y + side - 3);
    painter.drawLine(x + 3, y + side - 3, x + side - 3, y + 3);
}
} // namespace

BandSelectorsView::BandSelectorsView(ProjectParams *params, BandModel *model, QWidget *parent)
    : QWidget(parent), params(params), model(model)
{
    w55 = QFontMetrics(SansFont::withPointSize(10)).horizontalAdvance(QStringLiteral("55"));
    const QFontMetrics small(SansFont::withPointSize(7));
    w55s = small.horizontalAdvance(QStringLiteral("55"));
    h7 = small.height();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    computeGeometry();
    resize(sizeHint());

    connect(model, &BandModel::selectionChanged, this, &BandSelectorsView::updateSelectors);
    connect(model, &BandModel::selectionAllChanged, this, qOverload<>(&QWidget::update));
    connect(model, &BandModel::allWarpsChanged, this, &BandSelectorsView::updateView);
}

QSize BandSelectorsView::sizeHint() const
{
    return QSize(left + pickWidth * params->bandWidth + 10, h7 + pickWidth + 25);
}

QSize BandSelectorsView::minimumSizeHint() const
{
    return sizeHint();
}

void BandSelectorsView::computeGeometry()
{
    pickWidth = params->pickWidth;
    icon = pickWidth - 6;
    left = ChartColumns::leftMargin(pickWidth, params->patternLength);
    rowY = h7 + 15;
}

void BandSelectorsView::updateView()
{
    computeGeometry();
    resize(sizeHint());
    update();
}

void BandSelectorsView::updateSelectors(int)
{
    update();
}

void BandSelectorsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(SansFont::withPointSize(7));
    for (int w = 0; w < params->bandWidth; ++w)
        painter.drawText(left + (pickWidth - w55s) / 2 + w * pickWidth, h7 + 5,
                         QString::number(w + 1));

    painter.setBrush(Qt::NoBrush);
    drawBox(painter, 10, rowY, icon, model->allSelected);
    const int count = qMin(params->bandWidth, int(model->selectedWarps.size()));
    for (int w = 0; w < count; ++w) {
        if (model->totalLocks.at(w))
            painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        else if (model->shapeLocks.at(w))
            painter.setBrush(QBrush(Qt::gray, Qt::SolidPattern));
        else
            painter.setBrush(Qt::NoBrush);
        const int cx = left + pickWidth / 2 + w * pickWidth;
        drawBox(painter, cx - icon / 2, rowY, icon, model->selectedWarps.at(w));
    }
}

void BandSelectorsView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.y() < rowY || pos.y() > rowY + icon)
        return;
    if (pos.x() >= left && pos.x() < left + pickWidth * params->bandWidth) {
        const int w = (pos.x() - left) / pickWidth;
        const int r = (pos.x() - left) % pickWidth;
        if (r < pickWidth / 2 - icon / 2 || r > pickWidth / 2 + icon / 2)
            return;
        if (!model->totalLocks.value(w, true))
            emit warpSelected(w);
    } else if (pos.x() >= 10 && pos.x() < 10 + icon) {
        emit allWarpsSelected();
    }
}
