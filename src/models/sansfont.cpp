#include "models/sansfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
// Faces with the advance widths the layouts were drawn for come first, so label columns keep
// their size from one machine to the next; the last is on nearly every Linux desktop.
const QStringList preferredFamilies = {
    QStringLiteral("Arial"),     QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
    QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans"),
};

QString chooseFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &name : preferredFamilies) {
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    // None of them: the platform's own interface face, which is a sans-serif one everywhere.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont sansFont()
{
    QFont font(SansFont::family());
    font.setStyleHint(QFont::SansSerif);
    return font;
}
} // namespace

QString SansFont::family()
{
    static const QString chosen = chooseFamily();
    return chosen;
}

QFont SansFont::withPointSize(int points)
{
    QFont font = sansFont();
    font.setPointSize(points);
    return font;
}

QFont SansFont::withPixelSize(int pixels)
{
    QFont font = sansFont();
    font.setPixelSize(pixels);
    return font;
}
