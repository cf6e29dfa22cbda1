#pragma once

#include "app/commandline.h"
#include "document/project.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <cstdio>

class ProjectExporter;

// Runs one command-line batch action on a project alone, without any window or widget: loads
// a project or a GTT file through the same Project open and import that the window uses
// (guessing included), then saves, exports, prints or dumps it. Outputs are written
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
    // Writes the output to stream and flushes it; returns an error, empty when all was written.
    QString writeOutput(std::FILE *stream) const;

  private:
    QString load(const QString &input);
    QString openProject(const QString &fileName);
    QString importGtt(const QString &fileName);
    QString importPicture(const QString &fileName, PictureImport::Settings settings);
    void makeWeavable(const MakeWeavable::Options &options);
    QString saveProject(const QString &fileName);
    QString exportImages(const QString &directory, const QString &format);
    QString exportGtt(const QString &fileName);
    QString printPdf(const QString &fileName, bool turningCards);
    QString dump(const QString &fileName);
    QString dumpTo(std::FILE *stream);
    // Why the standard output failed, from errno.
    static QString streamFailure();
    QString reduceTwist(int boundRotations, const QString &fileName);
    QString perform(const BatchRequest &request);
    ProjectExporter exporter();

    Project project;
    QStringList notes;
    // The back of the band goes with the sheet (--back).
    bool includeBack = false;
    QByteArray out;
    std::FILE *standardOutput = nullptr;
};
