#pragma once

#include <QList>
#include <QtGlobal>

// Weaves one card on paper: from its mount, the rotations of one pattern, the colours
// threaded in its holes and the hole count, it tells the colour, slant and hole letter of
// every pick of every repeat. It knows nothing of the band model, so comparing its picks
// with the painted band is an independent check of the derived instructions.
class WeaveSimulator
{
  public:
    enum class Mount { S, Z };
    enum class Turn : quint8 { Forward, Backward, Idle };

    struct Pick
    {
        quint8 color = 0; // colour code of the thread on top, 0 for an empty hole
        bool slant = false;
        quint8 letter = 0; // hole letter index as the band shows it
        bool operator==(const Pick &other) const
        {
            return color == other.color && slant == other.slant && letter == other.letter;
        }
    };

    // letteringType 1 names the holes the other way round (last hole = letter 0).
    WeaveSimulator(int nbHoles, int letteringType);

    // The rotation bytes use the move cell layout of the rotations (direction in bits 2-3);
    // threading holds one colour code per hole, hole 0 first.
    QList<Pick> weave(Mount mount, const QList<quint8> &rotations, const QList<quint8> &threading,
                      int nbRepeats) const;
    // The same for a card turned over after the given pattern picks (see CardFlips): each
    // flip swaps the mount and the sense of the turns that follow it.
    QList<Pick> weave(Mount mount, const QList<quint8> &rotations, const QList<quint8> &threading,
                      int nbRepeats, const QList<int> &flips) const;

    static Turn turnOf(quint8 rotation);
    // Slant of a turning pick: a forward turn of an S card and a backward turn of a Z card
    // lean one way (slant 0), the two others the other way.
    static bool slantOf(Mount mount, Turn turn);

  private:
    int nbHoles;
    int letteringType;
};
