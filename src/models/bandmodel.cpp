#include "models/bandmodel.h"

#include "document/projectparams.h"

BandModel::BandModel(ProjectParams *params) : params(params) {}

BandModel::~BandModel() {}

void BandModel::clearWarp(int warpId) {}

void BandModel::removeWarp(int warpId, bool sendSig) {}

void BandModel::removeWarp(int warpId) {}

void BandModel::insertWarp(int warpId, bool sendSig) {}

void BandModel::insertWarp(int warpId) {}

void BandModel::swapWarp(int warpId1, int warpId2, bool twist) {}

void BandModel::swapWarp(int warpId1, int warpId2) {}

void BandModel::copyWarp(int warpIdSrc, int warpIdDest, bool twist) {}

void BandModel::copyWarp(int warpIdSrc, int warpIdDest) {}

void BandModel::colorWarp(int warpId) {}

void BandModel::twistWarp(int warpId) {}

void BandModel::rollWarp(int warpId, quint32 nbRoll, bool toDown) {}

void BandModel::setModel(QList<QList<quint16> *> _warps) {}

void BandModel::selectWarp(int warpId) {}

void BandModel::selectAllWarps() {}

int BandModel::nbSelected()
{
    return 0;
}

void BandModel::totalLockWarp(int warpId) {}

void BandModel::shapeLockWarp(int warpId) {}

void BandModel::insertPicksAfter(int warpId, int pos, int nb) {}

void BandModel::removePicksAfter(int warpId, int pos, int nb) {}

void BandModel::updateHoleColor(int warpId, quint8 numHole, quint8 color) {}

void BandModel::updateForNewPatternLength(quint32 oldValue) {}

void BandModel::updateForNewNbPatterns(quint32 oldValue) {}

void BandModel::translateCompleteWarp(int warpId, bool sendSig) {}

void BandModel::translateCompleteWarp(int warpId) {}

void BandModel::refresh(bool guess) {}

void BandModel::colorPick(int warpId, int pickId, bool justTwisted) {}

void BandModel::colorPick(int warpId, int pickId) {}

void BandModel::twistPick(int warpId, int pickId) {}

void BandModel::setPattern(int warpId, quint16 baseShape, bool *whichIsTwisted) {}

void BandModel::findHoleLettersWithoutIdles(int warpId) {}

void BandModel::updateLetteringFromMoves(int warpId, quint8 *moves) {}

void BandModel::updateWarpFromMoves(int warpId, quint8 *moves, quint8 *thread, bool sendSig) {}

void BandModel::updateWarpFromMoves(int warpId, quint8 *moves, quint8 *thread) {}

void BandModel::adjustLastPickShape(int warpId) {}
