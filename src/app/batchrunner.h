#pragma once

#include "app/commandline.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <cstdio>

class DispatchControl;
class GttExchanger;
class MainWindow;
class PatternGuesser;
class ProjectParams;

// Runs one command-line batch action without showing a window: builds the objects of the
// program as start-up does (document, guesser, importer, mediator, main window), loads a
// project or a GTT file through the main window's own open and import, then saves, exports,
// prints or dumps it. Outputs are written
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
    // What the run writes on the standard output (the dump).
    QByteArray output() const { return out; }
    // Writes the output to stream and flushes it; returns an error, empty when all was written.
    QString writeOutput(std::FILE *stream) const;

  private:
    QString load(const QString &input);
    QString openProject(const QString &fileName);
    QString importGtt(const QString &fileName);
    QString saveProject(const QString &fileName);
    QString exportImages(const QString &directory, const QString &format);
    QString exportGtt(const QString &fileName);
    QString printPdf(const QString &fileName);
    QString dump();
    QString perform(const BatchRequest &request);

    ProjectParams *params;
    PatternGuesser *guesser;
    GttExchanger *gttExchanger;
    DispatchControl *dispatch;
    MainWindow *window;
    QStringList notes;
    QByteArray out;
};
