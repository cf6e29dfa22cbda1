/*
 * Carries the actions of the design area, and of its other callers, to the project document. Most
 * methods wrap their changes to the parameters and the band, rotation and threading models in one
 * labelled project->edit, then resize or redraw panels. The creation mode, read from the
 * parameters at each call, often decides which model takes the action. The design area may be
 * absent: the widget accessors do not test for it, so the methods check designWidget before using
 * them.
 */
#include "control/dispatchcontrol.h"

#include "base/projectparams.h"
#include "document/project.h"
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
// area can never reach the mediator again.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
void link(bool on, Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    // Qt::UniqueConnection refuses a second identical connection. Without it, linking the same
    // widget twice would run a toggling slot twice per click, and the two runs would cancel out.
    if (on)
        QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    else
        QObject::disconnect(sender, signal, nullptr, nullptr);
}
} // namespace

// The project must exist already, since its parameters and guesser are fetched here. The
// initialisers read the argument, not the member of the same name, so the order of the members
// does not matter. These two connections do not depend on a design area and stay when one is
// replaced.
DispatchControl::DispatchControl(Project *project)
    : QObject(nullptr), project(project), params(project->params()), guesser(project->guesser())
{
    connect(params, &ProjectParams::guessWithIdlesSet, this,
            &DispatchControl::slotEnableGuessIdleMenu);
    connect(project, &Project::restored, this, &DispatchControl::showRestoredProject);
}

// Passing null only detaches the current area. The pointer is set before connecting, because
// connectDesign finds the panels through it.
void DispatchControl::setDesignWidget(DesignWidget *widget)
{
    if (designWidget)
        clearDesignWidget();
    designWidget = widget;
    if (designWidget)
        connectDesign(true);
}

// Call this while the old area is still alive: disconnecting reaches its panels through
// designWidget, which is why the pointer is dropped last. A second call does nothing.
void DispatchControl::clearDesignWidget()
{
    if (!designWidget)
        return;
    connectDesign(false);
    designWidget = nullptr;
}

BandWidget *DispatchControl::bandWidget() const
{
    return designWidget->getBandWidget();
}

MovesWidget *DispatchControl::movesWidget() const
{
    return designWidget->getMovesWidget();
}

ThreadingWidget *DispatchControl::threadingWidget() const
{
    return designWidget->getThreadingWidget();
}

BandModel *DispatchControl::bandModel() const
{
    return project->band();
}

MovesModel *DispatchControl::movesModel() const
{
    return project->moves();
}

ThreadingModel *DispatchControl::threadingModel() const
{
    return project->threading();
}

BandView *DispatchControl::bandView() const
{
    return bandWidget()->getBandView();
}

ThreadingView *DispatchControl::threadingView() const
{
    return threadingWidget()->getThreadingView();
}

bool DispatchControl::bandMode() const
{
    return params->creationMode() == CreationMode::BandClick;
}

bool DispatchControl::movesMode() const
{
    return params->creationMode() == CreationMode::RotationsClick;
}

// One list serves both directions, so a signal added here is also cut when the area goes. Needs
// designWidget to be set.
void DispatchControl::connectDesign(bool on)
{
    BandWidget *band = bandWidget();
    MovesWidget *moves = movesWidget();
    ThreadingWidget *threading = threadingWidget();
    using D = DispatchControl;

    link(on, band, &BandWidget::currentColorChanged, this, &D::slotChangeCurrentColor);
    link(on, band, &BandWidget::paletteChanged, this, &D::slotChangePalette);
    link(on, band, &BandWidget::colourNamed, this, &D::slotNameColour);
    link(on, moves->getControl(), &MovesControl::mountClicked, this, &D::slotToggleMount);
    link(on, moves->getControl(), &MovesControl::cycleClicked, this, &D::slotToggleCyclic);
    link(on, moves, &MovesWidget::allowCyclicToggled, this, &D::slotToggleAllowCyclic);
    link(on, moves, &MovesWidget::guessIdleToggled, this, &D::slotToggleGuessIdle);
    link(on, moves, &MovesWidget::refreshClicked, this, &D::slotRefresh);
    link(on, threading, &ThreadingWidget::letteringOrderChanged, this,
         &D::slotToggleLetteringOrder);
    link(on, threading, &ThreadingWidget::letteringTypeChanged, this, &D::slotToggleLetteringType);
}

