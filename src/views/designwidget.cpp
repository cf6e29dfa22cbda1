#include "views/designwidget.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/weavecheck.h"
#include "views/alignedrow.h"
#include "views/band/backbandview.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/chartarea.h"
#include "views/homepickmarks.h"
#include "views/loomwatcher.h"
#include "views/moves/movescontrol.h"
#include "views/moves/movespackview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movestwistview.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingwidget.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDataStream>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIODevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The sizes a zoom may reach: the ranges the Options offer, so that a zoomed project still
// opens in the Options as it is. `step` is the spin box step.
struct SizeRange
{
    int smallest;
    int largest;
    int initial;
    int step;
};
constexpr SizeRange pickWidthRange{20, 40, 20, 1};
constexpr SizeRange pickBaseLengthRange{15, 40, 25, 1};
constexpr SizeRange pickTotalLengthRange{20, 80, 50, 1};
constexpr SizeRange moveSizeRange{16, 40, 20, 2};
constexpr double zoomFactor = 1.25;

int zoomed(int size, int steps, const SizeRange &range)
{
    const double scaled = size * std::pow(zoomFactor, steps);
    int value = int(std::lround(scaled / range.step)) * range.step;
    // Small sizes must still move by a step, or a zoom would stall on them.
    if (value == size)
        value += steps > 0 ? range.step : -range.step;
    return qBound(range.smallest, value, range.largest);
}

constexpr QSize smallestArea(400, 300);

// Splitter state is versioned so that a layout saved by another build is ignored.
constexpr int splitterStateVersion = 1;

} // namespace

DesignWidget::DesignWidget(Project *project, QWidget *parent)
    : QWidget(parent), project(project), params(project->params())
{
    bandWidget = new BandWidget(project);
    threadingWidget = new ThreadingWidget(project);
    movesWidget = new MovesWidget(project);
    movesWidget->getSZView()->setWeaveCheck(project->weaveCheck());

    rightSplitter = new QSplitter(Qt::Vertical);
    rightSplitter->setObjectName(QStringLiteral("rightSplitter"));
    rightSplitter->addWidget(movesWidget);
    rightSplitter->addWidget(threadingWidget);
    // Height to spare goes to the rotation chart, the one that is clicked on most.
    rightSplitter->setStretchFactor(0, 1);
    rightSplitter->setStretchFactor(1, 0);
    rightSplitter->setChildrenCollapsible(false);

    mainSplitter = new QSplitter(Qt::Horizontal);
    mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
    mainSplitter->addWidget(bandWidget);
    mainSplitter->addWidget(rightSplitter);
    mainSplitter->setStretchFactor(0, 1);
    mainSplitter->setStretchFactor(1, 1);
    mainSplitter->setChildrenCollapsible(false);

    // On a screen smaller than the panels' least size the whole area scrolls, so the window
    // never has to grow past the screen; on common screens no scroll bar shows.
    auto *outer = new ChartArea(mainSplitter, smallestArea);
    outer->setObjectName(QStringLiteral("designArea"));
    outer->setFrameShape(QFrame::NoFrame);
    outer->setWidgetResizable(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer);

    addLoomViews();
    buildZoomActions();
    connect(bandWidget->getBandArea(), &ChartArea::zoomRequested, this, &DesignWidget::zoom);
    connect(movesWidget->getMovesArea(), &ChartArea::zoomRequested, this, &DesignWidget::zoom);
}

