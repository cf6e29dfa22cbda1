/*
 * Finds, for each warp, the first band pick that its rotations and threading do not weave, and
 * counts the warps that have one. A lookup goes through answer(), which hands back the kept result
 * while its inputs stay the same and otherwise weaves the card and compares it with the band.
 * Model signals do not compute on the spot: they queue one recount, which refreshes the warps and
 * then emits. The kept answers change inside const methods, and the running count has to change
 * together with them.
 */
#include "models/weavecheck.h"

#include "base/celllists.h"
#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QTimer>

#include <algorithm>

namespace {

// The part of a list a weave reads: its first `count` cells, or all of them when it is shorter.
bool samePrefix(const std::vector<quint8> &kept, const std::vector<quint8> &list, int count)
{
    // Raising count to 0 before the cast keeps a negative count from becoming a huge size_t that
    // would select the whole list.
    const size_t used = std::min(list.size(), size_t(std::max(count, 0)));
    // The size test comes first because std::equal reads as many cells of list as kept has.
    return kept.size() == used && std::equal(kept.begin(), kept.end(), list.begin());
}

// Cuts at the same length as samePrefix(), so a kept copy still matches after an edit to cells
// beyond count.
std::vector<quint8> prefix(const std::vector<quint8> &list, int count)
{
    const size_t used = std::min(list.size(), size_t(std::max(count, 0)));
    return std::vector<quint8>(list.begin(), list.begin() + used);
}

} // namespace

// A setting the weave depends on has to be compared here: if one were left out, answers computed
// under its old value would pass as current.
bool WeaveCheck::Setting::operator==(const Setting &other) const
{
    return creationMode == other.creationMode && nbHoles == other.nbHoles &&
           patternLength == other.patternLength && nbPatterns == other.nbPatterns &&
           letteringType == other.letteringType && warps == other.warps;
}

WeaveCheck::WeaveCheck(const ProjectParams *params, const BandModel *band, const MovesModel *moves,
                       const ThreadingModel *threading, QObject *parent)
    : QObject(parent), params(params), band(band), moves(moves), threading(threading)
{
    const auto schedule = [this] { scheduleRecount(); };
    connect(band, &BandModel::warpChanged, this, schedule);
    connect(band, &BandModel::letteringChanged, this, schedule);
    connect(band, &BandModel::allWarpsChanged, this, schedule);
    connect(moves, &MovesModel::moveChanged, this, schedule);
    connect(moves, &MovesModel::allMovesChanged, this, schedule);
    connect(moves, &MovesModel::flipsChanged, this, schedule);
    connect(threading, &ThreadingModel::threadingChanged, this, schedule);
    connect(threading, &ThreadingModel::allThreadingsChanged, this, schedule);
    // A new band shares nothing with the answers kept: let their cells go at once.
    connect(band, &BandModel::allWarpsChanged, this, [this] { answers.clear(); });
    // Weaves the whole band once, so the models must be usable by now. No signal is sent for this
    // first count; later recounts are measured against it.
    lastCount = notWovenCount();
}

WeaveCheck::Setting WeaveCheck::currentSetting() const
{
    // The values are matched to Setting's fields by position, so both orders must stay the same.
    return Setting{params->creationMode(), params->nbHoles(),       params->patternLength(),
                   params->nbPatterns(),   params->letteringType(), band->warps.size()};
}

void WeaveCheck::forgetAnswersIfSettingChanged() const
{
    const Setting now = currentSetting();
    // The size is tested too because a new band clears the answers while the settings may be
    // equal; answer() would then index an empty vector.
    if (now == answeredSetting && answers.size() == size_t(now.warps))
        return;
    answeredSetting = now;
    answers.assign(size_t(now.warps), WarpAnswer());
    disagreeing = 0;
}

// Expects a valid warpId, as the vector is indexed unchecked. The reference returned lasts until
// the answers are cleared or assigned again.
const WeaveCheck::WarpAnswer &WeaveCheck::answer(int warpId) const
{
    forgetAnswersIfSettingChanged();
    WarpAnswer &kept = answers[size_t(warpId)];
    const quint8 mount = params->warpMounts().value(warpId);
    const std::vector<quint8> &rotations = rotationList(warpId, mount);
    const std::vector<quint8> &holes = holeList(warpId, mount);
    const QList<quint16> &cells = band->warps.at(warpId);
    const QList<int> flips = flipsFor(warpId, mount);
    // Sharing stands in for comparing the cells: the kept list holds on to the same data, so a
    // write to the band's list detaches it and the two no longer share.
    if (kept.known && kept.mount == mount && kept.cells.isSharedWith(cells) &&
        samePrefix(kept.rotations, rotations, params->patternLength()) &&
        samePrefix(kept.holes, holes, params->nbHoles()) && kept.flips == flips)
        return kept;
    // The old result leaves the count before it is overwritten, and the new one enters it below.
    // Picks start at 1, so neither noDifference (0) nor noRotations (-1) is counted.
    if (kept.known && kept.firstDiffering > noDifference)
        --disagreeing;
    kept.known = true;
    kept.mount = mount;
    kept.cells = cells;
    kept.rotations = prefix(rotations, params->patternLength());
    kept.holes = prefix(holes, params->nbHoles());
    kept.flips = flips;
    kept.firstDiffering = compare(warpId, weave(mount, rotations, holes, flips));
    if (kept.firstDiffering > noDifference)
        ++disagreeing;
    return kept;
}

