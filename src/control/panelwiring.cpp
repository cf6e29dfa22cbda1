/*
 * Routes panel signals into project edits, and project signals back to the views. The links from
 * the project are made once in the constructor and last as long as this object; those from the
 * panels come and go with the design widget, which may be absent, so handlers that touch a view
 * test for it first. A typical click runs from a panel through the links of connectDesign() to a
 * slot, which changes the parameters inside project->edit() and then redraws what depends on them.
 * The objects pointed to are not deleted here.
 */
#include "control/panelwiring.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "document/warpedits.h"
#include "guess/patternguesser.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "views/band/bandlockersview.h"
#include "views/band/bandselectorsview.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/designwidget.h"
#include "views/moves/movescontrol.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingview.h"
#include "views/threading/threadingwidget.h"

#include <QLabel>

namespace {
// Makes a connection, or cuts the signal from every receiver, so that an old design
// area can never reach the project again.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
void link(bool on, Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    // UniqueConnection makes a repeated connect with the same ends fail, so a slot does not fire
    // twice for one click. The null receiver in the other branch is a wildcard: links made
    // elsewhere from this signal go too.
    if (on)
        QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    else
        QObject::disconnect(sender, signal, nullptr, nullptr);
}
} // namespace

// The parameters and the guesser are fetched once, so the project has to keep the same two objects
// while this one lives. There is no QObject parent, so deletion is left to whoever creates it.
PanelWiring::PanelWiring(Project *project)
    : QObject(nullptr), project(project), params(project->params()), guesser(project->guesser())
{
    connect(params, &ProjectParams::guessWithIdlesSet, this, &PanelWiring::slotEnableGuessIdleMenu);
    connect(project, &Project::restored, this, &PanelWiring::showRestoredProject);
    // Redraws hang on these signals and not on the panel slots, so a change a dialog makes through
    // the same WarpEdits reaches the views as well.
    WarpEdits *edits = project->warpEdits();
    connect(edits, &WarpEdits::warpCountChanged, this, &PanelWiring::showWarpCount);
    connect(edits, &WarpEdits::mountToggled, this, &PanelWiring::showMount);
    connect(edits, &WarpEdits::patternLengthChanged, this, &PanelWiring::showPatternLength);
    connect(edits, &WarpEdits::nbPatternsChanged, this, &PanelWiring::showNbPatterns);
    connect(edits, &WarpEdits::warpLetteringChanged, this, &PanelWiring::showWarpLettering);
}

void PanelWiring::setDesignWidget(DesignWidget *widget)
{
    // The old panels are unlinked while designWidget still points at them; after the assignment
    // connectDesign() could no longer reach them. Null is accepted and leaves nothing attached.
    if (designWidget)
        clearDesignWidget();
    designWidget = widget;
    if (designWidget)
        connectDesign(true);
}

// Has to run while the panels still exist, because connectDesign() goes through them to cut the
// links. A second call does nothing.
void PanelWiring::clearDesignWidget()
{
    if (!designWidget)
        return;
    connectDesign(false);
    designWidget = nullptr;
}

// Like the other getters that go through designWidget, this one does not test it: callers check
// for null first.
BandWidget *PanelWiring::bandWidget() const
{
    return designWidget->getBandWidget();
}

MovesWidget *PanelWiring::movesWidget() const
{
    return designWidget->getMovesWidget();
}

ThreadingWidget *PanelWiring::threadingWidget() const
{
    return designWidget->getThreadingWidget();
}

BandModel *PanelWiring::bandModel() const
{
    return project->band();
}

MovesModel *PanelWiring::movesModel() const
{
    return project->moves();
}

ThreadingModel *PanelWiring::threadingModel() const
{
    return project->threading();
}

BandView *PanelWiring::bandView() const
{
    return bandWidget()->getBandView();
}

ThreadingView *PanelWiring::threadingView() const
{
    return threadingWidget()->getThreadingView();
}

bool PanelWiring::bandMode() const
{
    return params->creationMode() == CreationMode::BandClick;
}

// One list serves both linking and unlinking, so a link added here is also cut later. designWidget
// has to be set on entry in both cases.
void PanelWiring::connectDesign(bool on)
{
    BandWidget *band = bandWidget();
    MovesWidget *moves = movesWidget();
    ThreadingWidget *threading = threadingWidget();
    using D = PanelWiring;

    link(on, band, &BandWidget::currentColorChanged, this, &D::slotChangeCurrentColor);
    link(on, band, &BandWidget::paletteChanged, this, &D::slotChangePalette);
    link(on, band, &BandWidget::colourNamed, this, &D::slotNameColour);
    // A mount click goes straight to WarpEdits, and the redraw comes back through mountToggled to
    // showMount(). A cycle click passes through a slot here, which also has the warp guessed
    // again.
    link(on, moves->getControl(), &MovesControl::mountClicked, project->warpEdits(),
         &WarpEdits::toggleMount);
    link(on, moves->getControl(), &MovesControl::cycleClicked, this, &D::slotToggleCyclic);
    link(on, moves, &MovesWidget::allowCyclicToggled, this, &D::slotToggleAllowCyclic);
    link(on, moves, &MovesWidget::guessIdleToggled, this, &D::slotToggleGuessIdle);
    link(on, moves, &MovesWidget::refreshClicked, this, &D::slotRefresh);
    link(on, threading, &ThreadingWidget::letteringOrderChanged, this,
         &D::slotToggleLetteringOrder);
    link(on, threading, &ThreadingWidget::letteringTypeChanged, this, &D::slotToggleLetteringType);
}

