/*
 * Keeps a list of project paths in step in memory, in the user's settings and in a submenu. The
 * constructor reads the stored list and fills the submenu without emitting anything; later changes
 * go through store(), which saves, rebuilds the submenu and then signals, so listeners find
 * everything up to date. Choosing an entry only emits fileChosen with its path and leaves the
 * order alone.
 */
#include "app/recentfiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const QString filesKey = QStringLiteral("recentFiles");
const QString folderKey = QStringLiteral("lastFolder");

// One settings file for the program whatever the application object is called, so that the
// tests, which redirect the settings folder, read what the program writes.
const QString settingsOwner = QStringLiteral("velmorante");

// Entries are compared by their absolute path so that one file is listed once.
QString normalized(const QString &path)
{
    // Tidies the text of the path only: /w/a/../b becomes /w/b, while a symbolic link and its
    // target remain two entries.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles(QWidget *parent)
    : QObject(parent), recentMenu(new QMenu(tr("Open &Recent"), parent))
{
    const QSettings settings(settingsOwner, settingsOwner);
    recentMenu->setObjectName("recentFilesMenu");
    recentMenu->setStatusTip(tr("Open a project used lately"));
    for (const QString &path : settings.value(filesKey).toStringList()) {
        const QString file = normalized(path);
        // Two stored spellings of one file collapse into the first, and entries past maxFiles are
        // left out.
        if (!path.isEmpty() && !recent.contains(file) && recent.size() < maxFiles)
            recent.append(file);
    }
    rebuildMenu();
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString file = normalized(path);
    // Removing before prepending moves a listed file instead of repeating it: adding C to A, B, C
    // gives C, A, B.
    recent.removeAll(file);
    recent.prepend(file);
    while (recent.size() > maxFiles)
        recent.removeLast();
    store();
}

void RecentFiles::remove(const QString &path)
{
    // An unlisted path causes no write and no listChanged.
    if (recent.removeAll(normalized(path)) > 0)
        store();
}

void RecentFiles::clear()
{
    recent.clear();
    store();
}

QString RecentFiles::lastFolder() const
{
    const QSettings settings(settingsOwner, settingsOwner);
    const QString folder = settings.value(folderKey).toString();
    // The setting itself is kept, so a folder that reappears is returned again.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RecentFiles::setLastFolder(const QString &folder)
{
    if (!folder.isEmpty())
        QSettings(settingsOwner, settingsOwner).setValue(folderKey, folder);
}

void RecentFiles::setOpenAllowed(bool allowed)
{
    // Remembered because rebuildMenu() sets the enabled state anew after each change.
    openAllowed = allowed;
    recentMenu->setEnabled(openAllowed && !recent.isEmpty());
}

void RecentFiles::store()
{
    QSettings(settingsOwner, settingsOwner).setValue(filesKey, recent);
    rebuildMenu();
    emit listChanged();
}

void RecentFiles::rebuildMenu()
{
    recentMenu->clear();
    for (int i = 0; i < recent.size(); ++i) {
        const QString &file = recent.at(i);
        // Digits 1 to 9, then 0, as the mnemonics of the ten entries.
        const int digit = (i + 1) % 10;
        QString label = QFileInfo(file).fileName();
        // A single & would mark a mnemonic; doubled, it is shown as itself.
        label.replace('&', "&&");
        // The name is inserted last, so that a %1 inside it is not taken for a placeholder.
        auto *act = recentMenu->addAction(QString("&%1 %2").arg(digit).arg(label));
        act->setObjectName(QString("recentFile%1").arg(i));
        act->setStatusTip(QDir::toNativeSeparators(file));
        // The path is captured by value: a reference into the list would dangle once the list
        // changes.
        connect(act, &QAction::triggered, this, [this, file] { emit fileChosen(file); });
    }
    if (!recent.isEmpty()) {
        recentMenu->addSeparator();
        auto *clearAct = recentMenu->addAction(tr("&Clear the list"));
        clearAct->setObjectName("clearRecentFilesAct");
        clearAct->setStatusTip(tr("Forget the projects used lately"));
        connect(clearAct, &QAction::triggered, this, &RecentFiles::clear);
    }
    recentMenu->setEnabled(openAllowed && !recent.isEmpty());
}
