#include "gtt/gttexchanger.h"

#include "base/cardstart.h"
#include "base/encodings.h"
#include "base/inputfile.h"
#include "base/projectfileparser.h"
#include "base/projectparams.h"
#include "gtt/gttreader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The band holds every pick of the file and a row more for the start: a file of more moves
// could not be saved as a project.
constexpr qint64 maxMoves = ProjectFileParser::maxCells / 2;

int wrap(int value, int modulus)
{
    int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

bool isTurn(quint8 code)
{
    quint8 turn = code & GttExchanger::MoveTurnMask;
    return turn == GttExchanger::MoveForward || turn == GttExchanger::MoveBackward;
}

// S forward and Z backward lay the thread one way, Z forward and S backward the other way.
// The direction is the one after the pick's own twist.
bool turnSlant(quint8 code)
{
    bool z = code & GttExchanger::MoveZ;
    bool backward = (code & GttExchanger::MoveTurnMask) == GttExchanger::MoveBackward;
    return z != backward;
}

const char *shapeLabel(quint16 cell)
{
    static const char *labels[4] = {"PR", "PL", "TR", "TL"};
    return labels[PickCell::shapeOf(cell)];
}

} // namespace

GttExchanger::GttExchanger(ProjectParams *params) : QObject(nullptr), params(params) {}

GttExchanger::~GttExchanger() = default;

QList<QList<quint16>> GttExchanger::takeWarps()
{
    return std::exchange(warps, {});
}

void GttExchanger::clearWarps()
{
    warps.clear();
}

bool GttExchanger::fail(quint32 flag)
{
    errorFlags |= flag;
    return false;
}

void GttExchanger::freeWorkingData()
{
    holeColors.clear();
    zThreaded.clear();
    gttMoves.clear();
}

void GttExchanger::startImport()
{
    errorFlags = 0;
    inputRefusal.clear();
    patternName.clear();
    patternNotes.clear();
    patternType.clear();
    fileTurns.clear();
    freeWorkingData();
    warps.clear();
}

Outcome GttExchanger::importFromGtt(const QString &fileName)
{
    startImport();
    inputRefusal = InputFile::check(fileName).message();
    QFile file(fileName);
    if (!inputRefusal.isEmpty() || fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        fail(ErrCannotOpen);
        return Outcome::failure(errorText());
    }
    QByteArray data = file.readAll();
    file.close();
    return importFromData(data, fileName);
}

// Everything is read and checked before the project is touched: a refused file leaves the
// open project as it was.
Outcome GttExchanger::importFromData(const QByteArray &data, const QString &fileName)
{
    startImport();
    bool read = readFile(data) && checkPicks();
    if (!read) {
        freeWorkingData();
        return Outcome::failure(errorText());
    }
    convert();
    updateParams(fileName);
    return Outcome::done();
}

void GttExchanger::convert()
{
    applyTwists();
    patternLength = findPatternLength();
    buildBand();
    keepFileTurns();
    freeWorkingData();
}

bool GttExchanger::readFile(const QByteArray &data)
{
    GttReader::Pattern pattern;
    GttReader reader;
    const quint32 error = reader.read(data, pattern, maxMoves);
    patternType = pattern.type;
    if (error) {
        inputRefusal = reader.excessText();
        return fail(error);
    }
    nbCards = pattern.nbCards;
    nbHoles = pattern.nbHoles;
    nbPicks = pattern.nbPicks;
    patternName = pattern.name;
    patternNotes = pattern.notes;
    palette = std::move(pattern.palette);
    holeColors = std::move(pattern.holeColors);
    zThreaded = std::move(pattern.zThreaded);
    gttMoves = std::move(pattern.moves);
    filePacks.clear();
    for (const GttReader::Pattern::Pack &pack : pattern.packs)
        filePacks.append({pack.name, pack.cards});
    return true;
}

bool GttExchanger::checkPicks()
{
    if (nbPicks < 1)
        return fail(ErrBadValue);
    return true;
}

