#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

// The projects last opened or saved, newest first, and the folder of the last file dialog,
// both kept in the user's settings so that they survive the program. The list fills a
// submenu whose entries ask for the file to be opened through fileChosen.
class RecentFiles : public QObject
{
    Q_OBJECT

  public:
    static constexpr int maxFiles = 10;

    // The submenu belongs to the parent window.
    explicit RecentFiles(QWidget *parent);

    QStringList files() const { return recent; }
    // Puts the file first (once), dropping the oldest beyond the limit.
    void add(const QString &path);
    void remove(const QString &path);
    void clear();

    // Empty when no folder was remembered or the folder no longer exists.
    QString lastFolder() const;
    void setLastFolder(const QString &folder);

    // The submenu listing the files.
    QMenu *menu() const { return recentMenu; }
    // The submenu is only usable while a project may be opened and when it lists something.
    void setOpenAllowed(bool allowed);

  signals:
    void fileChosen(const QString &path);
    void listChanged();

  private:
    void store();
    void rebuildMenu();

    QStringList recent;
    QMenu *recentMenu;
    bool openAllowed = true;
};
