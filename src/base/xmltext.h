#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text from a project or a file on its way into XML the program writes (a GTT file, an SVG
// image). Names come from strangers: markup in them must stay text, and the characters XML 1.0
// forbids (most control characters, U+FFFE, U+FFFF, lone surrogates) must not make the file
// one that no parser, ours included, reads back.
namespace XmlText {

// Whether XML 1.0 allows the character anywhere in a document, even as a reference.
bool isAllowed(char32_t c);

// The text with forbidden characters dropped and the five XML specials escaped, fit for
// element content and quoted attribute values; tabs and line ends become references, which
// a parser gives back as they were.
QString escaped(const QString &text);

// The same for a writer that keeps its file pure ASCII: everything else becomes a character
// reference.
QString escapedAscii(const QString &text);

// UTF-8 bytes with the forbidden control characters and U+FFFE/U+FFFF removed; every other
// byte is kept. For a document some other code wrote from text it did not clean.
QByteArray withoutForbidden(const QByteArray &utf8);

// The same for a document written piece by piece, never held whole: a non-character cut
// between two pieces is kept back until the next piece says what it is.
class ForbiddenFilter
{
  public:
    // The piece cleaned, less the last byte or two when they may begin a non-character.
    QByteArray feed(QByteArrayView piece);
    // What was kept back, once the document is complete.
    QByteArray finish();

  private:
    QByteArray keptBack;
};

} // namespace XmlText
