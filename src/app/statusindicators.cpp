/*
 * Shows the state of the open project as a row of labels: click mode, current colour, selected
 * warps and counts of warps or picks that need attention. attach() connects the signals of the
 * models and the band panel to scheduleRefresh(), which gathers bursts of them into one refresh()
 * that reads everything anew. detach() forgets the models and hides the row. No label is updated
 * on its own, so a new indicator needs its text set in refresh() and its signals connected in
 * attach().
 */
#include "app/statusindicators.h"

#include "base/celllists.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/targetdifferences.h"
#include "models/weavecheck.h"
#include "views/band/bandwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int swatchSize = 12;

} // namespace

StatusIndicators::StatusIndicators(QWidget *parent) : QWidget(parent)
{
    modeLabel = new QLabel;
    modeLabel->setObjectName("modeLabel");
    colorSwatch = new QLabel;
    colorSwatch->setObjectName("colorSwatch");
    colorLabel = new QLabel;
    colorLabel->setObjectName("colorLabel");
    selectionLabel = new QLabel;
    selectionLabel->setObjectName("selectionLabel");
    noRotationsLabel = new QLabel;
    noRotationsLabel->setObjectName("noRotationsLabel");
    noRotationsLabel->setToolTip(tr("Warps whose rotations are not known yet"));
    notWovenLabel = new QLabel;
    notWovenLabel->setObjectName("notWovenLabel");
    notWovenLabel->setToolTip(
        tr("The rotations and threading shown do not weave the band of these warps."));

    targetLabel = new QLabel;
    targetLabel->setObjectName("targetLabel");
    targetLabel->setToolTip(tr("Picks of the band that differ from the band wished before Make "
                               "weavable"));

    // The labels were made without a parent; adding them to this layout makes them children of the
    // widget, which then owns them.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(modeLabel);
    // The swatch size doubles as the gap between groups; the swatch and its colour text get no
    // such gap, as they belong together.
    layout->addSpacing(swatchSize);
    layout->addWidget(colorSwatch);
    layout->addWidget(colorLabel);
    layout->addSpacing(swatchSize);
    layout->addWidget(selectionLabel);
    layout->addSpacing(swatchSize);
    layout->addWidget(noRotationsLabel);
    layout->addSpacing(swatchSize);
    layout->addWidget(notWovenLabel);
    layout->addSpacing(swatchSize);
    layout->addWidget(targetLabel);

    refreshTimer.setSingleShot(true);
    // With an interval of 0 the timer fires once control is back in the event loop, after the
    // signals of the running change.
    refreshTimer.setInterval(0);
    connect(&refreshTimer, &QTimer::timeout, this, &StatusIndicators::refresh);
    // Comes last because refresh() touches all the labels, and showing one that has no parent yet
    // would open it as a window.
    refresh();
}

// Defined here because destroying the owned TargetDifferences needs its complete type, which this
// file includes.
StatusIndicators::~StatusIndicators() = default;

void StatusIndicators::attach(ProjectParams *projectParams, BandModel *bandModel,
                              MovesModel *movesModel, WeaveCheck *check, BandWidget *bandPanel)
{
    // Has to run before the members are overwritten, while they still point to the previous
    // models.
    detach();
    params = projectParams;
    band = bandModel;
    moves = movesModel;
    weaveCheck = check;
    targetDifferences = std::make_unique<TargetDifferences>(params, band);
    // One slot serves signals with different arguments: Qt lets a slot take fewer than its signal
    // sends.
    const auto later = &StatusIndicators::scheduleRefresh;
    connect(band, &BandModel::warpChanged, this, later);
    connect(band, &BandModel::allWarpsChanged, this, later);
    connect(band, &BandModel::selectionChanged, this, later);
    connect(band, &BandModel::selectionAllChanged, this, later);
    connect(moves, &MovesModel::moveChanged, this, later);
    connect(moves, &MovesModel::allMovesChanged, this, later);
    connect(moves, &MovesModel::guessNeeded, this, later);
    connect(moves, &MovesModel::moveCleared, this, later);
    connect(moves, &MovesModel::moveToggled, this, later);
    connect(moves, &MovesModel::moveGuessed, this, later);
    connect(moves, &MovesModel::selectionChanged, this, later);
    connect(moves, &MovesModel::selectionAllChanged, this, later);
    connect(bandPanel, &BandWidget::currentColorChanged, this, later);
    connect(bandPanel, &BandWidget::paletteChanged, this, later);
    connect(params, &ProjectParams::dimensionsChanged, this, later);
    connect(weaveCheck, &WeaveCheck::recounted, this, later);
    // Shows the new project at once instead of waiting for its first signal.
    refresh();
}

