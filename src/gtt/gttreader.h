#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

class QIODevice;
class QXmlStreamReader;

// Reads the bytes of a GTT file in one streaming pass (after a walk over its markup) and checks
// them against the rules of the importer, in the importer's order: the structure, the top elements,
// the palette, the hole counts, then the cards, packs and picks. What it keeps is small and linear
// in the file: per card its number, holes and threading; per pack its cards; per action one compact
// record. Actions are resolved after the pass, because a file may name a pack, a card or a
// pick index before the element that defines it.
class GttReader
{
    Q_DECLARE_TR_FUNCTIONS(GttReader)

  public:
    // What a file may cost before it is read: more than this of anything is refused at once,
    // with a message that names the bound (GTT writes a handful of attributes an element and
    // no namespace at all; a pack's card list is the longest text).
    static constexpr int maxAttributes = 64;
    static constexpr int maxNamespaces = 64;
    static constexpr qsizetype maxNodeLength = qsizetype(1) << 20;

    // What the file says, in the importer's working form.
    struct Pattern
    {
        int nbCards = 0;
        int nbHoles = 0;
        int nbPicks = 0;
        QList<QColor> palette;
        // Per card: the palette slot plus one of each hole.
        QList<QByteArray> holeColors;
        QList<bool> zThreaded;
        // Per card: one GttExchanger::MoveBits code per pick.
        QList<QByteArray> moves;
        QString name;  // the pattern's own name, empty when it has none
        QString notes; // as the file spells them, empty when it has none
        QString type;  // the Type of the pattern element, as the file spells it
        // The packs the file defines, in the order their names first appear, each with the
        // cards (from 0) of its last definition that exist.
        struct Pack
        {
            QString name;
            QList<int> cards;
        };
        QList<Pack> packs;
    };

    // The pattern types read; the others are refused with ErrUnreadType.
    static bool isThreadedIn(const QString &type);
    static bool isBlockDesign(const QString &type);

    // Returns 0 and fills pattern, or the GttExchanger error flag of the first rule broken.
    // A file that passes a bound on its cost (see above; more cards than a project holds, more
    // picks than its pattern may have, or cards times picks beyond maxMoves) is refused
    // before it is parsed, with ErrOverLimit and excessText() saying which bound it passed.
    // The device is read from its start, twice (once to learn what parsing it would cost),
    // a piece at a time.
    quint32 read(QIODevice &device, Pattern &pattern, qint64 maxMoves);
    // What bound the last file read passed; empty when it passed none.
    QString excessText() const { return excess; }

  private:
    // Which value an element's first child node gives.
    enum class Sink : quint8 {
        None,
        PaletteEntry,
        Hole,
        Threading,
        PackCards,
        Name,
        Notes,
        DesignRow,
        FloatRow,
        BackgroundTwill
    };

    struct Frame
    {
        QString name;
        int children = 0;
        Sink sink = Sink::None;
        int owner = -1; // the card, pack or palette entry the first child value goes to
        int slot = 0;   // the hole it fills
        QString firstValue;
        QString text;  // every piece of text of a notes element
        int card = -1; // this element is a card
        int pack = -1; // this element is a pack
        bool packHasCards = false;
        bool pick = false; // this element is a pick
        int pickIndex = -1;
        bool pickHasActions = false;
        int holesOf = -1;      // this element lists the holes of a card
        bool palette = false;  // this element is the palette
        int actionsCount = -1; // this element holds the actions of a pick
        int actionsPick = -1;
        bool pattern = false;       // this element is the pattern
        Sink rowsSink = Sink::None; // this element lists design rows (Data or LongFloats)
    };

    static constexpr int maxHoles = 6;
    static constexpr int maxNotesText = 1 << 16;

    struct Card
    {
        bool numberOk = false;
        int number = 0;
        bool hasHoles = false;
        bool hasThreading = false;
        char threading = 0; // 'S', 'Z', or 0 for anything else
        int holeEntries = 0;
        qint8 holes[maxHoles] = {};
    };

    struct Action
    {
        qint32 pick;
        qint32 target; // a card number, or -1 - the index of a pack name
        quint8 code;   // GttExchanger::MoveBits, or badDirection
    };

    quint32 readSource(QIODevice &device, qint64 maxMoves);
    QString costExcess(QIODevice &device, const QByteArray &head, qint64 maxMoves,
                       bool &utf8) const;
    void reset();
    void startElement(QXmlStreamReader &reader);
    void startChildElement(QXmlStreamReader &reader, Frame &parent, Frame &frame);
    void endElement();
    void childNode(const QString &value);
    void setFirstValue(Frame &frame, const QString &value);
    void keepNotesText(const QXmlStreamReader &reader);
    int startCard(QXmlStreamReader &reader);
    int startPack(QXmlStreamReader &reader);
    int startPick(QXmlStreamReader &reader);
    void startAction(QXmlStreamReader &reader, int pick);
    static quint8 turnCode(const QString &dir, int dist);
    void readPackCards(int pack, const QString &text);
    quint32 check(qint64 maxMoves);
    bool cardsAreValid() const;
    QHash<int, QList<int>> resolvePacks() const;
    bool actionsAreValid() const;
    void fill(Pattern &pattern) const;
    bool designIsValid() const;
    void fillBlockDesign(Pattern &pattern) const;
    void fillDoubleFace(Pattern &pattern) const;
    void fillBrokenTwill(Pattern &pattern) const;
    QList<Pattern::Pack> definedPacks() const;
    static void applyAction(Pattern &pattern, int card, const Action &action);
    void invalidate() { bodyOk = false; }

    QList<Frame> stack;
    QString rootName;
    int patterns = 0;
    QString patternType;
    QString patternName;
    bool hasName = false;
    QString patternNotes;
    bool hasNotes = false;
    // Block designs: per row from the first (bottom) one, X for the pattern colour, a dot for
    // the background; the long floats of a broken twill in the same layout.
    QList<QString> designRows;
    QList<QString> floatRows;
    QString backgroundTwill;
    int palettes = 0;
    bool paletteSizeOk = false;
    int paletteSize = 0;
    int paletteEntries = 0;
    bool paletteOk = true;
    QList<QColor> palette = QList<QColor>(16, QColor(Qt::white));
    QList<Card> cards;
    // The first broken hole-count rule, in card order; 0 while none is.
    quint32 holesError = 0;
    int nbHoles = 0;
    struct Pack
    {
        QString name;
        QList<int> numbers;
    };
    // In file order: the last definition of a name is the one that counts.
    QList<Pack> packs;
    // The pack names actions target, numbered.
    QHash<QString, int> packIds;
    // Per targeted pack name, its card indexes; filled once the file is read.
    QHash<int, QList<int>> packCards;
    QList<Action> actions;
    int nbPicks = 0;
    int maxPickIndex = -1;
    // Cleared by any broken card, pack or pick rule; all of them refuse the file the same way.
    bool bodyOk = true;
    QString excess;
};
