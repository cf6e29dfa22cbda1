#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class ProjectParams;

// Reads a GTT threaded-in pattern file and converts it into a band: one pick list per card,
// three repeats of the pattern, and the project dimensions and palette.
// The band stays in `warps` until takeWarps() moves it out; the next import starts afresh.
class GttExchanger : public QObject
{
    Q_OBJECT

  public:
    enum ErrorFlag : quint32 {
        ErrCannotOpen = 0x01,
        ErrBadStructure = 0x02,
        ErrBadValue = 0x04,
        ErrNotThreadedIn = 0x08,
        ErrHolesDiffer = 0x20,
        ErrHolesOutOfRange = 0x40,
        ErrTooLarge = 0x80
    };
    enum WarningFlag : quint32 { WarnNoPatternLength = 0x01, WarnAngloSaxon = 0x02 };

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
    int importFromData(const QByteArray &data, const QString &fileName);
    // A card the file turns over inside its pattern, kept as the file turns it: the turns of
    // one pattern (move cells of its starting mount), the pattern picks after which it is
    // flipped, and the colour code of each hole.
    struct FlippedCard
    {
        int card = 0;
        bool zMount = false;
        std::vector<quint8> turns;
        QList<int> flips;
        std::vector<quint8> holes;
    };
    // The cards of the last import that the file flips inside their pattern and whose turns
    // the rotations can hold (one hole at a time, no flip before the first pick).
    QList<FlippedCard> takeFlippedCards() { return std::exchange(flippedCards, {}); }

    // Moves the band out to the caller, leaving the exchanger empty.
    QList<QList<quint16>> takeWarps();
    quint32 getErrorFlags() const { return errorFlags; }
    quint32 getWarningFlags() const { return warningFlags; }

    QList<QList<quint16>> warps;

  public slots:
    int importFromGtt(QString fileName);
    int exportToGtt(QString fileName);
    void printShapes();
    QString getErrorString();
    QString getWarningString();
    void clearWarps();

  private:
    void startImport();
    void convert();
    bool readFile(const QByteArray &data);
    bool checkPicks();
    void applyTwists();
    bool isAngloSaxon();
    int findPatternLength();
    bool blocksRepeat(int len);
    void buildShapes();
    void buildColors();
    void updateParams(const QString &fileName);
    void freeWorkingData();
    void collectFlippedCards();
    bool fail(quint32 flag);

    ProjectParams *params;
    // Counts are held at full width: a file may describe more than 255 cards or picks.
    int patternLength = 0;
    int nbCards = 0;
    int nbPicks = 0;
    int nbRows = 0;
    int nbHoles = 0;
    quint32 errorFlags = 0;
    quint32 warningFlags = 0;
    // Why the file was not even read (not a regular file, too large), for the error text.
    QString inputRefusal;
    QList<QByteArray> holeColors;
    QList<bool> zThreaded;
    QList<QByteArray> gttMoves;
    QList<QColor> palette;
    // Per card, from the conversion: the mount of its first pick in the file, and whether
    // one pattern brings it back to where it started.
    QList<quint8> fileMounts;
    QList<bool> cardsReturning;
    QList<FlippedCard> flippedCards;
};
