#include "models/threadingmodel.h"

#include "document/projectparams.h"

ThreadingModel::ThreadingModel(ProjectParams *params) : params(params) {}

ThreadingModel::~ThreadingModel() {}

void ThreadingModel::removeCard(int cardId, bool sendSig) {}

void ThreadingModel::removeCard(int cardId) {}

void ThreadingModel::insertCard(int cardId, bool sendSig) {}

void ThreadingModel::insertCard(int cardId) {}

void ThreadingModel::copyCard(int cardIdSrc, int cardIdDest) {}

void ThreadingModel::swapCard(int cardIdSrc, int cardIdDest) {}

void ThreadingModel::updateForNewNbHoles() {}

void ThreadingModel::updateForNewCreationMode() {}

void ThreadingModel::updateCardThreading(int cardId, QList<quint16> &lstThreadingForS,
                                         QList<quint16> &lstThreadingForZ)
{
}

void ThreadingModel::voidCardThreading(int cardId) {}

void ThreadingModel::updateHoleColor(int cardId, quint8 holeId) {}

bool ThreadingModel::decodeSolution(int cardId, quint16 code, quint8 *out) const
{
    return false;
}

bool ThreadingModel::matchesThreadingForS(int cardId, quint16 code) const
{
    return false;
}

bool ThreadingModel::matchesThreadingForZ(int cardId, quint16 code) const
{
    return false;
}

bool ThreadingModel::chooseSolution(int cardId, const QList<quint16> &codes, const quint8 *stored,
                                    quint16 &chosen) const
{
    return false;
}
