#include "gtt/gttreader.h"

#include "base/projectfileparser.h"
#include "gtt/gttexchanger.h"
#include "gtt/markupscan.h"

#include <QBuffer>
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
// Rows of a block design; each makes two picks, and GTT's designs stay far below this.
constexpr int maxDesignRows = 10000;
// GTT weaves every row of a double-face or 3/1 broken twill design in two picks.
constexpr int picksPerDesignRow = 2;
// An action whose direction is none of F, B and I: it refuses the file once it moves a card.
constexpr quint8 badDirection = 0xFF;

// The file is walked, checked and converted a piece of this size at a time, never held whole.
constexpr qint64 readPiece = qint64(1) << 20;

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

// The file as UTF-8, which the stream reader takes for a file without a declaration.
QByteArray windows1252ToUtf8(const QByteArray &data)
{
    QByteArray utf8;
    utf8.reserve(data.size() + data.size() / 8);
    for (const char byte : data) {
        const uchar c = uchar(byte);
        if (c < 0x80) {
            utf8 += byte;
            continue;
        }
        const char16_t unit = c < 0xA0 ? cp1252High[c - 0x80] : char16_t(c);
        utf8 += QString(QChar(unit)).toUtf8();
    }
    return utf8;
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

// Without a byte order mark or the zero bytes of UTF-16 and UTF-32, markup characters are
// single ASCII bytes.
bool isAsciiCompatible(const QByteArray &head)
{
    return !head.startsWith("\xFE\xFF") && !head.startsWith("\xFF\xFE") &&
           !head.left(4).contains('\0');
}

// GTT writes Windows-1252 without an XML declaration, which a parser would take for UTF-8.
// Files that carry a byte order mark, look like UTF-16/32, or name their encoding are
// left to the parser; the others are read as Windows-1252 unless they are valid UTF-8.
bool mayBeWindows1252(const QByteArray &head)
{
    return !head.startsWith("\xEF\xBB\xBF") && isAsciiCompatible(head) && !declaresEncoding(head);
}

// Whether bytes given a piece at a time are valid UTF-8. A sequence cut at the end of a
// piece is carried into the next one, so that each piece decodes alone exactly as it would
// within the whole.
class Utf8Check
{
  public:
    void add(const QByteArray &piece)
    {
        if (!valid)
            return;
        const QByteArray bytes = carried + piece;
        const qsizetype cut = completeLength(bytes);
        carried = bytes.sliced(cut);
        decode(QByteArrayView(bytes).first(cut));
    }
    bool isValid()
    {
        decode(carried);
        carried.clear();
        return valid;
    }

  private:
    // The bytes up to a sequence that the piece does not complete.
    static qsizetype completeLength(const QByteArray &bytes)
    {
        constexpr int longestSequence = 4;
        const qsizetype size = bytes.size();
        for (qsizetype lead = size - 1; lead >= 0 && lead >= size - longestSequence; --lead) {
            const uchar c = uchar(bytes[lead]);
            if ((c & 0xC0) == 0x80)
                continue; // a continuation byte
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            return lead + length > size ? lead : size;
        }
        return size;
    }
    void decode(QByteArrayView bytes)
    {
        if (!valid || bytes.isEmpty())
            return;
        QString ignored = decoder.decode(bytes);
        valid = !decoder.hasError();
    }

    QStringDecoder decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QByteArray carried;
    bool valid = true;
};

// The UTF-8 form of the file's Windows-1252 bytes, converted as the stream reader reads them.
class Windows1252AsUtf8 : public QIODevice
{
  public:
    explicit Windows1252AsUtf8(QIODevice &source) : source(source) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        while (converted.size() - used < maxSize) {
            const QByteArray raw = source.read(readPiece);
            if (raw.isEmpty())
                break;
            converted = converted.sliced(used) + windows1252ToUtf8(raw);
            used = 0;
        }
        const qint64 count = std::min<qint64>(maxSize, converted.size() - used);
        std::copy_n(converted.constData() + used, count, data);
        used += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

  private:
    QIODevice &source;
    QByteArray converted;
    qsizetype used = 0;
};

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

quint32 GttReader::read(QIODevice &device, Pattern &pattern, qint64 maxMoves)
{
    if (device.isSequential()) {
        // Only a device read twice from its start can be walked before it is parsed.
        QBuffer whole;
        whole.setData(device.readAll());
        whole.open(QIODevice::ReadOnly);
        return read(whole, pattern, maxMoves);
    }
    reset();
    // Enough for the byte order mark and the XML declaration: a file whose declaration ends
    // further is refused by the walk, its first node being too long.
    constexpr qint64 headLength = maxNodeLength + 64;
    if (!device.seek(0))
        return GttExchanger::ErrCannotOpen;
    const QByteArray head = device.peek(headLength);
    bool utf8 = true;
    const QString passed = costExcess(device, head, maxMoves, utf8);
    if (!passed.isEmpty()) {
        excess = passed;
        return GttExchanger::ErrOverLimit;
    }
    quint32 error = 0;
    if (!device.seek(0)) {
        error = GttExchanger::ErrCannotOpen;
    } else if (mayBeWindows1252(head) && !utf8) {
        Windows1252AsUtf8 converted(device);
        error = readSource(converted, maxMoves);
    } else {
        error = readSource(device, maxMoves);
    }
    // The type names a refused pattern in the message.
    pattern.type = patternType == placeholder ? QString() : patternType;
    if (error == 0)
        fill(pattern);
    reset();
    return error;
}

// The markup is walked in the form the parser will read: bytes for UTF-8 and Windows-1252,
// whose markup is ASCII either way, text for the wider encodings. The same walk tells
// whether the bytes are valid UTF-8.
QString GttReader::costExcess(QIODevice &device, const QByteArray &head, qint64 maxMoves,
                              bool &utf8) const
{
    enum Counted { Cards, Picks };
    MarkupScan scan({maxAttributes, maxNamespaces, maxNodeLength},
                    {QLatin1String("Card"), QLatin1String("Pick")});
    MarkupScan::Excess found;
    if (isAsciiCompatible(head)) {
        const bool checked = mayBeWindows1252(head);
        Utf8Check check;
        found = scan.scanPieces(std::function<QByteArray()>([&] {
            const QByteArray piece = device.read(readPiece);
            if (checked)
                check.add(piece);
            return piece;
        }));
        utf8 = !checked || check.isValid();
    } else {
        QStringDecoder decoder(
            QStringConverter::encodingForData(head).value_or(QStringConverter::Utf8));
        found = scan.scanPieces(std::function<QString()>([&] {
            for (;;) {
                const QByteArray piece = device.read(readPiece);
                if (piece.isEmpty())
                    return QString();
                QString text = decoder.decode(piece);
                if (!text.isEmpty())
                    return text;
            }
        }));
    }
    switch (found) {
    case MarkupScan::Excess::Attributes:
        return tr("An element in the file has more than %L1 attributes; at most %L1 are read.")
            .arg(maxAttributes);
    case MarkupScan::Excess::Namespaces:
        return tr("The file declares more than %L1 namespaces; at most %L1 are read.")
            .arg(maxNamespaces);
    case MarkupScan::Excess::NodeLength:
        return tr("The file holds a text or value of more than %L1 characters; at most %L1 are "
                  "read.")
            .arg(maxNodeLength);
    case MarkupScan::Excess::None:
        break;
    }
    const qint64 nbCards = scan.count(Cards);
    const qint64 nbPicks = scan.count(Picks);
    if (nbCards > ProjectFileParser::maxBandWidth)
        return tr("The file has %L1 cards; at most %L2 are read.")
            .arg(nbCards)
            .arg(ProjectFileParser::maxBandWidth);
    if (nbPicks > ProjectFileParser::maxPatternLength)
        return tr("The file has %L1 picks; at most %L2 are read.")
            .arg(nbPicks)
            .arg(ProjectFileParser::maxPatternLength);
    if (nbCards * nbPicks > maxMoves)
        return tr("The file has %L1 cards of %L2 picks; at most %L3 moves in all are read.")
            .arg(nbCards)
            .arg(nbPicks)
            .arg(maxMoves);
    return QString();
}

void GttReader::reset()
{
    *this = GttReader();
}

// Refuses what GTT never writes: entity declarations (a small file could expand to gigabytes),
// deep nesting, and a second document type declaration, which the stream reader lets pass.
// Text made only of spaces between elements is layout, not a node of its own.
// Read through a device, the stream reader decodes a few kilobytes at a time.
quint32 GttReader::readSource(QIODevice &device, qint64 maxMoves)
{
    QXmlStreamReader reader(&device);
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
            keepNotesText(reader);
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
        if (patterns++ == 0) {
            patternType = attribute(reader, QStringLiteral("Type"));
            frame.pattern = true;
        }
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
    if (parent.pattern) {
        if (frame.name == QLatin1String("Name") && !hasName) {
            hasName = true;
            frame.sink = Sink::Name;
        } else if (frame.name == QLatin1String("Notes") && !hasNotes) {
            hasNotes = true;
            frame.sink = Sink::Notes;
        } else if (frame.name == QLatin1String("Data")) {
            frame.rowsSink = Sink::DesignRow;
        } else if (frame.name == QLatin1String("LongFloats")) {
            frame.rowsSink = Sink::FloatRow;
        } else if (frame.name == QLatin1String("BackgroundTwill")) {
            frame.sink = Sink::BackgroundTwill;
        }
    }
    if (parent.rowsSink != Sink::None && frame.name.startsWith(QLatin1Char('P'))) {
        int row = 0;
        // Rows are numbered from 1; a design taller than the limit is refused later.
        if (toInt(frame.name.mid(1), row) && row >= 1 && row <= maxDesignRows) {
            frame.sink = parent.rowsSink;
            frame.slot = row - 1;
        } else {
            invalidate();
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

// Notes run over lines, entities and CDATA sections, each its own piece of text; all of them
// count, up to a bound, so that a file full of notes costs no more than its notes can hold.
void GttReader::keepNotesText(const QXmlStreamReader &reader)
{
    if (stack.isEmpty() || stack.last().sink != Sink::Notes)
        return;
    QString &text = stack.last().text;
    if (text.size() < maxNotesText)
        text.append(reader.text().left(maxNotesText - text.size()));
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
    case Sink::Name:
        patternName = frame.firstValue;
        break;
    case Sink::Notes:
        patternNotes = frame.text;
        break;
    case Sink::DesignRow:
    case Sink::FloatRow: {
        QList<QString> &rows = frame.sink == Sink::DesignRow ? designRows : floatRows;
        if (rows.size() <= frame.slot)
            rows.resize(frame.slot + 1);
        rows[frame.slot] = frame.firstValue;
        break;
    }
    case Sink::BackgroundTwill:
        backgroundTwill = frame.firstValue;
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
    if (!isThreadedIn(patternType) && !isBlockDesign(patternType))
        return GttExchanger::ErrUnreadType;
    if (palettes != 1 || cards.isEmpty() || !paletteSizeOk || !paletteOk)
        return GttExchanger::ErrBadValue;
    if (holesError)
        return holesError;
    if (nbHoles < 3 || nbHoles > maxHoles)
        return GttExchanger::ErrHolesOutOfRange;
    if (!bodyOk || !cardsAreValid() || maxPickIndex >= nbPicks)
        return GttExchanger::ErrBadValue;
    if (isBlockDesign(patternType)) {
        // A block design says what the band shows; the turns are made from it.
        if (!designIsValid())
            return GttExchanger::ErrBadValue;
        nbPicks = picksPerDesignRow * int(designRows.size());
    }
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
    pattern.name = patternName;
    pattern.notes = patternNotes;
    pattern.type = patternType;
    pattern.packs = definedPacks();
    if (isBlockDesign(patternType)) {
        fillBlockDesign(pattern);
        return;
    }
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

bool GttReader::isThreadedIn(const QString &type)
{
    return type == QLatin1String("Threaded") || type == QLatin1String("Threaded-in");
}

bool GttReader::isBlockDesign(const QString &type)
{
    return type == QLatin1String("Doubleface") || type == QLatin1String("BrokenTwill");
}

// Every row present, one X or dot per card; a twill's long floats, when given, alike.
bool GttReader::designIsValid() const
{
    const int nbCards = int(cards.size());
    auto rowsValid = [nbCards](const QList<QString> &rows) {
        return std::all_of(rows.begin(), rows.end(), [nbCards](const QString &row) {
            return row.size() == nbCards && std::all_of(row.begin(), row.end(), [](QChar c) {
                       return c == QLatin1Char('X') || c == QLatin1Char('.');
                   });
        });
    };
    if (designRows.isEmpty() || !rowsValid(designRows))
        return false;
    if (patternType == QLatin1String("BrokenTwill"))
        return floatRows.isEmpty() ||
               (floatRows.size() == designRows.size() && rowsValid(floatRows));
    return true;
}

void GttReader::fillBlockDesign(Pattern &pattern) const
{
    if (patternType == QLatin1String("Doubleface"))
        fillDoubleFace(pattern);
    else
        fillBrokenTwill(pattern);
}

// Double face: two picks per row; the background turns forward on the first row, backward on
// the next and so on, and a pattern cell turns the other way for that row.
void GttReader::fillDoubleFace(Pattern &pattern) const
{
    for (int c = 0; c < pattern.nbCards; ++c) {
        const quint8 mount = pattern.zThreaded[c] ? GttExchanger::MoveZ : 0;
        QByteArray &moves = pattern.moves[c];
        for (int row = 0; row < designRows.size(); ++row) {
            const bool backward = (row % 2 == 1) != (designRows[row].at(c) == QLatin1Char('X'));
            const quint8 code =
                mount | (backward ? GttExchanger::MoveBackward : GttExchanger::MoveForward);
            for (int k = 0; k < picksPerDesignRow; ++k)
                moves[row * picksPerDesignRow + k] = char(code);
        }
    }
}

// 3/1 broken twill: every card turns two picks one way, two the other, a card one pick ahead
// of its left neighbour (an S background twill; a Z one the other way round). Each row is
// woven in a block of two picks, odd cards' blocks starting a pick earlier. At each block the
// card turns the other way, unless that shows the wrong colour for the row (the background for
// a pattern cell, the other colour for a background cell), when it turns on the same way; a
// long float turns back between the block's two picks. The background is the colour the first
// card shows at its first pick. GTT reads past the top of the design for the last pick of odd
// cards; here that pick is background.
void GttReader::fillBrokenTwill(Pattern &pattern) const
{
    constexpr int twillCycle = 4;
    const bool zTwill = backgroundTwill == QLatin1String("Z");
    const int rows = int(designRows.size());
    const int picks = picksPerDesignRow * rows;
    auto wrap = [](int value, int modulus) { return ((value % modulus) + modulus) % modulus; };
    // The plain twill's direction: forward, forward, backward, backward.
    auto baseBackward = [&](int pick, int card) {
        return wrap(zTwill ? pick - card : pick + card, twillCycle) >= 2;
    };
    auto shownBy = [&](const QByteArray &holes, int front, bool backward) {
        return backward ? holes[front] : holes[wrap(front - 1, nbHoles)];
    };
    const char background = shownBy(pattern.holeColors[0], 0, baseBackward(0, 0));
    struct Block
    {
        int first;
        int count;
        int row; // -1: past the top of the design
    };
    for (int c = 0; c < pattern.nbCards; ++c) {
        QList<Block> blocks;
        if (c % 2 == 0) {
            for (int r = 0; r < rows; ++r)
                blocks.append({r * picksPerDesignRow, picksPerDesignRow, r});
        } else {
            blocks.append({0, 1, 0});
            for (int r = 1; r < rows; ++r)
                blocks.append({r * picksPerDesignRow - 1, picksPerDesignRow, r});
            blocks.append({picks - 1, 1, -1});
        }
        const QByteArray &holes = pattern.holeColors[c];
        const quint8 mount = pattern.zThreaded[c] ? GttExchanger::MoveZ : 0;
        QByteArray &moves = pattern.moves[c];
        int front = 0;
        bool previous = !baseBackward(0, c);
        for (const Block &block : blocks) {
            const bool wantsPattern = block.row >= 0 && designRows[block.row].at(c) == 'X';
            const bool candidate = !previous;
            const bool showsBackground = shownBy(holes, front, candidate) == background;
            const bool backward = wantsPattern == showsBackground ? previous : candidate;
            const bool longFloat =
                block.row >= 0 && !floatRows.isEmpty() && floatRows[block.row].at(c) == 'X';
            for (int i = 0; i < block.count; ++i) {
                const bool turn = longFloat && i > 0 ? !backward : backward;
                moves[block.first + i] =
                    char(mount | (turn ? GttExchanger::MoveBackward : GttExchanger::MoveForward));
                front = wrap(front + (turn ? 1 : -1), nbHoles);
                previous = turn;
            }
        }
    }
}
