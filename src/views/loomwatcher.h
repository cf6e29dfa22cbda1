#pragma once

#include "models/backface.h"
#include "models/cardturns.h"

#include <QObject>
#include <QString>

#include <optional>

class BandModel;
class MovesModel;
class ProjectParams;
class ThreadingModel;

// Follows every change of the band, the rotations and the threading of the open project and
// keeps what the loom will do up to date: the cards' turns and the back of the band. Views
// repaint on `changed()`, which comes once after a burst of edits, from the event loop.
class LoomWatcher : public QObject
{
    Q_OBJECT

  public:
    LoomWatcher(ProjectParams *params, BandModel *band, MovesModel *moves,
                ThreadingModel *threading, QObject *parent = nullptr);

    // Brought up to date on the first call after a change, card by card.
    const CardTurns &turns();
    BackFace backFace() const;
    const ProjectParams *project() const { return params; }

    // What the status bar says about the whole pattern; empty while no card has rotations.
    static QString statusText(const CardTurns &turns);
    static QString statusToolTip(const CardTurns &turns);

  public slots:
    // For changes the models do not announce (a card's mount, the click mode).
    void invalidate();

  signals:
    void changed();

  private:
    ProjectParams *params;
    BandModel *band;
    MovesModel *moves;
    ThreadingModel *threading;
    std::optional<CardTurns> cachedTurns;
    bool turnsStale = false;
    bool notificationPending = false;
};