void PanelWiring::showLetteringWarning()
{
    if (!designWidget)
        return;
    // Both conditions count: with warp lettering on but another creation mode, the icon and label
    // are hidden.
    const bool show = bandMode() && params->isWarpLettering();
    bandWidget()->getWarningIcon()->setVisible(show);
    bandWidget()->getWarningLabel()->setVisible(show);
}

void PanelWiring::toggleCreationMode()
{
    // The project switches first, because showCreationMode() reads the new mode from the
    // parameters.
    project->toggleCreationMode();
    showCreationMode();
}

// The panels show what the document's creation mode is, after a switch or an undo.
void PanelWiring::showCreationMode()
{
    showLetteringWarning();
    if (designWidget)
        designWidget->updateForNewCreationMode();
}

// Undo or redo replaced the whole state. The views heard it from their models and the
// document; what has no signal of its own is shown here.
void PanelWiring::showRestoredProject()
{
    if (!designWidget)
        return;
    movesWidget()->showOptions();
    showLetteringWarning();
}

void PanelWiring::repaintBand()
{
    if (!designWidget)
        return;
    bandView()->updateView();
    bandWidget()->getLockersView()->updateView();
    bandWidget()->getSelectorsView()->updateView();
}

void PanelWiring::repaintMoves()
{
    if (!designWidget)
        return;
    movesWidget()->getMovesView()->updateView();
    movesWidget()->getLockersView()->updateView();
    movesWidget()->getSelectorsView()->updateView();
    movesWidget()->getSZView()->updateView();
}

void PanelWiring::repaintThreading()
{
    if (designWidget)
        threadingView()->updateView();
}

void PanelWiring::slotChangeCurrentColor(quint8 numCol)
{
    // Set directly, without project->edit(), unlike the palette and the colour names below.
    params->setCurrentColor(numCol);
}

void PanelWiring::slotChangePalette(quint8 numCol, QColor c)
{
    // The lambda captures the arguments by reference, so it has to run before edit() returns.
    project->edit(tr("Change palette colour"), [&] { params->setPalette(numCol, c); });
}

void PanelWiring::slotNameColour(quint8 numCol, const QString &name)
{
    project->edit(tr("Name colour"), [&] { params->setColourName(numCol, name); });
}

void PanelWiring::slotToggleGuessIdle()
{
    project->edit(tr("Guess idles"), [&] { params->toggleGuessIdles(); });
    // Comes after the edit so that it reads the flipped flag.
    slotEnableGuessIdleMenu();
}

void PanelWiring::slotToggleAllowCyclic()
{
    project->edit(tr("Allow non-cyclic rotations"), [&] {
        // The flag flips before the moves model updates itself, and both belong to one edit.
        params->toggleAllowNoCyclic();
        if (designWidget)
            movesModel()->updateForNewAllowCyclic();
    });
}

void PanelWiring::slotRefresh()
{
    if (designWidget)
        project->edit(tr("Refresh"), [&] { bandModel()->refresh(true); });
}

void PanelWiring::slotToggleCyclic(int warpId)
{
    // The title counts cards from 1, so warpId 0 reads "card 1". The mark flips before
    // guessWarp(), so that the guess starts from the new value, and the SZ view is redrawn once
    // the edit is over.
    project->edit(tr("Change the cyclic mark of card %1").arg(warpId + 1), [&] {
        params->toggleCyclicPattern(warpId);
        project->guessWarp(warpId);
    });
    if (designWidget)
        movesWidget()->getSZView()->update();
}

void PanelWiring::slotToggleLetteringType()
{
    project->edit(tr("Change the hole lettering"), [&] {
        params->toggleLetteringType();
        if (!designWidget)
            return;
        // Relettering follows the flip of the type and stays in the same edit, so the warps and
        // the setting change together.
        for (int w = 0; w < params->bandWidth(); ++w)
            project->reletterWarp(w);
    });
    if (!designWidget)
        return;
    threadingView()->updateView();
}

void PanelWiring::slotToggleLetteringOrder()
{
    // Unlike a change of lettering type, this reletters no warp: the flag flips and the threading
    // view is redrawn.
    project->edit(tr("Change the hole numbering"), [&] { params->toggleNumberingOrder(); });
    if (designWidget)
        threadingView()->updateView();
}

void PanelWiring::slotEnableGuessIdleMenu()
{
    // Sends the value read back from the parameters, so a listener can take over the state instead
    // of toggling its own.
    emit guessIdlesChanged(params->guessIdles());
    guesser->readDimensions();
}

// The panels grow and shrink with the band after an insertion or removal.
void PanelWiring::showWarpCount()
{
    if (!designWidget)
        return;
    bandWidget()->resizeScrollArea();
    movesWidget()->resizeScrollArea();
    threadingWidget()->resizeScrollArea();
}

void PanelWiring::showMount(int warpId)
{
    if (!designWidget)
        return;
    threadingView()->updateCard(warpId);
    // The threading card and the SZ view are redrawn whatever the mode, the warp's move only in
    // BandClick mode.
    if (bandMode())
        movesWidget()->getMovesView()->updateMove(warpId);
    movesWidget()->getSZView()->update();
}

// The rotation grid's height follows the pattern length; so do its area's limits.
void PanelWiring::showPatternLength()
{
    if (designWidget)
        movesWidget()->resizeScrollArea();
}

void PanelWiring::showNbPatterns()
{
    if (designWidget)
        bandView()->updateView();
}

void PanelWiring::showWarpLettering(int warpId)
{
    // Updates the lettering of one warp, where showNbPatterns() updates the whole band view.
    if (designWidget)
        bandView()->updateLettering(warpId);
}
