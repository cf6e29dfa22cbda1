/*
 * Finds rotations and a threading that weave the painted column of each chosen warp, and writes
 * them into the project. The constructor gathers one card per usable warp and links equal cards to
 * the first of their kind. solve or solveInBackground then fills in the results in parallel,
 * without touching the project. apply must wait until that work has ended; it shares the results
 * between equal cards and writes them between one beginEdit and endEdit. The cancelled flag stops
 * the search and makes apply return without editing.
 */
#include "document/makeweavable.h"

#include "base/encodings.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "guess/candidatesearch.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <map>
#include <tuple>

MakeWeavable::MakeWeavable(Project *project, const QList<int> &warps, const Options &options)
    : project(project), options(options),
      search(project->isOpen() ? project->params()->palette() : QList<QColor>())
{
    if (!project->isOpen() || project->params()->creationMode() != CreationMode::BandClick)
        return;
    const ProjectParams *params = project->params();
    // At least 1, because the bound below is divided by it. With 2 rotations allowed, 4 holes and
    // 3 patterns, 8 / 3 gives 2 net turns per pattern; rounding down keeps the whole band at 6,
    // within the 8 allowed. A negative number of rotations sets no bound here.
    const int patterns = std::max(params->nbPatterns(), 1);
    searchOptions.holes = params->nbHoles();
    searchOptions.patternLength = params->patternLength();
    searchOptions.cyclic = options.cyclic;
    searchOptions.allowIdles = options.allowIdles;
    searchOptions.coloursOnly = options.coloursOnly;
    // The bound is on the whole band, which repeats the pattern's net turns.
    if (options.twistRotations >= 0)
        searchOptions.maxNetTurns = options.twistRotations * params->nbHoles() / patterns;
    const QList<int> chosen = warps.isEmpty() ? chosenWarps(project) : warps;
    for (int w : chosen) {
        // Numbers outside the band are skipped, and so are warps that are already woven, which
        // keep their rotations and threading.
        if (w < 0 || w >= params->bandWidth() || project->weaveCheck()->isWoven(w))
            continue;
        const QList<quint16> &band = project->band()->warps.at(w);
        Card card;
        card.warpId = w;
        // Cell 0 is left out, so target[0] is cell 1 of the column. Masking off the other bits
        // lets columns with the same colours and slants compare equal later.
        for (int p = 1; p < band.size(); ++p)
            card.target.push_back(band.at(p) & (PickCell::colorMask | PickCell::slantMask));
        // A column without a single coloured cell gives the search nothing to aim at.
        if (std::none_of(card.target.begin(), card.target.end(),
                         [](quint16 cell) { return cell & PickCell::colorMask; }))
            continue;
        const std::vector<quint8> &threading = project->threading()->shownThreading(w);
        // A threading without any colour is not worth keeping: the search is then free to choose
        // one, as if the option were off.
        card.keepThreading = options.keepThreading && !threading.empty() &&
                             std::any_of(threading.begin(), threading.end(),
                                         [](quint8 colour) { return colour != 0; });
        if (card.keepThreading) {
            card.kept.zMount = params->warpMounts().value(w) == WarpMount::Z;
            card.kept.holes = threading;
        }
        cards.push_back(std::move(card));
    }
    // A picture often has columns alike: each distinct one is solved once.
    std::map<std::tuple<std::vector<quint16>, bool, bool, std::vector<quint8>>, int> first;
    // Runs once the list is complete, since sameAs holds indexes into it. If cards 0 and 3 are
    // alike, the second emplace fails and card 3 gets sameAs 0. The link leads to the first card
    // of its kind, which has none itself, so apply needs a single copy and no chain. The kept
    // threading and mount are part of the key because they constrain the search.
    for (int i = 0; i < int(cards.size()); ++i) {
        Card &card = cards[size_t(i)];
        const auto key =
            std::make_tuple(card.target, card.keepThreading, card.kept.zMount, card.kept.holes);
        const auto [at, added] = first.emplace(key, i);
        if (!added)
            card.sameAs = at->second;
    }
}

Outcome MakeWeavable::refusal(const Project *project)
{
    // A closed project is not refused here; the other functions handle it by doing nothing.
    if (!project->isOpen() || project->params()->patternLength() <= maxPatternLength)
        return Outcome::done();
    return Outcome::failure(
        tr("The pattern has %L1 picks; Make weavable searches patterns of at most %L2 picks.")
            .arg(project->params()->patternLength())
            .arg(maxPatternLength));
}

