#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include "base/outcome.h"

#include <utility>
#include <vector>

class ProjectParams;
class QIODevice;

// Reads a GTT file (threaded-in, double-face or 3/1 broken twill) and converts it into a
// band: one pick list per card, as many picks as the file has, the pattern the shortest unit
// whose turns and twists repeat (else the whole band), and the project dimensions, name and
// palette. The file's turns of every card that rotations can express (one hole per pick,
// forward, backward or idle, not turned over before the first pick) are kept as the card's
// rotations, threading and flips.
// The band stays in `warps` until takeWarps() moves it out; the next import starts afresh.
class GttExchanger : public QObject
{
    Q_OBJECT

  public:
    enum ErrorFlag : quint32 {
        ErrCannotOpen = 0x01,
        ErrBadStructure = 0x02,
        ErrBadValue = 0x04,
        ErrUnreadType = 0x08,
        ErrHolesDiffer = 0x20,
        ErrHolesOutOfRange = 0x40,
        ErrTooLarge = 0x80,
        ErrOverLimit = 0x100 // the file would cost more to read than any pattern needs
    };
    // Why the file's turns of a card are not its rotations.
    enum class Inexpressible : quint8 { None, DoubleTurn };

    // What the file says of one card: its rotations (one move cell of its mount per pattern
    // pick), hole colours and flips when rotations can express its turns.
    struct CardTurns
    {
        Inexpressible reason = Inexpressible::None;
        quint8 mount = 0;
        std::vector<quint8> moves;
        std::vector<quint8> holes;
        QList<int> flips;     // the pattern picks (from 1) after which the card is turned over
        bool twisted = false; // the file turns the card over, before the first pick or after
    };

    // Move code of one card at one GTT pick, used only while importing.
    enum MoveBits : quint8 {
        MoveZ = 0x01,
        MoveTwist = 0x02,
        MoveTurnMask = 0x0C,
        MoveForward = 0x00,
        MoveBackward = 0x04,
        MoveIdle = 0x0C,
        MoveDouble = 0x10 // the turn goes two holes round
    };

    explicit GttExchanger(ProjectParams *params);
    ~GttExchanger() override;

    // Same as importFromGtt, from the bytes of a file already read; fileName names the project.
    Outcome importFromData(const QByteArray &data, const QString &fileName);
    // Same, from a device read from its start; the file is never held whole.
    Outcome importFrom(QIODevice &device, const QString &fileName);
    // Moves the band out to the caller, leaving the exchanger empty.
    QList<QList<quint16>> takeWarps();
    // Per card, from the last import.
    const QList<CardTurns> &cardTurns() const { return fileTurns; }
    quint32 getErrorFlags() const { return errorFlags; }

    QList<QList<quint16>> warps;

    // Fails with the message that names what the file does wrong; the project's parameters
    // are left as they were.
    Outcome importFromGtt(const QString &fileName);
    void printShapes();
    void clearWarps();

  private:
    QString errorText() const;
    void startImport();
    void convert();
    bool readFile(QIODevice &device);
    bool checkPicks();
    void applyTwists();
    int findPatternLength() const;
    // Where a card stands after one unit of the file's picks.
    struct UnitEnd
    {
        int position = 0;
        bool turnedOver = false;
    };
    static bool sameActions(quint8 first, quint8 second);
    bool repeatsEvery(int len) const;
    UnitEnd unitEnd(const QByteArray &moves, int len) const;
    static bool twistedAt(const QByteArray &moves, int pick);
    void buildBand();
    void buildCard(int card);
    void keepFileTurns();
    void updateParams(const QString &fileName);
    void freeWorkingData();
    bool fail(quint32 flag);
    QString typeName() const;

    ProjectParams *params;
    // Counts are held at full width: a file may describe more than 255 cards or picks.
    int patternLength = 0;
    int nbCards = 0;
    int nbPicks = 0;
    int nbHoles = 0;
    quint32 errorFlags = 0;
    // Why the file was not even read (not a regular file, too large, beyond a bound on what
    // reading it costs), for the error text.
    QString inputRefusal;
    QString patternName;
    QString patternNotes;
    QString patternType;
    QList<QByteArray> holeColors;
    QList<bool> zThreaded;
    QList<QByteArray> gttMoves;
    // The file's packs: names and cards (from 0).
    QList<std::pair<QString, QList<int>>> filePacks;
    QList<QColor> palette;
    // Per card, from the conversion: the mount of its first pick in the file, and whether
    // one pattern brings it back to where it started.
    QList<quint8> fileMounts;
    QList<bool> cardsReturning;
    QList<CardTurns> fileTurns;
};
