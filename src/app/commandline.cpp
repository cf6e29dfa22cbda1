#include "app/commandline.h"

#include "app/mainwindow.h"

#include <QFileInfo>

#include <cstdio>

namespace {
// The long names of the options that run without a window, as typed on the command line.
const char *const batchOptionNames[] = {"import-gtt", "save", "export-images",
                                        "print-pdf",  "dump", "export-gtt"};
} // namespace

CommandLine::CommandLine()
    : helpOption({"h", "help"}, tr("Displays help on the command line options.")),
      versionOption({"v", "version"}, tr("Displays the version of the program.")),
      importOption("import-gtt",
                   tr("Imports the GTT file IN, guesses every complete warp and saves the "
                      "project given by --save, without opening a window."),
                   tr("IN.gtt")),
      saveOption("save", tr("The project file written by --import-gtt."), tr("OUT.vtd")),
      imagesOption("export-images",
                   tr("Writes the threading, rotations, band and turning list images of INPUT (a "
                      "project or a GTT file) into DIR, named <project>-threading.jpg, "
                      "<project>-moves.jpg, <project>-band.jpg and <project>-turning.jpg (or "
                      ".png, .svg with --format)."),
                   tr("DIR")),
      pdfOption("print-pdf",
                tr("Prints the threading, rotations, band and turning list pages of INPUT into "
                   "the PDF file OUT."),
                tr("OUT.pdf")),
      dumpOption("dump",
                 tr("Writes the project INPUT (a project or a GTT file) as JSON on the standard "
                    "output."),
                 tr("INPUT")),
      exportGttOption("export-gtt",
                      tr("Writes the project INPUT (a project or a GTT file) as the threaded-in "
                         "GTT file OUT."),
                      tr("OUT.gtt")),
      formatOption("format",
                   tr("The format of the images written by --export-images: jpg (the default), "
                      "png or svg."),
                   tr("FORMAT"), QStringLiteral("jpg")),
      backOption("back", tr("With --export-images or --print-pdf: adds the back of the band "
                            "(<project>-back image, or a last page), for cards with 4 or 6 "
                            "holes."))
{
    parser.setApplicationDescription(
        tr("Velmorante: paint a tablet-woven band and find how each card is threaded and "
           "turned."));
    parser.addOptions({helpOption, versionOption, importOption, saveOption, imagesOption, pdfOption,
                       dumpOption, exportGttOption, formatOption, backOption});
    parser.addPositionalArgument(
        tr("FILE"),
        tr("A project (.vtd) to open, or a GTT file (.gtt) to import, in the window; "
           "with --export-images, --print-pdf or --export-gtt, the INPUT file."),
        tr("[FILE]"));
}

CommandLine::Request CommandLine::parse(const QStringList &arguments)
{
    error.clear();
    startFile.clear();
    batch = BatchRequest();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return Invalid;
    }
    if (parser.isSet(helpOption))
        return ShowHelp;
    if (parser.isSet(versionOption))
        return ShowVersion;
    if (countBatchActions() > 0 || parser.isSet(saveOption))
        return readBatch();
    return readWindowFile();
}

int CommandLine::countBatchActions() const
{
    int count = 0;
    for (const QCommandLineOption *option :
         {&importOption, &imagesOption, &pdfOption, &dumpOption, &exportGttOption})
        count += parser.isSet(*option) ? 1 : 0;
    return count;
}

CommandLine::Request CommandLine::readWindowFile()
{
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        error = tr("Unexpected argument '%1'.").arg(files.at(1));
        return Invalid;
    }
    if (!files.isEmpty())
        startFile = files.first();
    return OpenWindow;
}