// The zoom keys belong to the design area, so that they act on it wherever the focus is in
// it; the window's View menu shows the same keys and calls the same slots.
void DesignWidget::buildZoomActions()
{
    zoomInAct = new QAction(tr("Zoom in"), this);
    zoomInAct->setShortcuts(zoomInKeys());
    zoomOutAct = new QAction(tr("Zoom out"), this);
    zoomOutAct->setShortcuts(QKeySequence::keyBindings(QKeySequence::ZoomOut));
    zoomFitAct = new QAction(tr("Zoom to fit"), this);
    zoomFitAct->setShortcut(zoomFitKey());
    zoomResetAct = new QAction(tr("Original size"), this);
    zoomResetAct->setShortcut(zoomResetKey());
    // The same commands as the window's View menu, under the same names.
    zoomInAct->setObjectName(QStringLiteral("zoomInAct"));
    zoomOutAct->setObjectName(QStringLiteral("zoomOutAct"));
    zoomFitAct->setObjectName(QStringLiteral("zoomFitAct"));
    zoomResetAct->setObjectName(QStringLiteral("zoomResetAct"));
    for (QAction *action : {zoomInAct, zoomOutAct, zoomFitAct, zoomResetAct}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(zoomInAct, &QAction::triggered, this, [this] { zoom(1); });
    connect(zoomOutAct, &QAction::triggered, this, [this] { zoom(-1); });
    connect(zoomFitAct, &QAction::triggered, this, &DesignWidget::zoomToFit);
    connect(zoomResetAct, &QAction::triggered, this, &DesignWidget::resetZoom);
}

QList<QKeySequence> DesignWidget::zoomInKeys()
{
    return QKeySequence::keyBindings(QKeySequence::ZoomIn)
           << QKeySequence(Qt::CTRL | Qt::Key_Equal);
}

QKeySequence DesignWidget::zoomFitKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_9);
}

QKeySequence DesignWidget::zoomResetKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_0);
}

void DesignWidget::setPanelShown(Panel panel, bool shown)
{
    QWidget *widget = panel == BandPanel        ? static_cast<QWidget *>(bandWidget)
                      : panel == RotationsPanel ? static_cast<QWidget *>(movesWidget)
                                                : static_cast<QWidget *>(threadingWidget);
    widget->setVisible(shown);
    // An empty right column would keep its share of the width for nothing.
    rightSplitter->setVisible(movesWidget->isVisibleTo(this) || threadingWidget->isVisibleTo(this));
}

bool DesignWidget::isPanelShown(Panel panel) const
{
    const QWidget *widget = panel == BandPanel        ? static_cast<QWidget *>(bandWidget)
                            : panel == RotationsPanel ? static_cast<QWidget *>(movesWidget)
                                                      : static_cast<QWidget *>(threadingWidget);
    return !widget->isHidden();
}

// The splitters as shown, then the sizes of the other arrangement, so that both click modes
// find their panels as the weaver left them in the next run.
QByteArray DesignWidget::saveSplitters() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << qint32(splitterStateVersion) << mainSplitter->saveState() << rightSplitter->saveState()
        << qint32(arrangement)
        << (arrangement == Arrangement::Stacked ? besideSizes : stackedSizes);
    return state;
}

