#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// One linear walk over the markup of an XML document, without parsing it, to learn what
// parsing it would cost before the parser pays it: the stream reader compares every attribute
// of an element with the others, so one element of a hundred thousand attributes costs it
// minutes, and it holds a whole text node in memory at once. The walk stops at the first
// bound passed. It also counts the elements of the names asked for, so that a file with far
// too many cards is refused without reading them.
//
// It does not check the document: what it cannot make sense of is left to the parser, which
// refuses it.
class MarkupScan
{
  public:
    struct Limits
    {
        int attributes = 0;       // per element, namespace declarations included
        int namespaces = 0;       // declarations in the whole document
        qsizetype nodeLength = 0; // per text, comment, CDATA section, attribute value...
    };
    enum class Excess { None, Attributes, Namespaces, NodeLength };

    MarkupScan(const Limits &limits, const QList<QLatin1String> &countedNames);

    Excess scan(QByteArrayView text);
    Excess scan(QStringView text);
    // The same walk over a text given a piece at a time by next, until it gives an empty
    // piece: a file is walked without being held whole.
    Excess scanPieces(const std::function<QByteArray()> &next);
    Excess scanPieces(const std::function<QString()> &next);

    // How many elements of the countedNames entry at index the document has (up to where the
    // walk stopped).
    qint64 count(int index) const { return counts.value(index); }

  private:
    template <typename Text> Excess walk(Text &text);
    template <typename Text> qsizetype startTag(Text &text, qsizetype at, Excess &excess);
    template <typename Text> void countName(Text &text, qsizetype from, qsizetype to);

    Limits limits;
    QList<QLatin1String> names;
    QList<qint64> counts;
    int namespaces = 0;
};
