/*
 * Turns the program's arguments into a request: open the window, run a batch action, show help or
 * version, or report a mistake. parse() keeps the details in members, startFile for the window,
 * batch for a run and error for a refusal, and starts each call by clearing them. asksForBatch()
 * and answeredEarly() work on the raw argv and can run before an application object exists;
 * proceed() then judges the arguments that remain once the toolkit has taken its own. answer()
 * prints what has to be printed and tells the caller whether to go on.
 */
#include "app/commandline.h"

#include "app/mainwindow.h"
#include "document/loomsettings.h"

#include <QFileInfo>

#include <cstdio>

namespace {
// The long names of the options that run without a window, as typed on the command line.
const char *const batchOptionNames[] = {"import-gtt",    "save",           "export-images",
                                        "print-pdf",     "dump",           "export-gtt",
                                        "make-weavable", "import-picture", "reduce-twist"};
// The widest twist bound accepted, in rotations, as in the options.
constexpr int maxTwistBound = 99;
} // namespace

// The texts are translated while the options are built, so a translator has to be installed before
// this object is created. --format carries the default jpg, which value() returns even when the
// option is absent; isSet() tells the two cases apart. Limits shown in the picture texts come from
// PictureImport and follow its constants.
CommandLine::CommandLine()
    : helpOption({"h", "help"}, tr("Displays help on the command line options.")),
      versionOption({"v", "version"}, tr("Displays the version of the program.")),
      importOption("import-gtt",
                   tr("Imports the GTT file IN, guesses every complete warp and saves the "
                      "project given by --save, without opening a window."),
                   tr("IN.gtt")),
      saveOption("save",
                 tr("The project file written by --import-gtt, --make-weavable, "
                    "--import-picture or --reduce-twist."),
                 tr("OUT.vtd")),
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
                    "output, or into the file given by --output."),
                 tr("INPUT")),
      exportGttOption("export-gtt",
                      tr("Writes the project INPUT (a project or a GTT file) as the threaded-in "
                         "GTT file OUT."),
                      tr("OUT.gtt")),
      outputOption("output",
                   tr("The file written by --dump instead of the standard output, replaced only "
                      "once the whole dump is written."),
                   tr("FILE")),
      formatOption("format",
                   tr("The format of the images written by --export-images: jpg (the default), "
                      "png or svg."),
                   tr("FORMAT"), QStringLiteral("jpg")),
      makeWeavableOption("make-weavable",
                         tr("Changes every warp of INPUT (a project or a GTT file) that no card "
                            "weaves into the nearest band that cards weave, and saves the "
                            "project given by --save, without opening a window."),
                         tr("INPUT")),
      importPictureOption("import-picture",
                          tr("Makes a project of the picture IMAGE (one pixel per card and pick "
                             "when --cards and --picks give its size), makes it weavable and "
                             "saves it as given by --save, without opening a window."),
                          tr("IMAGE")),
      cardsOption("cards",
                  tr("The cards of --import-picture (1 to %1).").arg(PictureImport::maxCards),
                  tr("N")),
      picksOption("picks",
                  tr("The picks of --import-picture; by default as many as keep the picture's "
                     "proportions."),
                  tr("P")),
      holesOption("holes",
                  tr("The holes per card of --import-picture (%1 to %2, 4 by default).")
                      .arg(PictureImport::minHoles)
                      .arg(PictureImport::maxHoles),
                  tr("H")),
      coloursOption("colours",
                    tr("The colours taken from the picture by --import-picture (%1 to %2, 6 by "
                       "default).")
                        .arg(PictureImport::minColours)
                        .arg(PictureImport::maxColours),
                    tr("K")),
      keepThreadingOption("keep-threading",
                          tr("With --make-weavable: every card keeps its threading and mount, "
                             "only its turns change.")),
      notCyclicOption("not-cyclic", tr("With --make-weavable: the cards need not come home at "
                                       "the end of the pattern.")),
      noIdlesOption("no-idles",
                    tr("With --make-weavable or --import-picture: no card stays idle.")),
      twistOption("twist",
                  tr("With --make-weavable or --import-picture: the most full card rotations of "
                     "net twist over the band (by default the twist threshold of the options)."),
                  tr("ROTATIONS")),
      coloursOnlyOption("colours-only",
                        tr("With --make-weavable: a pick whose slant differs counts as woven.")),
      turningCardsOption("turning-cards",
                         tr("Makes --print-pdf print the turning cards (a line per pick to tick, "
                            "in large type) instead of the sheet.")),
      reduceTwistOption(
          "reduce-twist",
          tr("Flips the cards of INPUT (a project or a GTT file) and reverses their turns so that "
             "no warp twists beyond the bound while the band stays the same, saves the project "
             "given by --save and lists each card's net turns and largest build-up before and "
             "after."),
          tr("INPUT")),
      twistBoundOption("twist-bound",
                       tr("The twist allowed by --reduce-twist, in full card rotations (by "
                          "default the twist threshold of the options)."),
                       tr("ROTATIONS")),
      backOption("back", tr("With --export-images or --print-pdf: adds the back of the band "
                            "(<project>-back image, or a last page), for cards with 4 or 6 "
                            "holes."))
{
    parser.setApplicationDescription(
        tr("Velmorante: paint a tablet-woven band and find how each card is threaded and "
           "turned."));
    // An option missing from this list is unknown to the parser and makes parse() fail. A new
    // batch action also needs its place in batchOptionNames, countBatchActions() and readBatch().
    parser.addOptions(
        {helpOption,          versionOption,   importOption,    saveOption,   imagesOption,
         pdfOption,           dumpOption,      exportGttOption, outputOption, formatOption, makeWeavableOption,
         importPictureOption, cardsOption,     picksOption,     holesOption,  coloursOption,
         keepThreadingOption, notCyclicOption, noIdlesOption,   twistOption,  coloursOnlyOption,
         turningCardsOption,  reduceTwistOption, twistBoundOption, backOption});
    // This only feeds the help text: the parser accepts any number of files, and readWindowFile()
    // and readBatch() check how many there are.
    parser.addPositionalArgument(
        tr("FILE"),
        tr("A project (.vtd) to open, or a GTT file (.gtt) to import, in the window; "
           "with --export-images, --print-pdf or --export-gtt, the INPUT file."),
        tr("[FILE]"));
}

