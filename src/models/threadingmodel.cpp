/*
 * Keeps three parallel lists of cards, one byte per hole, and moves colours between them. The S
 * and Z lists are filled from solution codes: chooseSolution picks a code, solutionLabels finds
 * its row in the permutation tables, and decodeSolution turns the row's labels into the card's
 * warp colours. The third list is edited hole by hole, and a changed hole rebuilds the card's
 * colour table. updateForNewCreationMode copies between the lists according to the mode in params,
 * so params must already hold the new mode when it runs.
 */
#include "models/threadingmodel.h"

#include "base/celllists.h"
#include "base/encodings.h"
#include "base/permutationtables.h"
#include "base/projectparams.h"
#include "models/threadingdrawing.h"

#include <algorithm>

ThreadingModel::ThreadingModel(ProjectParams *params) : params(params)
{
    // A negative band width counts as no cards, since a list cannot be built with a negative size.
    const QList<CellRow> cards(std::max(params->bandWidth(), 0), newCard());
    threadingForS = cards;
    threadingForZ = cards;
    threading = cards;
}

int ThreadingModel::holeCount() const
{
    // At least 1, so a new card has a hole even when the project gives 0.
    return qMax(1, params->nbHoles());
}

std::vector<quint8> ThreadingModel::newCard() const
{
    return std::vector<quint8>(size_t(holeCount()), 0);
}

// The three lists share their card index, so a card leaves all of them together; removing it from
// one alone would shift the later cards against each other. cardId must be a valid index.
void ThreadingModel::removeCard(int cardId, bool announce)
{
    threadingForS.removeAt(cardId);
    threadingForZ.removeAt(cardId);
    threading.removeAt(cardId);
    if (announce)
        emit allThreadingsChanged();
}

// cardId may equal the number of cards, which appends the new card.
void ThreadingModel::insertCard(int cardId, bool announce)
{
    threadingForS.insert(cardId, newCard());
    threadingForZ.insert(cardId, newCard());
    threading.insert(cardId, newCard());
    if (announce)
        emit allThreadingsChanged();
}

// Copies within the edited list alone; the S and Z lists keep what they hold for both cards.
void ThreadingModel::copyCard(int cardIdSrc, int cardIdDest)
{
    threading[cardIdDest] = threading.at(cardIdSrc);
    emit threadingChanged(cardIdDest);
}

void ThreadingModel::swapCard(int cardIdSrc, int cardIdDest)
{
    // Swaps the threading that the current mode shows and leaves the other lists in their old
    // order.
    if (params->creationMode() == CreationMode::RotationsClick) {
        threading.swapItemsAt(cardIdSrc, cardIdDest);
    } else {
        threadingForS.swapItemsAt(cardIdSrc, cardIdDest);
        threadingForZ.swapItemsAt(cardIdSrc, cardIdDest);
    }
    emit threadingChanged(cardIdSrc);
    emit threadingChanged(cardIdDest);
}

void ThreadingModel::updateForNewNbHoles()
{
    emit allThreadingsChanged();
}

// Entering band click mode writes the edited threading out to both mounts; entering rotations
// click mode loads it back from the list of each card's own mount. Other modes change nothing, and
// no signal is emitted here.
void ThreadingModel::updateForNewCreationMode()
{
    if (params->creationMode() == CreationMode::BandClick) {
        storeEditedThreading();
        return;
    }
    if (params->creationMode() != CreationMode::RotationsClick)
        return;
    for (int c = 0; c < threading.size(); ++c) {
        const bool zMount = params->warpMounts().value(c) == WarpMount::Z;
        threading[c] = zMount ? threadingForZ.at(c) : threadingForS.at(c);
    }
}

void ThreadingModel::storeEditedThreading()
{
    const int n = holeCount();
    for (int c = 0; c < threading.size(); ++c) {
        const bool zMount = params->warpMounts().value(c) == WarpMount::Z;
        const std::vector<quint8> &edited = threading.at(c);
        std::vector<quint8> &own = (zMount ? threadingForZ[c] : threadingForS[c]).edit();
        std::vector<quint8> &other = (zMount ? threadingForS[c] : threadingForZ[c]).edit();
        for (int h = 0; h < n; ++h) {
            own[h] = edited[h];
            // The other mount gets the holes in reverse order: with 4 holes, an edited 1 2 3 4 is
            // stored there as 4 3 2 1.
            other[h] = edited[n - 1 - h];
        }
    }
}

void ThreadingModel::updateCardThreading(int cardId, const QList<quint16> &lstThreadingForS,
                                         const QList<quint16> &lstThreadingForZ)
{
    std::vector<quint8> &forS = threadingForS[cardId].edit();
    std::vector<quint8> &forZ = threadingForZ[cardId].edit();
    // Without warp colours both lists are cleared whatever the codes say, and the threading colour
    // count is left alone.
    if (params->nbWarpColors().value(cardId) == 0) {
        std::fill(forS.begin(), forS.end(), 0);
        std::fill(forZ.begin(), forZ.end(), 0);
        emit threadingChanged(cardId);
        return;
    }
    quint16 codeS = 0;
    quint16 codeZ = 0;
    // Both choices come before any hole is written, because chooseSolution compares the codes with
    // the threading the card still holds. Clearing first would lose that match and could switch
    // the card to another solution.
    const bool hasS = chooseSolution(cardId, lstThreadingForS, false, codeS);
    const bool hasZ = chooseSolution(cardId, lstThreadingForZ, true, codeZ);
    if (!hasS)
        std::fill(forS.begin(), forS.end(), 0);
    if (!hasZ)
        std::fill(forZ.begin(), forZ.end(), 0);
    if (hasS) {
        decodeSolution(cardId, codeS, forS);
        params->setNbThreadingColors(cardId, quint8(SolutionCode::colorsOf(codeS)));
    }
    // When both mounts have a solution, the colour count of the Z one is written last and stays.
    if (hasZ) {
        decodeSolution(cardId, codeZ, forZ);
        params->setNbThreadingColors(cardId, quint8(SolutionCode::colorsOf(codeZ)));
    }
    emit threadingChanged(cardId);
}

