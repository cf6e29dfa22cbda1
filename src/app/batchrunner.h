#pragma once

#include "app/commandline.h"
#include "app/projectcommands.h"
#include "document/project.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <cstdio>

// Runs one command-line batch action on a project alone, without any window or widget: loads
// a project or a GTT file through the same commands that the window runs (guessing
// included), then saves, exports, prints or dumps it. Outputs are written
// under temporary names and put in place only when everything succeeded, so a failed run
// leaves no partial file behind and the older files as they were.
class BatchRunner : public QObject
{
    Q_OBJECT

  public:
    BatchRunner();
    ~BatchRunner() override;

    // Returns the exit status: 0 when done (warnings included), 1 on an error.
    int run(const BatchRequest &request);
    // Errors and warnings, one per entry, for the standard error stream.
    QStringList messages() const { return notes; }
    // Where a dump without an output file goes as it is made; without one it is kept for
    // output().
    void setStandardOutput(std::FILE *stream) { standardOutput = stream; }
    // What the run writes on the standard output (the dump) when no stream was set.
    QByteArray output() const { return out; }
    // Writes the output to stream and flushes it.
    Outcome writeOutput(std::FILE *stream) const;

  private:
    Outcome load(const QString &input);
    Outcome openProject(const QString &fileName);
    Outcome importGtt(const QString &fileName);
    Outcome importPicture(const QString &fileName, PictureImport::Settings settings);
    void makeWeavable(const MakeWeavable::Options &options);
    Outcome saveProject(const QString &fileName);
    Outcome exportImages(const QString &directory, const QString &format);
    Outcome exportGtt(const QString &fileName);
    Outcome printPdf(const QString &fileName, bool turningCards);
    Outcome dump(const QString &fileName);
    Outcome dumpTo(std::FILE *stream);
    // Why the standard output failed, from errno.
    static QString streamFailure();
    Outcome reduceTwist(int boundRotations, const QString &fileName);
    Outcome perform(const BatchRequest &request);

    Project project;
    ProjectCommands commands{project};
    QStringList notes;
    QByteArray out;
    std::FILE *standardOutput = nullptr;
};
