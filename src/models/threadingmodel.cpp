#include "models/threadingmodel.h"

#include "document/encodings.h"
#include "document/projectparams.h"
#include "guess/permutationtables.h"
#include "models/threadingdrawing.h"

#include <cstring>
#include <utility>

ThreadingModel::ThreadingModel(ProjectParams *params) : params(params)
{
    for (QList<quint8 *> *lists : {&threadingForS, &threadingForZ, &threading}) {
        for (int c = 0; c < params->bandWidth; ++c)
            lists->append(newCard());
    }
}

ThreadingModel::~ThreadingModel()
{
    for (QList<quint8 *> *lists : {&threadingForS, &threadingForZ, &threading}) {
        for (quint8 *card : std::as_const(*lists))
            delete[] card;
    }
}

int ThreadingModel::holeCount() const
{
    return qMax(1, params->nbHoles);
}

quint8 *ThreadingModel::newCard() const
{
    auto *card = new quint8[size_t(holeCount())];
    std::memset(card, 0, size_t(holeCount()));
    return card;
}

void ThreadingModel::removeCard(int cardId, bool sendSig)
{
    delete[] threadingForS.takeAt(cardId);
    delete[] threadingForZ.takeAt(cardId);
    delete[] threading.takeAt(cardId);
    if (sendSig)
        emit allThreadingsChanged();
}

void ThreadingModel::removeCard(int cardId)
{
    removeCard(cardId, false);
}

void ThreadingModel::insertCard(int cardId, bool sendSig)
{
    threadingForS.insert(cardId, newCard());
    threadingForZ.insert(cardId, newCard());
    threading.insert(cardId, newCard());
    if (sendSig)
        emit allThreadingsChanged();
}

void ThreadingModel::insertCard(int cardId)
{
    insertCard(cardId, false);
}

void ThreadingModel::copyCard(int cardIdSrc, int cardIdDest)
{
    // memmove: a card may be copied onto itself.
    std::memmove(threading[cardIdDest], threading[cardIdSrc], size_t(holeCount()));
    emit threadingChanged(cardIdDest);
}

