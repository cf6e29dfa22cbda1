/*
 * Checks the main window from outside: which menus, tool bars and actions it has, when they are
 * enabled, and what is freed when it goes. Each test gets a new window that owns a new project,
 * and weak pointers to the project's objects turn null when these are deleted, which is how
 * freeing is observed. Actions and menus are looked up by object name, and enabled states are
 * compared as ordered lists of those names. Tests that need a design import a Gtt file; the others
 * run on the window as it starts, with no project open.
 */
#include "app/mainwindow.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"
#include "views/designwidget.h"

#include "keyboardaccess.h"
#include "sharedsamples.h"
#include "usersettings.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// The project actions in the order of the bits of the file mask.
static const QStringList fileActions = {
    "newProjectAct",   "openProjectAct", "saveProjectAct",   "saveAsProjectAct", "closeProjectAct",
    "printProjectAct", "jpgProjectAct",  "paramsProjectAct", "importGttAct",     "preferencesAct"};
// The warp items of the warp mask; the submenu stands for bit 9.
static const QStringList warpItems = {"colorWarpAct",      "twistWarpAct",      "copyGroupWarpAct",
                                      "swapGroupWarpAct",  "insertWarpAct",     "removeWarpAct",
                                      "forceIdleGuessAct", "advancedModesMenu", "letteringWarpAct",
                                      "coloringStyleAct"};

// Tests may close or delete the window themselves; cleanup() copes with both and then checks that
// nothing is left.
class TestMainWindow : public QObject
{
    Q_OBJECT

  private:
    // The objects start-up creates; the window deletes the first three when it closes.
    QPointer<ProjectParams> params;
    QPointer<PatternGuesser> guesser;
    // A weak pointer only: the window owns the project from init() on, so nothing here may delete
    // it.
    QPointer<Project> project;
    // Owned by the test and deleted in cleanup(). A test that deletes it earlier must set it to
    // null, or it would be deleted twice.
    MainWindow *window = nullptr;

    // An unknown name aborts the whole run with a message, so callers can use the result without a
    // null check.
    QAction *action(const QString &name) const
    {
        auto *act = window->findChild<QAction *>(name);
        if (!act)
            qFatal("no action %s", qPrintable(name));
        return act;
    }

    // Looks through the submenus of "Warps" first and only then among the window's children, which
    // is where the menu bar's own menus are found. An unknown name gives null.
    QMenu *menu(const QString &name) const
    {
        // The "Advanced modes" submenu has no parent: reach it through the "Warps" menu.
        auto *warps = window->findChild<QMenu *>("warpsMenu");
        for (QAction *act : warps->actions()) {
            if (act->menu() && act->menu()->objectName() == name)
                return act->menu();
        }
        return window->findChild<QMenu *>(name);
    }

    // The "Menu" suffix decides the lookup: a menu is enabled or not through its menuAction(),
    // which cannot be found under the menu's own object name.
    bool itemEnabled(const QString &name) const
    {
        if (name.endsWith("Menu"))
            return menu(name)->menuAction()->isEnabled();
        return action(name)->isEnabled();
    }

    // Keeps the order of the given names, so expected lists must be written in the order of
    // fileActions or warpItems.
    QStringList enabledAmong(const QStringList &names) const
    {
        QStringList enabled;
        for (const QString &name : names) {
            if (itemEnabled(name))
                enabled << name;
        }
        return enabled;
    }

    // A text as shown, without its mnemonic marker.
    static QString shown(QString text) { return text.remove(QRegularExpression("&(?=.)")); }

    // The texts of a menu's entries, separators as "-".
    static QStringList entries(const QMenu *m)
    {
        QStringList texts;
        for (const QAction *act : m->actions())
            texts << (act->isSeparator() ? QString("-") : shown(act->text()));
        return texts;
    }

  private slots:
    void initTestCase()
    {
        // Resources built into a static library are not registered unless this is called; it does
        // no harm when they already are. Icon checks would otherwise find nothing.
        Q_INIT_RESOURCE(icons);
        // Done before the first window is created, as a window may read settings while it is
        // built.
        usersettings::isolate();
    }

