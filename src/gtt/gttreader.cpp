#include "gtt/gttreader.h"

#include "gtt/gttexchanger.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// What a missing attribute reads as; it is never an acceptable value.
const QString placeholder = QStringLiteral("UNDEFINED");

// No GTT file nests more than a handful of levels.
constexpr int maxElementDepth = 256;

constexpr int paletteSlots = 16;
constexpr int maxColorValue = 15;
constexpr qint8 invalidHole = -1;
// An action whose direction is none of F, B and I: it refuses the file once it moves a card.
constexpr quint8 badDirection = 0xFF;

// The UTF-8 check decodes the file in pieces of about this size, not all at once.
constexpr qsizetype utf8CheckPiece = qsizetype(1) << 20;

QString attribute(const QXmlStreamReader &reader, const QString &name)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (!attributes.hasAttribute(name))
        return placeholder;
    return attributes.value(name).toString();
}

bool toInt(const QString &text, int &value)
{
    if (text == placeholder)
        return false;
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// Code points of the Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes keep their
// own value, as Windows itself does.
const char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray &data)
{
    QString text(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        uchar c = uchar(data.at(i));
        text[i] = (c >= 0x80 && c < 0xA0) ? QChar(cp1252High[c - 0x80]) : QChar(c);
    }
    return text;
}

bool declaresEncoding(const QByteArray &data)
{
    if (!data.startsWith("<?xml"))
        return false;
    qsizetype end = data.indexOf("?>");
    QByteArray declaration = data.left(end < 0 ? 0 : end);
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*="));
    return encoding.match(QString::fromLatin1(declaration)).hasMatch();
}

// Decodes piece by piece so that a large file is never held twice. Pieces end before an ASCII
// byte, which no UTF-8 sequence spans: each decodes alone exactly as it would within the whole.
bool isValidUtf8(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView bytes(data);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = std::min(start + utf8CheckPiece, bytes.size());
        while (end < bytes.size() && uchar(bytes[end]) >= 0x80)
            ++end;
        QString ignored = decoder.decode(bytes.sliced(start, end - start));
        if (decoder.hasError())
            return false;
        start = end;
    }
    return true;
}

// GTT writes Windows-1252 without an XML declaration, which a parser would take for UTF-8.
// Files that carry a byte order mark, look like UTF-16/32, or name their encoding are
// left to the parser.
bool needsWindows1252(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFE\xFF") ||
        data.startsWith("\xFF\xFE") || data.left(4).contains('\0'))
        return false;
    return !declaresEncoding(data) && !isValidUtf8(data);
}

// Read without namespaces, as the importer always has, a namespace declared twice in one tag is
// an attribute given twice: a broken file, though the namespace-aware stream reader accepts it.
bool declaresPrefixTwice(const QXmlStreamReader &reader)
{
    const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
    for (qsizetype i = 1; i < declarations.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (declarations[i].prefix() == declarations[j].prefix())
                return true;
        }
    }
    return false;
}

// Text made only of spaces between elements is layout, not a node of its own; a CDATA section
// always is one.
bool isLayout(const QXmlStreamReader &reader)
{
    return !reader.isCDATA() && reader.text().trimmed().isEmpty();
}

} // namespace

quint32 GttReader::read(const QByteArray &data, Pattern &pattern, qint64 maxMoves)
{
    reset();
    quint32 error = needsWindows1252(data) ? readSource(fromWindows1252(data), maxMoves)
                                           : readSource(data, maxMoves);
    if (error == 0)
        fill(pattern);
    reset();
    return error;
}

void GttReader::reset()
{
    *this = GttReader();
}

