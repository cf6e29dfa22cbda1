#include "views/designwidget.h"

#include "document/project.h"
#include "models/weavecheck.h"
#include "views/band/bandwidget.h"
#include "views/moves/movesszview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DesignWidget::DesignWidget(Project *project, QWidget *parent) : QWidget(parent), project(project)
{
    bandWidget = new BandWidget(project);
    threadingWidget = new ThreadingWidget(project);
    movesWidget = new MovesWidget(project);
    movesWidget->getSZView()->setWeaveCheck(project->weaveCheck());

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

WeaveCheck *DesignWidget::getWeaveCheck() const
{
    return project->weaveCheck();
}
