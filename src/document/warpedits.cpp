/*
 * Wraps each change to whole warps in a named Project::edit call, inside which the parameters,
 * band, rotations and threading are brought along together. The creation mode, read from the
 * parameters at each call, decides in several edits whether the band's slants or the card's mount
 * and rotations are changed. Signals for the panels are emitted once the edit call has returned,
 * and an early return emits none.
 */
#include "document/warpedits.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

WarpEdits::WarpEdits(Project *project) : project(project) {}

bool WarpEdits::bandMode() const
{
    return project->params()->creationMode() == CreationMode::BandClick;
}

bool WarpEdits::movesMode() const
{
    return project->params()->creationMode() == CreationMode::RotationsClick;
}

// The index goes to the parameters and all three models within one edit, so that their per-warp
// entries stay aligned; leaving one out would shift its later warps against the others.
void WarpEdits::insertWarp(int index, bool announce)
{
    if (!project->isOpen())
        return;
    project->edit(tr("Insert warp"), [&] {
        project->params()->insertWarp(index);
        project->band()->insertWarp(index, announce);
        project->moves()->insertWarp(index, announce);
        project->threading()->insertCard(index, announce);
    });
    if (announce)
        emit warpCountChanged();
}

void WarpEdits::removeWarp(int index, bool announce)
{
    if (!project->isOpen())
        return;
    project->edit(tr("Remove warp"), [&] {
        project->params()->removeWarp(index);
        project->band()->removeWarp(index, announce);
        project->moves()->removeWarp(index, announce);
        project->threading()->removeCard(index, announce);
    });
    if (announce)
        emit warpCountChanged();
}

// Only the band is copied here; rotations, threading and mount of the destination stay as they
// are.
void WarpEdits::copyWarp(int source, int destination, bool mirror)
{
    if (project->isOpen())
        project->edit(tr("Copy warp"),
                      [&] { project->band()->copyWarp(source, destination, mirror); });
}

void WarpEdits::copyMoves(int source, int destination, bool mirror, bool copyThreading)
{
    if (!project->isOpen() || project->moves()->isVoidMove(source))
        return;
    ProjectParams *params = project->params();
    project->edit(tr("Copy rotations"), [&] {
        // The mount is toggled only when both cards have the same one: S and S gives the
        // destination Z, while S and Z already differ and a toggle would make them equal.
        if (mirror && params->warpMounts().at(source) == params->warpMounts().at(destination))
            params->toggleWarpMount(destination);
        project->moves()->copyWarp(source, destination);
        if (copyThreading)
            project->threading()->copyCard(source, destination);
        // Comes last, so that the rebuild runs with the new mount, rotations and threading in
        // place.
        project->rebuildWarpFromMoves(destination);
    });
}

void WarpEdits::swapWarp(int source, int destination, bool mirror)
{
    if (!project->isOpen())
        return;
    ProjectParams *params = project->params();
    project->edit(tr("Swap warps"), [&] {
        params->swapWarp(source, destination);
        // The mounts have already changed places here, so each toggle acts on the mount received
        // from the other warp.
        if (movesMode() && mirror) {
            params->toggleWarpMount(source);
            // With one warp given as both source and destination, a second toggle would undo the
            // first.
            if (destination != source)
                params->toggleWarpMount(destination);
        }
        project->moves()->swapWarp(source, destination);
        project->threading()->swapCard(source, destination);
        project->band()->swapWarp(source, destination, mirror);
    });
}

void WarpEdits::twistWarp(int warpId)
{
    if (!project->isOpen())
        return;
    project->edit(tr("Flip warp %1").arg(warpId + 1), [&] {
        if (bandMode())
            project->band()->twistWarp(warpId);
        else if (movesMode())
            toggleMount(warpId);
    });
}

// The mount changes in every mode. Band click mode then reletters the warp, while rotations click
// mode twists it in the band.
void WarpEdits::toggleMount(int warpId)
{
    if (!project->isOpen())
        return;
    project->edit(tr("Change the mount of card %1").arg(warpId + 1), [&] {
        project->params()->toggleWarpMount(warpId);
        if (bandMode())
            project->reletterWarp(warpId);
        else if (movesMode())
            project->band()->twistWarp(warpId);
    });
    emit mountToggled(warpId);
}

void WarpEdits::colorWarp(int warpId)
{
    if (project->isOpen())
        project->edit(tr("Colorize warp %1").arg(warpId + 1),
                      [&] { project->band()->colorWarp(warpId); });
}

void WarpEdits::rollWarp(int warpId, quint32 count, bool toDown)
{
    if (!project->isOpen())
        return;
    project->edit(tr("Roll warp %1").arg(warpId + 1), [&] {
        if (bandMode())
            project->band()->rollWarp(warpId, count, toDown);
        else if (movesMode())
            project->moves()->rollWarp(warpId, count, toDown);
    });
}

void WarpEdits::setWarpLettering(int warpId, bool shown)
{
    ProjectParams *params = project->params();
    // The open check stands first so that the lettering list is not indexed while no project is
    // open.
    if (!project->isOpen() || params->warpLetterings().at(warpId) == shown)
        return;
    project->edit(tr("Pick lettering"), [&] { params->setWarpLettering(warpId, shown); });
    emit warpLetteringChanged(warpId);
}

void WarpEdits::setPattern(int warpId, quint16 baseShape, const QList<bool> &flippedPicks)
{
    if (!project->isOpen())
        return;
    const QString name = bandMode() ? tr("Set pattern slants") : tr("Set pattern rotations");
    project->edit(name, [&] {
        if (bandMode()) {
            project->band()->setPattern(warpId, baseShape, flippedPicks);
        } else if (movesMode()) {
            // Any baseShape other than 1 gives mount 0, so 3 mounts the card like 0.
            project->params()->setWarpMount(warpId, baseShape == 1 ? 1 : 0);
            project->moves()->setPattern(warpId, flippedPicks);
        }
    });
}

void WarpEdits::setPatternLength(int patternLength)
{
    if (!project->isOpen())
        return;
    ProjectParams *params = project->params();
    project->edit(tr("Set pattern length"), [&] {
        // Read before the parameters are overwritten, because the band's update needs the length
        // it is coming from.
        const int oldLength = params->patternLength();
        params->setPatternLength(patternLength);
        project->moves()->updateForNewPatternLength();
        project->band()->updateForNewPatternLength(oldLength);
    });
    emit patternLengthChanged();
}

void WarpEdits::setNbPatterns(int nbPatterns)
{
    // An unchanged count returns without a signal, whereas setPatternLength emits even for the
    // same length.
    if (!project->isOpen() || nbPatterns == project->params()->nbPatterns())
        return;
    project->setNbPatterns(nbPatterns);
    emit nbPatternsChanged();
}
