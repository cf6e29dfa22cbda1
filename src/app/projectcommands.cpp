/*
 * Carries out file and output work on a project it only refers to, so that project must outlive
 * it. Both ways of reading meet in finishLoading, which runs the caller's hook between the read
 * and the guess. Printing and the exports refuse at once when no project is open. Results go back
 * as an Outcome, and showing them is left to the caller.
 */
#include "app/projectcommands.h"

#include "document/project.h"
#include "gtt/gttwriter.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QPrinter>

#include <new>

ProjectCommands::ProjectCommands(Project &project) : project(project) {}

ProjectExporter ProjectCommands::exporter() const
{
    // Built anew for each command, so a changed includeBack counts from the next print or image
    // export.
    ProjectExporter exporter(project.params(), project.threading(), project.moves(),
                             project.band());
    exporter.setIncludeBack(includeBack);
    return exporter;
}

Outcome ProjectCommands::finishLoading(const Outcome &read, const BeforeGuessing &beforeGuessing)
{
    if (read.failed())
        return read;
    // The hook is optional: calling an empty std::function would throw.
    if (beforeGuessing)
        beforeGuessing();
    project.finishLoading();
    return read;
}

Outcome ProjectCommands::open(const QString &path, const BeforeGuessing &beforeGuessing)
{
    return finishLoading(project.readFile(path), beforeGuessing);
}

Outcome ProjectCommands::importGtt(const QString &path, const BeforeGuessing &beforeGuessing)
{
    const Outcome loaded = finishLoading(project.readGtt(path), beforeGuessing);
    // Which cards no rotations weave is known once they are guessed.
    const QString unwoven = project.importWarning();
    // Failure is tested first, so a read error is never replaced by the notice.
    return loaded.failed() || unwoven.isEmpty() ? loaded : Outcome::withNotice(unwoven);
}

Outcome ProjectCommands::save(const QString &path)
{
    return project.save(path);
}

Outcome ProjectCommands::print(std::unique_ptr<QPrinter> &printer, bool turningCards)
{
    if (!project.isOpen())
        return Outcome::failure(tr("There is no project to print."));
    try {
        // Declared inside the try block, so it is already destroyed when the handler gives up the
        // printer.
        ProjectExporter pages = exporter();
        pages.setTurningCards(turningCards);
        return pages.print(printer.get());
    } catch (const std::bad_alloc &) {
        // The pointer came by reference, so the caller's own is null afterwards.
        printer.release();
        return Outcome::failure(ProjectExporter::outOfMemoryText());
    }
}

Outcome ProjectCommands::exportImages(const QString &directory, ProjectExporter::ImageFormat format)
{
    if (!project.isOpen())
        return Outcome::failure(tr("There is no project to export."));
    try {
        return exporter().exportImages(directory, format);
    } catch (const std::bad_alloc &) {
        return Outcome::failure(ProjectExporter::outOfMemoryText());
    }
}

Outcome ProjectCommands::exportGtt(const QString &path)
{
    if (!project.isOpen())
        return Outcome::failure(tr("There is no project to export."));
    const MovesModel *moves = project.moves();
    const ThreadingModel *threading = project.threading();
    // The band is not handed over, so includeBack has no effect here.
    const GttWriter writer(project.params(), moves->movesForS, moves->movesForZ, moves->flips,
                           threading->threadingForS, threading->threadingForZ);
    return writer.write(path);
}
