#pragma once

#include <QKeySequence>
#include <QList>
#include <QtGlobal>

class MainWindow;
class QAction;
class QString;

// One command of the window as its table of actions describes it: what the weaver sees,
// where it stands in the menus and toolbars, what enables it and what it runs. The window
// makes every action, menu and toolbar from these entries in one pass.
struct WindowAction
{
    enum class Menu : quint8 { None, Project, Edit, View, Warps, AdvancedModes, Pattern, Help };
    enum class ToolBar : quint8 { None, Edit, Mode, Warps, Pattern, View };
    // What enables the action: a bit of the window's file or warp mask, an open design, or
    // something of its own the window follows (the history, the selection, the holes).
    enum class Enabling : quint8 { Own, FileMask, WarpMask, WithDesign };
    enum class Check : quint8 { No, Off, On };
    enum class Signal : quint8 { Triggered, Toggled };

    using Handler = void (*)(MainWindow &window, bool checked);
    using Keys = QList<QKeySequence> (*)();
    // Makes the action instead of a plain QAction (the history's Undo and Redo).
    using Maker = QAction *(*)(MainWindow &window, const QString &text);

    struct MenuPlace
    {
        Menu menu = Menu::None;
        bool separatorBefore = false;
    };
    struct ToolBarPlace
    {
        ToolBar toolBar = ToolBar::None;
        // From the left; the toolbar's own order can differ from the menu's.
        int position = 0;
    };
    struct Enable
    {
        Enabling by = Enabling::Own;
        quint16 bit = 0;
    };

    const char *name;
    // A resource path; none for the check boxes that show their state instead.
    const char *icon;
    // Untranslated, in the window's translation context.
    const char *text;
    const char *statusTip;
    MenuPlace menu;
    ToolBarPlace toolBar;
    Enable enable;
    // Where the window keeps the action when its other code needs it.
    QAction *MainWindow::*member;
    Handler handler;
    Keys keys = nullptr;
    Signal signal = Signal::Triggered;
    Check check = Check::No;
    Maker maker = nullptr;
    const char *toolTip = nullptr;
    Qt::ShortcutContext shortcutContext = Qt::WindowShortcut;
};