// The parameters and the three models all take the same index within one edit, so that they keep
// agreeing on which warp is which. With announce false the flag goes on to the models and the
// scroll areas keep their size, so the panels fit the new band only after a later resize.
void DispatchControl::insertWarp(int index, bool announce)
{
    if (!designWidget)
        return;
    project->edit(tr("Insert warp"), [&] {
        params->insertWarp(index);
        bandModel()->insertWarp(index, announce);
        movesModel()->insertWarp(index, announce);
        threadingModel()->insertCard(index, announce);
    });
    if (!announce)
        return;
    bandWidget()->resizeScrollArea();
    movesWidget()->resizeScrollArea();
    threadingWidget()->resizeScrollArea();
}

// Mirrors insertWarp: the same index goes to the parameters and to each model inside one edit, and
// announce false leaves out the resizing.
void DispatchControl::removeWarp(int index, bool announce)
{
    if (!designWidget)
        return;
    project->edit(tr("Remove warp"), [&] {
        params->removeWarp(index);
        bandModel()->removeWarp(index, announce);
        movesModel()->removeWarp(index, announce);
        threadingModel()->removeCard(index, announce);
    });
    if (!announce)
        return;
    // The panels shrink with the band, as they grow with it on insertion.
    bandWidget()->resizeScrollArea();
    movesWidget()->resizeScrollArea();
    threadingWidget()->resizeScrollArea();
}

void DispatchControl::copyWarp(int warpIdSrc, int warpIdDest, bool twist)
{
    if (designWidget) {
        project->edit(tr("Copy warp"),
                      [&] { bandModel()->copyWarp(warpIdSrc, warpIdDest, twist); });
    }
}

void DispatchControl::copyWarp(int warpIdSrc, int warpIdDest)
{
    copyWarp(warpIdSrc, warpIdDest, false);
}

// A source without rotations returns before the edit is opened, so nothing is recorded for it.
// Both ids must be valid, as the mounts are read with at().
void DispatchControl::copyMoves(int warpIdSrc, int warpIdDest, bool twist, bool copyThreading)
{
    if (!designWidget || movesModel()->isVoidMove(warpIdSrc))
        return;
    project->edit(tr("Copy rotations"), [&] {
        // A twisted copy must end with mounts that differ, so the destination is flipped only when
        // both are equal: S and S become S and Z, while S and Z stay as they are. Without twist
        // the destination keeps its own mount.
        if (twist && params->warpMounts().at(warpIdSrc) == params->warpMounts().at(warpIdDest))
            params->toggleWarpMount(warpIdDest);
        movesModel()->copyWarp(warpIdSrc, warpIdDest);
        if (copyThreading)
            threadingModel()->copyCard(warpIdSrc, warpIdDest);
        // Comes last, once the destination has its final mount, rotations and, if asked for,
        // threading.
        project->rebuildWarpFromMoves(warpIdDest);
    });
}

// The shorter overloads copy the threading too; only the full form can leave it out.
void DispatchControl::copyMoves(int warpIdSrc, int warpIdDest, bool twist)
{
    copyMoves(warpIdSrc, warpIdDest, twist, true);
}

void DispatchControl::copyMoves(int warpIdSrc, int warpIdDest)
{
    copyMoves(warpIdSrc, warpIdDest, false, true);
}

void DispatchControl::swapWarp(int warpIdSrc, int warpIdDest, bool twist)
{
    if (!designWidget)
        return;
    project->edit(tr("Swap warps"), [&] {
        params->swapWarp(warpIdSrc, warpIdDest);
        // The mounts have already changed places here, so each flip applies to the card that now
        // sits at that index. In band mode the mounts are not flipped here, and twist reaches the
        // band model alone.
        if (movesMode() && twist) {
            params->toggleWarpMount(warpIdSrc);
            // When a warp is swapped with itself, a second toggle would undo the first, so it is
            // flipped once only.
            if (warpIdDest != warpIdSrc)
                params->toggleWarpMount(warpIdDest);
        }
        movesModel()->swapWarp(warpIdSrc, warpIdDest);
        threadingModel()->swapCard(warpIdSrc, warpIdDest);
        bandModel()->swapWarp(warpIdSrc, warpIdDest, twist);
    });
}

void DispatchControl::swapWarp(int warpIdSrc, int warpIdDest)
{
    swapWarp(warpIdSrc, warpIdDest, false);
}

