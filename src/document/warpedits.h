#pragma once

#include <QList>
#include <QObject>

class Project;

// The edits a weaver makes on whole warps (insert, remove, copy, swap, flip, paint, roll, a
// pattern of slants or rotations, the pattern's length and repeats), each applied to the
// parameters and every model at once as one undoable step. The dialogs and the window call
// them; the panels listen to the signals for what a model's own signals do not say.
// Every edit does nothing while no project is open.
class WarpEdits : public QObject
{
    Q_OBJECT

  public:
    explicit WarpEdits(Project *project);

    // announce is false for all but one insertion or removal of a batch, so that the panels
    // are laid out once.
    void insertWarp(int index, bool announce);
    void removeWarp(int index, bool announce);
    void copyWarp(int source, int destination, bool mirror = false);
    // The rotations (and the threading, if asked) of source; mirror mounts the destination
    // the other way from source. A source without rotations copies nothing.
    void copyMoves(int source, int destination, bool mirror = false, bool copyThreading = true);
    void swapWarp(int source, int destination, bool mirror = false);
    // Band click mode flips the warp's slants; rotations click mode mounts the card the
    // other way.
    void twistWarp(int warpId);
    void toggleMount(int warpId);
    void colorWarp(int warpId);
    void rollWarp(int warpId, quint32 count, bool toDown);
    void setWarpLettering(int warpId, bool shown);
    // One flag per pick of the pattern: in band click mode the pick's slant is flipped from
    // baseShape, in rotations click mode the card turns backward (and baseShape 1 mounts it
    // Z). Picks the list does not reach count as not flipped.
    void setPattern(int warpId, quint16 baseShape, const QList<bool> &flippedPicks);
    void setPatternLength(int patternLength);
    void setNbPatterns(int nbPatterns);

  signals:
    // After an announced insertion or removal: the panels' sizes follow the band's width.
    void warpCountChanged();
    void patternLengthChanged();
    void nbPatternsChanged();
    void warpLetteringChanged(int warpId);
    void mountToggled(int warpId);

  private:
    bool bandMode() const;
    bool movesMode() const;

    Project *project;
};
