#pragma once

#include "app/projectexporter.h"
#include "base/outcome.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class Project;
class QPrinter;

// The file and output commands on a project once their file name and options are known:
// open, import GTT, save, print, export images, export GTT. The window asks for the names and
// shows the outcome; the command line parses and sequences; both run the same work here. A
// command that runs out of memory fails with ProjectExporter::outOfMemoryText() and leaves
// the files it was writing as they were.
class ProjectCommands
{
    Q_DECLARE_TR_FUNCTIONS(ProjectCommands)

  public:
    explicit ProjectCommands(Project &project);

    // Called once the file is read and before its warps are guessed: the window builds its
    // panels there, so that they show the guessing.
    using BeforeGuessing = std::function<void()>;

    // A file that cannot be read leaves no project open and the parameters at their defaults.
    Outcome open(const QString &path, const BeforeGuessing &beforeGuessing = {});
    // Done with a notice naming the cards no rotations weave, if any.
    Outcome importGtt(const QString &path, const BeforeGuessing &beforeGuessing = {});
    // Through a temporary file: a failed save leaves any previous file untouched and the
    // project modified.
    Outcome save(const QString &path);

    // The back of the band goes with the sheet and the images.
    void setIncludeBack(bool on) { includeBack = on; }
    // The sheet, or the turning cards. When memory runs out the printer is left unfinished and
    // released, never deleted: deleting it would finish a painter that cannot be finished.
    Outcome print(std::unique_ptr<QPrinter> &printer, bool turningCards = false);
    Outcome exportImages(const QString &directory,
                         ProjectExporter::ImageFormat format = ProjectExporter::Jpeg);
    Outcome exportGtt(const QString &path);

  private:
    ProjectExporter exporter() const;
    // After a read: the hook, then the guess; a failed read goes back as it is.
    Outcome finishLoading(const Outcome &read, const BeforeGuessing &beforeGuessing);

    Project &project;
    bool includeBack = false;
};