QList<int> MakeWeavable::chosenWarps(const Project *project)
{
    QList<int> warps;
    if (!project->isOpen())
        return warps;
    const BandModel *band = project->band();
    for (int w = 0; w < band->selectedWarps.size(); ++w) {
        if (band->selectedWarps.at(w))
            warps.append(w);
    }
    // No selection means the whole band.
    if (warps.isEmpty()) {
        for (int w = 0; w < project->params()->bandWidth(); ++w)
            warps.append(w);
    }
    return warps;
}

void MakeWeavable::solveCard(Card &card) const
{
    // Runs on several threads at once, so it writes to its own card only. A duplicate returns
    // without a result, which apply copies in later.
    if (cancelled.load() || card.sameAs >= 0)
        return;
    card.result = search.solve(card.target, searchOptions,
                               card.keepThreading ? &card.kept : nullptr, &cancelled);
}

QFuture<void> MakeWeavable::solveInBackground()
{
    // The map works on the cards in place, so this object must outlive the future and the list
    // must not change until it has finished.
    return QtConcurrent::map(cards, [this](Card &card) { solveCard(card); });
}

void MakeWeavable::solve()
{
    solveInBackground().waitForFinished();
}

void MakeWeavable::cancel()
{
    // Only raises the flag and does not wait. Cards not yet started return at once, and a running
    // search is given the same flag to watch.
    cancelled.store(true);
}

bool MakeWeavable::apply()
{
    changed.clear();
    unsolved.clear();
    differing = 0;
    if (cancelled.load() || !project->isOpen())
        return false;
    // Has to come before the loop that tests found, or duplicates would be reported as unsolved.
    for (Card &card : cards) {
        if (card.sameAs >= 0)
            card.result = cards[size_t(card.sameAs)].result;
    }
    ProjectParams *params = project->params();
    project->beginEdit(tr("Make weavable"));
    for (const Card &card : cards) {
        if (!card.result.found) {
            unsolved.append(card.warpId);
            continue;
        }
        applyCard(card);
        changed.append(card.warpId);
    }
    params->setTargetColoursOnly(options.coloursOnly);
    // Counted after all the cards are written, and over the unsolved ones too, with the band cells
    // they already had.
    for (const Card &card : cards) {
        differing +=
            params->target().differingPicks(card.warpId, project->band()->warps.at(card.warpId));
    }
    project->endEdit();
    return !changed.isEmpty();
}

// The card weaves its new band with the rotations and threading of its mount; the other
// mount is left without any, as a guess that found nothing for it would.
void MakeWeavable::applyCard(const Card &card)
{
    ProjectParams *params = project->params();
    const int w = card.warpId;
    const WeavableSearch::Result &found = card.result;
    const quint8 mount = found.zMount ? WarpMount::Z : WarpMount::S;
    QList<quint16> wish;
    for (quint16 cell : card.target)
        wish.append(cell);
    params->setTargetWarp(w, wish);
    params->setWarpMount(w, mount);
    // A pattern that is not cyclic also switches on the project's permission for such patterns; a
    // cyclic one leaves that permission as it is.
    params->setCyclicPattern(w, options.cyclic ? CyclicMark::cyclic : CyclicMark::notCyclic);
    if (!options.cyclic)
        params->setAllowNoCyclic(true);
    std::vector<quint8> row;
    // The cell for a turn depends on the mount, so the same turns give a different row on S and on
    // Z.
    for (CardSearch::Turn turn : found.turns)
        row.push_back(CardSearch::cellOfTurn(mount, turn));
    CandidateSearch::addSides(row, params->nbHoles());
    ThreadingModel *threading = project->threading();
    std::vector<quint8> &holes =
        (found.zMount ? threading->threadingForZ[w] : threading->threadingForS[w]).edit();
    std::vector<quint8> &otherHoles =
        (found.zMount ? threading->threadingForS[w] : threading->threadingForZ[w]).edit();
    // Both rows are cleared first, so that holes beyond the end of a shorter found threading hold
    // 0 instead of an old colour. The copy stops at the shorter of the two sizes.
    std::fill(otherHoles.begin(), otherHoles.end(), quint8(0));
    std::fill(holes.begin(), holes.end(), quint8(0));
    std::copy_n(found.threading.begin(), std::min(found.threading.size(), holes.size()),
                holes.begin());
    BandModel *band = project->band();
    band->updateWarpFromMoves(w, row, found.threading, false);
    band->translateCompleteWarp(w, false);
    // The arguments are the S row and then the Z row; the mount not in use gets an empty one.
    project->moves()->updateWarpMoves(w, found.zMount ? std::vector<quint8>() : row,
                                      found.zMount ? row : std::vector<quint8>());
    // The threading rows were written directly, so the signal is sent by hand. Both signals wait
    // until threading, band and moves agree, so that a listener does not read a half-updated card.
    emit threading->threadingChanged(w);
    emit band->warpChanged(w);
}