CommandLine::Request CommandLine::parse(const QStringList &arguments)
{
    // parse() can run twice on one object, from answeredEarly() and then proceed(), so nothing of
    // the first pass may remain.
    error.clear();
    startFile.clear();
    batch = BatchRequest();
    // Unlike process(), parse() neither prints nor exits on a mistake, which leaves the message
    // and the exit status to answer().
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return Invalid;
    }
    // Help and version come before the checks on combinations, so --help works beside options that
    // do not go together. An unknown option still wins, since the parser has failed by then.
    if (parser.isSet(helpOption))
        return ShowHelp;
    if (parser.isSet(versionOption))
        return ShowVersion;
    // --save without an action is sent to readBatch() too, which refuses it; otherwise the window
    // would open and the option be ignored.
    if (countBatchActions() > 0 || parser.isSet(saveOption))
        return readBatch();
    return readWindowFile();
}

// Counts the kinds of action, not how often each is typed: --dump given twice counts as one.
// --save is left out because it names the output of another action.
int CommandLine::countBatchActions() const
{
    int count = 0;
    for (const QCommandLineOption *option :
         {&importOption, &imagesOption, &pdfOption, &dumpOption, &exportGttOption,
          &makeWeavableOption, &importPictureOption, &reduceTwistOption})
        count += parser.isSet(*option) ? 1 : 0;
    return count;
}

CommandLine::Request CommandLine::readWindowFile()
{
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // The first file is the accepted one, so the message names the second: "a.vtd b.vtd"
        // complains about b.vtd.
        error = tr("Unexpected argument '%1'.").arg(files.at(1));
        return Invalid;
    }
    if (!files.isEmpty())
        startFile = files.first();
    return OpenWindow;
}

