#include "app/projectdump.h"

#include "base/projectparams.h"
#include "models/bandmodel.h"
#include "models/cardturns.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"

#include <QJsonDocument>

#include <charconv>

namespace {
constexpr quint8 cyclicWarp = 1;
// QJsonDocument's indented layout: four spaces a level.
constexpr int indentWidth = 4;
const QLatin1String warpsKey("warps");
const QLatin1String packsKey("packs");
const QLatin1String picksKey("picks");
// The text is handed on once it holds about this much.
constexpr qsizetype pieceBytes = qsizetype(1) << 20;

QByteArray indent(int level)
{
    return QByteArray(level * indentWidth, ' ');
}

void appendNumber(QByteArray &out, int value)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr - digits);
}

// Appends text, written by QJsonDocument as a whole document, as if it were written level
// deep: every line after the first moves right. Qt escapes line ends within strings, so
// every line end in the text is one of the layout.
void appendShifted(QByteArray &out, const QByteArray &text, qsizetype from, qsizetype to, int level)
{
    const QByteArray shift = indent(level);
    qsizetype start = from;
    for (qsizetype end = text.indexOf('\n', start); end >= 0 && end < to;
         end = text.indexOf('\n', start)) {
        out.append(text.constData() + start, end + 1 - start);
        out += shift;
        start = end + 1;
    }
    out.append(text.constData() + start, to - start);
}

// Where the null of key stands in Qt's text of an object that holds it at the first level.
qsizetype nullValueOf(const QByteArray &text, QLatin1String key)
{
    const QByteArray marker = '\n' + indent(1) + '"' + QByteArray(key.data(), key.size()) + "\": ";
    const qsizetype at = text.indexOf(marker + "null");
    Q_ASSERT(at >= 0);
    return at + marker.size();
}

// Qt's text of object, without the document's final line end.
QByteArray objectText(const QJsonObject &object)
{
    QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

// Qt's text of object at the given depth, with body() written in place of key's null value.
template <typename Body>
void appendWithValue(QByteArray &out, const QJsonObject &object, QLatin1String key, int level,
                     Body body)
{
    const QByteArray text = objectText(object);
    const qsizetype value = nullValueOf(text, key);
    appendShifted(out, text, 0, value, level);
    body(level + 1);
    appendShifted(out, text, value + qsizetype(sizeof "null") - 1, text.size(), level);
}
} // namespace

ProjectDump::ProjectDump(const ProjectParams *params, const BandModel *band,
                         const MovesModel *moves, const ThreadingModel *threading)
    : params(params), band(band), moves(moves), threading(threading)
{
}

// A QJsonDocument of a whole band holds every pick several times (as JSON values, in the
// text, in the text's copy): several hundred bytes a pick. Here Qt writes everything but the
// warps and the picks, one object at a time, and the picks are written directly in the same
// layout, so that the text alone holds each pick, once.
QByteArray ProjectDump::toText() const
{
    QByteArray text;
    write([&text](const QByteArray &piece) {
        text += piece;
        return true;
    });
    return text;
}

