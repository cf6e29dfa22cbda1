/*
 * Readies text for XML in two ways. QString text goes code point by code point through one shared
 * loop that drops what XML 1.0 forbids, turns the specials into references and leaves every other
 * character to a function given by the caller. UTF-8 bytes go through a filter that only removes,
 * and that carries up to two bytes over to the next piece. Pieces must therefore be fed in
 * document order, and finish called after the last one, or a held-back tail is lost.
 */
#include "base/xmltext.h"

#include <QList>

#include <utility>

namespace {
constexpr char32_t tab = 0x09;
constexpr char32_t lineFeed = 0x0A;
constexpr char32_t carriageReturn = 0x0D;
constexpr char32_t firstPrintable = 0x20;
// DEL falls on the non-ASCII side, so escapedAscii writes it as &#127; and not as a raw control
// byte.
constexpr char32_t firstNonAscii = 0x7F;
constexpr char32_t lastBeforeSurrogates = 0xD7FF;
constexpr char32_t firstAfterSurrogates = 0xE000;
constexpr char32_t lastBeforeNonCharacters = 0xFFFD;
constexpr char32_t firstSupplementary = 0x10000;
constexpr char32_t lastCodePoint = 0x10FFFF;

// U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8.
constexpr uchar nonCharacterLead = 0xEF;
constexpr uchar nonCharacterMiddle = 0xBF;
// The lower of the two last bytes. The filter tests with >=, so BE and BF both match while EF BF
// BD, which is U+FFFD, stays.
constexpr uchar nonCharacterFirstLast = 0xBE;

// The five specials, the apostrophe too, so that the text fits either quote of an attribute;
// and the spaces a parser would normalise (a line end to \n, in an attribute to a space).
const char *special(char32_t c)
{
    switch (c) {
    case tab:
        return "&#9;";
    case lineFeed:
        return "&#10;";
    case carriageReturn:
        return "&#13;";
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

template <typename Append> QString escapedWith(const QString &text, Append appendOther)
{
    QString out;
    out.reserve(text.size());
    // toUcs4 turns a lone surrogate into U+FFFD, which XML allows.
    for (const char32_t c : text.toUcs4()) {
        if (!XmlText::isAllowed(c))
            continue;
        if (const char *entity = special(c))
            out += QLatin1String(entity);
        else
            appendOther(out, c);
    }
    return out;
}

// Bytes of a multi-byte UTF-8 sequence are all 0x80 or higher, so this test needs no decoding.
bool isForbiddenControlByte(uchar b)
{
    return b < firstPrintable && b != tab && b != lineFeed && b != carriageReturn;
}
} // namespace

bool XmlText::isAllowed(char32_t c)
{
    if (c < firstPrintable)
        return c == tab || c == lineFeed || c == carriageReturn;
    return c <= lastBeforeSurrogates ||
           (c >= firstAfterSurrogates && c <= lastBeforeNonCharacters) ||
           (c >= firstSupplementary && c <= lastCodePoint);
}

QString XmlText::escaped(const QString &text)
{
    return escapedWith(text, [](QString &out, char32_t c) {
        const char32_t one[] = {c};
        out += QString::fromUcs4(one, 1);
    });
}

QString XmlText::escapedAscii(const QString &text)
{
    return escapedWith(text, [](QString &out, char32_t c) {
        // Each code point gives one decimal reference, even above U+FFFF: U+00E9 becomes &#233;
        // and U+1F600 becomes &#128512;.
        if (c >= firstPrintable && c < firstNonAscii)
            out += QChar(char16_t(c));
        else
            out += QStringLiteral("&#%1;").arg(quint32(c));
    });
}

QByteArray XmlText::withoutForbidden(const QByteArray &utf8)
{
    ForbiddenFilter filter;
    QByteArray out = filter.feed(utf8);
    out += filter.finish();
    return out;
}

QByteArray XmlText::ForbiddenFilter::feed(QByteArrayView piece)
{
    // Only a piece following a cut sequence is copied.
    const QByteArray joined = keptBack.isEmpty() ? QByteArray() : keptBack + piece.toByteArray();
    // The view rests on joined or on the caller's piece, not on keptBack, so keptBack can be
    // cleared before the loop.
    const QByteArrayView bytes = keptBack.isEmpty() ? piece : QByteArrayView(joined);
    keptBack.clear();
    QByteArray out;
    out.reserve(bytes.size());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = uchar(bytes[i]);
        if (isForbiddenControlByte(b))
            continue;
        if (b == nonCharacterLead) {
            const bool cutAfterLead = i + 1 == size;
            const bool cutAfterMiddle = i + 2 == size && uchar(bytes[i + 1]) == nonCharacterMiddle;
            if (cutAfterLead || cutAfterMiddle) {
                keptBack = bytes.sliced(i).toByteArray();
                break;
            }
            // With two bytes left, a BF in second place was held back above, so the read at i + 2
            // stays in range.
            if (uchar(bytes[i + 1]) == nonCharacterMiddle &&
                uchar(bytes[i + 2]) >= nonCharacterFirstLast) {
                i += 2;
                continue;
            }
        }
        out += char(b);
    }
    return out;
}

QByteArray XmlText::ForbiddenFilter::finish()
{
    return std::exchange(keptBack, QByteArray());
}
