#include "gtt/markupscan.h"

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

template <typename View> bool hasAt(View text, qsizetype at, const char *what)
{
    for (qsizetype i = 0; what[i] != '\0'; ++i) {
        if (at + i >= text.size() || unit(text[at + i]) != char16_t(uchar(what[i])))
            return false;
    }
    return true;
}

// Where what starts from at on, or the end of the text; what is short, so this is linear.
template <typename View> qsizetype find(View text, qsizetype at, const char *what)
{
    for (qsizetype i = at; i < text.size(); ++i) {
        if (hasAt(text, i, what))
            return i;
    }
    return text.size();
}

// The end of a declaration (<!DOCTYPE ...>): its first '>' outside quotes and brackets.
template <typename View> qsizetype declarationEnd(View text, qsizetype at)
{
    int brackets = 0;
    char16_t quote = 0;
    for (qsizetype i = at; i < text.size(); ++i) {
        const char16_t c = unit(text[i]);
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
    return walk(text);
}

MarkupScan::Excess MarkupScan::scan(QStringView text)
{
    return walk(text);
}

// Text runs from the end of one piece of markup to the start of the next; comments, CDATA
// sections, processing instructions and declarations are nodes of their own.
template <typename View> MarkupScan::Excess MarkupScan::walk(View text)
{
    namespaces = 0;
    counts.fill(0);
    qsizetype textStart = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        if (unit(text[at]) != u'<') {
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
template <typename View> qsizetype MarkupScan::startTag(View text, qsizetype at, Excess &excess)
{
    qsizetype i = at + 1;
    while (i < text.size() && !isSpace(unit(text[i])) && unit(text[i]) != u'/' &&
           unit(text[i]) != u'>')
        ++i;
    if (i - at - 1 > limits.nodeLength) {
        excess = Excess::NodeLength;
        return i;
    }
    countName(text, at + 1, i);
    int attributes = 0;
    qsizetype tokenStart = -1;
    qsizetype tokenEnd = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = unit(text[i]);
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
            if (tokenStart >= 0 &&
                isNamespaceDeclaration(text, tokenStart, tokenEnd < 0 ? i : tokenEnd) &&
                ++namespaces > limits.namespaces) {
                excess = Excess::Namespaces;
                return i;
            }
            tokenStart = tokenEnd = -1;
        } else if (tokenStart < 0 || tokenEnd >= 0) {
            tokenStart = i;
            tokenEnd = -1;
        } else if (i - tokenStart >= limits.nodeLength) {
            excess = Excess::NodeLength;
            return i;
        }
    }
    return text.size();
}

template <typename View> void MarkupScan::countName(View text, qsizetype from, qsizetype to)
{
    for (qsizetype n = 0; n < names.size(); ++n) {
        const QLatin1String name = names.at(n);
        if (to - from != name.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; same && i < name.size(); ++i)
            same = unit(text[from + i]) == char16_t(uchar(name.at(i).toLatin1()));
        if (same)
            ++counts[n];
    }
}

// xmlns="..." or xmlns:prefix="...".
template <typename View>
bool MarkupScan::isNamespaceDeclaration(View text, qsizetype from, qsizetype to)
{
    constexpr qsizetype keywordLength = 5;
    return hasAt(text, from, "xmlns") &&
           (to - from == keywordLength || unit(text[from + keywordLength]) == u':');
}