// The text is handed on a warp or so at a time and its buffer reused, so that what is held
// does not grow with the band.
bool ProjectDump::write(const std::function<bool(const QByteArray &)> &sink) const
{
    if (params->bandWidth() == 0)
        return sink(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
    QJsonObject document = header();
    if (!params->packs().isEmpty())
        document.insert(packsKey, packs());
    document.insert(warpsKey, QJsonValue());
    const WeaveCheck check(params, band, moves, threading);
    const CardTurns turns(params, moves);
    QByteArray text;
    bool written = true;
    const auto handOn = [&] {
        written = written && sink(text);
        text.resize(0);
    };
    appendWithValue(text, document, warpsKey, 0, [&](int level) {
        text += "[\n";
        for (int w = 0; w < params->bandWidth() && written; ++w) {
            if (w > 0)
                text += ",\n";
            text += indent(level + 1);
            appendWarp(text, w, check, turns, level + 1);
            if (text.size() >= pieceBytes)
                handOn();
        }
        text += '\n' + indent(level) + ']';
    });
    text += '\n';
    handOn();
    return written;
}

void ProjectDump::appendWarp(QByteArray &text, int w, const WeaveCheck &check,
                             const CardTurns &turns, int level) const
{
    QJsonObject entry = warpState(w, check, turns);
    if (pickCount(w) == 0) {
        entry.insert(picksKey, QJsonArray());
        const QByteArray object = objectText(entry);
        appendShifted(text, object, 0, object.size(), level);
        return;
    }
    entry.insert(picksKey, QJsonValue());
    appendWithValue(text, entry, picksKey, level, [&](int depth) { appendPicks(text, w, depth); });
}

// Qt writes {"color": 1, "letter": 0, "reversal": false, "slant": 1} as below: the keys
// sorted, one a line, the numbers in decimal.
void ProjectDump::appendPicks(QByteArray &text, int w, int level) const
{
    const QByteArray item = indent(level + 1);
    const QByteArray field = indent(level + 2);
    const auto key = [&](const char *name) {
        text += field;
        text += name;
    };
    const QList<quint16> &cells = band->warps.at(w);
    text += "[\n";
    for (int p = 1; p < cells.size(); ++p) {
        const quint16 cell = cells.at(p);
        if (p > 1)
            text += ",\n";
        text += item;
        text += "{\n";
        key("\"color\": ");
        appendNumber(text, cell & PickCell::colorMask);
        text += ",\n";
        key("\"letter\": ");
        appendNumber(text, (cell & PickCell::letterMask) >> PickCell::letterShift);
        text += ",\n";
        key("\"reversal\": ");
        text += (cell & PickCell::reversalMask) ? "true" : "false";
        text += ",\n";
        key("\"slant\": ");
        appendNumber(text, (cell & PickCell::slantMask) ? 1 : 0);
        text += '\n';
        text += item;
        text += '}';
    }
    text += '\n';
    text += indent(level);
    text += ']';
}

int ProjectDump::pickCount(int w) const
{
    return qMax(0, int(band->warps.at(w).size()) - 1);
}

QJsonObject ProjectDump::toJson() const
{
    QJsonArray warps;
    const WeaveCheck check(params, band, moves, threading);
    const CardTurns turns(params, moves);
    for (int w = 0; w < params->bandWidth(); ++w)
        warps.append(warp(w, check, turns));
    QJsonObject document = header();
    if (!params->packs().isEmpty())
        document.insert(packsKey, packs());
    document.insert(warpsKey, warps);
    return document;
}

QJsonObject ProjectDump::header() const
{
    QJsonObject header{{"name", params->name()},
                       {"bandWidth", params->bandWidth()},
                       {"patternLength", params->patternLength()},
                       {"nbPatterns", params->nbPatterns()},
                       {"nbHoles", params->nbHoles()},
                       {"letteringType", params->letteringType()},
                       {"numberingOrder", params->numberingOrder()},
                       {"palette", palette()}};
    // Only what the weaver wrote: a project without notes or names dumps as it always did.
    if (!params->notes().isEmpty())
        header.insert(QLatin1String("notes"), params->notes());
    if (!params->colourNames().isEmpty()) {
        QJsonArray names;
        for (int c = 0; c < params->palette().size(); ++c)
            names.append(params->colourName(c));
        header.insert(QLatin1String("colourNames"), names);
    }
    return header;
}

QJsonArray ProjectDump::packs() const
{
    QJsonArray list;
    for (const CardPacks::Pack &pack : params->packs().packs()) {
        QJsonArray cards;
        for (int card : pack.cards)
            cards.append(card + 1);
        list.append(QJsonObject{{"name", pack.name}, {"cards", cards}});
    }
    return list;
}

QJsonArray ProjectDump::palette() const
{
    QJsonArray colors;
    for (const QColor &color : params->palette())
        colors.append(color.name(QColor::HexRgb));
    return colors;
}

QJsonObject ProjectDump::warp(int w, const WeaveCheck &check, const CardTurns &turns) const
{
    QJsonObject entry = warpState(w, check, turns);
    entry.insert(picksKey, picks(w));
    return entry;
}

QJsonObject ProjectDump::warpState(int w, const WeaveCheck &check, const CardTurns &turns) const
{
    QJsonObject entry{{"woven", check.isWoven(w)},
                      {"mount", params->warpMounts().at(w) == WarpMount::S ? "S" : "Z"},
                      {"cyclic", params->cyclicPatterns().at(w) == cyclicWarp},
                      {"completed", params->warpCompleted().at(w)},
                      {"lettering", params->warpLetterings().at(w)},
                      {"movesS", movesText(moves->movesForS.at(w), params->patternLength())},
                      {"movesZ", movesText(moves->movesForZ.at(w), params->patternLength())},
                      {"threadingS", holes(threading->threadingForS.at(w))},
                      {"threadingZ", holes(threading->threadingForZ.at(w))},
                      {"flips", flips(w)}};
    addNetTurns(entry, turns, w);
    // Null when no wish is kept for the warp: nothing to differ from.
    entry.insert("differsFromTarget",
                 params->target().hasWarp(w)
                     ? QJsonValue(params->target().differingPicks(w, band->warps.at(w)))
                     : QJsonValue());
    return entry;
}

// A card without rotations has no twist to tell: null rather than a made-up zero.
void ProjectDump::addNetTurns(QJsonObject &entry, const CardTurns &turns, int w)
{
    const bool known = turns.hasMoves(w);
    entry.insert("netTurnsPattern", known ? QJsonValue(turns.netTurnsPattern(w)) : QJsonValue());
    entry.insert("netTurnsBand", known ? QJsonValue(turns.netTurnsBand(w)) : QJsonValue());
    entry.insert("largestBuildUp", known ? QJsonValue(turns.largestBuildUp(w)) : QJsonValue());
}

QJsonArray ProjectDump::flips(int w) const
{
    QJsonArray picks;
    for (int pick : moves->flipsOf(w))
        picks.append(pick);
    return picks;
}

QJsonArray ProjectDump::picks(int w) const
{
    // Row 0 only repeats the slant of pick 1; the weaver's picks are rows 1..N.
    QJsonArray result;
    const QList<quint16> &cells = band->warps.at(w);
    for (int p = 1; p < cells.size(); ++p) {
        const quint16 cell = cells.at(p);
        result.append(
            QJsonObject{{"color", cell & PickCell::colorMask},
                        {"slant", (cell & PickCell::slantMask) ? 1 : 0},
                        {"reversal", (cell & PickCell::reversalMask) != 0},
                        {"letter", (cell & PickCell::letterMask) >> PickCell::letterShift}});
    }
    return result;
}

QJsonValue ProjectDump::movesText(const std::vector<quint8> &list, int patternLength)
{
    if (list.empty() || list[0] == MoveCell::voidMove)
        return QJsonValue(QJsonValue::Null);
    QString text;
    for (int m = 0; m < patternLength; ++m) {
        switch (MoveCell::directionOf(list[m])) {
        case MoveCell::forward:
            text += QLatin1Char('F');
            break;
        case MoveCell::backward:
            text += QLatin1Char('B');
            break;
        case MoveCell::idle:
            text += QLatin1Char('I');
            break;
        default:
            text += QLatin1Char('?');
        }
    }
    return text;
}

// Hole A first, whichever way round the holes are lettered.
QJsonArray ProjectDump::holes(const std::vector<quint8> &cells) const
{
    QJsonArray result;
    const int n = params->nbHoles();
    for (int letter = 0; letter < n; ++letter) {
        const int h = params->letteringType() == Lettering::clockwise ? n - 1 - letter : letter;
        result.append(cells.size() <= size_t(h) ? 0 : cells[size_t(h)]);
    }
    return result;
}
