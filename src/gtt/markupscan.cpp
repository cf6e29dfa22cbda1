#include "gtt/markupscan.h"

#include <algorithm>

namespace {

char16_t unit(char c)
{
    return uchar(c);
}

char16_t unit(QChar c)
{
    return c.unicode();
}

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The whole text at once, seen as the walk sees a text read in pieces.
template <typename View> class Whole
{
  public:
    explicit Whole(View text) : text(text) {}
    bool has(qsizetype at) const { return at < text.size(); }
    char16_t operator[](qsizetype at) const { return unit(text[at]); }
    qsizetype size() const { return text.size(); }

  private:
    View text;
};

// A text read a piece at a time (an empty piece ends it), of which only the last few units
// before the furthest one read are kept: the walk never looks further back than the few
// characters of a name or a markup opening, so memory stays that of a piece however long the
// text. size() is known once has() has said false.
template <typename Piece> class Window
{
  public:
    explicit Window(const std::function<Piece()> &next) : next(next) {}
    bool has(qsizetype at) { return at - base < buffer.size() || fill(at); }
    char16_t operator[](qsizetype at) const
    {
        Q_ASSERT(at >= base && at - base < buffer.size());
        return unit(buffer[at - base]);
    }
    qsizetype size() const { return base + buffer.size(); }

  private:
    // More than the longest look back or ahead of the walk.
    static constexpr qsizetype kept = 64;

    bool fill(qsizetype at)
    {
        while (!ended && at - base >= buffer.size()) {
            const Piece piece = next();
            if (piece.isEmpty()) {
                ended = true;
                break;
            }
            const qsizetype dropped = std::max<qsizetype>(0, buffer.size() - kept);
            buffer = buffer.sliced(dropped) + piece;
            base += dropped;
        }
        return at - base < buffer.size();
    }

    std::function<Piece()> next;
    Piece buffer;
    qsizetype base = 0;
    bool ended = false;
};

template <typename Text> bool hasAt(Text &text, qsizetype at, const char *what)
{
    for (qsizetype i = 0; what[i] != '\0'; ++i) {
        if (!text.has(at + i) || text[at + i] != char16_t(uchar(what[i])))
            return false;
    }
    return true;
}

// Where what starts from at on, or the end of the text; what is short, so this is linear.
template <typename Text> qsizetype find(Text &text, qsizetype at, const char *what)
{
    for (qsizetype i = at; text.has(i); ++i) {
        if (hasAt(text, i, what))
            return i;
    }
    return text.size();
}

// The end of a declaration (<!DOCTYPE ...>): its first '>' outside quotes and brackets.
template <typename Text> qsizetype declarationEnd(Text &text, qsizetype at)
{
    int brackets = 0;
    char16_t quote = 0;
    for (qsizetype i = at; text.has(i); ++i) {
        const char16_t c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++brackets;
        } else if (c == u']') {
            --brackets;
        } else if (c == u'>' && brackets <= 0) {
            return i;
        }
    }
    return text.size();
}

} // namespace

MarkupScan::MarkupScan(const Limits &limits, const QList<QLatin1String> &countedNames)
    : limits(limits), names(countedNames), counts(countedNames.size(), 0)
{
}

MarkupScan::Excess MarkupScan::scan(QByteArrayView text)
{
    Whole<QByteArrayView> whole(text);
    return walk(whole);
}

MarkupScan::Excess MarkupScan::scan(QStringView text)
{
    Whole<QStringView> whole(text);
    return walk(whole);
}

MarkupScan::Excess MarkupScan::scanPieces(const std::function<QByteArray()> &next)
{
    Window<QByteArray> window(next);
    return walk(window);
}

MarkupScan::Excess MarkupScan::scanPieces(const std::function<QString()> &next)
{
    Window<QString> window(next);
    return walk(window);
}

