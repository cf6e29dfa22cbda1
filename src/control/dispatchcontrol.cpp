#include "control/dispatchcontrol.h"

#include "app/mainwindow.h"
#include "document/projectparams.h"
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
    if (on)
        QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    else
        QObject::disconnect(sender, signal, nullptr, nullptr);
}
} // namespace

DispatchControl::DispatchControl(ProjectParams *params, PatternGuesser *guesser)
    : QObject(nullptr), params(params), guesser(guesser)
{
    connect(params, &ProjectParams::guessWithIdlesSet, this,
            &DispatchControl::slotEnableGuessIdleMenu);
}

void DispatchControl::setMainWindow(MainWindow *window)
{
    mainWindow = window;
}

void DispatchControl::setDesignWidget(DesignWidget *widget)
{
    if (designWidget)
        clearDesignWidget();
    designWidget = widget;
    if (designWidget)
        connectDesign(true);
}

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
    return bandWidget()->getModel();
}

MovesModel *DispatchControl::movesModel() const
{
    return movesWidget()->getModel();
}

ThreadingModel *DispatchControl::threadingModel() const
{
    return threadingWidget()->getModel();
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
    return params->creationMode == 1;
}

bool DispatchControl::movesMode() const
{
    return params->creationMode == 2;
}

void DispatchControl::connectDesign(bool on)
{
    BandWidget *band = bandWidget();
    MovesWidget *moves = movesWidget();
    ThreadingWidget *threading = threadingWidget();
    BandModel *bandM = band->getModel();
    MovesModel *movesM = moves->getModel();
    ThreadingModel *threadingM = threading->getModel();
    using D = DispatchControl;

    link(on, band, &BandWidget::currentColorChanged, this, &D::slotChangeCurrentColor);
    link(on, band, &BandWidget::paletteChanged, this, &D::slotChangePalette);
    link(on, bandM, &BandModel::warpCompleted, this, &D::slotWarpCompleted);
    link(on, bandM, &BandModel::warpUncompleted, this, &D::slotWarpUncompleted);
    link(on, movesM, &MovesModel::refreshMove, this, &D::slotWarpCompleted);
    link(on, movesM, &MovesModel::moveCleared, this, &D::slotMoveCleared);
    link(on, movesM, &MovesModel::moveToggled, this, &D::slotMoveChanged);
    link(on, movesM, &MovesModel::moveGuessed, this, &D::slotMoveGuessed);
    link(on, moves->getControl(), &MovesControl::mountClicked, this, &D::slotToggleMount);
    link(on, moves->getControl(), &MovesControl::cycleClicked, this, &D::slotToggleCyclic);
    link(on, moves, &MovesWidget::allowCyclicToggled, this, &D::slotToggleAllowCyclic);
    link(on, moves, &MovesWidget::guessIdleToggled, this, &D::slotToggleGuessIdle);
    link(on, moves, &MovesWidget::refreshClicked, this, &D::slotRefresh);
    link(on, threading, &ThreadingWidget::letteringOrderChanged, this,
         &D::slotToggleLetteringOrder);
    link(on, threading, &ThreadingWidget::letteringTypeChanged, this, &D::slotToggleLetteringType);
    link(on, threadingM, &ThreadingModel::holeColorChanged, this, &D::slotChangeHoleColor);
    link(on, guesser, &PatternGuesser::threadingChanged, threadingM,
         &ThreadingModel::updateCardThreading);
    link(on, guesser, &PatternGuesser::movesChanged, movesM, &MovesModel::updateWarpMoves);
}

void DispatchControl::insertWarp(int index, bool sendSig)
{
    if (!designWidget)
        return;
    params->insertWarp(index);
    bandModel()->insertWarp(index, sendSig);
    movesModel()->insertWarp(index, sendSig);
    threadingModel()->insertCard(index, sendSig);
    if (!sendSig)
        return;
    bandWidget()->resizeScrollArea();
    movesWidget()->resizeScrollArea();
    threadingWidget()->resizeScrollArea();
}

