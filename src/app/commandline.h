#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

class MainWindow;

// What a batch run is asked to do; the batch runner carries it out without a window.
struct BatchRequest
{
    enum Action { None, ImportAndSave, ExportImages, PrintPdf, Dump, ExportGtt };
    Action action = None;
    QString input;  // the project or GTT file read
    QString output; // the saved project, the image directory, the PDF or the GTT file
    QString format = QStringLiteral("jpg"); // the format of the images
    bool back = false;                      // the back of the band after the sheet's pages
};

// Reads the program's arguments and says what the run should do: open the window (with a
// file to open or import), run a batch action without a display, or answer and stop.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

  public:
    enum Request { OpenWindow, ShowHelp, ShowVersion, Invalid, RunBatch };

    CommandLine();
    Request parse(const QStringList &arguments);
    QString helpText() const;
    QString versionText() const;
    QString errorText() const { return error; }
    // The file given to the window; empty when the window starts without a project.
    QString fileToOpen() const { return startFile; }
    const BatchRequest &batchRequest() const { return batch; }
    bool isBatch() const { return batch.action != BatchRequest::None; }

    // Answers --help and --version before any window system is needed, so that they work
    // on a machine without a display; true when the program must stop with exitCode.
    bool answeredEarly(int argc, char *argv[], int &exitCode);
    // Parses the arguments left once the toolkit has taken its own, prints help, version or
    // error and tells main() whether to go on; exitCode is what the program returns otherwise.
    bool proceed(const QStringList &arguments, int &exitCode);

    // True when the raw arguments name a batch option: the run then needs no display, and
    // this must be known before the application object exists.
    static bool asksForBatch(int argc, char *argv[]);
    // GTT files are imported, anything else is opened as a project.
    static bool isGttFile(const QString &fileName);
    // Opens or imports the file given for the window as the menu commands do, reporting in
    // their message boxes; nothing happens without a file.
    void openStartFile(MainWindow *window) const;

  private:
    bool answer(Request request, int &exitCode);
    Request readBatch();
    Request readWindowFile();
    int countBatchActions() const;

    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QCommandLineOption importOption;
    QCommandLineOption saveOption;
    QCommandLineOption imagesOption;
    QCommandLineOption pdfOption;
    QCommandLineOption dumpOption;
    QCommandLineOption exportGttOption;
    QCommandLineOption formatOption;
    QCommandLineOption backOption;
    QString error;
    QString startFile;
    BatchRequest batch;
};