void StatusIndicators::detach()
{
    // The casts give the list a single element type, since the four pointers are of different
    // classes. Null ones are skipped, so detaching with nothing attached is allowed.
    for (QObject *source : {static_cast<QObject *>(band), static_cast<QObject *>(moves),
                            static_cast<QObject *>(params), static_cast<QObject *>(weaveCheck)}) {
        if (source)
            disconnect(source, nullptr, this, nullptr);
    }
    band = nullptr;
    moves = nullptr;
    params = nullptr;
    weaveCheck = nullptr;
    targetDifferences.reset();
    // Runs after the pointers are cleared, so that it finds no project and hides the labels.
    refresh();
}

void StatusIndicators::scheduleRefresh()
{
    // Starting a timer that is already running restarts it, so forty warpChanged signals in a row
    // lead to one refresh.
    refreshTimer.start();
}

int StatusIndicators::warpsWithoutRotations(const ProjectParams &params, const MovesModel &moves)
{
    int count = 0;
    for (int w = 0; w < params.bandWidth(); ++w) {
        // Each warp has its list on the side its mount selects; a mount other than Z reads the S
        // lists.
        const std::vector<quint8> &list = CellLists::at(
            params.warpMounts().value(w) == WarpMount::Z ? moves.movesForZ : moves.movesForS, w);
        // Only the first cell decides, and the empty test must precede reading it. Of three warps
        // with an empty list, a list starting with voidMove and one starting with another move,
        // two are counted.
        if (list.empty() || list[0] == MoveCell::voidMove)
            ++count;
    }
    return count;
}

int StatusIndicators::selectedWarps() const
{
    // Each mode has its own selection, so the count follows the one in use. The models must be
    // attached; refresh() checks that before calling.
    const QList<bool> &flags = params->creationMode() == CreationMode::RotationsClick
                                   ? moves->selectedMoves
                                   : band->selectedWarps;
    return int(flags.count(true));
}

void StatusIndicators::refresh()
{
    // Drops a refresh still pending, which would only repeat this one.
    refreshTimer.stop();
    const bool open = params && band && moves && weaveCheck;
    for (QLabel *label : {modeLabel, colorSwatch, colorLabel, selectionLabel, noRotationsLabel,
                          notWovenLabel, targetLabel})
        label->setVisible(open);
    if (!open)
        return;

    modeLabel->setText(params->creationMode() == CreationMode::RotationsClick
                           ? tr("Rotations click mode")
                           : tr("Band click mode"));
    // An index outside the palette gives an invalid colour here instead of an out-of-range access.
    const QColor color = params->palette().value(params->currentColor());
    QPixmap swatch(swatchSize, swatchSize);
    swatch.fill(color);
    colorSwatch->setPixmap(swatch);
    // Colours are numbered from 0 inside and from 1 for the user: index 0 reads as Colour 1.
    colorLabel->setText(tr("Colour %1").arg(params->currentColor() + 1));
    colorLabel->setToolTip(color.name());
    selectionLabel->setText(tr("Selected warps: %1").arg(selectedWarps()));
    noRotationsLabel->setText(
        tr("Without rotations: %1").arg(warpsWithoutRotations(*params, *moves)));
    notWovenLabel->setText(tr("Warps not woven: %1").arg(weaveCheck->notWovenCount()));
    // Only while a target is kept: otherwise there is nothing to differ from.
    targetLabel->setVisible(!params->target().isEmpty());
    // No null test is needed: attach() creates targetDifferences along with setting the four
    // pointers checked above, and detach() drops them together.
    targetLabel->setText(tr("Picks differing from the target: %1").arg(targetDifferences->count()));
}
