#pragma once

#include <QWidget>

class BandWidget;
class MovesWidget;
class Project;
class ProjectParams;
class ThreadingWidget;
class WeaveCheck;

// The design area of an open project: the band panel on the left, the rotations panel
// above the threading panel on the right.
class DesignWidget : public QWidget
{
    Q_OBJECT

  public:
    explicit DesignWidget(Project *project, QWidget *parent = nullptr);

    BandWidget *getBandWidget() const { return bandWidget; }
    ThreadingWidget *getThreadingWidget() const { return threadingWidget; }
    MovesWidget *getMovesWidget() const { return movesWidget; }
    WeaveCheck *getWeaveCheck() const;

  public slots:
    void updateForNewCreationMode();

  private:
    Project *project;
    BandWidget *bandWidget;
    ThreadingWidget *threadingWidget;
    MovesWidget *movesWidget;
};
