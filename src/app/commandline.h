#pragma once

#include "document/makeweavable.h"
#include "document/pictureimport.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

class MainWindow;

// What a batch run is asked to do; the batch runner carries it out without a window.
struct BatchRequest
{
    enum Action {
        None,
        ImportAndSave,
        ExportImages,
        PrintPdf,
        Dump,
        ExportGtt,
        MakeWeavableAndSave,
        ImportPictureAndSave,
        ReduceTwist
    };
    Action action = None;
    QString input; // the project or GTT file read
    // The saved project, the image directory, the PDF, the GTT file or the dump's file (empty
    // for the standard output).
    QString output;
    QString format = QStringLiteral("jpg"); // the format of the images
    MakeWeavable::Options weavable;         // Make weavable, alone or after a picture
    PictureImport::Settings picture;
    bool turningCards = false;              // --print-pdf writes the turning cards
    int twistBound = -1; // full rotations allowed by --reduce-twist; -1 for the options' own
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
    bool readWeavableOptions();
    bool readPictureSettings();
    bool readNumber(const QCommandLineOption &option, int minimum, int maximum, int &value);

    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QCommandLineOption importOption;
    QCommandLineOption saveOption;
    QCommandLineOption imagesOption;
    QCommandLineOption pdfOption;
    QCommandLineOption dumpOption;
    QCommandLineOption exportGttOption;
    QCommandLineOption outputOption;
    QCommandLineOption formatOption;
    QCommandLineOption makeWeavableOption;
    QCommandLineOption importPictureOption;
    QCommandLineOption cardsOption;
    QCommandLineOption picksOption;
    QCommandLineOption holesOption;
    QCommandLineOption coloursOption;
    QCommandLineOption keepThreadingOption;
    QCommandLineOption notCyclicOption;
    QCommandLineOption noIdlesOption;
    QCommandLineOption twistOption;
    QCommandLineOption coloursOnlyOption;
    QCommandLineOption turningCardsOption;
    QCommandLineOption reduceTwistOption;
    QCommandLineOption twistBoundOption;
    QCommandLineOption backOption;
    QString error;
    QString startFile;
    BatchRequest batch;
};
