#include "gtt/gttexchanger.h"

#include "document/inputfile.h"
#include "document/projectparams.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cstdio>
#include <string>

namespace {

// What a missing attribute reads as; it is never an acceptable value.
const QString placeholder = QStringLiteral("UNDEFINED");

// Pattern repeats of the built band: a new project's number of repeats.
constexpr int patternRepeats = 3;

// No GTT file nests more than a handful of levels.
constexpr int maxElementDepth = 256;

constexpr quint16 slantBit = 0x40;
constexpr quint16 reversalBit = 0x80;

QString attribute(const QDomNode &node, const QString &name)
{
    QDomElement element = node.toElement();
    if (element.isNull() || !element.hasAttribute(name))
        return placeholder;
    return element.attribute(name);
}

bool toInt(const QString &text, int &value)
{
    if (text == placeholder)
        return false;
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

QString firstChildText(const QDomNode &node)
{
    return node.firstChild().nodeValue();
}

int wrap(int value, int modulus)
{
    int r = value % modulus;
    return r < 0 ? r + modulus : r;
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

bool isValidUtf8(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString ignored = decoder.decode(data);
    return !decoder.hasError();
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

// A first pass refuses what GTT never writes and what would make the DOM costly: entity
// declarations (a small file could expand to gigabytes) and deep nesting (the DOM tree is
// built and freed recursively).
template <typename Source> bool isSafeToLoad(const Source &source)
{
    QXmlStreamReader reader(source);
    int depth = 0;
    while (!reader.atEnd()) {
        QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty())
            return false;
        if (token == QXmlStreamReader::StartElement && ++depth > maxElementDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !reader.hasError();
}

bool isTurn(quint8 code)
{
    quint8 turn = code & GttExchanger::MoveTurnMask;
    return turn == GttExchanger::MoveForward || turn == GttExchanger::MoveBackward;
}

// S forward and Z backward lay the thread one way, Z forward and S backward the other way.
// The direction is the one after the pick's own twist.
bool turnSlant(quint8 code)
{
    bool z = code & GttExchanger::MoveZ;
    bool backward = (code & GttExchanger::MoveTurnMask) == GttExchanger::MoveBackward;
    return z != backward;
}

const char *shapeLabel(quint16 cell)
{
    static const char *labels[4] = {"PR", "PL", "TR", "TL"};
    return labels[(cell >> 6) & 3];
}

} // namespace

GttExchanger::GttExchanger(ProjectParams *params)
    : QObject(nullptr), params(params), doc(QStringLiteral("gtt-conf"))
{
}

GttExchanger::~GttExchanger()
{
    deleteWarps();
}

QList<QList<quint16> *> GttExchanger::takeWarps()
{
    QList<QList<quint16> *> band = warps;
    warps.clear();
    return band;
}

void GttExchanger::clearWarps()
{
    warps.clear();
}

void GttExchanger::deleteWarps()
{
    qDeleteAll(warps);
    warps.clear();
}

int GttExchanger::exportToGtt(QString fileName)
{
    Q_UNUSED(fileName);
    return 0;
}

bool GttExchanger::fail(quint32 flag)
{
    errorFlags |= flag;
    return false;
}

void GttExchanger::freeWorkingData()
{
    holeColors.clear();
    zThreaded.clear();
    packs.clear();
    gttMoves.clear();
}

void GttExchanger::startImport()
{
    errorFlags = 0;
    warningFlags = 0;
    inputRefusal.clear();
    freeWorkingData();
    deleteWarps();
}

int GttExchanger::importFromGtt(QString fileName)
{
    startImport();
    doc = QDomDocument(QStringLiteral("gtt-conf"));
    inputRefusal = InputFile::check(fileName);
    if (!inputRefusal.isEmpty()) {
        fail(ErrCannotOpen);
        return 1;
    }
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        fail(ErrCannotOpen);
        return 1;
    }
    QByteArray data = file.readAll();
    file.close();
    return importFromData(data, fileName);
}

// Everything is read and checked before the project is touched: a refused file leaves the
// open project as it was.
int GttExchanger::importFromData(const QByteArray &data, const QString &fileName)
{
    startImport();
    bool read = parseDocument(data) && findElements() && readPalette() && readHoleCounts() &&
                readCards() && readPacks() && readPicks() && checkPicks();
    if (!read) {
        freeWorkingData();
        return 1;
    }
    convert();
    updateParams(fileName);
    return warningFlags ? 2 : 0;
}

void GttExchanger::convert()
{
    applyTwists();
    if (isAngloSaxon()) {
        patternLength = 2 * nbHoles;
        warningFlags |= WarnAngloSaxon;
    } else {
        patternLength = findPatternLength();
    }
    nbRows = patternRepeats * patternLength + 1;
    for (int card = 0; card < nbCards; ++card)
        warps.append(new QList<quint16>);
    buildShapes();
    buildColors();
    freeWorkingData();
}

bool GttExchanger::parseDocument(const QByteArray &data)
{
    doc = QDomDocument(QStringLiteral("gtt-conf"));
    bool parsed = false;
    if (needsWindows1252(data)) {
        QString text = fromWindows1252(data);
        parsed = isSafeToLoad(text) && doc.setContent(text, false);
    } else {
        parsed = isSafeToLoad(data) && doc.setContent(data, false);
    }
    if (!parsed) {
        doc = QDomDocument(QStringLiteral("gtt-conf"));
        return fail(ErrBadStructure);
    }
    return true;
}

bool GttExchanger::findElements()
{
    root = doc.documentElement();
    if (root.tagName() != QLatin1String("TWData"))
        return fail(ErrBadValue);
    QDomNodeList patterns = root.elementsByTagName(QStringLiteral("Pattern"));
    if (patterns.size() != 1 || !patterns.item(0).isElement())
        return fail(ErrBadValue);
    QString type = attribute(patterns.item(0), QStringLiteral("Type"));
    if (type != QLatin1String("Threaded") && type != QLatin1String("Threaded-in"))
        return fail(ErrNotThreadedIn);
    paletteNodes = root.elementsByTagName(QStringLiteral("Palette"));
    if (paletteNodes.size() != 1)
        return fail(ErrBadValue);
    cardNodes = root.elementsByTagName(QStringLiteral("Card"));
    nbCards = cardNodes.size();
    if (nbCards == 0)
        return fail(ErrBadValue);
    packNodes = root.elementsByTagName(QStringLiteral("Pack"));
    pickNodes = root.elementsByTagName(QStringLiteral("Pick"));
    nbPicks = pickNodes.size();
    return true;
}

bool GttExchanger::readPalette()
{
    palette = QList<QColor>(16, QColor(Qt::white));
    QDomNode paletteNode = paletteNodes.item(0);
    int size = 0;
    if (!toInt(attribute(paletteNode, QStringLiteral("Size")), size))
        return fail(ErrBadValue);
    QDomNode node = paletteNode.firstChild();
    for (int i = 0; i < size; ++i) {
        int index = 0;
        if (!toInt(attribute(node, QStringLiteral("Index")), index) || index < 1 || index > size)
            return fail(ErrBadValue);
        bool ok = false;
        qlonglong value = firstChildText(node).toLongLong(&ok, 10);
        if (ok && index <= 16)
            palette[index - 1] =
                QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        node = node.nextSibling();
    }
    return true;
}

bool GttExchanger::readHoleCounts()
{
    nbHoles = 0;
    for (int i = 0; i < nbCards; ++i) {
        QDomNode node = cardNodes.item(i);
        int holes = 0;
        if (!node.isElement() || !toInt(attribute(node, QStringLiteral("Holes")), holes))
            return fail(ErrBadValue);
        if (nbHoles == 0)
            nbHoles = holes;
        else if (holes != nbHoles)
            return fail(ErrHolesDiffer);
    }
    if (nbHoles < 3 || nbHoles > 6)
        return fail(ErrHolesOutOfRange);
    return true;
}

bool GttExchanger::readCards()
{
    for (int i = 0; i < nbCards; ++i) {
        holeColors.append(QByteArray(nbHoles, '\0'));
        zThreaded.append(false);
    }
    // Each card must be described exactly once, or one of them would be left without thread.
    QList<bool> described(nbCards, false);
    for (int i = 0; i < nbCards; ++i) {
        if (!readCard(cardNodes.item(i), described))
            return false;
    }
    return true;
}

bool GttExchanger::readCard(const QDomNode &node, QList<bool> &described)
{
    int number = 0;
    if (!node.isElement() || !toInt(attribute(node, QStringLiteral("Number")), number) ||
        number < 1 || number > nbCards || described[number - 1])
        return fail(ErrBadValue);
    int card = number - 1;
    described[card] = true;
    QDomElement holes = node.firstChildElement(QStringLiteral("Holes"));
    QDomElement threading = node.firstChildElement(QStringLiteral("Threading"));
    if (holes.isNull() || threading.isNull())
        return fail(ErrBadValue);
    QDomNode hole = holes.firstChild();
    for (int j = 0; j < nbHoles; ++j) {
        // Colour values are palette slots: anything else would leave the palette or
        // spill into the other bits of a pick cell.
        int value = 0;
        if (!toInt(firstChildText(hole), value) || value < 0 || value > 15)
            return fail(ErrBadValue);
        holeColors[card][j] = char(value + 1);
        hole = hole.nextSibling();
    }
    QString direction = firstChildText(threading);
    if (direction != QLatin1String("S") && direction != QLatin1String("Z"))
        return fail(ErrBadValue);
    zThreaded[card] = direction == QLatin1String("Z");
    return true;
}

bool GttExchanger::readPacks()
{
    for (int i = 0; i < packNodes.size(); ++i) {
        QDomNode node = packNodes.item(i);
        QString name = attribute(node, QStringLiteral("Name"));
        if (!node.isElement() || name == placeholder)
            return fail(ErrBadValue);
        QList<int> &pack = packs[name];
        pack.clear();
        QDomElement cards = node.firstChildElement(QStringLiteral("Cards"));
        if (cards.isNull())
            return fail(ErrBadValue);
        QString text = firstChildText(cards);
        if (text.isEmpty())
            continue;
        const QStringList parts = text.split(QLatin1Char(','));
        for (const QString &part : parts) {
            int number = 0;
            if (!toInt(part, number) || number < 1)
                return fail(ErrBadValue);
            if (number <= nbCards)
                pack.append(number);
        }
    }
    return true;
}

bool GttExchanger::readPicks()
{
    for (int card = 0; card < nbCards; ++card) {
        char idle = char(zThreaded[card] ? (MoveIdle | MoveZ) : MoveIdle);
        gttMoves.append(QByteArray(nbPicks, idle));
    }
    for (int i = 0; i < nbPicks; ++i) {
        QDomNode pickNode = pickNodes.item(i);
        int pick = 0;
        if (!toInt(attribute(pickNode, QStringLiteral("Index")), pick) || pick < 0 ||
            pick >= nbPicks)
            return fail(ErrBadValue);
        QDomElement actions = pickNode.firstChildElement(QStringLiteral("Actions"));
        int count = 0;
        if (actions.isNull() || !toInt(attribute(actions, QStringLiteral("Count")), count) ||
            count < 1)
            return fail(ErrBadValue);
        QDomNode node = actions.firstChild();
        for (int k = 0; k < count; ++k) {
            if (!readAction(node, pick))
                return false;
            node = node.nextSibling();
        }
    }
    return true;
}

bool GttExchanger::readAction(const QDomNode &node, int pick)
{
    if (!node.isElement())
        return fail(ErrBadValue);
    QString type = attribute(node, QStringLiteral("Type"));
    QString target = attribute(node, QStringLiteral("Target"));
    QString targetId = attribute(node, QStringLiteral("TargetID"));
    QString dir = attribute(node, QStringLiteral("Dir"));
    if (type == placeholder || target == placeholder || targetId == placeholder ||
        dir == placeholder)
        return fail(ErrBadValue);
    bool turn = type == QLatin1String("Turn");
    if (!turn && type != QLatin1String("Twist"))
        return true;
    int dist = 1;
    if (turn) {
        QString distText = attribute(node, QStringLiteral("Dist"));
        if (distText == placeholder)
            return fail(ErrBadValue);
        // Only forward and backward turns move the card; an idle keeps whatever it says.
        if (dir != QLatin1String("I") && (!toInt(distText, dist) || dist < 1 || dist > 2))
            return fail(ErrBadValue);
    }
    QList<int> cards;
    if (!targetCards(target, targetId, cards))
        return false;
    for (int card : cards) {
        if (!turn)
            gttMoves[card][pick] = char(gttMoves[card][pick] | MoveTwist);
        else if (!setGttMove(card, pick, dir, dist))
            return false;
    }
    return true;
}

bool GttExchanger::targetCards(const QString &target, const QString &targetId, QList<int> &cards)
{
    if (target == QLatin1String("Card")) {
        int number = 0;
        if (!toInt(targetId, number) || number < 1 || number > nbCards)
            return fail(ErrBadValue);
        cards.append(number - 1);
        return true;
    }
    if (target != QLatin1String("Pack"))
        return fail(ErrBadValue);
    auto pack = packs.constFind(targetId);
    if (pack == packs.constEnd())
        return fail(ErrBadValue);
    for (int number : *pack)
        cards.append(number - 1);
    return true;
}

bool GttExchanger::setGttMove(int card, int pick, const QString &dir, int dist)
{
    quint8 turn;
    if (dir == QLatin1String("F"))
        turn = MoveForward;
    else if (dir == QLatin1String("B"))
        turn = MoveBackward;
    else if (dir == QLatin1String("I"))
        turn = MoveIdle;
    else
        return fail(ErrBadValue);
    quint8 code = quint8(gttMoves[card][pick]) & MoveTwist;
    code |= turn | (zThreaded[card] ? MoveZ : 0);
    if (turn != MoveIdle && dist == 2)
        code |= MoveDouble;
    gttMoves[card][pick] = char(code);
    return true;
}

// The band is built from the first picks and the anglo-saxon length reads picks up to twice
// the holes; files too short for that are refused before anything is built.
bool GttExchanger::checkPicks()
{
    if (nbPicks < 2)
        return fail(ErrBadValue);
    if (isAngloSaxon() && nbPicks < 2 * nbHoles)
        return fail(ErrBadValue);
    return true;
}

void GttExchanger::applyTwists()
{
    for (QByteArray &moves : gttMoves) {
        bool twisted = false;
        for (int pick = 0; pick < nbPicks; ++pick) {
            if (moves[pick] & MoveTwist)
                twisted = !twisted;
            if (twisted)
                moves[pick] = char(moves[pick] ^ MoveZ);
        }
    }
}

bool GttExchanger::isAngloSaxon()
{
    auto allIdle = [this](int firstCard, int pick) {
        for (int card = firstCard; card < nbCards; card += 2) {
            if ((gttMoves[card][pick] & MoveTurnMask) != MoveIdle)
                return false;
        }
        return true;
    };
    if (allIdle(0, 0))
        return nbCards == 1 || allIdle(1, 1);
    if (allIdle(1, 0))
        return allIdle(0, 1);
    return false;
}

int GttExchanger::findPatternLength()
{
    for (int len = nbHoles; len <= nbPicks / 2; ++len) {
        if (blocksRepeat(len))
            return len;
    }
    warningFlags |= WarnNoPatternLength;
    return nbPicks;
}

bool GttExchanger::blocksRepeat(int len)
{
    for (int start = len; start + len <= nbPicks; start += len) {
        for (const QByteArray &moves : gttMoves) {
            if (moves.mid(start, len) != moves.left(len))
                return false;
        }
    }
    return true;
}

void GttExchanger::buildShapes()
{
    for (int card = 0; card < nbCards; ++card) {
        const QByteArray &moves = gttMoves[card];
        QList<quint16> &rows = *warps[card];
        quint8 first = quint8(moves[0]);
        bool slant = isTurn(first) ? turnSlant(first) : bool(first & MoveZ);
        rows.fill(slant ? slantBit : 0, 2);
        for (int r = 1; r <= nbRows - 2; ++r) {
            quint8 code = quint8(moves[r % patternLength]);
            bool prev = rows[r] & slantBit;
            if (isTurn(code))
                slant = turnSlant(code);
            else
                // An idle card turned over in place shows its thread slanted the other way.
                slant = (code & MoveTwist) ? !prev : prev;
            if (slant != prev)
                rows[r] |= reversalBit;
            rows.append(slant ? slantBit : 0);
        }
    }
}

// A card keeps the position of its holes and whether it has been turned over by a twist.
// A forward turn (backward while turned over) brings the holes round by the distance and shows
// the hole at the new position; a backward turn (forward while turned over) moves them the
// other way and shows the hole before the new position; an idle shows the same thread again.
void GttExchanger::buildColors()
{
    for (int card = 0; card < nbCards; ++card) {
        const QByteArray &moves = gttMoves[card];
        const QByteArray &colors = holeColors[card];
        QList<quint16> &rows = *warps[card];
        bool mirror = moves[0] & MoveZ;
        int position = 0;
        int shown = 0;
        bool turnedOver = false;
        for (int r = 1; r < nbRows; ++r) {
            quint8 code = quint8(moves[(r - 1) % patternLength]);
            if (code & MoveTwist)
                turnedOver = !turnedOver;
            if (isTurn(code)) {
                int dist = (code & MoveDouble) ? 2 : 1;
                bool backward = ((code & MoveTurnMask) == MoveBackward) != turnedOver;
                position = wrap(position + (backward ? dist : -dist), nbHoles);
                shown = backward ? wrap(position - 1, nbHoles) : position;
            }
            int letter = mirror ? nbHoles - 1 - shown : shown;
            rows[r] |= quint16(quint8(colors[shown])) | quint16(letter << 8);
        }
    }
}

void GttExchanger::updateParams(const QString &fileName)
{
    params->resetParams();
    params->name = QFileInfo(fileName).baseName();
    params->palette = palette;
    params->setNbHoles(nbHoles);
    params->setBandWidth(nbCards);
    params->setPatternLength(patternLength);
}

void GttExchanger::printShapes()
{
    for (int card = 0; card < warps.size(); ++card) {
        std::string line = "warp n\u00B0" + std::to_string(card) + " : ";
        for (quint16 cell : *warps[card])
            line += std::string(shapeLabel(cell)) + " [" + std::to_string(cell & 0x3F) + "],";
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
}

QString GttExchanger::getErrorString()
{
    if ((errorFlags & ErrCannotOpen) && !inputRefusal.isEmpty())
        return inputRefusal;
    if (errorFlags & ErrCannotOpen)
        return tr("Cannot open file. Check if it exists or if you have sufficient permissions.");
    if (errorFlags & ErrBadStructure)
        return tr("The file cannot be analyzed because its structure is not correct. It may be "
                  "corrupted.");
    if (errorFlags & ErrNotThreadedIn)
        return tr("The file does not contain a threaded-in pattern.");
    if (errorFlags & ErrBadValue)
        return tr("An element in the file has an incorrect value. Try to load then save it in the "
                  "last version of GTT.");
    if (errorFlags & ErrHolesOutOfRange)
        return tr("The pattern uses less than 3 or more than 6 holes per cards. Velmorante cannot "
                  "deal with such a case.");
    if (errorFlags & ErrHolesDiffer)
        return tr("Some cards have different numbers of holes. Velmorante cannot deal with such a "
                  "case.");
    return tr("Undefined error");
}

QString GttExchanger::getWarningString()
{
    if (warningFlags & WarnAngloSaxon)
        return tr("The pattern seems to be in anglo-saxon style. The pattern length has been set "
                  "up to %1 but the result may be not accurate.")
            .arg(patternLength);
    if (warningFlags & WarnNoPatternLength)
        return tr("Impossible to find the pattern length. It has been set up to %1 but the result "
                  "may be not accurate. Try to load the pattern in GTT and correct it to have the "
                  "same sequence twice.")
            .arg(patternLength);
    return tr("Undefined warning");
}
