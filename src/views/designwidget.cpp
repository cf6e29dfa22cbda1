#include "views/designwidget.h"

#include "models/weavecheck.h"
#include "views/band/bandwidget.h"
#include "views/moves/movesszview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DesignWidget::DesignWidget(ProjectParams *params, QWidget *parent) : QWidget(parent), params(params)
{
    bandWidget = new BandWidget(params);
    threadingWidget = new ThreadingWidget(params);
    movesWidget = new MovesWidget(params);
    weaveCheck = new WeaveCheck(params, bandWidget->getModel(), movesWidget->getModel(),
                                threadingWidget->getModel(), this);
    movesWidget->getSZView()->setWeaveCheck(weaveCheck);

    auto *rightColumn = new QVBoxLayout();
    rightColumn->addWidget(movesWidget, 0);
    rightColumn->addWidget(threadingWidget, 0);
    auto *layout = new QHBoxLayout();
    layout->addWidget(bandWidget);
    layout->addLayout(rightColumn);
    setLayout(layout);
    resize(600, 400);
}

void DesignWidget::updateForNewCreationMode()
{
    threadingWidget->updateForNewCreationMode();
    movesWidget->updateForNewCreationMode();
    bandWidget->updateForNewCreationMode();
}
