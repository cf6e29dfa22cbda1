#pragma once

#include "base/cellrow.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <vector>

class ProjectParams;
class QPainter;
class QDataStream;

// The threading of every card: the colour code of the thread in each hole (0 = no thread),
// kept for the guessed S and Z mounts and for the threading edited in rotations click mode.
class ThreadingModel : public QObject
{
    Q_OBJECT

    friend QDataStream &operator<<(QDataStream &, ThreadingModel &);
    friend QDataStream &operator>>(QDataStream &, ThreadingModel &);

  public:
    explicit ThreadingModel(ProjectParams *params);

    QList<CellRow> threadingForS;
    QList<CellRow> threadingForZ;
    QList<CellRow> threading;
    ProjectParams *params;

    // The threading a card shows in the current click mode: the one edited in rotations click
    // mode, otherwise the one guessed for its mount (empty when there is none).
    const std::vector<quint8> &shownThreading(int cardId) const;

  signals:
    void threadingChanged(int cardId);
    void holeColorChanged(int cardId, quint8 holeId, quint8 color);
    void allThreadingsChanged();

  public slots:
    void removeCard(int cardId, bool announce = false);
    void insertCard(int cardId, bool announce = false);
    void copyCard(int cardIdSrc, int cardIdDest);
    void swapCard(int cardIdSrc, int cardIdDest);
    void updateForNewNbHoles();
    void updateForNewCreationMode();
    // Writes the threading edited in rotations click mode into the lists of both mounts.
    void storeEditedThreading();
    void updateCardThreading(int cardId, const QList<quint16> &lstThreadingForS,
                             const QList<quint16> &lstThreadingForZ);
    void voidCardThreading(int cardId);
    void updateHoleColor(int cardId, quint8 holeId);
    QRect draw(QPainter *p);

  private:
    int holeCount() const;
    std::vector<quint8> newCard() const;
    void rebuildLabelTable(int cardId);
    const quint8 *solutionLabels(quint16 code) const;
    bool decodeSolution(int cardId, quint16 code, std::vector<quint8> &card) const;
    bool matchesThreading(const std::vector<quint8> &card, int cardId, quint16 code) const;
    bool chooseSolution(int cardId, const QList<quint16> &codes, bool forZ, quint16 &chosen) const;
};