    // Runs before each test and each data row. The settings are cleared before the window is
    // built, and the weak pointers are taken before the project is handed over.
    void init()
    {
        usersettings::clear();
        project = new Project();
        params = project->params();
        guesser = project->guesser();
        // From here on the window owns the project; the raw pointer inside the weak one is only
        // wrapped for the transfer.
        window = new MainWindow(std::unique_ptr<Project>(project));
    }

    // Steps through whatever the test left behind, from the open project to the window itself,
    // testing each for null because a test may already have closed or deleted it.
    void cleanup()
    {
        // Null when the test has already closed the window, since closing frees the parameters.
        if (params)
            params->setCreationMode(CreationMode::BandClick);
        // A test that stopped half-way may leave a modified project: no box may ask about it.
        if (window && window->isProjectOpen())
            window->closeProject();
        if (window)
            window->close();
        // Deleting null is harmless, so a test that deleted the window itself needs no special
        // case.
        delete window;
        window = nullptr;
        // Whatever a test did, nothing may survive the window's close.
        QVERIFY(!params);
        QVERIFY(!guesser);
        QVERIFY(!project);
    }

    void startsWithoutProject()
    {
        // The window has to be on screen for the isVisible() check on the start page, as children
        // of a hidden window do not count as visible.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(800, 560));
        QCOMPARE(window->windowTitle(), QString("Velmorante"));

        // The start mask is 0x0103: bits 0, 1 and 8, which are the first, second and ninth names
        // of fileActions.
        QCOMPARE(enabledAmong(fileActions),
                 QStringList({"newProjectAct", "openProjectAct", "importGttAct"}));
        QVERIFY(menu("projectMenu")->menuAction()->isEnabled());
        QVERIFY(!menu("warpsMenu")->menuAction()->isEnabled());
        QVERIFY(!menu("patternMenu")->menuAction()->isEnabled());
        QVERIFY(!window->findChild<QToolBar *>("warpsToolBar")->isEnabled());
        QVERIFY(!window->findChild<QToolBar *>("patternToolBar")->isEnabled());
        QVERIFY(!action("creationModeAct")->isEnabled());

        auto *stack = window->findChild<QStackedWidget *>("centralStack");
        QCOMPARE(window->centralWidget(), stack);
        // The start page: what the program does and the three ways to begin.
        QWidget *start = stack->currentWidget();
        QCOMPARE(start->objectName(), QString("startPage"));
        QVERIFY(start->isVisible());
        QCOMPARE(start->findChild<QLabel *>("claimLabel")->text(),
                 QString("Paint a tablet-woven band: Velmorante finds how each card is threaded "
                         "and turned."));
        // Each start button is identified by its default action, so the page must reuse the menu's
        // actions and thereby their enabled state.
        QStringList starts;
        for (const QToolButton *button : start->findChildren<QToolButton *>())
            starts << button->defaultAction()->objectName();
        QCOMPARE(starts, QStringList({"newProjectAct", "openProjectAct", "importGttAct"}));
        QVERIFY(start->findChild<QListWidget *>("recentList"));
    }