void DispatchControl::removeWarp(int index, bool sendSig)
{
    if (!designWidget)
        return;
    params->removeWarp(index);
    bandModel()->removeWarp(index, sendSig);
    movesModel()->removeWarp(index, sendSig);
    threadingModel()->removeCard(index, sendSig);
    if (!sendSig)
        return;
    // The panels shrink with the band, as they grow with it on insertion.
    bandWidget()->resizeScrollArea();
    movesWidget()->resizeScrollArea();
    threadingWidget()->resizeScrollArea();
}

void DispatchControl::copyWarp(int warpIdSrc, int warpIdDest, bool twist)
{
    if (designWidget)
        bandModel()->copyWarp(warpIdSrc, warpIdDest, twist);
}

void DispatchControl::copyWarp(int warpIdSrc, int warpIdDest)
{
    copyWarp(warpIdSrc, warpIdDest, false);
}

void DispatchControl::copyMoves(int warpIdSrc, int warpIdDest, bool twist, bool copyThreading)
{
    if (!designWidget || movesModel()->isVoidMove(warpIdSrc))
        return;
    if (twist && params->warpMounts.at(warpIdSrc) == params->warpMounts.at(warpIdDest))
        params->toggleWarpMount(warpIdDest);
    movesModel()->copyWarp(warpIdSrc, warpIdDest);
    if (copyThreading)
        threadingModel()->copyCard(warpIdSrc, warpIdDest);
    slotMoveChanged(warpIdDest, 0);
}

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
    params->swapWarp(warpIdSrc, warpIdDest);
    if (movesMode() && twist) {
        params->toggleWarpMount(warpIdSrc);
        params->toggleWarpMount(warpIdDest);
    }
    movesModel()->swapWarp(warpIdSrc, warpIdDest);
    threadingModel()->swapCard(warpIdSrc, warpIdDest);
    bandModel()->swapWarp(warpIdSrc, warpIdDest, twist);
}

void DispatchControl::swapWarp(int warpIdSrc, int warpIdDest)
{
    swapWarp(warpIdSrc, warpIdDest, false);
}

void DispatchControl::twistWarp(int warpId)
{
    if (!designWidget)
        return;
    if (bandMode())
        bandModel()->twistWarp(warpId);
    else if (movesMode())
        slotToggleMount(warpId);
}

void DispatchControl::colorWarp(int index)
{
    if (designWidget)
        bandModel()->colorWarp(index);
}

void DispatchControl::rollWarp(int warpId, quint32 nbRoll, bool toDown)
{
    if (!designWidget)
        return;
    if (bandMode())
        bandModel()->rollWarp(warpId, nbRoll, toDown);
    else if (movesMode())
        movesModel()->rollWarp(warpId, nbRoll, toDown);
}

void DispatchControl::setWarpLettering(int warpId, bool state)
{
    if (params->warpLetterings.at(warpId) == state)
        return;
    params->setWarpLettering(warpId, state);
    if (designWidget)
        bandView()->updateLettering(warpId);
}

void DispatchControl::setPattern(int warpId, quint16 baseShape, bool *whichIsTwisted)
{
    if (!designWidget)
        return;
    if (bandMode()) {
        bandModel()->setPattern(warpId, baseShape, whichIsTwisted);
    } else if (movesMode()) {
        params->setWarpMount(warpId, baseShape == 1 ? 1 : 0);
        movesModel()->setPattern(warpId, whichIsTwisted);
    }
}

void DispatchControl::setPatternLength(int patternLength)
{
    if (!designWidget)
        return;
    const int oldLength = params->patternLength;
    params->setPatternLength(patternLength);
    movesModel()->updateForNewPatternLength();
    bandModel()->updateForNewPatternLength(oldLength);
    // The rotation grid's height follows the pattern length; so do its area's limits.
    movesWidget()->resizeScrollArea();
}

void DispatchControl::setNbPatterns(int nbPatterns)
{
    if (!designWidget || nbPatterns == params->nbPatterns)
        return;
    const int oldCount = params->nbPatterns;
    params->setNbPatterns(nbPatterns, true);
    bandModel()->updateForNewNbPatterns(oldCount);
    for (int w = 0; w < params->bandWidth; ++w) {
        bandModel()->translateCompleteWarp(w, false);
        if (movesModel()->isVoidMove(w))
            continue;
        const bool z = params->warpMounts.at(w) == 1;
        quint8 *moves = z ? movesModel()->movesForZ.at(w) : movesModel()->movesForS.at(w);
        quint8 *thread =
            z ? threadingModel()->threadingForZ.at(w) : threadingModel()->threadingForS.at(w);
        bandModel()->updateWarpFromMoves(w, moves, thread, false);
    }
    bandView()->updateView();
}

