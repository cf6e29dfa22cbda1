#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class BandModel;
class BandView;
class BandWidget;
class DesignWidget;
class MainWindow;
class MovesModel;
class MovesWidget;
class PatternGuesser;
class ProjectParams;
class ThreadingModel;
class ThreadingView;
class ThreadingWidget;

// Applies every warp operation to the document and all models at once, and chains the
// guess: a completed band warp is guessed, the guess fills rotations and threading, and
// the new rotations re-letter the band.
class DispatchControl : public QObject
{
    Q_OBJECT

  public:
    DispatchControl(ProjectParams *params, PatternGuesser *guesser);
    void setMainWindow(MainWindow *window);
    void setDesignWidget(DesignWidget *widget);
    void clearDesignWidget();
    DesignWidget *getDesignWidget() const { return designWidget; }

  public slots:
    void insertWarp(int index, bool sendSig);
    void removeWarp(int index, bool sendSig);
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
    void showLetterginWarning();
    void toggleCreationMode();
    void repaintBand();
    void repaintMoves();
    void repaintThreading();

  private slots:
    void slotChangeCurrentColor(quint8 numCol);
    void slotChangePalette(quint8 numCol, QColor c);
    void slotWarpCompleted(int warpId);
    void slotWarpUncompleted(int warpId);
    void slotMoveCleared(int warpId);
    void slotMoveChanged(int warpId, int moveId);
    void slotMoveGuessed(int warpId);
    void slotToggleGuessIdle();
    void slotToggleAllowCyclic();
    void slotRefresh();
    void slotToggleMount(int warpId);
    void slotToggleCyclic(int warpId);
    void slotToggleLetteringType();
    void slotToggleLetteringOrder();
    void slotChangeHoleColor(int warpId, quint8 holeId, quint8 color);
    void slotEnableGuessIdleMenu();

  private:
    // The rotations and threading the panels show for a warp: the edited ones in rotations
    // click mode, else the guessed ones of the warp's mount.
    quint8 *shownMoves(int warpId) const;
    quint8 *shownThreading(int warpId) const;
    void dropUnwovenMirror(int warpId);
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

    MainWindow *mainWindow = nullptr;
    ProjectParams *params;
    DesignWidget *designWidget = nullptr;
    PatternGuesser *guesser;
};
