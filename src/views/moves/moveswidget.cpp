#include "views/moves/moveswidget.h"

#include "document/project.h"
#include "document/projectparams.h"
#include "models/movesmodel.h"
#include "views/alignedrow.h"
#include "views/chartarea.h"
#include "views/moves/movescontrol.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The chart can shrink to this corner of itself: a few rows of a long pattern.
constexpr QSize smallestMovesArea(160, 110);
} // namespace

MovesWidget::MovesWidget(Project *project, QWidget *parent)
    : ChartPanel(project, parent), model(project->moves()), movesView(new MovesView(params, model)),
      lockersView(new MovesLockersView(params, model)),
      selectorsView(new MovesSelectorsView(params, model)), szView(new MovesSZView(params, model)),
      control(
          std::make_unique<MovesControl>(project, movesView, selectorsView, lockersView, szView))
{
    ChartArea *movesArea = setChart(movesView, smallestMovesArea, Qt::AlignLeft | Qt::AlignBottom,
                                    QSizePolicy::Expanding);
    movesArea->setGrid([this] {
        const int height = params->patternLength * params->moveSize;
        return QRect(movesView->leftMargin(), movesView->gridBottomEdge() - height,
                     params->bandWidth * params->moveSize, height);
    });
    setEditRows(lockersView, selectorsView);
    showEditRows(false);
    szArea = alignedRow(szView);

    QVBoxLayout *boxLayout = addChartBox(tr("Rotations"));
    boxLayout->addLayout(buildTopRow());
    placeChart(boxLayout);
    boxLayout->addWidget(szArea);

    connect(guessCheck, &QCheckBox::clicked, this, &MovesWidget::guessIdleToggled);
    connect(allowCyclicCheck, &QCheckBox::clicked, this, &MovesWidget::allowCyclicToggled);
    connect(refreshButton, &QPushButton::clicked, this, &MovesWidget::refreshClicked);
    connect(params, &ProjectParams::guessWithIdlesSet, this, &MovesWidget::slotUpdateGuessCheck);
}

MovesWidget::~MovesWidget() = default;

AlignedRow *MovesWidget::addSideRow(QWidget *view)
{
    AlignedRow *row = alignedRow(view);
    chartBox()->layout()->addWidget(row);
    return row;
}

AlignedRow *MovesWidget::addRowAbove(QWidget *view)
{
    AlignedRow *row = alignedRow(view);
    // Below the row of check boxes, the first item of the box.
    auto *box = qobject_cast<QVBoxLayout *>(chartBox()->layout());
    box->insertWidget(1, row);
    return row;
}

QLayout *MovesWidget::buildTopRow()
{
    guessCheck = new QCheckBox(tr("guess with idles"));
    allowCyclicCheck =
        new QCheckBox(tr("allow to have different card positions for start/end of sequences"));
    refreshButton = new QPushButton(tr("Refresh"));
    showOptions();

    auto *checks = new QVBoxLayout();
    checks->addWidget(guessCheck);
    checks->addWidget(allowCyclicCheck);
    auto *row = new QHBoxLayout();
    row->addLayout(checks);
    row->addStretch();
    row->addWidget(refreshButton);
    return row;
}

void MovesWidget::showOptions()
{
    allowCyclicCheck->setChecked(params->allowNoCyclic);
    slotUpdateGuessCheck();
}

void MovesWidget::updateForNewCreationMode()
{
    const bool movesMode = params->creationMode == CreationMode::RotationsClick;
    guessCheck->setVisible(!movesMode);
    allowCyclicCheck->setVisible(!movesMode);
    refreshButton->setVisible(!movesMode);
    showEditRows(movesMode);
    szView->updateView();
}

void MovesWidget::updateForNewSizes()
{
    movesView->updateView();
    lockersView->updateView();
    selectorsView->updateView();
    szView->updateView();
    resizeScrollArea();
}

void MovesWidget::slotUpdateGuessCheck()
{
    guessCheck->setEnabled(params->guessIdles);
    guessCheck->setChecked(params->guessIdles);
}