// Clears the two guessed threadings; the edited one and the colour counts in params stay.
void ThreadingModel::voidCardThreading(int cardId)
{
    for (std::vector<quint8> *card : {&threadingForS[cardId].edit(), &threadingForZ[cardId].edit()})
        std::fill(card->begin(), card->end(), 0);
    emit threadingChanged(cardId);
}

void ThreadingModel::updateHoleColor(int cardId, quint8 holeId)
{
    const int n = holeCount();
    if (holeId >= n)
        return;
    // With clockwise lettering the ids run against the storage order: of 4 holes, id 0 is stored
    // at index 3. The signal below carries the id, not the index.
    const int h = params->letteringType() == Lettering::clockwise ? n - 1 - holeId : holeId;
    // Shifted by one because 0 in a hole means no thread.
    const quint8 color = quint8(params->currentColor() + 1);
    std::vector<quint8> &card = threading[cardId].edit();
    if (card[h] == color)
        return;
    card[h] = color;
    rebuildLabelTable(cardId);
    emit threadingChanged(cardId);
    emit holeColorChanged(cardId, holeId, color);
}

// Numbers the card's distinct colours in ascending order of code, from entry 1, leaving entry 0 at
// 0 for empty holes. Holes 5 2 5 0 give entry 1 = 2, entry 2 = 5 and a count of 2.
void ThreadingModel::rebuildLabelTable(int cardId)
{
    std::vector<quint8> &table = params->editWarpColors(cardId);
    std::fill(table.begin(), table.end(), 0);
    bool present[256] = {};
    for (quint8 hole : threading.at(cardId))
        present[hole] = true;
    int count = 0;
    // The count stops at warpColorsSize - 1, the last entry written; higher colour codes beyond
    // that are left out.
    for (int code = 1; code < 256 && count < ProjectParams::warpColorsSize - 1; ++code) {
        if (present[code])
            table[++count] = quint8(code);
    }
    params->setNbWarpColors(cardId, quint8(count));
    params->setNbThreadingColors(cardId, quint8(count));
}

// The label of each hole of the table row the code names, or null when it names none.
const quint8 *ThreadingModel::solutionLabels(quint16 code) const
{
    const int n = params->nbHoles();
    const int k = SolutionCode::colorsOf(code);
    const int row = SolutionCode::rowOf(code);
    const PermutationTables *tables = &PermutationTables::shared();
    if (!tables || n < 3 || n > 6 || k < 1 || k > n || row >= tables->counts[n - 3][k - 1])
        return nullptr;
    // Rows lie end to end with n labels each: with 4 holes, row 2 starts at offset 8.
    return tables->tables[n - 3][k - 1].data() + size_t(row) * size_t(n);
}

// A label is an index into the card's warp colours, so label 2 becomes the colour at entry 2.
// Returns false and leaves card untouched when the code names no row; card needs room for
// nbHoles() holes.
bool ThreadingModel::decodeSolution(int cardId, quint16 code, std::vector<quint8> &card) const
{
    const quint8 *labels = solutionLabels(code);
    if (!labels)
        return false;
    const std::vector<quint8> &colors = params->warpColors().at(cardId);
    for (size_t h = 0; h < size_t(params->nbHoles()); ++h)
        card[h] = colors[labels[h]];
    return true;
}

bool ThreadingModel::matchesThreading(const std::vector<quint8> &card, int cardId,
                                      quint16 code) const
{
    const quint8 *labels = solutionLabels(code);
    if (!labels)
        return false;
    const std::vector<quint8> &colors = params->warpColors().at(cardId);
    for (size_t h = 0; h < size_t(params->nbHoles()); ++h) {
        if (card[h] != colors[labels[h]])
            return false;
    }
    return true;
}

// The first pass keeps the current threading if some code still produces it, even when that code
// is late in the list. Otherwise the first code with a table row wins. On false, chosen is not
// written.
bool ThreadingModel::chooseSolution(int cardId, const QList<quint16> &codes, bool forZ,
                                    quint16 &chosen) const
{
    const std::vector<quint8> &card = forZ ? threadingForZ.at(cardId) : threadingForS.at(cardId);
    for (quint16 code : codes) {
        if (matchesThreading(card, cardId, code)) {
            chosen = code;
            return true;
        }
    }
    // Codes that name no row of the tables are skipped rather than read out of bounds.
    for (quint16 code : codes) {
        if (solutionLabels(code)) {
            chosen = code;
            return true;
        }
    }
    return false;
}

QRect ThreadingModel::draw(QPainter *p)
{
    return ThreadingDrawing(params, threadingForS, threadingForZ).draw(p);
}

// The reference can point into the model's own lists, so do not hold it across a change to them.
const std::vector<quint8> &ThreadingModel::shownThreading(int cardId) const
{
    if (params->creationMode() == CreationMode::RotationsClick)
        return CellLists::at(threading, cardId);
    return CellLists::at(
        params->warpMounts().value(cardId) == WarpMount::Z ? threadingForZ : threadingForS, cardId);
}
