/*
 * Turns the selected warps into pack edits on the project, and shows or prints its turning
 * sequence for use at the loom. The selection, the dialogs and the way out of rotations click mode
 * come from the window through hooks, called afresh by each command. Pack changes go through
 * project->edit() to become undo steps, while weaving and printing first leave rotations click
 * mode. The weaving view deletes itself on closing, and the QPointer to it then turns null.
 */
#include "app/loomcommands.h"

#include "app/filedialogs.h"
#include "app/projectexporter.h"
#include "base/projectparams.h"
#include "document/project.h"
#include "views/weavingmodeview.h"

#include <QAction>
#include <QMessageBox>
#include <QPrinter>

#include <algorithm>
#include <new>

LoomCommands::LoomCommands(Project *project, QWidget *window, Hooks hooks)
    : QObject(window), project(project), window(window), hooks(std::move(hooks))
{
    makePackAct = new QAction(tr("Make &pack from selection"), this);
    makePackAct->setObjectName("makePackAct");
    makePackAct->setStatusTip(tr("Make a pack of the selected cards, turned together"));
    connect(makePackAct, &QAction::triggered, this, &LoomCommands::makePack);
    renamePackAct = new QAction(tr("Re&name pack"), this);
    renamePackAct->setObjectName("renamePackAct");
    renamePackAct->setStatusTip(tr("Rename the pack of the selected cards"));
    connect(renamePackAct, &QAction::triggered, this, &LoomCommands::askNewName);
    dissolvePackAct = new QAction(tr("&Dissolve pack"), this);
    dissolvePackAct->setObjectName("dissolvePackAct");
    dissolvePackAct->setStatusTip(tr("Dissolve the packs of the selected cards"));
    connect(dissolvePackAct, &QAction::triggered, this, &LoomCommands::dissolvePacks);
    weaveAct = new QAction(tr("&Weave"), this);
    weaveAct->setObjectName("weaveAct");
    weaveAct->setShortcut(QKeySequence(Qt::Key_F11));
    weaveAct->setStatusTip(tr("Weave pick by pick from a full-screen view"));
    connect(weaveAct, &QAction::triggered, this, &LoomCommands::startWeaving);
    printCardsAct = new QAction(tr("Print tur&ning cards"), this);
    printCardsAct->setObjectName("printCardsAct");
    printCardsAct->setStatusTip(tr("Print a line per pick to tick off at the loom"));
    connect(printCardsAct, &QAction::triggered, this, &LoomCommands::printCards);
    // Comes last because it dereferences all five actions.
    setProjectOpen(false);
}

LoomCommands::~LoomCommands()
{
    // Does nothing when the view has already closed and deleted itself.
    delete weaving;
}

void LoomCommands::setProjectOpen(bool open)
{
    for (QAction *act : {makePackAct, renamePackAct, dissolvePackAct, weaveAct, printCardsAct})
        act->setEnabled(open);
    // The view reads the project, so it must not stay up once the project closes.
    if (!open && weaving)
        weaving->close();
}

QList<int> LoomCommands::selectedPacks() const
{
    QList<int> packs;
    const CardPacks &all = project->params()->packs;
    for (int warp : hooks.selectedWarps()) {
        const int pack = all.packOf(warp);
        // A negative index means the warp is in no pack; several warps of one pack count once.
        if (pack >= 0 && !packs.contains(pack))
            packs.append(pack);
    }
    // Warps in packs 2, 0 and 2 give 0, 2. dissolvePacks() relies on this ascending order when it
    // walks the list backwards: 2 goes first, and 0 still names the same pack.
    std::sort(packs.begin(), packs.end());
    return packs;
}

bool LoomCommands::makePack()
{
    const QList<int> warps = hooks.selectedWarps();
    // Returning before edit() keeps an empty selection from starting an undo step.
    if (warps.isEmpty())
        return false;
    project->edit(tr("Make pack"), [&] { project->params()->makePack(warps); });
    return true;
}

bool LoomCommands::renamePack(const QString &name)
{
    const QList<int> packs = selectedPacks();
    if (packs.size() != 1)
        return false;
    // Set inside the step and read after it, so this relies on edit() running the function before
    // it returns.
    bool renamed = false;
    project->edit(tr("Rename pack"),
                  [&] { renamed = project->params()->renamePack(packs.first(), name); });
    return renamed;
}

bool LoomCommands::dissolvePacks()
{
    const QList<int> packs = selectedPacks();
    if (packs.isEmpty())
        return false;
    project->edit(tr("Dissolve pack"), [&] {
        // From the last, so that the indexes of the others stay valid.
        for (auto pack = packs.crbegin(); pack != packs.crend(); ++pack)
            project->params()->dissolvePack(*pack);
    });
    return true;
}

void LoomCommands::askNewName()
{
    const QList<int> packs = selectedPacks();
    // Checked before the dialog because the current name is read from the single pack found.
    if (packs.size() != 1) {
        QMessageBox::information(window, tr("Rename pack"),
                                 tr("Select cards of one pack to rename it."));
        return;
    }
    const QString current = project->params()->packs.at(packs.first()).name;
    const QString name =
        hooks.dialogs()->askText(window, tr("Rename pack"), tr("New name of the pack:"), current);
    // Empty covers both a cancel and a cleared line; an unchanged name would only add a pointless
    // undo step.
    if (name.isEmpty() || name == current)
        return;
    if (!renamePack(name))
        QMessageBox::warning(window, tr("Rename pack"),
                             tr("Another pack is called \"%1\" already.").arg(name.trimmed()));
}

void LoomCommands::startWeaving()
{
    if (!project->isOpen())
        return;
    // Rotations click mode writes its rotations back only when it ends, so it must end before the
    // view is built on them.
    hooks.leaveRotationsMode();
    // A view still alive is replaced, so there is never more than one.
    delete weaving;
    weaving = new WeavingModeView(project, window);
    weaving->setAttribute(Qt::WA_DeleteOnClose);
    // Must be set before the view is shown, as Qt ignores a change of modality on a visible
    // window. It keeps input away from the main window during weaving.
    weaving->setWindowModality(Qt::ApplicationModal);
    weaving->showFullScreen();
    weaving->activateWindow();
    weaving->setFocus();
}

// Does not leave rotations click mode itself: printCards() does so beforehand, and another caller
// must see to it too.
Outcome LoomCommands::printTurningCards(QPrinter *printer)
{
    if (!project->isOpen())
        return Outcome::failure(tr("There is no project to print."));
    ProjectExporter exporter(project->params(), project->threading(), project->moves(),
                             project->band());
    exporter.setTurningCards(true);
    // Running out of memory while printing becomes an ordinary failure that the caller can show.
    try {
        return exporter.print(printer);
    } catch (const std::bad_alloc &) {
        return Outcome::failure(tr("Not enough memory to print the turning cards."));
    }
}

void LoomCommands::printCards()
{
    // Done before the dialog, so the mode has ended even if the weaver then cancels.
    hooks.leaveRotationsMode();
    const auto printer = ProjectExporter::createPrinter();
    if (!hooks.dialogs()->setUpPrinter(printer.get(), tr("Print turning cards")))
        return;
    const Outcome printed = printTurningCards(printer.get());
    if (printed.failed())
        QMessageBox::critical(window, tr("Error on printing"), printed.message(), QMessageBox::Ok);
}
