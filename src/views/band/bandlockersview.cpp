#include "views/band/bandlockersview.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/sansfont.h"
#include "views/chartcolumns.h"
#include "views/rowicons.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

BandLockersView::BandLockersView(ProjectParams *params, BandModel *model, QWidget *parent)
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

    connect(model, &BandModel::lockChanged, this, &BandLockersView::updateLockers);
    connect(model, &BandModel::allWarpsChanged, this, &BandLockersView::updateView);
}

QSize BandLockersView::sizeHint() const
{
    return QSize(left + pickWidth * params->bandWidth + 10, 2 * pickWidth + 18 + h7);
}

QSize BandLockersView::minimumSizeHint() const
{
    return sizeHint();
}

void BandLockersView::computeGeometry()
{
    pickWidth = params->pickWidth;
    icon = pickWidth - 6;
    left = ChartColumns::leftMargin(pickWidth, params->patternLength);
}

void BandLockersView::updateView()
{
    computeGeometry();
    resize(sizeHint());
    update();
}

void BandLockersView::updateLockers(int)
{
    update();
}

void BandLockersView::paintRow(QPainter &painter, int y, const QList<bool> &locks,
                               RowIcons::Icon locked, RowIcons::Icon unlocked)
{
    const qreal ratio = devicePixelRatioF();
    const QImage &lockedImage = icons.image(locked, icon, ratio);
    const QImage &unlockedImage = icons.image(unlocked, icon, ratio);
    const int count = qMin(params->bandWidth, int(locks.size()));
    for (int w = 0; w < count; ++w) {
        const int x = left + w * pickWidth;
        painter.drawRect(QRect(QPoint(x + 2, y), QPoint(x + pickWidth - 3, y + pickWidth - 5)));
        const QPoint corner(x + pickWidth / 2 - icon / 2, y + pickWidth / 2 - icon / 2);
        painter.drawImage(corner, locks.at(w) ? lockedImage : unlockedImage);
    }
}

void BandLockersView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    paintRow(painter, 10, model->totalLocks, RowIcons::LockedAll, RowIcons::UnlockedAll);
    painter.drawImage(QPoint(left - pickWidth, pickWidth + 9),
                      twistIcon.image(RowIcons::WarpTwist, pickWidth, devicePixelRatioF()));
    paintRow(painter, pickWidth + 9, model->shapeLocks, RowIcons::Locked, RowIcons::Unlocked);

    painter.setFont(SansFont::withPointSize(7));
    for (int w = 0; w < params->bandWidth; ++w)
        painter.drawText(left + (pickWidth - w55s) / 2 + w * pickWidth, 2 * pickWidth + 8 + h7,
                         QString::number(w + 1));
}

void BandLockersView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() < left || pos.x() >= left + pickWidth * params->bandWidth)
        return;
    const int w = (pos.x() - left) / pickWidth;
    const int r = (pos.x() - left) % pickWidth;
    if (r < pickWidth / 2 - icon / 2 || r > pickWidth / 2 + icon / 2)
        return;
    if (pos.y() >= 10 && pos.y() <= 10 + icon)
        emit warpTotallyLocked(w);
    else if (pos.y() >= pickWidth + 9 && pos.y() <= pickWidth + 9 + icon)
        emit warpShapeLocked(w);
}