void DesignWidget::restoreSplitters(const QByteArray &state)
{
    QDataStream in(state);
    qint32 version = 0;
    QByteArray main;
    QByteArray right;
    in >> version >> main >> right;
    if (in.status() != QDataStream::Ok || version != splitterStateVersion)
        return;
    // A state from before the arrangements were kept apart holds the stacked one alone.
    qint32 saved = qint32(Arrangement::Stacked);
    QList<int> other;
    if (!in.atEnd()) {
        in >> saved >> other;
        if (in.status() != QDataStream::Ok)
            return;
    }
    const auto savedArrangement = Arrangement(saved);
    if (savedArrangement != Arrangement::Stacked && savedArrangement != Arrangement::Beside)
        return;
    if (other.size() == 4)
        (savedArrangement == Arrangement::Stacked ? besideSizes : stackedSizes) = other;
    if (savedArrangement != arrangement)
        return;
    // The state also holds an orientation, which the arrangement shown decides.
    const Qt::Orientation shown = rightSplitter->orientation();
    mainSplitter->restoreState(main);
    rightSplitter->restoreState(right);
    rightSplitter->setOrientation(shown);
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

    packView = new MovesPackView(params);
    packArea = movesWidget->addRowAbove(packView);
    showPackRow();
    connect(params, &ProjectParams::packsChanged, this, &DesignWidget::showPackRow);
    // Undo puts packs back silently, and warps inserted or removed move them.
    connect(project, &Project::restored, this, &DesignWidget::showPackRow);
    connect(loomWatcher, &LoomWatcher::changed, this, &DesignWidget::showPackRow);

    BandView *band = bandWidget->getBandView();
    bandHomeMarks = new HomePickMarks(
        band, loomWatcher,
        // Beside the pick's own number, as on the rotation grid and the back of the band.
        [band](int pick) { return band->pickCentreY(pick); },
        [this] { return params->totalPicks() - 1; });
    MovesView *grid = movesWidget->getMovesView();
    // The grid's rows stand on its bottom edge, 10 pixels above the view's own.
    constexpr int gridBottomGap = 10;
    movesHomeMarks = new HomePickMarks(
        grid, loomWatcher,
        [this, grid](int pick) {
            return grid->height() - gridBottomGap - (pick - 1) * params->moveSize() -
                   params->moveSize() / 2;
        },
        [this] { return params->patternLength(); });
}

// The pack row only shows when there are packs: an empty row would take height from the
// rotations chart for nothing.
void DesignWidget::showPackRow()
{
    packView->updateView();
    packArea->setVisible(!params->packs().isEmpty());
}

void DesignWidget::updateForNewCreationMode()
{
    const Arrangement wanted = params->creationMode() == CreationMode::RotationsClick
                                   ? Arrangement::Beside
                                   : Arrangement::Stacked;
    // Taken before the panels show or hide their mode's rows, which moves the splitters.
    if (wanted != arrangement)
        (arrangement == Arrangement::Stacked ? stackedSizes : besideSizes) =
            mainSplitter->sizes() + rightSplitter->sizes();
    threadingWidget->updateForNewCreationMode();
    movesWidget->updateForNewCreationMode();
    bandWidget->updateForNewCreationMode();
    // The rotations and threading shown switch lists without a model signal.
    loomWatcher->invalidate();
    applyBandSide();
    arrange(wanted);
}

// In rotations click mode the rotation chart needs a dozen picks and its lock, selection,
// mount and twist rows: nearly the whole height of a laptop screen. The threading then stands
// beside it, at full height, instead of under it. Each arrangement gets back the splitter
// positions it had when it was left, so that switching modes and back leaves the panels as
// the weaver arranged them.
void DesignWidget::arrange(Arrangement wanted)
{
    if (wanted == arrangement)
        return;
    arrangement = wanted;
    const bool beside = arrangement == Arrangement::Beside;
    rightSplitter->setOrientation(beside ? Qt::Horizontal : Qt::Vertical);
    threadingWidget->setSettingsOnTwoLines(beside);
    // The panels' least sizes for the new mode first, or the splitters would keep the sizes
    // within those of the mode just left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<int> &entering = beside ? besideSizes : stackedSizes;
    if (entering.size() == 4) {
        mainSplitter->setSizes(entering.mid(0, 2));
        rightSplitter->setSizes(entering.mid(2, 2));
    } else if (beside) {
        shareTheWidth();
    }
}

