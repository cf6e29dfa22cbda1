/*
 * Holds a row widget over the same columns as a chart inside a scroll area. Scroll bar signals,
 * filtered events of the row view, the scroll area and its content, and the strip's own events all
 * lead to realign(), which compares positions on screen, while fitHeight() copies the row view's
 * height onto the strip.
 */
#include "views/alignedrow.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

AlignedRow::AlignedRow(QWidget *rowView, QScrollArea *chartArea, QWidget *parent)
    : QWidget(parent), view(rowView), chart(chartArea)
{
    view->setParent(this);
    view->move(0, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fitHeight();
    view->installEventFilter(this);
    chart->installEventFilter(this);
    if (chart->widget())
        chart->widget()->installEventFilter(this);
    connect(chart->horizontalScrollBar(), &QScrollBar::valueChanged, this, &AlignedRow::realign);
    connect(chart->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &AlignedRow::realign);
}

int AlignedRow::rowOffset() const
{
    return view->x();
}

void AlignedRow::realign()
{
    if (!chart || !chart->widget())
        return;
    const QWidget *content = chart->widget();
    // Content whose left edge is scrolled 40 pixels to the left of the strip gives x = -40.
    const int x = mapFromGlobal(content->mapToGlobal(QPoint(0, 0))).x();
    // Moving the view sends a Move event back through eventFilter() to realign(); the equal
    // position found there ends the round.
    if (view->x() != x)
        view->move(x, 0);
}

void AlignedRow::fitHeight()
{
    const int height = view->height();
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

bool AlignedRow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == view && type == QEvent::Resize)
        fitHeight();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
        realign();
    return QWidget::eventFilter(watched, event);
}

void AlignedRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    realign();
}

void AlignedRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitHeight();
    realign();
}

void AlignedRow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    realign();
}
