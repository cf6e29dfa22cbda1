/*
 * Ties a threading view to its project: the constructor connects the view's hole clicks to the
 * slot that edits the model.
 */
#pragma once

#include <QObject>

class Project;
class ProjectParams;
class ThreadingModel;
class ThreadingView;

// Passes hole clicks on to the threading model.
class ThreadingControl : public QObject
{
    Q_OBJECT

  public:
    ThreadingControl(Project *project, ThreadingView *view);

  private slots:
    void slotSelectHole(int cardId, int holeId, bool rightButton);

  private:
    // Plain pointers, not deleted here.
    Project *project;
    ProjectParams *params;
    ThreadingModel *model;
    ThreadingView *threadingView;
};