void ThreadingModel::swapCard(int cardIdSrc, int cardIdDest)
{
    if (params->creationMode == CreationMode::RotationsClick) {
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

void ThreadingModel::updateForNewCreationMode()
{
    if (params->creationMode == CreationMode::BandClick) {
        storeEditedThreading();
        return;
    }
    if (params->creationMode != CreationMode::RotationsClick)
        return;
    const int n = holeCount();
    for (int c = 0; c < threading.size(); ++c) {
        const bool zMount = params->warpMounts.value(c) == WarpMount::Z;
        std::memcpy(threading[c], zMount ? threadingForZ[c] : threadingForS[c], size_t(n));
    }
}

void ThreadingModel::storeEditedThreading()
{
    const int n = holeCount();
    for (int c = 0; c < threading.size(); ++c) {
        const bool zMount = params->warpMounts.value(c) == WarpMount::Z;
        quint8 *own = zMount ? threadingForZ[c] : threadingForS[c];
        quint8 *other = zMount ? threadingForS[c] : threadingForZ[c];
        for (int h = 0; h < n; ++h) {
            own[h] = threading[c][h];
            other[h] = threading[c][n - 1 - h];
        }
    }
}

void ThreadingModel::updateCardThreading(int cardId, QList<quint16> &lstThreadingForS,
                                         QList<quint16> &lstThreadingForZ)
{
    const size_t n = size_t(holeCount());
    if (params->nbWarpColors.value(cardId) == 0) {
        std::memset(threadingForS[cardId], 0, n);
        std::memset(threadingForZ[cardId], 0, n);
        emit threadingChanged(cardId);
        return;
    }
    quint16 codeS = 0;
    quint16 codeZ = 0;
    const bool hasS = chooseSolution(cardId, lstThreadingForS, false, codeS);
    const bool hasZ = chooseSolution(cardId, lstThreadingForZ, true, codeZ);
    if (!hasS)
        std::memset(threadingForS[cardId], 0, n);
    if (!hasZ)
        std::memset(threadingForZ[cardId], 0, n);
    if (hasS) {
        decodeSolution(cardId, codeS, threadingForS[cardId]);
        params->nbThreadingColors[cardId] = quint8(SolutionCode::colorsOf(codeS));
    }
    if (hasZ) {
        decodeSolution(cardId, codeZ, threadingForZ[cardId]);
        params->nbThreadingColors[cardId] = quint8(SolutionCode::colorsOf(codeZ));
    }
    emit threadingChanged(cardId);
}

void ThreadingModel::voidCardThreading(int cardId)
{
    std::memset(threadingForS[cardId], 0, size_t(holeCount()));
    std::memset(threadingForZ[cardId], 0, size_t(holeCount()));
    emit threadingChanged(cardId);
}

void ThreadingModel::updateHoleColor(int cardId, quint8 holeId)
{
    const int n = holeCount();
    if (holeId >= n)
        return;
    const int h = params->letteringType == Lettering::clockwise ? n - 1 - holeId : holeId;
    const quint8 color = quint8(params->currentColor + 1);
    quint8 *card = threading[cardId];
    if (card[h] == color)
        return;
    card[h] = color;
    rebuildLabelTable(cardId);
    emit threadingChanged(cardId);
    emit holeColorChanged(cardId, holeId, color);
}

void ThreadingModel::rebuildLabelTable(int cardId)
{
    quint8 *table = params->warpColors[cardId];
    std::memset(table, 0, ProjectParams::warpColorsSize);
    bool present[256] = {};
    for (int h = 0; h < holeCount(); ++h)
        present[threading[cardId][h]] = true;
    int count = 0;
    for (int code = 1; code < 256 && count < ProjectParams::warpColorsSize - 1; ++code) {
        if (present[code])
            table[++count] = quint8(code);
    }
    params->nbWarpColors[cardId] = quint8(count);
    params->nbThreadingColors[cardId] = quint8(count);
}

bool ThreadingModel::decodeSolution(int cardId, quint16 code, quint8 *out) const
{
    const int n = params->nbHoles;
    const int k = SolutionCode::colorsOf(code);
    const int row = SolutionCode::rowOf(code);
    const PermutationTables *tables = params->permutations;
    if (!tables || n < 3 || n > 6 || k < 1 || k > n || row >= tables->counts[n - 3][k - 1])
        return false;
    const quint8 *labels = tables->tables[n - 3][k - 1] + size_t(row) * size_t(n);
    const quint8 *colors = params->warpColors[cardId];
    for (int h = 0; h < n; ++h)
        out[h] = colors[labels[h]];
    return true;
}

bool ThreadingModel::matchesThreadingForS(int cardId, quint16 code) const
{
    quint8 decoded[6];
    return decodeSolution(cardId, code, decoded) &&
           std::memcmp(decoded, threadingForS[cardId], size_t(params->nbHoles)) == 0;
}

bool ThreadingModel::matchesThreadingForZ(int cardId, quint16 code) const
{
    quint8 decoded[6];
    return decodeSolution(cardId, code, decoded) &&
           std::memcmp(decoded, threadingForZ[cardId], size_t(params->nbHoles)) == 0;
}

bool ThreadingModel::chooseSolution(int cardId, const QList<quint16> &codes, bool forZ,
                                    quint16 &chosen) const
{
    for (quint16 code : codes) {
        if (forZ ? matchesThreadingForZ(cardId, code) : matchesThreadingForS(cardId, code)) {
            chosen = code;
            return true;
        }
    }
    // Codes that name no row of the tables are skipped rather than read out of bounds.
    quint8 decoded[6];
    for (quint16 code : codes) {
        if (decodeSolution(cardId, code, decoded)) {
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
