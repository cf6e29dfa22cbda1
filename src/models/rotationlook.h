#pragma once

#include <QColor>
#include <QString>

// How a rotation cell looks wherever it is drawn, on screen, on paper and in the legends, so
// that a weaver reads a printed sheet as she reads the window. The fills stay apart in a
// grey-scale copy, and the border stands out against each of them so that a run of equal
// cells still shows its cells.
class RotationLook
{
  public:
    enum Kind { Forward, Backward, Idle, Undefined };

    static Kind kindOf(quint8 move);
    static QColor fill(Kind kind);
    static QColor border();
    // The colour of a figure written in a cell of the given kind.
    static QColor textOn(Kind kind);
    // The legend's words, in the order of Kind.
    static QString label(Kind kind);
};
