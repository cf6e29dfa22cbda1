#include "views/designwidget.h"

#include "document/projectparams.h"
#include "views/band/backbandview.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/homepickmarks.h"
#include "views/loomwatcher.h"
#include "views/moves/movescontrol.h"
#include "views/moves/movesszview.h"
#include "views/moves/movestwistview.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int bandClickMode = 1;
} // namespace

DesignWidget::DesignWidget(ProjectParams *params, QWidget *parent) : QWidget(parent), params(params)
{
    bandWidget = new BandWidget(params);
    threadingWidget = new ThreadingWidget(params);
    movesWidget = new MovesWidget(params);

    auto *rightColumn = new QVBoxLayout();
    rightColumn->addWidget(movesWidget, 0);
    rightColumn->addWidget(threadingWidget, 0);
    auto *layout = new QHBoxLayout();
    layout->addWidget(bandWidget);
    layout->addLayout(rightColumn);
    setLayout(layout);
    addLoomViews();
    resize(600, 400);
}

// What the loom will do, read from all three panels: the twist row under the rotations and
// the home marks beside the pick numbers of the band and of the rotation grid.
void DesignWidget::addLoomViews()
{
    loomWatcher = new LoomWatcher(params, bandWidget->getModel(), movesWidget->getModel(),
                                  threadingWidget->getModel(), this);
    // A card's mount changes without any model saying so.
    connect(movesWidget->getControl(), &MovesControl::mountClicked, loomWatcher,
            &LoomWatcher::invalidate);

    twistView = new MovesTwistView(params, loomWatcher);
    twistArea = movesWidget->addSideRow(twistView);
    placeTwistRow();

    BandView *band = bandWidget->getBandView();
    bandHomeMarks = new HomePickMarks(
        band, loomWatcher,
        [this, band](int pick) {
            return band->bottomEdge() - pick * params->pickBaseLength - params->pickBaseLength / 2;
        },
        [this] { return params->totalPicks - 1; });
    MovesView *grid = movesWidget->getMovesView();
    // The grid's rows stand on its bottom edge, 10 pixels above the view's own.
    constexpr int gridBottomGap = 10;
    movesHomeMarks = new HomePickMarks(
        grid, loomWatcher,
        [this, grid](int pick) {
            return grid->height() - gridBottomGap - (pick - 1) * params->moveSize -
                   params->moveSize / 2;
        },
        [this] { return params->patternLength; });
}

void DesignWidget::updateForNewCreationMode()
{
    threadingWidget->updateForNewCreationMode();
    movesWidget->updateForNewCreationMode();
    bandWidget->updateForNewCreationMode();
    // The rotations and threading shown switch lists without a model signal.
    loomWatcher->invalidate();
    placeTwistRow();
    applyBandSide();
}

// In rotations click mode the lock and selection rows take the panel's height, so the twist
// figures move onto the second line of the mount row, which only band click mode uses (for
// the cyclic marks); in band click mode they have a row of their own.
void DesignWidget::placeTwistRow()
{
    MovesSZView *mountRow = movesWidget->getSZView();
    const bool onMountRow = params->creationMode != bandClickMode;
    if (onMountRow && twistView->parentWidget() != mountRow) {
        twistArea->takeWidget();
        twistArea->hide();
        twistView->setParent(mountRow);
        // Just below the mount letters, in the row's font.
        const int lettersBottom = QFontMetrics(QFont(QStringLiteral("Arial"), 12)).height() + 12;
        twistView->move(0, lettersBottom);
        twistView->show();
    } else if (!onMountRow && twistView->parentWidget() == mountRow) {
        twistArea->setWidget(twistView);
        twistArea->show();
    }
}

void DesignWidget::showBackOfBand(bool on)
{
    if (on && !backView)
        createBackView();
    backShown = on;
    applyBandSide();
}

// The back goes in its own scroll area beside the band's, in the band panel, so that the
// front keeps its scroll position, its cached drawing and its connections.
void DesignWidget::createBackView()
{
    backView = new BackBandView(params, loomWatcher);
    backArea = new QScrollArea();
    backArea->setObjectName("backArea");
    backArea->setWidget(backView);
    backArea->setBackgroundRole(QPalette::Dark);
    backArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    backArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QScrollArea *front = bandWidget->getBandArea();
    backArea->setMinimumWidth(front->minimumWidth());
    auto *box = qobject_cast<QBoxLayout *>(front->parentWidget()->layout());
    if (box)
        box->insertWidget(box->indexOf(front) + 1, backArea);
    else
        front->parentWidget()->layout()->addWidget(backArea);
    backArea->hide();
}

void DesignWidget::applyBandSide()
{
    if (!backView)
        return;
    backView->updateView();
    backArea->setVisible(backShown);
    bandWidget->getBandArea()->setVisible(!backShown);
    // The lock and selection rows belong to the front's columns.
    const bool rows = !backShown && params->creationMode == bandClickMode;
    bandWidget->getLockersArea()->setVisible(rows);
    bandWidget->getSelectorsArea()->setVisible(rows);
    if (backShown) {
        // Start at the same height of the band as the front shows.
        backArea->verticalScrollBar()->setValue(
            bandWidget->getBandArea()->verticalScrollBar()->value());
    }
}