// Refuses what GTT never writes: entity declarations (a small file could expand to gigabytes),
// deep nesting, and a second document type declaration, which the stream reader lets pass.
// Text made only of spaces between elements is layout, not a node of its own.
template <typename Source> quint32 GttReader::readSource(const Source &source, qint64 maxMoves)
{
    QXmlStreamReader reader(source);
    bool typeDeclared = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (typeDeclared || !reader.entityDeclarations().isEmpty())
                return GttExchanger::ErrBadStructure;
            typeDeclared = true;
            break;
        case QXmlStreamReader::StartElement:
            if (stack.size() >= maxElementDepth || declaresPrefixTwice(reader))
                return GttExchanger::ErrBadStructure;
            startElement(reader);
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            if (!isLayout(reader))
                childNode(reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            childNode(reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            childNode(reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::EntityReference:
            childNode(QString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return GttExchanger::ErrBadStructure;
    return check(maxMoves);
}

void GttReader::startElement(QXmlStreamReader &reader)
{
    Frame frame;
    frame.name = reader.qualifiedName().toString();
    if (stack.isEmpty())
        rootName = frame.name;
    else
        startChildElement(reader, stack.last(), frame);

    if (frame.name == QLatin1String("Pattern")) {
        if (patterns++ == 0)
            patternType = attribute(reader, QStringLiteral("Type"));
    } else if (frame.name == QLatin1String("Palette")) {
        if (palettes++ == 0) {
            frame.palette = true;
            paletteSizeOk = toInt(attribute(reader, QStringLiteral("Size")), paletteSize);
        }
    } else if (frame.name == QLatin1String("Card")) {
        frame.card = startCard(reader);
    } else if (frame.name == QLatin1String("Pack")) {
        frame.pack = startPack(reader);
    } else if (frame.name == QLatin1String("Pick")) {
        frame.pick = true;
        frame.pickIndex = startPick(reader);
    }
    stack.append(frame);
}

// What an element is to its parent: a palette entry, a hole, an action, or the holes,
// threading, cards or actions the parent looks for (the first of that name only).
void GttReader::startChildElement(QXmlStreamReader &reader, Frame &parent, Frame &frame)
{
    const int index = parent.children++;
    if (index == 0)
        setFirstValue(parent, QString());
    if (parent.palette && paletteSizeOk && index < paletteSize) {
        int entry = 0;
        if (!toInt(attribute(reader, QStringLiteral("Index")), entry) || entry < 1 ||
            entry > paletteSize)
            paletteOk = false;
        frame.sink = Sink::PaletteEntry;
        frame.owner = entry;
    }
    if (parent.holesOf >= 0) {
        Card &card = cards[parent.holesOf];
        card.holeEntries = index + 1;
        if (index < maxHoles) {
            card.holes[index] = invalidHole;
            frame.sink = Sink::Hole;
            frame.owner = parent.holesOf;
            frame.slot = index;
        }
    }
    if (parent.actionsCount > 0 && index < parent.actionsCount)
        startAction(reader, parent.actionsPick);
    if (parent.card >= 0) {
        Card &card = cards[parent.card];
        if (frame.name == QLatin1String("Holes") && !card.hasHoles) {
            card.hasHoles = true;
            frame.holesOf = parent.card;
        } else if (frame.name == QLatin1String("Threading") && !card.hasThreading) {
            card.hasThreading = true;
            frame.sink = Sink::Threading;
            frame.owner = parent.card;
        }
    }
    if (parent.pack >= 0 && frame.name == QLatin1String("Cards") && !parent.packHasCards) {
        parent.packHasCards = true;
        frame.sink = Sink::PackCards;
        frame.owner = parent.pack;
    }
    if (parent.pick && frame.name == QLatin1String("Actions") && !parent.pickHasActions) {
        parent.pickHasActions = true;
        int count = 0;
        if (!toInt(attribute(reader, QStringLiteral("Count")), count) || count < 1)
            invalidate();
        frame.actionsCount = count;
        frame.actionsPick = parent.pickIndex;
    }
}

// A text, CDATA section, comment, processing instruction or unresolved entity: no attributes,
// no children, so never an acceptable palette entry, hole or action.
void GttReader::childNode(const QString &value)
{
    if (stack.isEmpty())
        return;
    Frame &parent = stack.last();
    const int index = parent.children++;
    if (index == 0)
        setFirstValue(parent, value);
    if (parent.palette && paletteSizeOk && index < paletteSize)
        paletteOk = false;
    if (parent.holesOf >= 0) {
        Card &card = cards[parent.holesOf];
        card.holeEntries = index + 1;
        if (index < maxHoles)
            card.holes[index] = invalidHole;
    }
    if (parent.actionsCount > 0 && index < parent.actionsCount)
        invalidate();
}

void GttReader::setFirstValue(Frame &frame, const QString &value)
{
    if (frame.sink != Sink::None)
        frame.firstValue = value;
}

void GttReader::endElement()
{
    const Frame frame = stack.takeLast();
    switch (frame.sink) {
    case Sink::PaletteEntry: {
        bool ok = false;
        const qlonglong value = frame.firstValue.toLongLong(&ok, 10);
        if (ok && frame.owner >= 1 && frame.owner <= paletteSlots)
            palette[frame.owner - 1] =
                QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        break;
    }
    case Sink::Hole: {
        // Colour values are palette slots: anything else would leave the palette or spill
        // into the other bits of a pick cell.
        int value = 0;
        const bool ok = toInt(frame.firstValue, value) && value >= 0 && value <= maxColorValue;
        cards[frame.owner].holes[frame.slot] = ok ? qint8(value) : invalidHole;
        break;
    }
    case Sink::Threading:
        if (frame.firstValue == QLatin1String("S") || frame.firstValue == QLatin1String("Z"))
            cards[frame.owner].threading = frame.firstValue.at(0).toLatin1();
        break;
    case Sink::PackCards:
        readPackCards(frame.owner, frame.firstValue);
        break;
    case Sink::None:
        break;
    }
    if (frame.palette && paletteSizeOk && frame.children < paletteSize)
        paletteOk = false;
    if ((frame.pick && !frame.pickHasActions) || (frame.pack >= 0 && !frame.packHasCards) ||
        (frame.actionsCount > 0 && frame.children < frame.actionsCount))
        invalidate();
}

// The hole counts are checked in card order as the cards come: the first card that has a
// number of holes sets it (a card saying 0 leaves it unset), and the first break is kept.
int GttReader::startCard(QXmlStreamReader &reader)
{
    Card card;
    card.numberOk = toInt(attribute(reader, QStringLiteral("Number")), card.number);
    if (holesError == 0) {
        int holes = 0;
        if (!toInt(attribute(reader, QStringLiteral("Holes")), holes))
            holesError = GttExchanger::ErrBadValue;
        else if (nbHoles == 0)
            nbHoles = holes;
        else if (holes != nbHoles)
            holesError = GttExchanger::ErrHolesDiffer;
    }
    cards.append(card);
    return int(cards.size() - 1);
}

int GttReader::startPack(QXmlStreamReader &reader)
{
    const QString name = attribute(reader, QStringLiteral("Name"));
    if (name == placeholder)
        invalidate();
    packs.append(Pack{name, {}});
    return int(packs.size() - 1);
}

void GttReader::readPackCards(int pack, const QString &text)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        int number = 0;
        if (!toInt(part, number) || number < 1) {
            invalidate();
            return;
        }
        packs[pack].numbers.append(number);
    }
}

int GttReader::startPick(QXmlStreamReader &reader)
{
    ++nbPicks;
    int index = 0;
    if (!toInt(attribute(reader, QStringLiteral("Index")), index) || index < 0) {
        invalidate();
        return -1;
    }
    maxPickIndex = std::max(maxPickIndex, index);
    return index;
}

// Everything an action says that does not depend on the rest of the file is checked here; the
// card numbers, pack names and pick index are checked once the whole file is read.
void GttReader::startAction(QXmlStreamReader &reader, int pick)
{
    const QString type = attribute(reader, QStringLiteral("Type"));
    const QString target = attribute(reader, QStringLiteral("Target"));
    const QString targetId = attribute(reader, QStringLiteral("TargetID"));
    const QString dir = attribute(reader, QStringLiteral("Dir"));
    if (type == placeholder || target == placeholder || targetId == placeholder ||
        dir == placeholder) {
        invalidate();
        return;
    }
    const bool turn = type == QLatin1String("Turn");
    if (!turn && type != QLatin1String("Twist"))
        return;
    int dist = 1;
    if (turn) {
        const QString distText = attribute(reader, QStringLiteral("Dist"));
        // Only forward and backward turns move the card; an idle keeps whatever it says.
        if (distText == placeholder ||
            (dir != QLatin1String("I") && (!toInt(distText, dist) || dist < 1 || dist > 2))) {
            invalidate();
            return;
        }
    }
    Action action{pick, 0, turn ? turnCode(dir, dist) : quint8(GttExchanger::MoveTwist)};
    if (target == QLatin1String("Card")) {
        if (!toInt(targetId, action.target) || action.target < 1) {
            invalidate();
            return;
        }
    } else if (target == QLatin1String("Pack")) {
        const auto id = packIds.constFind(targetId);
        const int packId = id != packIds.constEnd() ? *id : int(packIds.size());
        if (id == packIds.constEnd())
            packIds.insert(targetId, packId);
        action.target = -1 - packId;
    } else {
        invalidate();
        return;
    }
    actions.append(action);
}

quint8 GttReader::turnCode(const QString &dir, int dist)
{
    const quint8 twoHoles = dist == 2 ? quint8(GttExchanger::MoveDouble) : quint8(0);
    if (dir == QLatin1String("F"))
        return GttExchanger::MoveForward | twoHoles;
    if (dir == QLatin1String("B"))
        return GttExchanger::MoveBackward | twoHoles;
    if (dir == QLatin1String("I"))
        return GttExchanger::MoveIdle;
    return badDirection;
}

// The rules in the importer's order; from the cards on, every break refuses the file the same
// way, so only whether one happened matters.
quint32 GttReader::check(qint64 maxMoves)
{
    if (rootName != QLatin1String("TWData") || patterns != 1)
        return GttExchanger::ErrBadValue;
    if (patternType != QLatin1String("Threaded") && patternType != QLatin1String("Threaded-in"))
        return GttExchanger::ErrNotThreadedIn;
    if (palettes != 1 || cards.isEmpty() || !paletteSizeOk || !paletteOk)
        return GttExchanger::ErrBadValue;
    if (holesError)
        return holesError;
    if (nbHoles < 3 || nbHoles > maxHoles)
        return GttExchanger::ErrHolesOutOfRange;
    if (!bodyOk || !cardsAreValid() || maxPickIndex >= nbPicks)
        return GttExchanger::ErrBadValue;
    packCards = resolvePacks();
    if (!actionsAreValid())
        return GttExchanger::ErrBadValue;
    if (qint64(cards.size()) * nbPicks > maxMoves)
        return GttExchanger::ErrTooLarge;
    return 0;
}

// Each card must be described exactly once, or one of them would be left without thread.
bool GttReader::cardsAreValid() const
{
    const int nbCards = int(cards.size());
    QList<bool> described(nbCards, false);
    for (const Card &card : cards) {
        if (!card.numberOk || card.number < 1 || card.number > nbCards ||
            described[card.number - 1])
            return false;
        described[card.number - 1] = true;
        if (!card.hasHoles || !card.hasThreading || card.threading == 0 ||
            card.holeEntries < nbHoles)
            return false;
        for (int j = 0; j < nbHoles; ++j) {
            if (card.holes[j] == invalidHole)
                return false;
        }
    }
    return true;
}

// The cards of each pack name that actions target, from its last definition, without the
// numbers past the last card; a name never defined has no entry.
QHash<int, QList<int>> GttReader::resolvePacks() const
{
    QHash<int, QList<int>> result;
    const int nbCards = int(cards.size());
    for (const Pack &pack : packs) {
        const auto id = packIds.constFind(pack.name);
        if (id == packIds.constEnd())
            continue;
        QList<int> &members = result[*id];
        members.clear();
        for (int number : pack.numbers) {
            if (number <= nbCards)
                members.append(number - 1);
        }
    }
    return result;
}

bool GttReader::actionsAreValid() const
{
    const int nbCards = int(cards.size());
    for (const Action &action : actions) {
        if (action.target > nbCards)
            return false;
        if (action.target < 0) {
            const auto pack = packCards.constFind(-1 - action.target);
            if (pack == packCards.constEnd())
                return false;
            if (action.code == badDirection && !pack->isEmpty())
                return false;
        } else if (action.code == badDirection) {
            return false;
        }
    }
    return true;
}

void GttReader::fill(Pattern &pattern) const
{
    pattern.nbCards = int(cards.size());
    pattern.nbHoles = nbHoles;
    pattern.nbPicks = nbPicks;
    pattern.palette = palette;
    pattern.holeColors = QList<QByteArray>(pattern.nbCards);
    pattern.zThreaded = QList<bool>(pattern.nbCards);
    pattern.moves = QList<QByteArray>(pattern.nbCards);
    for (const Card &card : cards) {
        const int c = card.number - 1;
        QByteArray &colors = pattern.holeColors[c];
        colors.resize(nbHoles);
        for (int j = 0; j < nbHoles; ++j)
            colors[j] = char(card.holes[j] + 1);
        pattern.zThreaded[c] = card.threading == 'Z';
        const quint8 idle =
            GttExchanger::MoveIdle | (pattern.zThreaded[c] ? GttExchanger::MoveZ : 0);
        pattern.moves[c] = QByteArray(nbPicks, char(idle));
    }
    pattern.packs = definedPacks();
    for (const Action &action : actions) {
        if (action.target > 0) {
            applyAction(pattern, action.target - 1, action);
        } else {
            for (int card : packCards.value(-1 - action.target))
                applyAction(pattern, card, action);
        }
    }
}

QList<GttReader::Pattern::Pack> GttReader::definedPacks() const
{
    QList<Pattern::Pack> result;
    QHash<QString, int> indexOf;
    const int nbCards = int(cards.size());
    for (const Pack &pack : packs) {
        QList<int> members;
        for (int number : pack.numbers)
            if (number >= 1 && number <= nbCards)
                members.append(number - 1);
        const auto known = indexOf.constFind(pack.name);
        if (known != indexOf.constEnd()) {
            result[*known].cards = members;
        } else {
            indexOf.insert(pack.name, int(result.size()));
            result.append(Pattern::Pack{pack.name, members});
        }
    }
    return result;
}

// A twist turns the card over and keeps its turn; a turn keeps an earlier twist of the pick.
void GttReader::applyAction(Pattern &pattern, int card, const Action &action)
{
    char &cell = pattern.moves[card][action.pick];
    if (action.code == GttExchanger::MoveTwist) {
        cell = char(cell | GttExchanger::MoveTwist);
        return;
    }
    quint8 code = quint8(cell) & GttExchanger::MoveTwist;
    code |= action.code | (pattern.zThreaded[card] ? GttExchanger::MoveZ : 0);
    cell = char(code);
}