void GttExchanger::applyTwists()
{
    for (QByteArray &moves : gttMoves) {
        bool twisted = false;
        for (int pick = 0; pick < nbPicks; ++pick) {
            if (moves[pick] & MoveTwist)
                twisted = !twisted;
            if (twisted)
                moves[pick] = char(moves[pick] ^ MoveZ);
        }
    }
}

// The shortest unit that divides the file's picks, in which every card turns and is twisted
// the same way again, and after which it stands where it started or is turned over; else the
// whole band. A card turned over at the end of the unit weaves the next one by its other face,
// as a project weaves a card whose flips leave it turned over, so its band need not repeat.
int GttExchanger::findPatternLength() const
{
    for (int len = 1; len <= nbPicks / 2; ++len) {
        if (nbPicks % len == 0 && repeatsEvery(len))
            return len;
    }
    return nbPicks;
}

// What the card does at each pick, whatever face it has: a twist changes the mount bit of the
// picks after it, not what the weaver does.
bool GttExchanger::sameActions(quint8 first, quint8 second)
{
    return (first & ~MoveZ) == (second & ~MoveZ);
}

// The first unit may lack the twist that the others have at their first pick: a card turned
// over after the last pick of each unit is twisted before the first pick of the next one, but
// not before the first of the file.
bool GttExchanger::repeatsEvery(int len) const
{
    for (const QByteArray &moves : gttMoves) {
        for (int start = len; start + len <= nbPicks; start += len) {
            for (int pick = 0; pick < len; ++pick) {
                if (!sameActions(quint8(moves[start + pick]), quint8(moves[len + pick])))
                    return false;
            }
        }
        const quint8 first = quint8(moves[0]);
        const quint8 next = quint8(moves[len]);
        if (!sameActions(first, next) && !sameActions(first, next & ~MoveTwist))
            return false;
        for (int pick = 1; pick < len; ++pick) {
            if (!sameActions(quint8(moves[pick]), quint8(moves[len + pick])))
                return false;
        }
        const UnitEnd end = unitEnd(moves, len);
        if (end.position != 0 && !end.turnedOver)
            return false;
    }
    return true;
}

// Where the card's holes stand after the first `len` picks, and whether the twists of the unit
// leave it on the other face from the one it started the unit with. A twist at the first pick
// of the file turns it over before it starts; one at the first pick of the next unit, after
// the unit's last pick.
GttExchanger::UnitEnd GttExchanger::unitEnd(const QByteArray &moves, int len) const
{
    UnitEnd end;
    bool turnedOver = false;
    for (int pick = 0; pick < len; ++pick) {
        const quint8 code = quint8(moves[pick]);
        if (code & MoveTwist)
            turnedOver = !turnedOver;
        if (!isTurn(code))
            continue;
        const int dist = (code & MoveDouble) ? 2 : 1;
        const bool backward = ((code & MoveTurnMask) == MoveBackward) != turnedOver;
        end.position = wrap(end.position + (backward ? dist : -dist), nbHoles);
    }
    end.turnedOver = (turnedOver != twistedAt(moves, 0)) != twistedAt(moves, len);
    return end;
}

bool GttExchanger::twistedAt(const QByteArray &moves, int pick)
{
    return pick < moves.size() && (moves[pick] & MoveTwist);
}

void GttExchanger::buildBand()
{
    warps.clear();
    cardsReturning.fill(true, nbCards);
    fileMounts.clear();
    for (int card = 0; card < nbCards; ++card) {
        fileMounts.append((gttMoves[card][0] & MoveZ) ? WarpMount::Z : WarpMount::S);
        buildCard(card);
    }
}

