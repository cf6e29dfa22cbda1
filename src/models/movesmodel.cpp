#include "models/movesmodel.h"

#include "document/projectparams.h"

MovesModel::MovesModel(ProjectParams *params) : params(params) {}

MovesModel::~MovesModel() {}

void MovesModel::removeWarp(int warpId, bool sendSig) {}

void MovesModel::removeWarp(int warpId) {}

void MovesModel::insertWarp(int warpId, bool sendSig) {}

void MovesModel::insertWarp(int warpId) {}

void MovesModel::copyWarp(int warpIdSrc, int warpIdDest) {}

void MovesModel::swapWarp(int warpId1, int warpId2) {}

void MovesModel::rollWarp(int warpId, quint32 nbRoll, bool toDown) {}

void MovesModel::setPattern(int warpId, bool *fb) {}

void MovesModel::updateForNewAllowCyclic() {}

void MovesModel::updateForNewGuessIdle() {}

void MovesModel::updateForNewCreationMode() {}

void MovesModel::updateForNewPatternLength() {}

void MovesModel::updateWarpMoves(int warpId, quint8 *movesForS, quint8 *movesForZ) {}

void MovesModel::refreshMoves() {}

void MovesModel::selectMove(int warpId) {}

void MovesModel::selectAllMoves() {}

int MovesModel::nbSelected()
{
    return 0;
}

void MovesModel::totalLockMove(int warpId) {}

bool MovesModel::isVoidMove(int warpId)
{
    return false;
}

void MovesModel::toggleMove(int warpId, int moveId) {}

void MovesModel::putIdle(int warpId, int moveId) {}

void MovesModel::updateSides(int warpId, MoveList which) {}

QList<quint8 *> &MovesModel::listOf(MoveList which)
{
    return moves;
}

quint8 *MovesModel::newVoidList() const
{
    return nullptr;
}

void MovesModel::freeAll() {}

void MovesModel::appendVoidWarps() {}
