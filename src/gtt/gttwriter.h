#pragma once

#include "base/cellrow.h"
#include "base/outcome.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <vector>

class ProjectParams;

// Writes the design as a threaded-in GTT 1.17 pattern: every card with the colours of its
// holes and its S/Z threading (its mount), the palette, and one pick per pick of the band in
// which every card turns forward, backward or stays idle by one hole. The project's packs
// are written with their cards, and a pack whose cards turn alike at a pick turns as one.
//
// The file is pure ASCII (text outside it is written as character references), so that it
// reads the same whether a program takes it as UTF-8 or as Windows-1252; lines end in CRLF
// and are indented by two spaces, as GTT writes them. Characters XML forbids are left out of
// the name, so that every file written is one the import reads back.
class GttWriter
{
    Q_DECLARE_TR_FUNCTIONS(GttWriter)

  public:
    // flips: per card, the pattern picks after which it is turned over (see CardFlips); each
    // becomes a twist of the card at the next pick of the file, before its turn. They are part
    // of the turns: a card's rotations written without its flips would weave another band.
    GttWriter(const ProjectParams *params, const QList<CellRow> &movesForS,
              const QList<CellRow> &movesForZ, const QList<QList<int>> &flips,
              const QList<CellRow> &threadingForS, const QList<CellRow> &threadingForZ);

    // Warps (from 0) that have no rotations for their mount: GTT cannot turn them.
    QList<int> warpsWithoutRotations() const;
    // Warps (from 0) with a hole that holds no thread: a GTT hole always holds a colour.
    QList<int> warpsWithEmptyHoles() const;
    // Fails with why the design cannot be written.
    Outcome refusal() const;

    // The whole file; only meaningful when refusal() did not fail.
    QByteArray toXml() const;
    // Writes the file whole or not at all (an older file stays as it was on any failure).
    // Nothing is written when the design is refused: the failure holds the refusal.
    Outcome write(const QString &fileName) const;

    // GTT's colour value: red in the low byte, then green, then blue.
    static quint32 colorValue(const QColor &color);

  private:
    const std::vector<quint8> &warpMoves(int warp) const;
    const std::vector<quint8> &warpThreading(int warp) const;
    int pickCount() const;
    void writeCards(QString &out) const;
    void writePacks(QString &out) const;
    void writePicks(QString &out) const;
    // The action lines of one pick: a pack whose cards all turn alike turns as one, every
    // other card on its own.
    QStringList pickActions(int pick) const;
    void writePalette(QString &out) const;

    const ProjectParams *params;
    QList<CellRow> movesForS;
    QList<CellRow> movesForZ;
    QList<CellRow> threadingForS;
    QList<CellRow> threadingForZ;
    QList<QList<int>> cardFlips;
};
