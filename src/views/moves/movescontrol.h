/*
 * Declares the link between the rotation views and the project: grid clicks arrive at the private
 * slots, and mount and cycle clicks leave again as signals.
 */
#pragma once

#include <QObject>

class MovesLockersView;
class MovesModel;
class MovesSelectorsView;
class MovesSZView;
class MovesView;
class Project;
class ProjectParams;

// Turns clicks on the rotation grid into edits and relays the mount and cyclic clicks.
class MovesControl : public QObject
{
    Q_OBJECT

  public:
    MovesControl(Project *project, MovesView *view, MovesSelectorsView *selectors,
                 MovesLockersView *lockers, MovesSZView *sz);

  signals:
    // Relayed unchanged from the view; acting on it is left to whoever connects.
    void mountClicked(int warpId);
    void cycleClicked(int warpId);

  private slots:
    void slotSelectMove(int warpId, int moveId, bool rightButton);
    void slotFlip(int warpId, int pick);

  private:
    Project *project;
    ProjectParams *params;
    // Taken from the project at construction, so it must stay valid as long as this object.
    MovesModel *model;
    MovesView *movesView;
    MovesSelectorsView *selectorsView;
    MovesLockersView *lockersView;
    MovesSZView *szView;
};
