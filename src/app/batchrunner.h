#pragma once

#include "app/commandline.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class BandModel;
class DesignWidget;
class DispatchControl;
class GttExchanger;
class MovesModel;
class PatternGuesser;
class ProjectParams;
class ThreadingModel;

// Runs one command-line batch action without showing a window: loads a project or a GTT
// file through the same objects as the window (document, guesser, importer, mediator and the
// design area with its models), then saves, exports, prints or dumps it. Outputs are written
// under temporary names and put in place only when everything succeeded, so a failed run
// leaves no partial file behind.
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

    static bool isGttFile(const QString &fileName);

  private:
    QString load(const QString &input);
    QString openProject(const QString &fileName);
    QString importGtt(const QString &fileName);
    QString saveProject(const QString &fileName);
    QString exportImages(const QString &directory);
    QString printPdf(const QString &fileName);
    QString dump();
    QString perform(const BatchRequest &request);

    void openDesign();
    void closeDesign();
    BandModel *bandModel() const;
    MovesModel *movesModel() const;
    ThreadingModel *threadingModel() const;

    ProjectParams *params;
    PatternGuesser *guesser;
    GttExchanger *gttExchanger;
    DispatchControl *dispatch;
    DesignWidget *designWidget = nullptr;
    QStringList notes;
    QByteArray out;
};
