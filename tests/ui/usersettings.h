#pragma once

// Keeps the tests away from the weaver's own settings: the user settings folder becomes a
// temporary one for the whole run (call before anything creates a QSettings), and each test
// can start from empty settings.

#include <QSettings>
#include <QTemporaryDir>

namespace usersettings {

inline void isolate()
{
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

inline void clear()
{
    QSettings("velmorante", "velmorante").clear();
}

} // namespace usersettings