    // The lists are compared whole, separators included, so adding, moving or renaming an entry
    // means changing the list here as well.
    void menusHoldTheirEntriesInOrder()
    {
        const QMenuBar *bar = window->menuBar();
        QStringList barEntries;
        for (const QAction *act : bar->actions())
            barEntries << shown(act->text());
        QCOMPARE(barEntries, QStringList({"Project", "Edit", "View", "Warps", "Pattern", "Help"}));
        QCOMPARE(entries(menu("editMenu")),
                 QStringList({"Undo", "Redo", "-", "Copy picks", "Paste picks", "Select all", "-",
                              "Rotations click mode"}));
        QCOMPARE(entries(menu("viewMenu")),
                 QStringList({"Zoom in", "Zoom out", "Zoom to fit", "Original size", "-",
                              "Back of band", "Differences from target", "-", "Band panel",
                              "Rotations panel", "Threading panel", "-", "Weave"}));
        QCOMPARE(entries(menu("helpMenu")),
                 QStringList({"How to read the charts", "About Velmorante"}));
        QCOMPARE(entries(menu("projectMenu")),
                 QStringList({"Create", "Open", "Open Recent", "Save", "Save As", "Close", "-",
                              "Project parameters", "Options", "-", "Import Gtt file",
                              "Export Gtt file", "Import picture", "Print", "Print turning cards",
                              "Export as images", "-", "Quit"}));
        QCOMPARE(entries(menu("warpsMenu")),
                 QStringList({"Colorize", "Flip slants", "-", "Copy", "Swap", "-", "Insert",
                              "Remove", "-", "Make pack from selection", "Rename pack",
                              "Dissolve pack", "-", "Guess with idles", "-", "Advanced modes"}));
        // This submenu is reached through the entries of "Warps", see menu().
        QCOMPARE(entries(menu("advancedModesMenu")),
                 QStringList({"Pick lettering", "Set coloring style"}));
        QCOMPARE(entries(menu("patternMenu")),
                 QStringList({"Roll up/down", "Set pattern slants", "-", "Make weavable",
                              "Accept weavable band", "Reduce twist"}));

        // Unlike entries(), this does not turn separators into "-": a separator in one of these
        // tool bars would appear as an empty text and fail the comparison.
        auto toolEntries = [this](const char *name) {
            QStringList texts;
            for (const QAction *act : window->findChild<QToolBar *>(name)->actions())
                texts << shown(act->text());
            return texts;
        };
        QCOMPARE(toolEntries("editToolBar"), QStringList({"Undo", "Redo"}));
        QCOMPARE(toolEntries("modeToolBar"), QStringList({"Rotations click mode"}));
        QCOMPARE(toolEntries("warpsToolBar"), QStringList({"Colorize", "Flip slants"}));
        // Rolling has two buttons here but a single "Roll up/down" entry in the menu.
        QCOMPARE(toolEntries("patternToolBar"),
                 QStringList({"Roll up", "Roll down", "Set pattern slants"}));
        QCOMPARE(toolEntries("viewToolBar"),
                 QStringList({"Zoom out", "Zoom in", "Zoom to fit", "Back of band"}));
    }

    void everyActionShowsItsIconAndTip()
    {
        // Direct children only: actions that belong to nested widgets are not part of the count
        // below.
        const QList<QAction *> acts =
            window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        int named = 0;
        for (const QAction *act : acts) {
            // The suffix tells the program's named actions from others the window may hold.
            if (!act->objectName().endsWith("Act"))
                continue;
            ++named;
            QVERIFY2(!act->statusTip().isEmpty(), qPrintable(act->objectName()));
            if (act->objectName() == "undoAct")
                QCOMPARE(act->shortcut(), QKeySequence(QKeySequence::Undo));
            else if (act->objectName() == "redoAct")
                QCOMPARE(act->shortcut(), QKeySequence(QKeySequence::Redo));
            // Check-box toggles show their state, not an icon.
            if (act->objectName() == "creationModeAct" || act->objectName() == "quitAct" ||
                act->objectName() == "targetDifferencesAct") {
                // The toggles and Quit must have no icon at all, so the picture checks below are
                // skipped for them.
                QVERIFY(act->icon().isNull());
                continue;
            }
            // An icon made from a missing file is not reported when it is created; it shows only
            // as a null pixmap when one is asked for.
            QVERIFY2(!act->icon().pixmap(16, 16).isNull(), qPrintable(act->objectName()));
            QVERIFY(act->isIconVisibleInMenu());
        }
        // The exact count ensures the loop did not pass by skipping actions. A new action whose
        // name ends in "Act" needs this number raised.
        QCOMPARE(named, 46);
    }

    // The desktop's keys, or the usual ones where the platform defines none.
    void standardShortcuts_data()
    {
        // The standard key travels through the table as an int and is cast back in the test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("usual");
        QTest::newRow("Create") << "newProjectAct" << int(QKeySequence::New) << "Ctrl+N";
        QTest::newRow("Open") << "openProjectAct" << int(QKeySequence::Open) << "Ctrl+O";
        QTest::newRow("Save") << "saveProjectAct" << int(QKeySequence::Save) << "Ctrl+S";
        QTest::newRow("Save As") << "saveAsProjectAct" << int(QKeySequence::SaveAs)
                                 << "Ctrl+Shift+S";
        QTest::newRow("Print") << "printProjectAct" << int(QKeySequence::Print) << "Ctrl+P";
        QTest::newRow("Close") << "closeProjectAct" << int(QKeySequence::Close) << "Ctrl+W";
        QTest::newRow("Quit") << "quitAct" << int(QKeySequence::Quit) << "Ctrl+Q";
    }

