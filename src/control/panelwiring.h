#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class BandModel;
class BandView;
class BandWidget;
class DesignWidget;
class MovesModel;
class MovesWidget;
class PatternGuesser;
class Project;
class ProjectParams;
class ThreadingModel;
class ThreadingView;
class ThreadingWidget;

// Wires the panels to the project: what a panel's buttons and boxes ask for reaches the
// project, and what the project changes reaches the views that show it. The edits themselves
// and the guess chain are the project's.
class PanelWiring : public QObject
{
    Q_OBJECT

  public:
    explicit PanelWiring(Project *project);
    void setDesignWidget(DesignWidget *widget);
    void clearDesignWidget();
    DesignWidget *getDesignWidget() const { return designWidget; }

  signals:
    // Whether the project guesses idles on its own changed: "Guess with idles" follows.
    void guessIdlesChanged(bool guessIdles);

  public slots:
    void showLetteringWarning();
    void toggleCreationMode();
    void showCreationMode();
    void showRestoredProject();
    void repaintBand();
    void repaintMoves();
    void repaintThreading();

  private slots:
    void slotChangeCurrentColor(quint8 numCol);
    void slotChangePalette(quint8 numCol, QColor c);
    void slotNameColour(quint8 numCol, const QString &name);
    void slotToggleGuessIdle();
    void slotToggleAllowCyclic();
    void slotRefresh();
    void slotToggleCyclic(int warpId);
    void slotToggleLetteringType();
    void slotToggleLetteringOrder();
    void slotEnableGuessIdleMenu();
    void showWarpCount();
    void showMount(int warpId);
    void showPatternLength();
    void showNbPatterns();
    void showWarpLettering(int warpId);

  private:
    void connectDesign(bool on);
    BandWidget *bandWidget() const;
    MovesWidget *movesWidget() const;
    ThreadingWidget *threadingWidget() const;
    BandModel *bandModel() const;
    MovesModel *movesModel() const;
    ThreadingModel *threadingModel() const;
    BandView *bandView() const;
    ThreadingView *threadingView() const;
    bool bandMode() const;

    Project *project;
    ProjectParams *params;
    DesignWidget *designWidget = nullptr;
    PatternGuesser *guesser;
};