void DispatchControl::showLetterginWarning()
{
    if (!designWidget)
        return;
    const bool show = bandMode() && params->isWarpLettering();
    bandWidget()->getWarningIcon()->setVisible(show);
    bandWidget()->getWarningLabel()->setVisible(show);
}

void DispatchControl::toggleCreationMode()
{
    params->toggleCreationMode();
    showLetterginWarning();
    if (designWidget)
        designWidget->updateForNewCreationMode();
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

void DispatchControl::slotChangeCurrentColor(quint8 numCol)
{
    params->setCurrentColor(numCol);
}

void DispatchControl::slotChangePalette(quint8 numCol, QColor c)
{
    params->setPalette(numCol, c);
    if (!designWidget)
        return;
    bandWidget()->updatePalette(numCol);
    bandView()->updateView();
    threadingView()->updateView();
}

void DispatchControl::slotWarpCompleted(int warpId)
{
    guesser->autoGuessForWarp(warpId);
}

void DispatchControl::slotWarpUncompleted(int warpId)
{
    if (!designWidget)
        return;
    movesModel()->updateWarpMoves(warpId, nullptr, nullptr);
    threadingModel()->voidCardThreading(warpId);
}

void DispatchControl::slotMoveCleared(int warpId)
{
    if (designWidget)
        threadingModel()->voidCardThreading(warpId);
}

void DispatchControl::slotMoveChanged(int warpId, int)
{
    if (!designWidget)
        return;
    bandModel()->updateWarpFromMoves(warpId, movesModel()->moves.at(warpId),
                                     threadingModel()->threading.at(warpId), true);
}

void DispatchControl::slotMoveGuessed(int warpId)
{
    if (!designWidget)
        return;
    MovesModel *moves = movesModel();
    quint8 *list = params->warpMounts.at(warpId) == 1 ? moves->movesForZ.at(warpId)
                                                      : moves->movesForS.at(warpId);
    bandModel()->updateLetteringFromMoves(warpId, list);
}

void DispatchControl::slotToggleGuessIdle()
{
    params->toggleGuessIdles();
    slotEnableGuessIdleMenu();
}

void DispatchControl::slotToggleAllowCyclic()
{
    params->toggleAllowNoCyclic();
    if (designWidget)
        movesModel()->updateForNewAllowCyclic();
}

void DispatchControl::slotRefresh()
{
    if (designWidget)
        bandModel()->refresh(true);
}

void DispatchControl::slotToggleMount(int warpId)
{
    if (!designWidget)
        return;
    params->toggleWarpMount(warpId);
    if (bandMode()) {
        slotMoveGuessed(warpId);
        threadingView()->updateCard(warpId);
        movesWidget()->getMovesView()->updateMove(warpId);
    } else if (movesMode()) {
        bandModel()->twistWarp(warpId);
        threadingView()->updateCard(warpId);
    }
    movesWidget()->getSZView()->updateMove(warpId);
}

void DispatchControl::slotToggleCyclic(int warpId)
{
    params->toggleCyclicPattern(warpId);
    if (designWidget)
        movesWidget()->getSZView()->updateMove(warpId);
    guesser->autoGuessForWarp(warpId);
}

void DispatchControl::slotToggleLetteringType()
{
    params->toggleLetteringType();
    if (!designWidget)
        return;
    for (int w = 0; w < params->bandWidth; ++w)
        slotMoveGuessed(w);
    threadingView()->updateView();
}

void DispatchControl::slotToggleLetteringOrder()
{
    params->toggleNumberingOrder();
    if (designWidget)
        threadingView()->updateView();
}

void DispatchControl::slotChangeHoleColor(int warpId, quint8 holeId, quint8 color)
{
    if (designWidget)
        bandModel()->updateHoleColor(warpId, holeId, color);
}

void DispatchControl::slotEnableGuessIdleMenu()
{
    if (mainWindow)
        mainWindow->enableWarpActions(true, 256, params->guessIdles ? 1 : 0);
    guesser->update();
}
