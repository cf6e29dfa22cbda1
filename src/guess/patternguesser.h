#pragma once

#include <QObject>

class ProjectParams;

// Guesses, for one complete warp, the rotations and threadings that weave it.
class PatternGuesser : public QObject
{
    Q_OBJECT

  public:
    explicit PatternGuesser(ProjectParams *params);

  private:
    ProjectParams *params;
};
