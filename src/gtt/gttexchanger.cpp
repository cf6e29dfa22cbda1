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

int GttExchanger::exportToGtt(QString fileName)
{
    Q_UNUSED(fileName);
    return 0;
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

int GttExchanger::importFromGtt(QString fileName)
{
    startImport();
    inputRefusal = InputFile::check(fileName);
    if (!inputRefusal.isEmpty()) {
        fail(ErrCannotOpen);
        return 1;
    }
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        fail(ErrCannotOpen);
        return 1;
    }
    QByteArray data = file.readAll();
    file.close();
    return importFromData(data, fileName);
}

// Everything is read and checked before the project is touched: a refused file leaves the
// open project as it was.
int GttExchanger::importFromData(const QByteArray &data, const QString &fileName)
{
    startImport();
    bool read = readFile(data) && checkPicks();
    if (!read) {
        freeWorkingData();
        return 1;
    }
    convert();
    updateParams(fileName);
    return 0;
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

// The shortest unit that divides the file's picks, after which every card turns the same
// way again and stands where it started, so that the band repeats; else the whole band.
int GttExchanger::findPatternLength() const
{
    for (int len = 1; len <= nbPicks / 2; ++len) {
        if (nbPicks % len == 0 && repeatsEvery(len))
            return len;
    }
    return nbPicks;
}

bool GttExchanger::repeatsEvery(int len) const
{
    for (const QByteArray &moves : gttMoves) {
        for (int start = len; start + len <= nbPicks; start += len) {
            if (moves.mid(start, len) != moves.left(len))
                return false;
        }
        int position = 0;
        bool turnedOver = false;
        for (int pick = 0; pick < len; ++pick) {
            const quint8 code = quint8(moves[pick]);
            if (code & MoveTwist)
                turnedOver = !turnedOver;
            if (!isTurn(code))
                continue;
            const int dist = (code & MoveDouble) ? 2 : 1;
            const bool backward = ((code & MoveTurnMask) == MoveBackward) != turnedOver;
            position = wrap(position + (backward ? dist : -dist), nbHoles);
        }
        if (position != 0 || turnedOver)
            return false;
    }
    return true;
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
// and before the first turn what the last turn of the pattern leaves on top (CardStart).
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
        } else if (code & MoveTwist) {
            // An idle card turned over in place shows its thread slanted the other way.
            slant = !slant;
        }
        const int letter = mirror ? nbHoles - 1 - shown : shown;
        rows[r] = quint16(quint8(colors[shown])) | quint16(letter << PickCell::letterShift) |
                  (slant ? PickCell::slantMask : 0);
        if (r == patternLength)
            cardsReturning[card] = position == 0 && !turnedOver;
    }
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

// A card whose every pick turns one hole forward or backward or stays idle, never turned over,
// is woven by the file's own turns: they become its rotations, of the mount it is threaded.
void GttExchanger::keepFileTurns()
{
    fileTurns.clear();
    for (int card = 0; card < nbCards; ++card) {
        const QByteArray &moves = gttMoves[card];
        CardTurns turns;
        turns.mount = fileMounts.value(card, WarpMount::S);
        for (int pick = 0; pick < moves.size(); ++pick) {
            const char c = moves[pick];
            // A flip before the first pick would change the mount of the first repeat only.
            if ((c & MoveTwist) && pick % patternLength == 0) {
                turns.reason = Inexpressible::Twist;
                break;
            }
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
                // pattern pick before (counted from 1).
                if (code & MoveTwist)
                    turns.flips.append(pick);
            }
            for (char c : holeColors[card])
                turns.holes.push_back(quint8(c));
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

QString GttExchanger::getErrorString()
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
