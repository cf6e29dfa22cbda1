#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <vector>

class BandModel;
class CardTurns;
class MovesModel;
class ProjectParams;
class ThreadingModel;
class WeaveCheck;

// The open project as a JSON document meant to be read by people and scripts: dimensions,
// palette and, per warp, its state, its picks, the guessed rotations of both mounts and the
// threadings. The keys are a documented, stable format; see the README.
class ProjectDump
{
  public:
    ProjectDump(const ProjectParams *params, const BandModel *band, const MovesModel *moves,
                const ThreadingModel *threading);

    QJsonObject toJson() const;
    // Indented UTF-8 text ending with a line end: QJsonDocument's text of toJson(), written
    // without building that document.
    QByteArray toText() const;
    // The same text handed to sink piece by piece; stops and returns false as soon as sink
    // does. Holds no more than a few warps of text at a time.
    bool write(const std::function<bool(const QByteArray &)> &sink) const;

    // One letter per pattern pick (F forward, B backward, I idle, ? for the unused value);
    // a null value for a void list.
    static QJsonValue movesText(const std::vector<quint8> &moves, int patternLength);

  private:
    QJsonObject header() const;
    QJsonArray palette() const;
    QJsonArray packs() const;
    QJsonObject warp(int warpId, const WeaveCheck &check, const CardTurns &turns) const;
    // Everything of a warp but its picks.
    QJsonObject warpState(int warpId, const WeaveCheck &check, const CardTurns &turns) const;
    int pickCount(int warpId) const;
    void appendWarp(QByteArray &text, int warpId, const WeaveCheck &check, const CardTurns &turns,
                    int level) const;
    void appendPicks(QByteArray &text, int warpId, int level) const;
    QJsonArray picks(int warpId) const;
    static void addNetTurns(QJsonObject &entry, const CardTurns &turns, int warpId);
    QJsonArray holes(const std::vector<quint8> &threading) const;
    QJsonArray flips(int warpId) const;

    const ProjectParams *params;
    const BandModel *band;
    const MovesModel *moves;
    const ThreadingModel *threading;
};