// A card keeps the position of its holes and whether it has been turned over by a twist.
// A forward turn (backward while turned over) brings the holes round by the distance and shows
// the hole at the new position; a backward turn (forward while turned over) moves them the
// other way and shows the hole before the new position; an idle shows the same thread again,
// lying as it lay (turned over or not, the card adds no twist to it), and before the first turn
// what the last turn of the pattern leaves on top (CardStart). A turn lays its thread by the
// face the card has when it makes it.
void GttExchanger::buildCard(int card)
{
    const QByteArray &moves = gttMoves[card];
    const QByteArray &colors = holeColors[card];
    int lastTurn = -1;
    bool overAtLastTurn = false;
    bool turnedOver = false;
    for (int pick = 0; pick < patternLength; ++pick) {
        if (moves[pick] & MoveTwist)
            turnedOver = !turnedOver;
        if (isTurn(quint8(moves[pick]))) {
            lastTurn = pick;
            overAtLastTurn = turnedOver;
        }
    }
    const bool lastBackward =
        lastTurn >= 0 &&
        (((quint8(moves[lastTurn]) & MoveTurnMask) == MoveBackward) != overAtLastTurn);
    bool slant = lastTurn >= 0 ? turnSlant(quint8(moves[lastTurn])) : bool(moves[0] & MoveZ);
    const bool mirror = moves[0] & MoveZ;
    int position = 0;
    int shown = CardStart::shownHole(lastBackward, nbHoles);
    turnedOver = false;
    QList<quint16> rows(nbPicks + 1, 0);
    for (int r = 1; r <= nbPicks; ++r) {
        const quint8 code = quint8(moves[r - 1]);
        if (code & MoveTwist)
            turnedOver = !turnedOver;
        if (isTurn(code)) {
            const int dist = (code & MoveDouble) ? 2 : 1;
            const bool backward = ((code & MoveTurnMask) == MoveBackward) != turnedOver;
            position = wrap(position + (backward ? dist : -dist), nbHoles);
            shown = backward ? wrap(position - 1, nbHoles) : position;
            slant = turnSlant(code);
        }
        const int letter = mirror ? nbHoles - 1 - shown : shown;
        rows[r] = quint16(quint8(colors[shown])) | quint16(letter << PickCell::letterShift) |
                  (slant ? PickCell::slantMask : 0);
    }
    const UnitEnd end = unitEnd(moves, patternLength);
    cardsReturning[card] = end.position == 0 && !end.turnedOver;
    // A pick whose slant the next one changes (the last one's next is the first) is a
    // reversal, as the band rebuild marks it.
    for (int r = 1; r <= nbPicks; ++r) {
        const quint16 next = rows[r < nbPicks ? r + 1 : 1];
        if ((rows[r] & PickCell::slantMask) != (next & PickCell::slantMask))
            rows[r] |= PickCell::reversalMask;
    }
    rows[0] = rows[1] & PickCell::slantMask;
    warps.append(rows);
}

// A card whose every pick turns one hole forward or backward or stays idle is woven by the
// file's own turns: they become its rotations, of the mount it is threaded, and its twists its
// flips.
void GttExchanger::keepFileTurns()
{
    fileTurns.clear();
    for (int card = 0; card < nbCards; ++card) {
        const QByteArray &moves = gttMoves[card];
        CardTurns turns;
        turns.mount = fileMounts.value(card, WarpMount::S);
        for (char c : moves) {
            if (isTurn(quint8(c)) && (c & MoveDouble))
                turns.reason = Inexpressible::DoubleTurn;
        }
        if (turns.reason == Inexpressible::None) {
            for (int pick = 0; pick < patternLength; ++pick) {
                const quint8 code = quint8(moves[pick]);
                const int direction = !isTurn(code)                           ? MoveCell::idle
                                      : (code & MoveTurnMask) == MoveBackward ? MoveCell::backward
                                                                              : MoveCell::forward;
                turns.moves.push_back(MoveCell::withDirection(turns.mount, direction));
                // GTT twists a card before its turn; the card is turned over after the
                // pattern pick before (counted from 1), the last one for a twist at the
                // first pick of the next repeat.
                if (pick > 0 && (code & MoveTwist))
                    turns.flips.append(pick);
            }
            if (twistedAt(moves, patternLength))
                turns.flips.append(patternLength);
            for (char c : holeColors[card])
                turns.holes.push_back(quint8(c));
            // A card turned over before the first pick is the card threaded the other way,
            // its holes in the mirrored order: it weaves as the card of the other mount (the
            // mount it has at the first pick) whose holes hold the colours the other way round.
            if (twistedAt(moves, 0))
                std::reverse(turns.holes.begin(), turns.holes.end());
            turns.twisted = twistedAt(moves, 0) || !turns.flips.isEmpty();
        }
        fileTurns.append(std::move(turns));
    }
}