CommandLine::Request CommandLine::readBatch()
{
    if (countBatchActions() > 1) {
        error = tr("Only one of --import-gtt, --export-images, --print-pdf, --export-gtt and "
                   "--dump can be given at a time.");
        return Invalid;
    }
    if (parser.isSet(formatOption) && !parser.isSet(imagesOption)) {
        error = tr("--format goes with --export-images.");
        return Invalid;
    }
    if (parser.isSet(backOption) && !parser.isSet(imagesOption) && !parser.isSet(pdfOption)) {
        error = tr("--back goes with --export-images or --print-pdf.");
        return Invalid;
    }
    const QString format = parser.value(formatOption).toLower();
    if (!QStringList{"jpg", "png", "svg"}.contains(format)) {
        error =
            tr("Unknown image format '%1': use jpg, png or svg.").arg(parser.value(formatOption));
        return Invalid;
    }
    if (parser.isSet(importOption) != parser.isSet(saveOption)) {
        error = tr("--import-gtt and --save go together.");
        return Invalid;
    }
    const QStringList files = parser.positionalArguments();
    const bool needsInput =
        parser.isSet(imagesOption) || parser.isSet(pdfOption) || parser.isSet(exportGttOption);
    if (needsInput && files.isEmpty()) {
        error = tr("The INPUT file is missing.");
        return Invalid;
    }
    if (files.size() > (needsInput ? 1 : 0)) {
        error = tr("Unexpected argument '%1'.").arg(files.at(needsInput ? 1 : 0));
        return Invalid;
    }
    if (parser.isSet(importOption)) {
        batch = {BatchRequest::ImportAndSave, parser.value(importOption), parser.value(saveOption)};
    } else if (parser.isSet(imagesOption)) {
        batch = {BatchRequest::ExportImages, files.first(), parser.value(imagesOption), format,
                 parser.isSet(backOption)};
    } else if (parser.isSet(pdfOption)) {
        batch = {BatchRequest::PrintPdf, files.first(), parser.value(pdfOption),
                 QStringLiteral("jpg"), parser.isSet(backOption)};
    } else if (parser.isSet(exportGttOption)) {
        batch = {BatchRequest::ExportGtt, files.first(), parser.value(exportGttOption)};
    } else {
        batch = {BatchRequest::Dump, parser.value(dumpOption), QString()};
    }
    return RunBatch;
}

bool CommandLine::asksForBatch(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--"))
            return false;
        for (const char *name : batchOptionNames) {
            const QString option = QLatin1String("--") + QLatin1String(name);
            if (argument == option || argument.startsWith(option + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

bool CommandLine::isGttFile(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("gtt"), Qt::CaseInsensitive) == 0;
}

void CommandLine::openStartFile(MainWindow *window) const
{
    if (startFile.isEmpty())
        return;
    if (isGttFile(startFile))
        window->importGttAndReport(startFile);
    else
        window->openProjectAndReport(startFile);
}

QString CommandLine::helpText() const
{
    // Without an application object yet, the parser cannot know the program's name.
    QString text = parser.helpText();
    return text.replace("<executable_name>", QCoreApplication::applicationName());
}

QString CommandLine::versionText() const
{
    return QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() +
           "\n";
}

bool CommandLine::answeredEarly(int argc, char *argv[], int &exitCode)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Errors wait for the toolkit, which removes its own options (-platform, -style...) first.
    const Request request = parse(arguments);
    if (request != ShowHelp && request != ShowVersion)
        return false;
    return !answer(request, exitCode);
}

bool CommandLine::proceed(const QStringList &arguments, int &exitCode)
{
    return answer(parse(arguments), exitCode);
}

bool CommandLine::answer(Request request, int &exitCode)
{
    switch (request) {
    case OpenWindow:
    case RunBatch:
        return true;
    case ShowHelp:
        fputs(qPrintable(helpText()), stdout);
        exitCode = 0;
        return false;
    case ShowVersion:
        fputs(qPrintable(versionText()), stdout);
        exitCode = 0;
        return false;
    case Invalid:
        break;
    }
    fputs(qPrintable(
              error + "\n" +
              tr("Try '%1 --help' for more information.").arg(QCoreApplication::applicationName()) +
              "\n"),
          stderr);
    exitCode = 1;
    return false;
}