    void standardShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(QString, usual);
        // Gives all bindings the platform has for the key, possibly none. Windows, for example,
        // defines none for Quit, so Ctrl+Q is expected there.
        QList<QKeySequence> expected = QKeySequence::keyBindings(QKeySequence::StandardKey(key));
        if (expected.isEmpty())
            expected = {QKeySequence(usual)};
        // The whole list is compared, so secondary bindings have to be set too, not just the
        // first.
        QCOMPARE(action(name)->shortcuts(), expected);
    }

    // Every menu and entry has its own underlined letter and no shortcut serves two actions.
    void keyboardAccessWithoutClashes()
    {
        {
            // Each string describes one problem; joined by line breaks they form the failure
            // message, so one run reports all of them.
            const QStringList problems = keyboardaccess::problems(window);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        }
    }

    // Goes through the real key path instead of triggering the action, so it also covers the
    // shortcut being reachable from the window.
    void ctrlQClosesTheWindow()
    {
        window->show();
        window->activateWindow();
        // Shortcuts are delivered only to the active window, so being exposed would not be enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, action("quitAct")->shortcut());
        // Retries while events are processed, because the close need not have finished when the
        // key call returns.
        QTRY_VERIFY(!window->isVisible());
        // Closing alone frees the document; the window object still exists until cleanup() deletes
        // it.
        QVERIFY(!params);
    }

    void statusTipsShowInTheStatusBar()
    {
        // The window must be shown for the label checks below to mean anything: isVisible() is
        // false for each child of a hidden window.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Sends the status tip as hovering over the menu entry would, without moving a mouse.
        action("openProjectAct")->showStatusText(window);
        QCOMPARE(window->statusBar()->currentMessage(), QString("Open an existing project"));
        // Without a project there is nothing to report beside the tips.
        for (const char *name :
             {"modeLabel", "colorLabel", "selectionLabel", "noRotationsLabel", "notWovenLabel"})
            QVERIFY(!window->findChild<QLabel *>(name)->isVisible());
    }

    // The op says how the given mask joins the current one: 0 adds its bits, 1 clears them, 2
    // replaces the mask, and the values tried beyond that leave it alone. Bit n stands for name n
    // of fileActions, counted from 0.
    void fileMask_data()
    {
        QTest::addColumn<bool>("enbMenu");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("op");
        QTest::addColumn<QStringList>("enabled");

        // 0x0103 or 0x0004 is 0x0107, which adds bit 2, Save, to the three start actions.
        QTest::newRow("or adds Save")
            << true << 0x0004 << 0
            << QStringList({"newProjectAct", "openProjectAct", "saveProjectAct", "importGttAct"});
        // Clearing 0x0100 leaves 0x0003, the first two actions.
        QTest::newRow("and-not clears only Import")
            << true << 0x0100 << 1 << QStringList({"newProjectAct", "openProjectAct"});
        // Bit 2 is not set at the start, so clearing it must not switch it on, as an exclusive-or
        // would.
        QTest::newRow("and-not of a cleared bit")
            << true << 0x0004 << 1
            << QStringList({"newProjectAct", "openProjectAct", "importGttAct"});
        // 0x02FC is bits 2 to 7 and bit 9. Replacing also drops bits 0, 1 and 8, so Create, Open
        // and Import go off.
        QTest::newRow("replace with the project set")
            << true << 0x02FC << 2
            << QStringList({"saveProjectAct", "saveAsProjectAct", "closeProjectAct",
                            "printProjectAct", "jpgProjectAct", "paramsProjectAct",
                            "preferencesAct"});
        // 0xFC00 is bits 10 to 15, past the ten actions. They enable nothing, and replacing has
        // cleared the rest.
        QTest::newRow("unused bits enable nothing") << true << 0xFC00 << 2 << QStringList();
        // An unknown op ignores the mask but not the menu switch: the menu goes off while the
        // three actions keep their state.
        QTest::newRow("op 3 keeps the mask")
            << false << 0xFFFF << 3
            << QStringList({"newProjectAct", "openProjectAct", "importGttAct"});
        // A mask of 0 would clear everything if this op were taken for a replace.
        QTest::newRow("op 200 keeps the mask")
            << true << 0x0000 << 200
            << QStringList({"newProjectAct", "openProjectAct", "importGttAct"});
    }

    // From the start state (mask 0x0103).
    void fileMask()
    {
        QFETCH(bool, enbMenu);
        QFETCH(int, mask);
        QFETCH(int, op);
        QFETCH(QStringList, enabled);
        // The table holds plain ints; the casts bring them to the widths the call takes, and
        // 0xFFFF and 200 fit without loss.
        window->enableFileActions(enbMenu, quint16(mask), quint8(op));
        QCOMPARE(enabledAmong(fileActions), enabled);
        // Export Gtt file goes with Export as images.
        QCOMPARE(enabledAmong({"exportGttAct"}).isEmpty(), !enabled.contains("jpgProjectAct"));
        // The switch acts on the menu's own entry. It does not disable the actions inside, which
        // the lists above check separately.
        QCOMPARE(menu("projectMenu")->menuAction()->isEnabled(), enbMenu);
    }

    void fileMaskShortForms()
    {
        // Without an op the bits are added: 0x0010 is bit 4, Close, next to the three start
        // actions.
        window->enableFileActions(false, 0x0010);
        QCOMPARE(enabledAmong(fileActions), QStringList({"newProjectAct", "openProjectAct",
                                                         "closeProjectAct", "importGttAct"}));
        QVERIFY(!menu("projectMenu")->menuAction()->isEnabled());
        // With the switch alone the mask is left as it was, so Close stays enabled.
        window->enableFileActions(true);
        QCOMPARE(enabledAmong(fileActions), QStringList({"newProjectAct", "openProjectAct",
                                                         "closeProjectAct", "importGttAct"}));
        QVERIFY(menu("projectMenu")->menuAction()->isEnabled());
    }

    // This table names what goes off, since all warp items start enabled. Places in warpItems are
    // not bit numbers: bits 2 and 3 are unused, so the guess with idles is seventh in the list but
    // bit 8.
    void warpMask_data()
    {
        QTest::addColumn<bool>("enbMenu");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("op");
        QTest::addColumn<QStringList>("disabled");

        // Adding 0 changes no item, so only the menu switch has an effect.
        QTest::newRow("menu only") << true << 0 << 0 << QStringList();
        QTest::newRow("guessing with idles on")
            << true << 256 << 1 << QStringList({"forceIdleGuessAct"});
        QTest::newRow("rotations click mode") << true << 1 << 1 << QStringList({"colorWarpAct"});
        // 0x0200 is bit 9. It disables the submenu's entry, while the two actions inside keep
        // their own bits and stay enabled.
        QTest::newRow("submenu bit disables the submenu only")
            << true << 0x0200 << 1 << QStringList({"advancedModesMenu"});
        QTest::newRow("unused bits 2 and 3") << true << 0x000C << 1 << QStringList();
        // After the replace only bits 0 and 1 are set, so the other eight items go off, the
        // submenu and its actions among them.
        QTest::newRow("replace with colorize and twist")
            << true << 0x0003 << 2
            << QStringList({"copyGroupWarpAct", "swapGroupWarpAct", "insertWarpAct",
                            "removeWarpAct", "forceIdleGuessAct", "advancedModesMenu",
                            "letteringWarpAct", "coloringStyleAct"});
        // The mask of 0 is ignored, so all items stay enabled, while the menu still follows its
        // switch.
        QTest::newRow("op 3 keeps the mask") << false << 0 << 3 << QStringList();
    }

    // From the start state: every bit set but the menu disabled, as a project finds it.
    void warpMask()
    {
        QFETCH(bool, enbMenu);
        QFETCH(int, mask);
        QFETCH(int, op);
        QFETCH(QStringList, disabled);
        window->enableWarpActions(enbMenu, quint16(mask), quint8(op));
        QStringList expected = warpItems;
        // Taking out the disabled names keeps the others in order, which the list comparison
        // needs.
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](const QString &n) { return disabled.contains(n); }),
                       expected.end());
        QCOMPARE(enabledAmong(warpItems), expected);
        QCOMPARE(menu("warpsMenu")->menuAction()->isEnabled(), enbMenu);
    }

    void guessWithIdlesFollowsTheOption()
    {
        // Bit 8 is cleared with op 1 and set again with op 0; the call with the switch alone must
        // then leave it set.
        window->enableWarpActions(true, 256, 1);
        QVERIFY(!action("forceIdleGuessAct")->isEnabled());
        window->enableWarpActions(true, 256, 0);
        QVERIFY(action("forceIdleGuessAct")->isEnabled());
        window->enableWarpActions(true);
        QVERIFY(action("forceIdleGuessAct")->isEnabled());

        // A project that guesses idles on its own offers no separate guess with idles.
        for (bool guessIdles : {true, false}) {
            params->setGuessIdles(guessIdles);
            // The signal is emitted by hand, so what is tested is the window's answer to it: the
            // action is enabled exactly when the option is off. Going through true and then false
            // covers both directions.
            emit params->guessWithIdlesSet();
            QCOMPARE(action("forceIdleGuessAct")->isEnabled(), !guessIdles);
        }
    }

    void patternMenuAloneFollowsItsSwitch()
    {
        // This switch reaches the menu only: the pattern tool bar and the "Warps" menu must stay
        // disabled.
        window->enablePatternActions(true);
        QVERIFY(menu("patternMenu")->menuAction()->isEnabled());
        QVERIFY(!window->findChild<QToolBar *>("patternToolBar")->isEnabled());
        QVERIFY(!menu("warpsMenu")->menuAction()->isEnabled());
        window->enablePatternActions(false);
        QVERIFY(!menu("patternMenu")->menuAction()->isEnabled());
    }

    void closingWithoutProjectFreesTheDocument()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Held weakly like the objects in init(), so that its deletion can be seen after the
        // close.
        QPointer<PanelWiring> wiring = window->panelWiring();
        // close() returns true once the close is accepted. It hides the window and frees the
        // document, but the window object lives on and can be shown again.
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QVERIFY(!params);
        QVERIFY(!guesser);
        QVERIFY(!project);
        QVERIFY(!wiring);
        // A second close finds nothing left to free and must not touch the freed objects.
        window->show();
        QVERIFY(window->close());
    }

    // A window deleted without a close event, its project still open, frees the panels
    // before the models they show, then the wiring and the project.
    void deletingTheWindowWithAProjectOpenFreesEverything()
    {
        const QString path = SharedSamples::path("gttweb-chevrons-24cards-48picks.gtt");
        REQUIRE_SHARED_SAMPLE(path);
        // The outcome is kept so that its message can be reported if the import fails.
        const Outcome imported = window->importGttFile(path);
        QVERIFY2(!imported.failed(), qPrintable(imported.message()));
        QVERIFY(window->isProjectOpen());
        // Both are fetched while the project is open and held weakly, so the checks after the
        // delete read null pointers instead of freed memory.
        QPointer<DesignWidget> design = window->getDesignWidget();
        QPointer<PanelWiring> wiring = window->panelWiring();
        delete window;
        // Keeps cleanup() from closing and deleting the window again; its checks on the project's
        // objects still run.
        window = nullptr;
        QVERIFY(!design);
        QVERIFY(!wiring);
        QVERIFY(!project);
    }

    // The zoom, the panels and the click mode act on a design: they wait for one, and a
    // panel hidden in one project shows again in the next.
    void designActionsFollowTheProject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("panel");
        // Marks an action that belongs to no panel; the test asks for panel >= 0 before it looks
        // at one.
        const int none = -1;
        QTest::newRow("zoom in") << "zoomInAct" << none;
        QTest::newRow("zoom out") << "zoomOutAct" << none;
        QTest::newRow("zoom to fit") << "zoomFitAct" << none;
        QTest::newRow("original size") << "zoomResetAct" << none;
        QTest::newRow("click mode") << "creationModeAct" << none;
        QTest::newRow("band panel") << "bandPanelAct" << int(DesignWidget::BandPanel);
        QTest::newRow("rotations panel")
            << "rotationsPanelAct" << int(DesignWidget::RotationsPanel);
        QTest::newRow("threading panel")
            << "threadingPanelAct" << int(DesignWidget::ThreadingPanel);
    }

    // Opens, closes and opens the same file again. The action belongs to the window, so one
    // pointer serves for both projects, while the design widget has to be asked for anew each
    // time.
    void designActionsFollowTheProject()
    {
        QFETCH(QString, name);
        QFETCH(int, panel);
        // The macro must be a string literal, because it is joined to the file name at compile
        // time.
        const QString path = QStringLiteral(VELMORANTE_TEST_DATA "/packs-border-middle.gtt");
        QAction *act = action(name);
        QVERIFY(!act->isEnabled());
        QVERIFY2(!window->importGttFile(path).failed(), qPrintable(path));
        QVERIFY(act->isEnabled());
        if (panel >= 0) {
            const auto which = DesignWidget::Panel(panel);
            QVERIFY(act->isChecked());
            // Panels start out shown and checked, so one trigger unchecks the action and hides the
            // panel.
            act->trigger();
            QVERIFY(!window->getDesignWidget()->isPanelShown(which));
        }
        window->closeProject();
        QVERIFY(!act->isEnabled());
        QVERIFY2(!window->importGttFile(path).failed(), qPrintable(path));
        QVERIFY(act->isEnabled());
        if (panel >= 0) {
            // The panel was hidden when the first project closed; the second must start with both
            // the check mark and the panel back.
            QVERIFY(act->isChecked());
            QVERIFY(window->getDesignWidget()->isPanelShown(DesignWidget::Panel(panel)));
        }
        // Holds for each row: opening a project starts in band click mode, with the toggle off.
        QVERIFY(!action("creationModeAct")->isChecked());
    }

    void iconsLoad_data()
    {
        // One row per icon, named after it, so a missing picture fails under its own name and the
        // others are still checked.
        QTest::addColumn<QString>("name");
        const QStringList names = {"filenew",
                                   "fileopen",
                                   "filesave",
                                   "filesaveas",
                                   "fileclose",
                                   "print",
                                   "exportjpg",
                                   "params",
                                   "warp-colorize",
                                   "warp-twist",
                                   "warp-insert",
                                   "warp-remove",
                                   "warp-groupswap",
                                   "warp-groupcopy",
                                   "guess-idle",
                                   "warp-lettering",
                                   "warp-roll",
                                   "warp-rollup",
                                   "warp-rolldown",
                                   "pattern-twist",
                                   "pattern-cyclic",
                                   "pattern-uncyclic",
                                   "pick-right",
                                   "pick-left",
                                   "locked",
                                   "unlocked",
                                   "locked-all-16x16",
                                   "unlocked-all-16x16",
                                   "warning",
                                   "card-mount-hor-big",
                                   "card-mount-antihor-big",
                                   "card-side-hor-big",
                                   "card-side-antihor-big",
                                   "card-mount-hor",
                                   "card-mount-antihor"};
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << QString(":/icons/" + name + ".png");
    }

    void iconsLoad()
    {
        QFETCH(QString, name);
        const QPixmap pix(name);
        // Loading a missing or unreadable resource gives a null pixmap without stopping the
        // program, so it has to be asked for.
        QVERIFY(!pix.isNull());
        // A picture, not an empty or flat square: a fair share of visible pixels in at least
        // three colours.
        const QImage img = pix.toImage().convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colors;
        int visible = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                // Fully transparent pixels are left out, as a colour stored beneath them would not
                // be seen.
                if (qAlpha(px) > 0) {
                    ++visible;
                    // The value includes the alpha, so the same colour at two opacities counts as
                    // two.
                    colors.insert(px);
                }
            }
        }
        // More than a tenth, in whole numbers: a 16 by 16 icon has 256 pixels, so 26 visible ones
        // pass with 260 and 25 fail with 250.
        QVERIFY(visible * 10 > img.width() * img.height());
        QVERIFY(colors.size() >= 3);
    }
};

// Provides main() with an application object, which the widgets need. The moc output is included
// below because the class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
