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

// Applies every warp operation to the document and all models at once, and wires the panels
// to the project: what a panel's buttons and boxes ask for reaches the project, and what the
// project changes reaches the views that show it. The guess chain itself is the project's.
class DispatchControl : public QObject
{
    Q_OBJECT

  public:
    explicit DispatchControl(Project *project);
    void setDesignWidget(DesignWidget *widget);
    void clearDesignWidget();
    DesignWidget *getDesignWidget() const { return designWidget; }

  signals:
    // Whether the project guesses idles on its own changed: "Guess with idles" follows.
    void guessIdlesChanged(bool guessIdles);

  public slots:
    void insertWarp(int index, bool announce);
    void removeWarp(int index, bool announce);
    void copyWarp(int warpIdSrc, int warpIdDest, bool twist);
    void copyWarp(int warpIdSrc, int warpIdDest);
    void copyMoves(int warpIdSrc, int warpIdDest, bool twist, bool copyThreading);
    void copyMoves(int warpIdSrc, int warpIdDest, bool twist);
    void copyMoves(int warpIdSrc, int warpIdDest);
    void swapWarp(int warpIdSrc, int warpIdDest, bool twist);
    void swapWarp(int warpIdSrc, int warpIdDest);
    void twistWarp(int warpId);
    void colorWarp(int index);
    void rollWarp(int warpId, quint32 nbRoll, bool toDown);
    void setWarpLettering(int warpId, bool state);
    void setPattern(int warpId, quint16 baseShape, bool *whichIsTwisted);
    void setPatternLength(int patternLength);
    void setNbPatterns(int nbPatterns);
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
    void slotToggleMount(int warpId);
    void slotToggleCyclic(int warpId);
    void slotToggleLetteringType();
    void slotToggleLetteringOrder();
    void slotEnableGuessIdleMenu();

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
    bool movesMode() const;

    Project *project;
    ProjectParams *params;
    DesignWidget *designWidget = nullptr;
    PatternGuesser *guesser;
};