// The first time the threading stands beside the rotations: the band, which follows the
// rotations in that mode, gives what the two charts lack, up to half its width; the
// rotations, which the weaver clicks, take what their whole chart needs up to two thirds of
// the column, and the threading the rest, no less than its settings need.
void DesignWidget::shareTheWidth()
{
    const QList<int> main = mainSplitter->sizes();
    if (main.size() != 2 || rightSplitter->sizes().size() != 2)
        return;
    const int handle = rightSplitter->handleWidth();
    const int movesWanted = movesWidget->sizeHint().width();
    const int threadingWanted = threadingWidget->sizeHint().width();
    const int lacking = movesWanted + handle + threadingWanted - main.at(1);
    const int bandLeast = qMax(bandWidget->minimumSizeHint().width(), main.at(0) / 2);
    const int bandGives = qBound(0, lacking, qMax(0, main.at(0) - bandLeast));
    mainSplitter->setSizes({main.at(0) - bandGives, main.at(1) + bandGives});
    const int total = main.at(1) + bandGives - handle;
    const int moves = qMin(movesWanted, total * 2 / 3);
    const int threading =
        qBound(threadingWidget->minimumSizeHint().width(), total - moves, threadingWanted);
    rightSplitter->setSizes({total - threading, threading});
}

void DesignWidget::updateForNewSizes()
{
    bandWidget->updateForNewSizes();
    applyBandSide();
    movesWidget->updateForNewSizes();
    threadingWidget->updateForNewSizes();
}

void DesignWidget::zoom(int steps)
{
    if (steps == 0)
        return;
    applyZoom(steps > 0 ? tr("Zoom in") : tr("Zoom out"), [this, steps] {
        params->setPickAppearance(zoomed(params->pickWidth(), steps, pickWidthRange),
                                  zoomed(params->pickBaseLength(), steps, pickBaseLengthRange),
                                  zoomed(params->pickTotalLength(), steps, pickTotalLengthRange));
        params->setMoveSize(zoomed(params->moveSize(), steps, moveSizeRange));
    });
}

void DesignWidget::resetZoom()
{
    applyZoom(tr("Original size"), [this] {
        params->setPickAppearance(pickWidthRange.initial, pickBaseLengthRange.initial,
                                  pickTotalLengthRange.initial);
        params->setMoveSize(moveSizeRange.initial);
    });
}

void DesignWidget::zoomToFit()
{
    const QWidget *band = bandWidget->getBandArea()->widget();
    const QSize bandRoom = bandWidget->getBandArea()->viewport()->size();
    const QWidget *moves = movesWidget->getMovesArea()->widget();
    const QSize movesRoom = movesWidget->getMovesArea()->viewport()->size();
    if (band->width() <= 0 || band->height() <= 0 || moves->width() <= 0 || moves->height() <= 0)
        return;
    const double bandFactor =
        qMin(double(bandRoom.width()) / band->width(), double(bandRoom.height()) / band->height());
    const double movesFactor = qMin(double(movesRoom.width()) / moves->width(),
                                    double(movesRoom.height()) / moves->height());
    const auto fitted = [](int size, double factor, const SizeRange &range) {
        const int value = int(std::floor(size * factor / range.step)) * range.step;
        return qBound(range.smallest, value, range.largest);
    };
    applyZoom(tr("Zoom to fit"), [&] {
        params->setPickAppearance(
            fitted(params->pickWidth(), bandFactor, pickWidthRange),
            fitted(params->pickBaseLength(), bandFactor, pickBaseLengthRange),
            fitted(params->pickTotalLength(), bandFactor, pickTotalLengthRange));
        params->setMoveSize(fitted(params->moveSize(), movesFactor, moveSizeRange));
    });
}

// The sizes belong to the project, as those set in the Options: a zoom is a step of the
// undo history, which also marks the project modified.
void DesignWidget::applyZoom(const QString &stepName, const std::function<void()> &resize)
{
    project->edit(stepName, resize);
    updateForNewSizes();
}

WeaveCheck *DesignWidget::getWeaveCheck() const
{
    return project->weaveCheck();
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
    if (backShown)
        bandWidget->showEditRows(false);
    else
        bandWidget->showEditRowsReadOnly(params->creationMode() == CreationMode::BandClick);
    if (backShown) {
        // Start at the same height of the band as the front shows.
        backArea->verticalScrollBar()->setValue(
            bandWidget->getBandArea()->verticalScrollBar()->value());
    }
}