void DispatchControl::twistWarp(int warpId)
{
    if (!designWidget)
        return;
    // Ids count from 0 and labels from 1, so warp 0 reads "Flip warp 1". In rotation mode
    // slotToggleMount opens its own edit inside this one and refreshes its views before the outer
    // edit ends.
    project->edit(tr("Flip warp %1").arg(warpId + 1), [&] {
        if (bandMode())
            bandModel()->twistWarp(warpId);
        else if (movesMode())
            slotToggleMount(warpId);
    });
}

void DispatchControl::colorWarp(int index)
{
    if (designWidget)
        project->edit(tr("Colorize warp %1").arg(index + 1),
                      [&] { bandModel()->colorWarp(index); });
}

// Only the model the weaver is working in is rolled: the band in band mode, the rotations in
// rotation mode.
void DispatchControl::rollWarp(int warpId, quint32 nbRoll, bool toDown)
{
    if (!designWidget)
        return;
    project->edit(tr("Roll warp %1").arg(warpId + 1), [&] {
        if (bandMode())
            bandModel()->rollWarp(warpId, nbRoll, toDown);
        else if (movesMode())
            movesModel()->rollWarp(warpId, nbRoll, toDown);
    });
}

// An unchanged state returns early, so no edit is made for it. The setting is changed even without
// a design area; only the redraw needs one. warpId must be a valid index, because at() does not
// tolerate others.
void DispatchControl::setWarpLettering(int warpId, bool state)
{
    if (params->warpLetterings().at(warpId) == state)
        return;
    project->edit(tr("Pick lettering"), [&] { params->setWarpLettering(warpId, state); });
    if (designWidget)
        bandView()->updateLettering(warpId);
}

void DispatchControl::setPattern(int warpId, quint16 baseShape, bool *whichIsTwisted)
{
    if (!designWidget)
        return;
    const QString name = bandMode() ? tr("Set pattern slants") : tr("Set pattern rotations");
    project->edit(name, [&] {
        if (bandMode()) {
            bandModel()->setPattern(warpId, baseShape, whichIsTwisted);
        } else if (movesMode()) {
            // Only shape 1 gives mount 1; every other value, such as 0 or 2, gives mount 0. In
            // band mode the shape goes to the band model unchanged.
            params->setWarpMount(warpId, baseShape == 1 ? 1 : 0);
            movesModel()->setPattern(warpId, whichIsTwisted);
        }
    });
}

void DispatchControl::setPatternLength(int patternLength)
{
    if (!designWidget)
        return;
    project->edit(tr("Set pattern length"), [&] {
        // Must be read before the setter overwrites it. Going from 8 to 12, the band model is
        // handed 8 while the parameters already say 12.
        const int oldLength = params->patternLength();
        params->setPatternLength(patternLength);
        movesModel()->updateForNewPatternLength();
        bandModel()->updateForNewPatternLength(oldLength);
    });
    // The rotation grid's height follows the pattern length; so do its area's limits.
    movesWidget()->resizeScrollArea();
}

// No edit is opened here, unlike in setPatternLength; the project is handed the whole change. An
// equal number returns early and leaves the band as it is.
void DispatchControl::setNbPatterns(int nbPatterns)
{
    if (!designWidget || nbPatterns == params->nbPatterns())
        return;
    project->setNbPatterns(nbPatterns);
    bandView()->updateView();
}

// Hides as well as shows: outside band mode the condition is false whatever the letterings are, so
// a switch to rotations clears the warning.
void DispatchControl::showLetteringWarning()
{
    if (!designWidget)
        return;
    const bool show = bandMode() && params->isWarpLettering();
    bandWidget()->getWarningIcon()->setVisible(show);
    bandWidget()->getWarningLabel()->setVisible(show);
}

// The project switches first, because the panels then read the new mode from the parameters.
// Without a design area the mode still changes.
void DispatchControl::toggleCreationMode()
{
    project->toggleCreationMode();
    showCreationMode();
}

// The panels show what the document's creation mode is, after a switch or an undo.
void DispatchControl::showCreationMode()
{
    showLetteringWarning();
    if (designWidget)
        designWidget->updateForNewCreationMode();
}

// Undo or redo replaced the whole state. The views heard it from their models and the
// document; what has no signal of its own is shown here.
void DispatchControl::showRestoredProject()
{
    if (!designWidget)
        return;
    movesWidget()->showOptions();
    showLetteringWarning();
}