CommandLine::Request CommandLine::readBatch()
{
    // Comes first so that the checks and the choice of action below can rely on at most one action
    // being set.
    if (countBatchActions() > 1) {
        error = tr("Only one of --import-gtt, --export-images, --print-pdf, --export-gtt, "
                   "--dump, --make-weavable, --import-picture and --reduce-twist can be given at "
                   "a time.");
        return Invalid;
    }
    if (parser.isSet(formatOption) && !parser.isSet(imagesOption)) {
        error = tr("--format goes with --export-images.");
        return Invalid;
    }
    if (parser.isSet(turningCardsOption) && !parser.isSet(pdfOption)) {
        error = tr("--turning-cards goes with --print-pdf.");
        return Invalid;
    }
    if (parser.isSet(backOption) && !parser.isSet(imagesOption) && !parser.isSet(pdfOption)) {
        error = tr("--back goes with --export-images or --print-pdf.");
        return Invalid;
    }
    // Compared in lower case, so PNG is accepted, while the error quotes the text as typed.
    // Without --format the value is jpg and the test passes for the other actions as well.
    const QString format = parser.value(formatOption).toLower();
    if (!QStringList{"jpg", "png", "svg"}.contains(format)) {
        error =
            tr("Unknown image format '%1': use jpg, png or svg.").arg(parser.value(formatOption));
        return Invalid;
    }
    if (parser.isSet(outputOption) && !parser.isSet(dumpOption)) {
        error = tr("--output goes with --dump.");
        return Invalid;
    }
    const bool saves = parser.isSet(importOption) || parser.isSet(makeWeavableOption) ||
                       parser.isSet(importPictureOption) || parser.isSet(reduceTwistOption);
    // The inequality catches both mistakes: an action that saves without --save, and --save
    // without such an action. The second case has none of the first three options set and ends in
    // the last message.
    if (saves != parser.isSet(saveOption)) {
        error = parser.isSet(makeWeavableOption)    ? tr("--make-weavable and --save go together.")
                : parser.isSet(importPictureOption) ? tr("--import-picture and --save go together.")
                : parser.isSet(reduceTwistOption)   ? tr("--reduce-twist and --save go together.")
                                                    : tr("--import-gtt and --save go together.");
        return Invalid;
    }
    // Called for every batch action, since these two also refuse options that belong to another
    // action. They write straight into batch and leave their own message in error.
    if (!readWeavableOptions() || !readPictureSettings())
        return Invalid;
    // -1 stands for "not given", and BatchRunner::reduceTwist() replaces a negative bound with the
    // threshold of the options. Zero cannot play that part, as it is a bound the user may ask for.
    int twistBound = -1;
    if (parser.isSet(twistBoundOption)) {
        bool ok = false;
        twistBound = parser.value(twistBoundOption).toInt(&ok);
        if (!parser.isSet(reduceTwistOption)) {
            error = tr("--twist-bound goes with --reduce-twist.");
            return Invalid;
        }
        // ok has to be tested as well as the range: text that is no number converts to 0, which
        // the range alone would accept.
        if (!ok || twistBound < 0 || twistBound > maxTwistBound) {
            error = tr("The twist bound must be a number of rotations from 0 to %1.")
                        .arg(maxTwistBound);
            return Invalid;
        }
    }
    const QStringList files = parser.positionalArguments();
    // These three actions take their destination as the option's value, so the input has to be a
    // separate argument. The others that read a file name it in the option itself and accept no
    // further one.
    const bool needsInput =
        parser.isSet(imagesOption) || parser.isSet(pdfOption) || parser.isSet(exportGttOption);
    if (needsInput && files.isEmpty()) {
        error = tr("The INPUT file is missing.");
        return Invalid;
    }
    // The allowed number of files is also the index of the first one too many. With --print-pdf
    // out.pdf a.vtd b.vtd, one is allowed and at(1) is b.vtd; with --dump a.vtd b.vtd, none is
    // allowed and at(0) is b.vtd.
    if (files.size() > (needsInput ? 1 : 0)) {
        error = tr("Unexpected argument '%1'.").arg(files.at(needsInput ? 1 : 0));
        return Invalid;
    }
    // The choices read above stay; the action and its files are set here.
    auto request = [this](BatchRequest::Action action, const QString &input,
                          const QString &output) {
        batch.action = action;
        batch.input = input;
        batch.output = output;
    };
    if (parser.isSet(importOption)) {
        request(BatchRequest::ImportAndSave, parser.value(importOption), parser.value(saveOption));
    } else if (parser.isSet(makeWeavableOption)) {
        request(BatchRequest::MakeWeavableAndSave, parser.value(makeWeavableOption),
                parser.value(saveOption));
    } else if (parser.isSet(importPictureOption)) {
        request(BatchRequest::ImportPictureAndSave, parser.value(importPictureOption),
                parser.value(saveOption));
    } else if (parser.isSet(imagesOption)) {
        request(BatchRequest::ExportImages, files.first(), parser.value(imagesOption));
        // The lower-case form is handed on, not the text as typed.
        batch.format = format;
        batch.back = parser.isSet(backOption);
    } else if (parser.isSet(pdfOption)) {
        request(BatchRequest::PrintPdf, files.first(), parser.value(pdfOption));
        batch.turningCards = parser.isSet(turningCardsOption);
        batch.back = parser.isSet(backOption);
    } else if (parser.isSet(reduceTwistOption)) {
        request(BatchRequest::ReduceTwist, parser.value(reduceTwistOption), parser.value(saveOption));
        batch.twistBound = twistBound;
    } else if (parser.isSet(exportGttOption)) {
        request(BatchRequest::ExportGtt, files.first(), parser.value(exportGttOption));
    } else {
        // Only --dump can be left here: the other actions are handled above, and a lone --save was
        // refused earlier. Without --output the output name is empty, which BatchRunner::dump()
        // takes as standard output.
        request(BatchRequest::Dump, parser.value(dumpOption), parser.value(outputOption));
    }
    return RunBatch;
}

