#pragma once

// Project names a file from a stranger can carry, as the attack on the exports used them:
// markup meant to become live in an SVG, the XML specials, the characters XML 1.0 forbids
// (which a writer must not pass on, even as references), and names aimed at the file system.
// Every output format is run through this one table.

#include <QList>
#include <QString>
#include <QTest>

namespace hostilenames {

struct Name
{
    const char *tag;
    QString name;
};

inline QList<Name> all()
{
    const QChar nul(0);
    return {
        {"script", QStringLiteral("</title><script>alert(1)</script><title>x")},
        {"specials", QStringLiteral("<&>\"']]>")},
        {"cdata and comment", QStringLiteral("<![CDATA[x]]><!-- y -->")},
        {"entities", QStringLiteral("&amp;&#1;&lt;&unknown;")},
        {"control 01", QStringLiteral("a\x01")},
        {"controls 01 02 1f 7f", QStringLiteral("\x01\x02\x1f\x7f")},
        {"nul", QStringLiteral("a") + nul + QStringLiteral("b")},
        {"only nul", QString(nul)},
        {"tab and line ends", QStringLiteral("a\tb\nc\rd")},
        {"non-characters", QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF)},
        {"lone surrogate", QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")},
        {"accents and emoji", QStringLiteral("Bande d'été \U0001F9F6 \u202Eevil")},
        {"parent folders", QStringLiteral("../../escaped")},
        {"long", QString(300, QLatin1Char('w'))},
        {"empty", QString()},
    };
}

inline void addRows()
{
    QTest::addColumn<QString>("name");
    for (const Name &row : all())
        QTest::newRow(row.tag) << row.name;
}

// Whether XML 1.0 allows c in a document at all, from the standard's Char production.
inline bool xmlAllows(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The name as an XML parser gives it back from a file written by a careful writer: the
// characters XML forbids left out, a lone surrogate as U+FFFD, everything else kept.
inline QString asReadBack(const QString &name)
{
    QString kept;
    for (const char32_t c : name.toUcs4()) {
        if (xmlAllows(c))
            kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

} // namespace hostilenames