void DispatchControl::repaintBand()
{
    if (!designWidget)
        return;
    bandView()->updateView();
    bandWidget()->getLockersView()->updateView();
    bandWidget()->getSelectorsView()->updateView();
}

void DispatchControl::repaintMoves()
{
    if (!designWidget)
        return;
    movesWidget()->getMovesView()->updateView();
    movesWidget()->getLockersView()->updateView();
    movesWidget()->getSelectorsView()->updateView();
    movesWidget()->getSZView()->updateView();
}

void DispatchControl::repaintThreading()
{
    if (designWidget)
        threadingView()->updateView();
}

// Set directly and not through project->edit, unlike a change to the palette or to a colour's
// name.
void DispatchControl::slotChangeCurrentColor(quint8 numCol)
{
    params->setCurrentColor(numCol);
}

void DispatchControl::slotChangePalette(quint8 numCol, QColor c)
{
    project->edit(tr("Change palette colour"), [&] { params->setPalette(numCol, c); });
}

void DispatchControl::slotNameColour(quint8 numCol, const QString &name)
{
    project->edit(tr("Name colour"), [&] { params->setColourName(numCol, name); });
}

void DispatchControl::slotToggleGuessIdle()
{
    project->edit(tr("Guess idles"), [&] { params->toggleGuessIdles(); });
    // Called directly, so the new state is announced even if the toggle itself emits nothing.
    slotEnableGuessIdleMenu();
}

void DispatchControl::slotToggleAllowCyclic()
{
    project->edit(tr("Allow non-cyclic rotations"), [&] {
        params->toggleAllowNoCyclic();
        // The setting flips with or without a design area; only the update of the rotations
        // depends on it.
        if (designWidget)
            movesModel()->updateForNewAllowCyclic();
    });
}

void DispatchControl::slotRefresh()
{
    if (designWidget)
        project->edit(tr("Refresh"), [&] { bandModel()->refresh(true); });
}

// The mount flips in either mode, and what follows it differs. In band mode the card is
// relettered; in rotation mode the band model twists the warp. twistWarp calls this slot in
// rotation mode only and goes straight to the band model otherwise, so the two never call each
// other in a loop.
void DispatchControl::slotToggleMount(int warpId)
{
    if (!designWidget)
        return;
    project->edit(tr("Change the mount of card %1").arg(warpId + 1), [&] {
        params->toggleWarpMount(warpId);
        if (bandMode())
            project->reletterWarp(warpId);
        else if (movesMode())
            bandModel()->twistWarp(warpId);
    });
    threadingView()->updateCard(warpId);
    if (bandMode())
        movesWidget()->getMovesView()->updateMove(warpId);
    movesWidget()->getSZView()->update();
}

void DispatchControl::slotToggleCyclic(int warpId)
{
    project->edit(tr("Change the cyclic mark of card %1").arg(warpId + 1), [&] {
        // The mark changes before the guess, so that the guess works from the new mark, and both
        // belong to one edit.
        params->toggleCyclicPattern(warpId);
        project->guessWarp(warpId);
    });
    if (designWidget)
        movesWidget()->getSZView()->update();
}

void DispatchControl::slotToggleLetteringType()
{
    project->edit(tr("Change the hole lettering"), [&] {
        params->toggleLetteringType();
        // This return leaves only the lambda: the edit still completes with the type flipped, and
        // the same test after it ends the method.
        if (!designWidget)
            return;
        for (int w = 0; w < params->bandWidth(); ++w)
            project->reletterWarp(w);
    });
    if (!designWidget)
        return;
    threadingView()->updateView();
}

// Unlike a change of lettering type, this reletters no card; only the threading view is redrawn.
void DispatchControl::slotToggleLetteringOrder()
{
    project->edit(tr("Change the hole numbering"), [&] { params->toggleNumberingOrder(); });
    if (designWidget)
        threadingView()->updateView();
}

// Runs for both states, not just when idles are enabled: the signal carries the current value. It
// is reached from the parameters' guessWithIdlesSet as well as from the toggle above, and each
// time the guesser reads its dimensions again.
void DispatchControl::slotEnableGuessIdleMenu()
{
    emit guessIdlesChanged(params->guessIdles());
    guesser->readDimensions();
}