const std::vector<quint8> &WeaveCheck::rotationList(int warpId, quint8 mount) const
{
    if (params->creationMode() == CreationMode::RotationsClick)
        return CellLists::at(moves->moves, warpId);
    return CellLists::at(mount == WarpMount::Z ? moves->movesForZ : moves->movesForS, warpId);
}

const std::vector<quint8> &WeaveCheck::holeList(int warpId, quint8 mount) const
{
    if (params->creationMode() == CreationMode::RotationsClick)
        return CellLists::at(threading->threading, warpId);
    return CellLists::at(
        mount == WarpMount::Z ? threading->threadingForZ : threading->threadingForS, warpId);
}

QList<quint8> WeaveCheck::rotationsOf(int warpId) const
{
    const std::vector<quint8> &list = rotationList(warpId, params->warpMounts().value(warpId));
    const int length = params->patternLength();
    // The length and size tests come before list[0], which exists only once they have passed.
    if (length <= 0 || list.size() < size_t(length) || list[0] == MoveCell::voidMove)
        return {};
    return QList<quint8>(list.begin(), list.begin() + length);
}

QList<quint8> WeaveCheck::threadingOf(int warpId) const
{
    const std::vector<quint8> &holes = holeList(warpId, params->warpMounts().value(warpId));
    if (holes.size() < size_t(std::max(params->nbHoles(), 0)))
        return {};
    return QList<quint8>(holes.begin(), holes.begin() + params->nbHoles());
}

QList<WeaveSimulator::Pick> WeaveCheck::weave(quint8 mount, const std::vector<quint8> &rotations,
                                              const std::vector<quint8> &holes,
                                              const QList<int> &flips) const
{
    const int length = params->patternLength();
    const int n = params->nbHoles();
    // The empty result is what compare() turns into noRotations.
    if (length <= 0 || n < 0 || rotations.size() < size_t(length) || holes.size() < size_t(n) ||
        rotations[0] == MoveCell::voidMove)
        return {};
    return WeaveSimulator(n, params->letteringType())
        .weave(mount == WarpMount::Z ? WeaveSimulator::Mount::Z : WeaveSimulator::Mount::S,
               QList<quint8>(rotations.begin(), rotations.begin() + length),
               QList<quint8>(holes.begin(), holes.begin() + n), params->nbPatterns(), flips);
}

QList<int> WeaveCheck::flipsFor(int warpId, quint8 mount) const
{
    if (params->creationMode() != CreationMode::RotationsClick &&
        mount != params->warpMounts().value(warpId))
        return {};
    return moves->flipsOf(warpId);
}

QList<WeaveSimulator::Pick> WeaveCheck::simulate(int warpId) const
{
    const quint8 mount = params->warpMounts().value(warpId);
    return weave(mount, rotationList(warpId, mount), holeList(warpId, mount),
                 flipsFor(warpId, mount));
}

int WeaveCheck::firstDifferingPick(int warpId) const
{
    if (warpId < 0 || warpId >= band->warps.size())
        return noRotations;
    return answer(warpId).firstDiffering;
}

// Woven afresh at each call and not kept: there is one answer per warp, for the mount it has, and
// another mount would push it out.
int WeaveCheck::firstDifferingPickFor(int warpId, quint8 mount) const
{
    if (warpId < 0 || warpId >= band->warps.size())
        return noRotations;
    return compare(warpId, weave(mount, rotationList(warpId, mount), holeList(warpId, mount),
                                 flipsFor(warpId, mount)));
}

int WeaveCheck::compare(int warpId, const QList<WeaveSimulator::Pick> &woven) const
{
    if (woven.isEmpty())
        return noRotations;
    const QList<quint16> &cells = band->warps.at(warpId);
    const int picks = int(cells.size()) - 1;
    // Cell 0 of a band column is no pick, so pick p is cells[p] but woven[p - 1]. The loop runs to
    // the longer side, so a surplus counts as a difference: 40 band picks against 48 woven ones,
    // equal so far, give 41.
    for (int p = 1; p <= qMax(picks, int(woven.size())); ++p) {
        if (p > picks || p > woven.size())
            return p;
        const quint16 cell = cells.at(p);
        const WeaveSimulator::Pick &pick = woven.at(p - 1);
        if ((cell & PickCell::colorMask) != pick.color ||
            ((cell & PickCell::slantMask) != 0) != pick.slant)
            return p;
    }
    return noDifference;
}

bool WeaveCheck::isWoven(int warpId) const
{
    return firstDifferingPick(warpId) == noDifference;
}

bool WeaveCheck::disagrees(int warpId) const
{
    return firstDifferingPick(warpId) > noDifference;
}

int WeaveCheck::notWovenCount() const
{
    for (int w = 0; w < band->warps.size(); ++w)
        answer(w);
    return disagreeing;
}

void WeaveCheck::scheduleRecount()
{
    if (recountPending)
        return;
    recountPending = true;
    QTimer::singleShot(0, this, &WeaveCheck::recount);
}

void WeaveCheck::recount()
{
    // Cleared before the signals go out, so that a slot which changes a model can schedule the
    // next recount.
    recountPending = false;
    const int count = notWovenCount();
    // Sent even when the count is the same: one warp may have been mended while another broke, and
    // the marks have then moved.
    emit recounted();
    if (count == lastCount)
        return;
    lastCount = count;
    emit notWovenCountChanged(count);
}
