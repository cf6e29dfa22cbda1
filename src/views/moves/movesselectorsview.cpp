#include "views/moves/movesselectorsview.h"

#include "document/projectparams.h"
#include "models/movesmodel.h"
#include "models/sansfont.h"
#include "views/chartcolumns.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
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

MovesSelectorsView::MovesSelectorsView(ProjectParams *params, MovesModel *model, QWidget *parent)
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

    connect(model, &MovesModel::selectionChanged, this, &MovesSelectorsView::updateSelectors);
    connect(model, &MovesModel::selectionAllChanged, this, qOverload<>(&QWidget::update));
    connect(model, &MovesModel::allMovesChanged, this, &MovesSelectorsView::updateView);
}

QSize MovesSelectorsView::sizeHint() const
{
    return QSize(left + size * params->bandWidth + 10, h7 + size + 25);
}

QSize MovesSelectorsView::minimumSizeHint() const
{
    return sizeHint();
}

void MovesSelectorsView::computeGeometry()
{
    size = params->moveSize;
    icon = size - 6;
    left = ChartColumns::leftMargin(size, params->patternLength);
    rowY = h7 + 15;
}

void MovesSelectorsView::updateView()
{
    computeGeometry();
    resize(sizeHint());
    update();
}

void MovesSelectorsView::updateSelectors(int)
{
    update();
}

void MovesSelectorsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(SansFont::withPointSize(7));
    for (int w = 0; w < params->bandWidth; ++w)
        painter.drawText(left + (size - w55s) / 2 + w * size, h7 + 5, QString::number(w + 1));

    painter.setBrush(Qt::NoBrush);
    drawBox(painter, 10, rowY, icon, model->allSelected);
    const int count = qMin(params->bandWidth, int(model->selectedMoves.size()));
    for (int w = 0; w < count; ++w) {
        if (model->lockedMoves.at(w))
            painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        else
            painter.setBrush(Qt::NoBrush);
        const int cx = left + size / 2 + w * size;
        drawBox(painter, cx - icon / 2, rowY, icon, model->selectedMoves.at(w));
    }
}

void MovesSelectorsView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.y() < rowY || pos.y() > rowY + icon)
        return;
    if (pos.x() >= left && pos.x() < left + size * params->bandWidth) {
        const int w = (pos.x() - left) / size;
        const int r = (pos.x() - left) % size;
        if (r < size / 2 - icon / 2 || r > size / 2 + icon / 2)
            return;
        if (!model->lockedMoves.value(w, true))
            emit warpSelected(w);
    } else if (pos.x() >= 10 && pos.x() < 10 + icon) {
        emit allWarpsSelected();
    }
}
