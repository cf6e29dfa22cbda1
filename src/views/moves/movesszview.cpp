#include "views/moves/movesszview.h"

#include "document/projectparams.h"
#include "models/movesmodel.h"
#include "models/sansfont.h"
#include "models/weavecheck.h"
#include "views/chartcolumns.h"
#include "views/rowicons.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

MovesSZView::MovesSZView(ProjectParams *params, MovesModel *model, QWidget *parent)
    : QWidget(parent), params(params), model(model)
{
    w55 = QFontMetrics(SansFont::withPointSize(10)).horizontalAdvance(QStringLiteral("55"));
    const QFontMetrics large(SansFont::withPointSize(12));
    wZ = large.horizontalAdvance(QStringLiteral("Z"));
    h12 = large.height();
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    computeGeometry();
    resize(sizeHint());

    connect(model, &MovesModel::moveChanged, this, &MovesSZView::updateMove);
    connect(model, &MovesModel::allMovesChanged, this, &MovesSZView::updateView);
}

QSize MovesSZView::sizeHint() const
{
    // The cyclic marks are only ever shown in band click mode; in rotations click mode, where
    // the lock and selection rows need the height, the row holds the mount letters alone.
    const int height = params->creationMode == CreationMode::BandClick ? h12 + size + 21 : h12 + 15;
    return QSize(left + size * params->bandWidth + 10, height);
}

QSize MovesSZView::minimumSizeHint() const
{
    return sizeHint();
}

void MovesSZView::computeGeometry()
{
    size = params->moveSize;
    icon = size - 4;
    left = ChartColumns::leftMargin(size, params->patternLength);
    rowY = h12 + 15;
}

void MovesSZView::updateView()
{
    computeGeometry();
    resize(sizeHint());
    update();
}

void MovesSZView::updateMove(int)
{
    update();
}

void MovesSZView::updateCyclic(int)
{
    update();
}

bool MovesSZView::showsMount(int warpId) const
{
    if (params->creationMode == CreationMode::RotationsClick)
        return true;
    return params->creationMode == CreationMode::BandClick && !model->isVoidMove(warpId);
}

void MovesSZView::setWeaveCheck(const WeaveCheck *check)
{
    if (weaveCheck)
        disconnect(weaveCheck, nullptr, this, nullptr);
    weaveCheck = check;
    if (weaveCheck)
        connect(weaveCheck, &WeaveCheck::recounted, this, qOverload<>(&QWidget::update));
    update();
}

bool MovesSZView::showsNotWoven(int warpId) const
{
    return weaveCheck && showsMount(warpId) && weaveCheck->disagrees(warpId);
}

QString MovesSZView::notWovenTip(int warpId) const
{
    if (!showsNotWoven(warpId))
        return {};
    return tr("Warp %1: these rotations and this threading do not weave the band shown; "
              "the first pick that differs is pick %2.")
        .arg(warpId + 1)
        .arg(weaveCheck->firstDifferingPick(warpId));
}

QRect MovesSZView::notWovenMarkRect(int warpId) const
{
    const int side = qMax(4, size / 4);
    return QRect(left + warpId * size + size - side - 1, 4, side, side);
}

bool MovesSZView::showsCyclic(int warpId) const
{
    return params->creationMode == CreationMode::BandClick && params->allowNoCyclic &&
           params->warpCompleted.value(warpId);
}

void MovesSZView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(SansFont::withPointSize(12));
    painter.setPen(QPen(Qt::black, 1));
    for (int w = 0; w < params->bandWidth; ++w) {
        if (!showsMount(w))
            continue;
        const QString letter =
            params->warpMounts.value(w) == WarpMount::S ? QStringLiteral("S") : QStringLiteral("Z");
        painter.drawText(left + (size - wZ) / 2 + w * size, h12 + 10, letter);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::red));
    for (int w = 0; w < params->bandWidth; ++w) {
        if (showsNotWoven(w))
            painter.drawEllipse(notWovenMarkRect(w));
    }
    painter.restore();
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const qreal ratio = devicePixelRatioF();
    for (int w = 0; w < params->bandWidth; ++w) {
        if (!showsCyclic(w))
            continue;
        const int x = left + w * size;
        painter.drawRect(QRect(QPoint(x + 1, rowY), QPoint(x + icon + 2, rowY + icon + 1)));
        const bool cyclic = params->cyclicPatterns.value(w) == 1;
        painter.drawImage(QPoint(x + (size - icon) / 2, rowY + (size - icon) / 2),
                          icons.image(cyclic ? RowIcons::Cyclic : RowIcons::Uncyclic, icon, ratio));
    }
}

void MovesSZView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() < left || pos.x() >= left + size * params->bandWidth)
        return;
    const int w = (pos.x() - left) / size;
    if (pos.y() >= 10 && pos.y() <= h12 + 10 && showsMount(w))
        emit mountClicked(w);
    if (pos.y() >= rowY && pos.y() <= rowY + icon + 2 && showsCyclic(w))
        emit cycleClicked(w);
}

bool MovesSZView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int x = help->pos().x();
    const int w = x >= left ? (x - left) / qMax(1, size) : -1;
    const QString tip = w >= 0 && w < params->bandWidth ? notWovenTip(w) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}
