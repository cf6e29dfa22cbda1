/*
 * Sorts a move code into a kind with kindOf; the fill, the text colour and the translated legend
 * word are then plain look-ups on that kind, with no state kept.
 */
#include "models/rotationlook.h"

#include "base/encodings.h"

#include <QCoreApplication>

RotationLook::Kind RotationLook::kindOf(quint8 move)
{
    // The void code is taken out first, because the switch below turns whatever is neither
    // backward nor idle into Forward.
    if (move == MoveCell::voidMove)
        return Undefined;
    switch (MoveCell::directionOf(move)) {
    case MoveCell::backward:
        return Backward;
    case MoveCell::idle:
        return Idle;
    default:
        return Forward;
    }
}

QColor RotationLook::fill(Kind kind)
{
    switch (kind) {
    case Backward:
        return QColor(176, 176, 176);
    case Idle:
        return QColor(Qt::black);
    // Forward and Undefined share this white.
    default:
        return QColor(Qt::white);
    }
}

QColor RotationLook::border()
{
    return QColor(88, 88, 88);
}

QColor RotationLook::textOn(Kind kind)
{
    return kind == Idle ? QColor(Qt::white) : QColor(Qt::black);
}

QString RotationLook::label(Kind kind)
{
    switch (kind) {
    case Forward:
        // The context string is part of the key for finding the translation.
        return QCoreApplication::translate("MovesModel", "Forward");
    case Backward:
        return QCoreApplication::translate("MovesModel", "Backward");
    case Idle:
        return QCoreApplication::translate("MovesModel", "Idle");
    default:
        return QCoreApplication::translate("MovesModel", "Undefined");
    }
}
