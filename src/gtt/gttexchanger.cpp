#include "gtt/gttexchanger.h"

#include "document/encodings.h"
#include "document/inputfile.h"
#include "document/projectfileparser.h"
#include "document/projectparams.h"
#include "gtt/gttreader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Pattern repeats of the built band: a new project's number of repeats.
constexpr int patternRepeats = 3;

// Every pick of the file may become a pattern pick, repeated in the band, which holds a row
// more for the start: a file of more moves could not be saved as a project.
constexpr qint64 maxMoves = ProjectFileParser::maxCells / (patternRepeats + 1);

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
    warningFlags = 0;
    inputRefusal.clear();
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
    return warningFlags ? 2 : 0;
}

void GttExchanger::convert()
{
    applyTwists();
    if (isAngloSaxon()) {
        patternLength = 2 * nbHoles;
        warningFlags |= WarnAngloSaxon;
    } else {
        patternLength = findPatternLength();
    }
    nbRows = patternRepeats * patternLength + 1;
    for (int card = 0; card < nbCards; ++card)
        warps.append(QList<quint16>());
    buildShapes();
    buildColors();
    freeWorkingData();
}

bool GttExchanger::readFile(const QByteArray &data)
{
    GttReader::Pattern pattern;
    const quint32 error = GttReader().read(data, pattern, maxMoves);
    if (error)
        return fail(error);
    nbCards = pattern.nbCards;
    nbHoles = pattern.nbHoles;
    nbPicks = pattern.nbPicks;
    palette = std::move(pattern.palette);
    holeColors = std::move(pattern.holeColors);
    zThreaded = std::move(pattern.zThreaded);
    gttMoves = std::move(pattern.moves);
    return true;
}

// The band is built from the first picks and the anglo-saxon length reads picks up to twice
// the holes; files too short for that are refused before anything is built.
bool GttExchanger::checkPicks()
{
    if (nbPicks < 2)
        return fail(ErrBadValue);
    if (isAngloSaxon() && nbPicks < 2 * nbHoles)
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

bool GttExchanger::isAngloSaxon()
{
    auto allIdle = [this](int firstCard, int pick) {
        for (int card = firstCard; card < nbCards; card += 2) {
            if ((gttMoves[card][pick] & MoveTurnMask) != MoveIdle)
                return false;
        }
        return true;
    };
    if (allIdle(0, 0))
        return nbCards == 1 || allIdle(1, 1);
    if (allIdle(1, 0))
        return allIdle(0, 1);
    return false;
}

int GttExchanger::findPatternLength()
{
    for (int len = nbHoles; len <= nbPicks / 2; ++len) {
        if (blocksRepeat(len))
            return len;
    }
    warningFlags |= WarnNoPatternLength;
    return nbPicks;
}

bool GttExchanger::blocksRepeat(int len)
{
    for (int start = len; start + len <= nbPicks; start += len) {
        for (const QByteArray &moves : gttMoves) {
            if (moves.mid(start, len) != moves.left(len))
                return false;
        }
    }
    return true;
}

void GttExchanger::buildShapes()
{
    for (int card = 0; card < nbCards; ++card) {
        const QByteArray &moves = gttMoves[card];
        QList<quint16> &rows = warps[card];
        quint8 first = quint8(moves[0]);
        bool slant = isTurn(first) ? turnSlant(first) : bool(first & MoveZ);
        rows.fill(slant ? PickCell::slantMask : 0, 2);
        // Each repeat weaves the pattern again from where the card stands: after an odd
        // number of twists in the pattern, the next repeat starts turned over.
        const bool oddTwists = std::count_if(moves.begin(), moves.begin() + patternLength,
                                             [](char c) { return c & MoveTwist; }) %
                                   2 ==
                               1;
        for (int r = 1; r <= nbRows - 2; ++r) {
            quint8 code = quint8(moves[r % patternLength]);
            if (oddTwists && (r / patternLength) % 2 == 1)
                code ^= MoveZ;
            bool prev = rows[r] & PickCell::slantMask;
            if (isTurn(code))
                slant = turnSlant(code);
            else
                // An idle card turned over in place shows its thread slanted the other way.
                slant = (code & MoveTwist) ? !prev : prev;
            if (slant != prev)
                rows[r] |= PickCell::reversalMask;
            rows.append(slant ? PickCell::slantMask : 0);
        }
    }
}

// A card keeps the position of its holes and whether it has been turned over by a twist.
// A forward turn (backward while turned over) brings the holes round by the distance and shows
// the hole at the new position; a backward turn (forward while turned over) moves them the
// other way and shows the hole before the new position; an idle shows the same thread again.
void GttExchanger::buildColors()
{
    cardsReturning.fill(true, nbCards);
    fileMounts.clear();
    for (int card = 0; card < nbCards; ++card) {
        const QByteArray &moves = gttMoves[card];
        const QByteArray &colors = holeColors[card];
        fileMounts.append((moves[0] & MoveZ) ? WarpMount::Z : WarpMount::S);
        QList<quint16> &rows = warps[card];
        bool mirror = moves[0] & MoveZ;
        int position = 0;
        int shown = 0;
        bool turnedOver = false;
        for (int r = 1; r < nbRows; ++r) {
            quint8 code = quint8(moves[(r - 1) % patternLength]);
            if (code & MoveTwist)
                turnedOver = !turnedOver;
            if (isTurn(code)) {
                int dist = (code & MoveDouble) ? 2 : 1;
                bool backward = ((code & MoveTurnMask) == MoveBackward) != turnedOver;
                position = wrap(position + (backward ? dist : -dist), nbHoles);
                shown = backward ? wrap(position - 1, nbHoles) : position;
            }
            int letter = mirror ? nbHoles - 1 - shown : shown;
            rows[r] |= quint16(quint8(colors[shown])) | quint16(letter << PickCell::letterShift);
            if (r == patternLength)
                cardsReturning[card] = position == 0 && !turnedOver;
        }
    }
}

void GttExchanger::updateParams(const QString &fileName)
{
    params->resetParams();
    params->name = QFileInfo(fileName).baseName();
    params->palette = palette;
    params->setNbHoles(nbHoles);
    params->setBandWidth(nbCards);
    params->setPatternLength(patternLength);
    // The file's mounts stand unless only the other mount can weave a card. A card the
    // pattern does not bring back to its start is guessed as not cyclic, so that the guess
    // can find the file's own turning sequence.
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
    if ((errorFlags & ErrCannotOpen) && !inputRefusal.isEmpty())
        return inputRefusal;
    if (errorFlags & ErrCannotOpen)
        return tr("Cannot open file. Check if it exists or if you have sufficient permissions.");
    if (errorFlags & ErrBadStructure)
        return tr("The file cannot be analyzed because its structure is not correct. It may be "
                  "corrupted.");
    if (errorFlags & ErrNotThreadedIn)
        return tr("The file does not contain a threaded-in pattern.");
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

QString GttExchanger::getWarningString()
{
    if (warningFlags & WarnAngloSaxon)
        return tr("The pattern seems to be written in the English style. Its length was set to %1 "
                  "picks, which may be wrong: check the band, and correct the length in Project "
                  "parameters if needed.")
            .arg(patternLength);
    if (warningFlags & WarnNoPatternLength)
        return tr("The pattern length could not be found. It was set to %1 picks, which may be "
                  "wrong: check the band, and correct the length in Project parameters if needed.")
            .arg(patternLength);
    return tr("Undefined warning");
}