bool CommandLine::readNumber(const QCommandLineOption &option, int minimum, int maximum, int &value)
{
    // An absent option is a success that leaves value alone, so the caller puts the default there
    // beforehand.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const int number = parser.value(option).toInt(&ok);
    // Both limits are allowed values. On a failure value keeps what it had and error names the
    // option: --holes 4.5 is refused because it is not a whole number.
    if (!ok || number < minimum || number > maximum) {
        error = tr("--%1 takes a whole number from %2 to %3.")
                    .arg(option.names().first())
                    .arg(minimum)
                    .arg(maximum);
        return false;
    }
    value = number;
    return true;
}

bool CommandLine::readWeavableOptions()
{
    const bool weavable = parser.isSet(makeWeavableOption) || parser.isSet(importPictureOption);
    // These options suit both actions because an imported picture is made weavable too; the group
    // below is for --make-weavable alone.
    for (const QCommandLineOption *option : {&noIdlesOption, &twistOption}) {
        if (parser.isSet(*option) && !weavable) {
            error = tr("--%1 goes with --make-weavable or --import-picture.")
                        .arg(option->names().first());
            return false;
        }
    }
    for (const QCommandLineOption *option :
         {&keepThreadingOption, &notCyclicOption, &coloursOnlyOption}) {
        if (parser.isSet(*option) && !parser.isSet(makeWeavableOption)) {
            error = tr("--%1 goes with --make-weavable.").arg(option->names().first());
            return false;
        }
    }
    MakeWeavable::Options &options = batch.weavable;
    // Set before readNumber(), which overwrites it only when --twist is given with a valid number.
    options.twistRotations = LoomSettings::thresholdRotations();
    if (!readNumber(twistOption, LoomSettings::minimumThresholdRotations,
                    LoomSettings::maximumThresholdRotations, options.twistRotations))
        return false;
    options.allowIdles = !parser.isSet(noIdlesOption);
    options.keepThreading = parser.isSet(keepThreadingOption);
    // A picture is one pattern with no slants to keep: its cards need not come home.
    const bool picture = parser.isSet(importPictureOption);
    // For a picture the result is fixed: cyclic is false and coloursOnly is true. The options that
    // could say otherwise were refused above, as they need --make-weavable.
    options.cyclic = !picture && !parser.isSet(notCyclicOption);
    options.coloursOnly = picture || parser.isSet(coloursOnlyOption);
    return true;
}

