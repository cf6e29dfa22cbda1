/*
 * Assembles the rotations panel: option boxes on top, the grid with its lock and selection rows,
 * then the mount strip. Clicks on the options go out as signals, and the panel's own methods copy
 * the project's settings back into the boxes. After a change of sizes or click mode the views are
 * updated first, and keepRowsInSight then sets the smallest size of the chart area.
 */
#include "views/moves/moveswidget.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/movesmodel.h"
#include "views/alignedrow.h"
#include "views/chartarea.h"
#include "views/moves/movescontrol.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"
#include "views/rotationlegend.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The chart can shrink to this corner of itself: a few rows of a long pattern.
constexpr QSize smallestMovesArea(160, 110);
// Rows the chart keeps in sight at least, in the click mode that edits it and in the other.
constexpr int editedRowsShown = 12;
constexpr int watchedRowsShown = 4;
} // namespace

// MovesControl is handed all four views, so they must be initialised before it; the order is that
// of the member declarations, not of this list.
MovesWidget::MovesWidget(Project *project, QWidget *parent)
    : ChartPanel(project, parent), model(project->moves()), movesView(new MovesView(params, model)),
      lockersView(new MovesLockersView(params, model)),
      selectorsView(new MovesSelectorsView(params, model)), szView(new MovesSZView(params, model)),
      control(
          std::make_unique<MovesControl>(project, movesView, selectorsView, lockersView, szView))
{
    ChartArea *movesArea = setChart(movesView, smallestMovesArea, Qt::AlignLeft | Qt::AlignBottom,
                                    QSizePolicy::Expanding);
    // Evaluated on each call, so the rectangle follows later changes of pattern length, band width
    // and cell size. It is measured up from the bottom edge, where the first pick sits.
    movesArea->setGrid([this] {
        const int height = params->patternLength() * params->moveSize();
        return QRect(movesView->leftMargin(), movesView->gridBottomEdge() - height,
                     params->bandWidth() * params->moveSize(), height);
    });
    setEditRows(lockersView, selectorsView);
    showEditRows(false);
    szArea = alignedRow(szView);

    QVBoxLayout *boxLayout = addChartBox(tr("Rotations"));
    boxLayout->addLayout(buildTopRow());
    placeChart(boxLayout);
    boxLayout->addWidget(szArea);

    // clicked is emitted for the user's clicks but not for setChecked, so showOptions can set the
    // boxes without sending the choice back.
    connect(guessCheck, &QCheckBox::clicked, this, &MovesWidget::guessIdleToggled);
    connect(allowCyclicCheck, &QCheckBox::clicked, this, &MovesWidget::allowCyclicToggled);
    // The cyclic marks come and go with the choice, and the mount row with them.
    connect(allowCyclicCheck, &QCheckBox::clicked, szView, &MovesSZView::updateView);
    connect(refreshButton, &QPushButton::clicked, this, &MovesWidget::refreshClicked);
    connect(params, &ProjectParams::guessWithIdlesSet, this, &MovesWidget::slotUpdateGuessCheck);
    keepRowsInSight();
}

// Defined here because deleting control needs the complete MovesControl type.
MovesWidget::~MovesWidget() = default;

AlignedRow *MovesWidget::addSideRow(QWidget *view)
{
    AlignedRow *row = alignedRow(view);
    // Appended at the end, so rows stack downwards in call order.
    chartBox()->layout()->addWidget(row);
    return row;
}

AlignedRow *MovesWidget::addRowAbove(QWidget *view)
{
    AlignedRow *row = alignedRow(view);
    // Below the row of check boxes, the first item of the box.
    auto *box = qobject_cast<QVBoxLayout *>(chartBox()->layout());
    // Index 1 each time: a row added later ends up above the earlier ones.
    box->insertWidget(1, row);
    return row;
}

QLayout *MovesWidget::buildTopRow()
{
    guessCheck = new QCheckBox(tr("guess with idles"));
    allowCyclicCheck =
        new QCheckBox(tr("allow to have different card positions for start/end of sequences"));
    refreshButton = new QPushButton(tr("Refresh"));
    // Needs both check boxes, so it comes after their creation.
    showOptions();

    auto *checks = new QVBoxLayout();
    checks->addWidget(guessCheck);
    checks->addWidget(allowCyclicCheck);
    auto *row = new QHBoxLayout();
    row->addLayout(checks);
    row->addStretch();
    row->addWidget(new RotationLegend, 0, Qt::AlignBottom);
    row->addWidget(refreshButton);
    return row;
}

void MovesWidget::showOptions()
{
    allowCyclicCheck->setChecked(params->allowNoCyclic());
    szView->updateView();
    slotUpdateGuessCheck();
}

void MovesWidget::updateForNewCreationMode()
{
    const bool movesMode = params->creationMode() == CreationMode::RotationsClick;
    guessCheck->setVisible(!movesMode);
    allowCyclicCheck->setVisible(!movesMode);
    refreshButton->setVisible(!movesMode);
    showEditRows(movesMode);
    szView->updateView();
    keepRowsInSight();
}

// The weaver edits the rotations a dozen picks at a time: in rotations click mode the chart
// never shrinks below that, whatever the other panels ask for.
void MovesWidget::keepRowsInSight()
{
    const bool movesMode = params->creationMode() == CreationMode::RotationsClick;
    // A pattern of 8 picks asks for 8 rows while being edited, one of 30 for 12, or 4 in the other
    // mode.
    const int rows =
        qMin(int(params->patternLength()), movesMode ? editedRowsShown : watchedRowsShown);
    const int chrome = getMovesArea()->sizeHint().height() - movesView->sizeHint().height();
    // Adds the space below the grid: with 20-pixel cells, 12 rows and 10 pixels below make 250.
    // Four rows make 90, and with chrome under 20 the minimum of 110 wins.
    const int height =
        rows * params->moveSize() + movesView->sizeHint().height() - movesView->gridBottomEdge();
    getMovesArea()->setSmallest(
        QSize(smallestMovesArea.width(), qMax(smallestMovesArea.height(), height + chrome)));
}

void MovesWidget::updateForNewSizes()
{
    // The chart comes first, since keepRowsInSight reads its size hint and bottom edge.
    movesView->updateView();
    lockersView->updateView();
    selectorsView->updateView();
    szView->updateView();
    keepRowsInSight();
    resizeScrollArea();
}

void MovesWidget::slotUpdateGuessCheck()
{
    guessCheck->setEnabled(params->guessIdles());
    guessCheck->setChecked(params->guessIdles());
}