void GttExchanger::updateParams(const QString &fileName)
{
    params->resetParams();
    params->name =
        patternName.trimmed().isEmpty() ? QFileInfo(fileName).baseName() : patternName.trimmed();
    params->palette = palette;
    params->notes = ProjectParams::cleanNotes(patternNotes);
    params->setNbHoles(nbHoles);
    params->setBandWidth(nbCards);
    params->setNbPatterns(nbPicks / patternLength);
    params->setPatternLength(patternLength);
    // A card the file puts in two packs goes to the later one; a pack left without cards or
    // with a name already taken is dropped or renamed by the packs themselves.
    for (const auto &[name, cards] : filePacks)
        params->packs.make(cards, name);
    // The file's mounts stand. A card the pattern does not bring back to its start is woven
    // as not cyclic, as the file weaves it.
    for (int card = 0; card < nbCards; ++card) {
        params->warpMounts[card] = fileMounts.value(card, WarpMount::S);
        if (!cardsReturning.value(card, true)) {
            params->allowNoCyclic = true;
            params->cyclicPatterns[card] = CyclicMark::notCyclic;
        }
    }
}

void GttExchanger::printShapes()
{
    for (int card = 0; card < warps.size(); ++card) {
        std::string line = "warp n\u00B0" + std::to_string(card) + " : ";
        for (quint16 cell : warps[card])
            line += std::string(shapeLabel(cell)) + " [" +
                    std::to_string(cell & PickCell::colorMask) + "],";
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
}

QString GttExchanger::errorText() const
{
    if ((errorFlags & (ErrCannotOpen | ErrOverLimit)) && !inputRefusal.isEmpty())
        return inputRefusal;
    if (errorFlags & ErrCannotOpen)
        return tr("Cannot open file. Check if it exists or if you have sufficient permissions.");
    if (errorFlags & ErrBadStructure)
        return tr("The file cannot be analyzed because its structure is not correct. It may be "
                  "corrupted.");
    if (errorFlags & ErrUnreadType)
        return tr("The file holds a %1 pattern. Velmorante reads threaded-in, double-face and "
                  "3/1 broken twill patterns.")
            .arg(typeName());
    if (errorFlags & ErrBadValue)
        return tr("An element in the file has an incorrect value. Try to load then save it in the "
                  "last version of GTT.");
    if (errorFlags & ErrHolesOutOfRange)
        return tr("The pattern uses less than 3 or more than 6 holes per cards. Velmorante cannot "
                  "deal with such a case.");
    if (errorFlags & ErrHolesDiffer)
        return tr("Some cards have different numbers of holes. Velmorante cannot deal with such a "
                  "case.");
    if (errorFlags & ErrTooLarge)
        return tr("The pattern has too many cards and picks for a project. Velmorante cannot deal "
                  "with such a case.");
    return tr("Undefined error");
}

// The pattern types GTT writes, as a weaver calls them; any other as the file spells it.
QString GttExchanger::typeName() const
{
    if (patternType == QLatin1String("Brocade"))
        return tr("brocade");
    if (patternType == QLatin1String("TwistPatterned"))
        return tr("twist-patterned");
    if (patternType == QLatin1String("LetteredBand"))
        return tr("lettered band");
    if (patternType.isEmpty())
        return tr("untyped");
    return QStringLiteral("\"%1\"").arg(patternType);
}
