#include "document/project.h"

#include "base/inputfile.h"
#include "base/projectparams.h"
#include "document/projectfile.h"
#include "document/projectstate.h"
#include "document/snapshotcommand.h"
#include "document/warpedits.h"
#include "gtt/gttexchanger.h"
#include "guess/candidatesearch.h"
#include "guess/patternguesser.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

Project::Project()
    : projectParams(std::make_unique<ProjectParams>()),
      patternGuesser(std::make_unique<PatternGuesser>(projectParams.get())),
      edits(std::make_unique<WarpEdits>(this))
{
    history.setUndoLimit(undoLimit);
    connect(&history, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

// The models go before the parameters they point to.
Project::~Project()
{
    history.clear();
    check.reset();
    bandModel.reset();
    movesModel.reset();
    threadingModel.reset();
}

bool Project::isModified() const
{
    return !history.isClean();
}

void Project::createModels()
{
    bandModel = std::make_unique<BandModel>(params());
    movesModel = std::make_unique<MovesModel>(params());
    threadingModel = std::make_unique<ThreadingModel>(params());
    check = std::make_unique<WeaveCheck>(params(), bandModel.get(), movesModel.get(),
                                         threadingModel.get());
    connectChain();
}

// The consequences of an edit that need no widget: a completed band warp is guessed, the
// guess fills the rotations and the threading, the new rotations re-letter the band, and in
// rotations click mode an edited rotation or hole rebuilds the warp's band. Every connection
// is direct, so a whole chain has run when the edit returns.
void Project::connectChain()
{
    BandModel *band = bandModel.get();
    MovesModel *moves = movesModel.get();
    ThreadingModel *threading = threadingModel.get();
    connect(band, &BandModel::warpCompleted, this, &Project::guessWarp);
    connect(band, &BandModel::warpUncompleted, this, &Project::onWarpUncompleted);
    connect(band, &BandModel::warpUnweavable, this, &Project::onWarpUncompleted);
    connect(band, &BandModel::incompleteWarpEdited, this, &Project::dropKeptRotations);
    connect(moves, &MovesModel::guessNeeded, this, &Project::guessWarp);
    connect(moves, &MovesModel::moveCleared, this, &Project::onMoveCleared);
    connect(moves, &MovesModel::moveToggled, this, &Project::rebuildWarpFromMoves);
    connect(moves, &MovesModel::moveGuessed, this, &Project::reletterWarp);
    connect(threading, &ThreadingModel::holeColorChanged, this, &Project::onHoleColorChanged);
    connect(guesser(), &PatternGuesser::threadingChanged, threading,
            &ThreadingModel::updateCardThreading);
    connect(guesser(), &PatternGuesser::movesChanged, moves, &MovesModel::updateWarpMoves);
}

void Project::toggleCreationMode()
{
    const bool toRotations = params()->creationMode == CreationMode::BandClick;
    edit(toRotations ? tr("Rotations click mode") : tr("Band click mode"), [this, toRotations] {
        params()->toggleCreationMode();
        if (!isOpen())
            return;
        // The threading first: an edited rotation list rebuilds its band from it.
        threadingModel->updateForNewCreationMode();
        movesModel->updateForNewCreationMode();
        if (!toRotations)
            retranslateAfterRotationsMode();
    });
}

// Rotation and hole edits changed bands that the guesser only knows translated: every later
// guess (cyclic click, guess with idles) must start from the band as it is now.
void Project::retranslateAfterRotationsMode()
{
    for (int w = 0; w < params()->bandWidth; ++w) {
        bandModel->translateCompleteWarp(w, false);
        dropUnwovenMirror(w);
    }
}

// The other mount's rotations come back as the mirror of the edited ones, which weaves the
// same band (a card at home before its first turn shows the mirrored hole with the mirrored
// slant). Should it ever weave another, rather than show instructions that do not weave the
// band, that mount is left without rotations.
void Project::dropUnwovenMirror(int warpId)
{
    const quint8 other =
        params()->warpMounts.at(warpId) == WarpMount::Z ? WarpMount::S : WarpMount::Z;
    if (check->firstDifferingPickFor(warpId, other) <= 0)
        return;
    const bool dropZ = other == WarpMount::Z;
    const std::vector<quint8> kept =
        dropZ ? movesModel->movesForS.at(warpId) : movesModel->movesForZ.at(warpId);
    // The kept turns keep their flips (a flipped card's mirror without them is what wove
    // another band), and the band its letters.
    const QList<int> flips = movesModel->flipsOf(warpId);
    if (dropZ)
        movesModel->updateWarpMoves(warpId, kept, {});
    else
        movesModel->updateWarpMoves(warpId, {}, kept);
    if (!flips.isEmpty()) {
        movesModel->setFlips(warpId, flips);
        reletterWarp(warpId);
    }
    std::vector<quint8> &holes =
        (dropZ ? threadingModel->threadingForZ[warpId] : threadingModel->threadingForS[warpId])
            .edit();
    std::fill_n(holes.begin(), std::min(holes.size(), size_t(std::max(params()->nbHoles, 0))),
                quint8(0));
    emit threadingModel->threadingChanged(warpId);
}

// Only rotations that weave the band are trusted to weave the new repeats; any other warp
// keeps its picks, the new repeats copying the first one.
void Project::setNbPatterns(int nbPatterns)
{
    if (!isOpen() || nbPatterns == params()->nbPatterns)
        return;
    edit(tr("Set number of patterns"), [&] {
        QList<bool> woven;
        for (int w = 0; w < params()->bandWidth; ++w)
            woven.append(check->isWoven(w));
        const int oldCount = params()->nbPatterns;
        const bool bandMode = params()->creationMode == CreationMode::BandClick;
        params()->setNbPatterns(nbPatterns, true);
        bandModel->updateForNewNbPatterns(oldCount);
        for (int w = 0; w < params()->bandWidth; ++w) {
            if (woven.at(w))
                bandModel->updateWarpFromMoves(w, movesModel->shownAsUnflipped(w),
                                               threadingModel->shownThreading(w), false);
            if (bandMode)
                bandModel->translateCompleteWarp(w, false);
        }
    });
}

void Project::guessWarp(int warpId)
{
    guesser()->autoGuessForWarp(warpId);
}

void Project::reletterWarp(int warpId)
{
    bandModel->updateLetteringFromMoves(warpId, movesModel->shownAsUnflipped(warpId));
}

void Project::onWarpUncompleted(int warpId)
{
    movesModel->updateWarpMoves(warpId, {}, {});
    threadingModel->voidCardThreading(warpId);
}

// Rotations set by hand on a warp that is not complete weave the band as it was; once the
// band is edited in band click mode nothing guesses them again, so they go, and the band
// keeps the letters of its slants, as it reads back from its file (which letters a warp
// from the rotations it has).
void Project::dropKeptRotations(int warpId)
{
    if (!movesModel->isVoidMove(warpId))
        onWarpUncompleted(warpId);
}

void Project::onMoveCleared(int warpId)
{
    threadingModel->voidCardThreading(warpId);
}

void Project::rebuildWarpFromMoves(int warpId)
{
    bandModel->updateWarpFromMoves(warpId, movesModel->shownAsUnflipped(warpId),
                                   threadingModel->threading.at(warpId), true);
}

void Project::onHoleColorChanged(int warpId, quint8 holeId, quint8 color)
{
    bandModel->updateHoleColor(warpId, holeId, color);
}

Outcome Project::readFile(const QString &fileName)
{
    close();
    const Outcome refused = InputFile::check(fileName);
    if (refused.failed())
        return refused;
    QFile file(fileName);
    // A file that cannot be opened is reported by the reader with the system's reason.
    file.open(QIODevice::ReadOnly);
    Outcome read = ProjectFile::readParams(&file, *params());
    if (read) {
        createModels();
        read = ProjectFile::readModels(&file, *params(), *bandModel, *movesModel, *threadingModel);
    }
    if (read.failed()) {
        close();
        return read;
    }
    // Files written before format 0.4 carry no guesses: they are made on opening.
    guessOnLoad = params()->fileVersionMinor < 4;
    path = fileName;
    return Outcome::done();
}

Outcome Project::readGtt(const QString &fileName)
{
    close();
    GttExchanger exchanger(params());
    const Outcome read = exchanger.importFromGtt(fileName);
    if (read.failed()) {
        // Whatever the importer had read must not survive into the next project.
        close();
        return read;
    }
    createModels();
    // The band model owns the imported pick lists from now on.
    bandModel->setModel(exchanger.takeWarps());
    importedTurns = exchanger.cardTurns();
    guessOnLoad = true;
    return read;
}

void Project::create()
{
    dropModels();
    path.clear();
    createModels();
    guessOnLoad = false;
    startHistory(true);
}

void Project::finishLoading()
{
    if (!isOpen())
        return;
    bandModel->refresh(guessOnLoad);
    unwovenImport.clear();
    if (!importedTurns.isEmpty()) {
        applyImportedTurns();
        guessImportedAsNotCyclic();
        unwovenImport = describeUnwovenImport();
        importedTurns.clear();
    }
    // A project read from its file is as saved; a new or imported one has never been saved.
    startHistory(path.isEmpty());
}

void Project::startHistory(bool modified)
{
    history.clear();
    if (modified)
        history.resetClean();
    else
        history.setClean();
    // Listeners hear the state even when the clean state itself did not change.
    emit modifiedChanged(modified);
}

Outcome Project::open(const QString &fileName)
{
    const Outcome read = readFile(fileName);
    if (read)
        finishLoading();
    return read;
}

Outcome Project::importGtt(const QString &fileName)
{
    const Outcome read = readGtt(fileName);
    if (read.failed())
        return read;
    finishLoading();
    return unwovenImport.isEmpty() ? Outcome::done() : Outcome::withNotice(unwovenImport);
}

// A card whose turns rotations express weaves with them as the file gives them: its mount,
// its rotations and its threading, whatever the guess found for that mount.
void Project::applyImportedTurns()
{
    const int holes = std::max(params()->nbHoles, 0);
    for (int w = 0; w < importedTurns.size() && w < params()->bandWidth; ++w) {
        const GttExchanger::CardTurns &turns = importedTurns.at(w);
        if (turns.reason != GttExchanger::Inexpressible::None)
            continue;
        const bool zMount = turns.mount == WarpMount::Z;
        params()->warpMounts[w] = turns.mount;
        std::vector<quint8> row = turns.moves;
        CandidateSearch::addSides(row, holes);
        const std::vector<quint8> other =
            zMount ? movesModel->movesForS.at(w) : movesModel->movesForZ.at(w);
        movesModel->updateWarpMoves(w, zMount ? other : row, zMount ? row : other);
        std::vector<quint8> &threading =
            (zMount ? threadingModel->threadingForZ[w] : threadingModel->threadingForS[w]).edit();
        std::copy_n(turns.holes.begin(), std::min(turns.holes.size(), threading.size()),
                    threading.begin());
        movesModel->setFlips(w, turns.flips);
        emit threadingModel->threadingChanged(w);
        // The file letters a twisted card's holes as they lie after each twist; the project
        // letters them as its weave does, so that the band reads as every view and a saved
        // copy read it.
        if (turns.twisted)
            bandModel->setWovenPicks(w, check->simulate(w));
    }
}

// A card the rotations cannot follow (two holes at once, a twist) may still be woven by
// other turns over the whole band, not cyclic.
void Project::guessImportedAsNotCyclic()
{
    for (int w = 0; w < importedTurns.size() && w < params()->bandWidth; ++w) {
        if (check->firstDifferingPick(w) != WeaveCheck::noRotations ||
            params()->cyclicPatterns.at(w) == CyclicMark::notCyclic)
            continue;
        params()->allowNoCyclic = true;
        params()->cyclicPatterns[w] = CyclicMark::notCyclic;
        guessWarp(w);
        if (check->firstDifferingPick(w) == WeaveCheck::noRotations)
            params()->cyclicPatterns[w] = CyclicMark::cyclic;
    }
}

QString Project::describeUnwovenImport() const
{
    QStringList doubles;
    QStringList others;
    for (int w = 0; w < importedTurns.size() && w < params()->bandWidth; ++w) {
        if (check->isWoven(w))
            continue;
        const QString card = QString::number(w + 1);
        if (importedTurns.at(w).reason == GttExchanger::Inexpressible::DoubleTurn)
            doubles << card;
        else
            others << card;
    }
    QStringList lines;
    if (!doubles.isEmpty())
        lines << tr("These cards turn two holes at once in the file: %1. Turned one hole a pick "
                    "(forward, backward or idle), whatever their threading and mount, they would "
                    "weave another band, so they have no rotations.")
                     .arg(doubles.join(QStringLiteral(", ")));
    if (!others.isEmpty())
        lines << tr("These cards have no rotations that weave their band: %1.")
                     .arg(others.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

Outcome Project::save(const QString &fileName)
{
    if (!isOpen())
        return Outcome::failure(tr("There is no project to save."));
    // Rotations click mode edits working copies of the rotations and the threading; the file
    // holds the lists of both mounts as leaving the mode would make them. They are made for
    // the file only: saving changes nothing in the project, so undo and redo across a save
    // find the lists as they were.
    Outcome saved;
    if (params()->creationMode == CreationMode::RotationsClick) {
        const auto movesForS = movesModel->movesForS;
        const auto movesForZ = movesModel->movesForZ;
        const auto threadingForS = threadingModel->threadingForS;
        const auto threadingForZ = threadingModel->threadingForZ;
        movesModel->storeEditedMoves();
        threadingModel->storeEditedThreading();
        saved = ProjectFile::save(fileName, *params(), *bandModel, *movesModel, *threadingModel);
        movesModel->movesForS = movesForS;
        movesModel->movesForZ = movesForZ;
        threadingModel->threadingForS = threadingForS;
        threadingModel->threadingForZ = threadingForZ;
    } else {
        saved = ProjectFile::save(fileName, *params(), *bandModel, *movesModel, *threadingModel);
    }
    if (saved.failed())
        return saved;
    path = fileName;
    history.setClean();
    emit modifiedChanged(false);
    return Outcome::done();
}

void Project::close()
{
    dropModels();
    path.clear();
    guessOnLoad = false;
    projectParams->resetParams();
}

void Project::dropModels()
{
    // Steps refer to the models' state; none may outlive them.
    history.clear();
    editDepth = 0;
    check.reset();
    bandModel.reset();
    movesModel.reset();
    threadingModel.reset();
}

void Project::edit(const QString &name, const std::function<void()> &change)
{
    beginEdit(name);
    change();
    endEdit();
}

void Project::beginEdit(const QString &name)
{
    if (editDepth++ > 0 || !isOpen())
        return;
    editName = name;
    editBefore = ProjectState(*params(), *bandModel, *movesModel, *threadingModel, lastStepState());
}

void Project::endEdit(const QString &name)
{
    if (editDepth == 0 || --editDepth > 0 || !isOpen())
        return;
    ProjectState after(*params(), *bandModel, *movesModel, *threadingModel, &editBefore);
    ProjectState before = std::move(editBefore);
    editBefore = ProjectState();
    if (after == before)
        return;
    history.push(new SnapshotCommand(this, name.isEmpty() ? editName : name, std::move(before),
                                     std::move(after)));
}

// The state the step on top of the history left, which the next step's before state
// usually matches but for the locks and the selection, which are no steps.
const ProjectState *Project::lastStepState() const
{
    if (history.index() == 0)
        return nullptr;
    const auto *step = dynamic_cast<const SnapshotCommand *>(history.command(history.index() - 1));
    return step ? &step->stateAfter() : nullptr;
}

QByteArray Project::snapshot() const
{
    if (!isOpen())
        return QByteArray();
    return ProjectState::toBytes(*params(), *bandModel, *movesModel, *threadingModel);
}

void Project::restore(const QByteArray &state)
{
    if (!isOpen() || state.isEmpty())
        return;
    ProjectState::fromBytes(state, *params(), *bandModel, *movesModel, *threadingModel);
    announceRestored();
}

ProjectState Project::state() const
{
    if (!isOpen())
        return ProjectState();
    return ProjectState(*params(), *bandModel, *movesModel, *threadingModel);
}

void Project::restore(const ProjectState &state)
{
    if (!isOpen() || state.isNull())
        return;
    state.restore(*params(), *bandModel, *movesModel, *threadingModel);
    announceRestored();
}

void Project::announceRestored()
{
    emit bandModel->allWarpsChanged();
    emit bandModel->selectionAllChanged();
    emit movesModel->allMovesChanged();
    emit movesModel->selectionAllChanged();
    emit threadingModel->allThreadingsChanged();
    emit projectParams->bandWidthChanged();
    emit projectParams->nbHolesChanged();
    emit projectParams->guessWithIdlesSet();
    emit restored();
}