bool CommandLine::readPictureSettings()
{
    const bool picture = parser.isSet(importPictureOption);
    for (const QCommandLineOption *option :
         {&cardsOption, &picksOption, &holesOption, &coloursOption}) {
        if (parser.isSet(*option) && !picture) {
            error = tr("--%1 goes with --import-picture.").arg(option->names().first());
            return false;
        }
    }
    if (!picture)
        return true;
    // The number of cards cannot be left out, because the number of picks is worked out from it
    // when --picks is absent.
    if (!parser.isSet(cardsOption)) {
        error = tr("--import-picture needs --cards.");
        return false;
    }
    PictureImport::Settings &settings = batch.picture;
    // The chain stops at the first bad number, so error describes that one. Options not given keep
    // the defaults of PictureImport::Settings.
    return readNumber(cardsOption, 1, PictureImport::maxCards, settings.cards) &&
           readNumber(picksOption, 1, PictureImport::maxPicks, settings.picks) &&
           readNumber(holesOption, PictureImport::minHoles, PictureImport::maxHoles,
                      settings.holes) &&
           readNumber(coloursOption, PictureImport::minColours, PictureImport::maxColours,
                      settings.colours);
}

// Looks at the raw arguments without the parser and without judging whether they make sense; a
// faulty combination is left for parse() to refuse.
bool CommandLine::asksForBatch(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // By convention "--" ends the options, so what follows is a file name even if it looks
        // like an option.
        if (argument == QLatin1String("--"))
            return false;
        for (const char *name : batchOptionNames) {
            const QString option = QLatin1String("--") + QLatin1String(name);
            // The whole name has to match, alone or followed by "=": --save and --save=a.vtd
            // count, --saved does not.
            if (argument == option || argument.startsWith(option + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

bool CommandLine::isGttFile(const QString &fileName)
{
    // Judged by the last extension alone, in any case, without opening the file: "band.GTT" is a
    // GTT file, "band.gtt.vtd" is not. The window and BatchRunner::load() both rely on this, so a
    // file is treated alike in either.
    return QFileInfo(fileName).suffix().compare(QLatin1String("gtt"), Qt::CaseInsensitive) == 0;
}

void CommandLine::openStartFile(MainWindow *window) const
{
    // Filled by parse() when the window is asked for; without a file on the command line there is
    // nothing to open.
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
    // Once an application object exists the placeholder is absent and this changes nothing. Before
    // that, the name has to have been set with setApplicationName().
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
    // A parse error at this point may be due to a toolkit option: "-platform offscreen --help"
    // fails here and is answered later by proceed().
    if (request != ShowHelp && request != ShowVersion)
        return false;
    // answer() returns false when the program should end, so the sign is turned: true here means
    // the text was printed and exitCode is set.
    return !answer(request, exitCode);
}

bool CommandLine::proceed(const QStringList &arguments, int &exitCode)
{
    // True means go on with the window or the batch run, and exitCode is then left untouched;
    // false means leave with exitCode.
    return answer(parse(arguments), exitCode);
}

bool CommandLine::answer(Request request, int &exitCode)
{
    switch (request) {
    case OpenWindow:
    case RunBatch:
        return true;
    case ShowHelp:
        // Requested text goes to the standard output with status 0, so it can be piped; mistakes
        // go to the standard error stream with status 1.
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
    // Printed with fputs(), not as a format string, so a percent sign in a file name comes out as
    // it is. The pointer from qPrintable() lives only until the end of this call and must not be
    // stored.
    fputs(qPrintable(
              error + "\n" +
              tr("Try '%1 --help' for more information.").arg(QCoreApplication::applicationName()) +
              "\n"),
          stderr);
    exitCode = 1;
    return false;
}
