#pragma once

#include <QByteArrayView>
#include <QLatin1String>
#include <QList>
#include <QStringView>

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

    // How many elements of the countedNames entry at index the document has (up to where the
    // walk stopped).
    qint64 count(int index) const { return counts.value(index); }

  private:
    template <typename View> Excess walk(View text);
    template <typename View> qsizetype startTag(View text, qsizetype at, Excess &excess);
    template <typename View> void countName(View text, qsizetype from, qsizetype to);
    template <typename View> bool isNamespaceDeclaration(View text, qsizetype from, qsizetype to);

    Limits limits;
    QList<QLatin1String> names;
    QList<qint64> counts;
    int namespaces = 0;
};
