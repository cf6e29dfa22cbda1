#include "views/moves/moveslockersview.h"

#include "document/projectparams.h"
#include "models/movesmodel.h"
#include "models/sansfont.h"
#include "views/chartcolumns.h"
#include "views/rowicons.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

MovesLockersView::MovesLockersView(ProjectParams *params, MovesModel *model, QWidget *parent)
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

    connect(model, &MovesModel::lockChanged, this, &MovesLockersView::updateLockers);
    connect(model, &MovesModel::allMovesChanged, this, &MovesLockersView::updateView);
}

QSize MovesLockersView::sizeHint() const
{
    return QSize(left + size * params->bandWidth + 10, size + h7 + 19);
}

QSize MovesLockersView::minimumSizeHint() const
{
    return sizeHint();
}

void MovesLockersView::computeGeometry()
{
    size = params->moveSize;
    icon = size - 6;
    left = ChartColumns::leftMargin(size, params->patternLength);
}

void MovesLockersView::updateView()
{
    computeGeometry();
    resize(sizeHint());
    update();
}

void MovesLockersView::updateLockers(int)
{
    update();
}

void MovesLockersView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    const qreal ratio = devicePixelRatioF();
    const QImage &locked = icons.image(RowIcons::LockedAll, icon, ratio);
    const QImage &unlocked = icons.image(RowIcons::UnlockedAll, icon, ratio);
    const int count = qMin(params->bandWidth, int(model->lockedMoves.size()));
    for (int w = 0; w < count; ++w) {
        const int x = left + w * size;
        painter.drawRect(QRect(QPoint(x + 2, 10), QPoint(x + size - 3, size + 5)));
        painter.drawImage(QPoint(x + size / 2 - icon / 2, 10 + size / 2 - icon / 2),
                          model->lockedMoves.at(w) ? locked : unlocked);
    }
    painter.setFont(SansFont::withPointSize(7));
    for (int w = 0; w < params->bandWidth; ++w)
        painter.drawText(left + (size - w55s) / 2 + w * size, size + 9 + h7,
                         QString::number(w + 1));
}

void MovesLockersView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() < left || pos.x() >= left + size * params->bandWidth)
        return;
    const int r = (pos.x() - left) % size;
    if (r < size / 2 - icon / 2 || r > size / 2 + icon / 2)
        return;
    if (pos.y() >= 10 && pos.y() <= 10 + icon)
        emit warpTotallyLocked((pos.x() - left) / size);
}
