#pragma once

#include <QWidget>

class QAction;
class QListWidget;
class RecentFiles;

// What the window shows without a project: what the program does, the three ways to begin
// (create, open, import) and the recent projects, one double click away.
class StartPage : public QWidget
{
    Q_OBJECT

  public:
    StartPage(const QList<QAction *> &starts, RecentFiles *recent, QWidget *parent = nullptr);

  private:
    void fillRecent();

    RecentFiles *recent;
    QListWidget *recentList;
};