// Text runs from the end of one piece of markup to the start of the next; comments, CDATA
// sections, processing instructions and declarations are nodes of their own.
template <typename Text> MarkupScan::Excess MarkupScan::walk(Text &text)
{
    namespaces = 0;
    counts.fill(0);
    qsizetype textStart = 0;
    qsizetype at = 0;
    while (text.has(at)) {
        if (text[at] != u'<') {
            ++at;
            continue;
        }
        if (at - textStart > limits.nodeLength)
            return Excess::NodeLength;
        qsizetype end;
        if (hasAt(text, at, "<!--"))
            end = find(text, at + 4, "-->") + 2;
        else if (hasAt(text, at, "<![CDATA["))
            end = find(text, at + 9, "]]>") + 2;
        else if (hasAt(text, at, "<?"))
            end = find(text, at + 2, "?>") + 1;
        else if (hasAt(text, at, "<!"))
            end = declarationEnd(text, at + 2);
        else if (hasAt(text, at, "</"))
            end = find(text, at + 2, ">");
        else {
            // A start tag is bounded by its attributes, each by the length of its name and value.
            Excess excess = Excess::None;
            end = startTag(text, at, excess);
            if (excess != Excess::None)
                return excess;
            at = end + 1;
            textStart = at;
            continue;
        }
        if (end - at > limits.nodeLength)
            return Excess::NodeLength;
        at = end + 1;
        textStart = at;
    }
    return text.size() - textStart > limits.nodeLength ? Excess::NodeLength : Excess::None;
}

// Walks a start tag from its '<' and returns where its '>' is. An attribute is counted at
// its '='; quoted values are skipped whole, so that a '>' or '=' in them counts for nothing.
template <typename Text> qsizetype MarkupScan::startTag(Text &text, qsizetype at, Excess &excess)
{
    qsizetype i = at + 1;
    while (text.has(i) && !isSpace(text[i]) && text[i] != u'/' && text[i] != u'>')
        ++i;
    if (i - at - 1 > limits.nodeLength) {
        excess = Excess::NodeLength;
        return i;
    }
    countName(text, at + 1, i);
    int attributes = 0;
    qsizetype tokenStart = -1;
    qsizetype tokenEnd = -1;
    // Whether the token starts as a namespace declaration does: xmlns, then its end or ':'.
    bool xmlnsWord = false;
    bool xmlnsPrefix = false;
    for (; text.has(i); ++i) {
        const char16_t c = text[i];
        if (c == u'>')
            return i;
        if (isSpace(c)) {
            if (tokenStart >= 0 && tokenEnd < 0)
                tokenEnd = i;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype close = find(text, i + 1, c == u'"' ? "\"" : "'");
            if (close - i - 1 > limits.nodeLength) {
                excess = Excess::NodeLength;
                return close;
            }
            i = close;
            tokenStart = tokenEnd = -1;
        } else if (c == u'=') {
            if (++attributes > limits.attributes) {
                excess = Excess::Attributes;
                return i;
            }
            constexpr qsizetype keywordLength = 5;
            const qsizetype tokenLength = (tokenEnd < 0 ? i : tokenEnd) - tokenStart;
            if (tokenStart >= 0 && xmlnsWord && (tokenLength == keywordLength || xmlnsPrefix) &&
                ++namespaces > limits.namespaces) {
                excess = Excess::Namespaces;
                return i;
            }
            tokenStart = tokenEnd = -1;
        } else if (tokenStart < 0 || tokenEnd >= 0) {
            tokenStart = i;
            tokenEnd = -1;
            xmlnsWord = hasAt(text, i, "xmlns");
            xmlnsPrefix = xmlnsWord && hasAt(text, i + 5, ":");
        } else if (i - tokenStart >= limits.nodeLength) {
            excess = Excess::NodeLength;
            return i;
        }
    }
    return text.size();
}

template <typename Text> void MarkupScan::countName(Text &text, qsizetype from, qsizetype to)
{
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QLatin1String name = names.at(n);
        if (to - from != name.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; same && i < name.size(); ++i)
            same = text[from + i] == char16_t(uchar(name.at(i).toLatin1()));
        if (same)
            ++counts[n];
    }
}
