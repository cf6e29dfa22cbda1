#pragma once

#include "base/outcome.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "views/weavingmodeview.h"

#include <functional>

class FileDialogs;
class Project;
class QAction;
class QPrinter;
class QWidget;

// The commands for the loom side of the work: the packs of the Warps menu (make one from
// the selection, rename it, dissolve it), the weaving mode of the View menu and the printed
// turning cards. The main window puts the actions in its menus and tells it when a project
// opens, closes or leaves rotations click mode.
class LoomCommands : public QObject
{
    Q_OBJECT

  public:
    struct Hooks
    {
        std::function<QList<int>()> selectedWarps;
        std::function<FileDialogs *()> dialogs;
        // Back to band click mode before the weaving mode and printing read the rotations.
        std::function<void()> leaveRotationsMode;
    };

    LoomCommands(Project *project, QWidget *window, Hooks hooks);
    ~LoomCommands() override;

    QAction *makePackAction() const { return makePackAct; }
    QAction *renamePackAction() const { return renamePackAct; }
    QAction *dissolvePackAction() const { return dissolvePackAct; }
    QAction *weaveAction() const { return weaveAct; }
    QAction *printCardsAction() const { return printCardsAct; }
    // Null while the weaving mode is not shown.
    WeavingModeView *weavingView() const { return weaving; }

    void setProjectOpen(bool open);
    // Prints the turning cards of the open project.
    Outcome printTurningCards(QPrinter *printer);

    // Pack edits on the selection, each one undoable step; they return false when there is
    // nothing to act on (no selection, no pack in it, a name refused).
    bool makePack();
    bool renamePack(const QString &name);
    bool dissolvePacks();
    // Shows the weaving mode full screen.
    void startWeaving();

  private:
    // The packs that hold a selected warp, in the packs' order.
    QList<int> selectedPacks() const;
    void askNewName();
    void printCards();

    Project *project;
    QWidget *window;
    Hooks hooks;
    QAction *makePackAct = nullptr;
    QAction *renamePackAct = nullptr;
    QAction *dissolvePackAct = nullptr;
    QAction *weaveAct = nullptr;
    QAction *printCardsAct = nullptr;
    QPointer<WeavingModeView> weaving;
};
