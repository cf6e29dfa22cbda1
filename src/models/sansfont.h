#pragma once

#include <QFont>
#include <QString>

// The one face every view and drawing writes its numbers and letters in: a sans-serif family
// that is really installed here, so text never lands in whatever face the font matcher
// substitutes for a missing name. Needs a QGuiApplication, like any font look-up.
class SansFont
{
  public:
    // The family chosen on this machine; the same for the whole run.
    static QString family();

    static QFont withPointSize(int points);
    static QFont withPixelSize(int pixels);
};
