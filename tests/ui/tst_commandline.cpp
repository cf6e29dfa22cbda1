/*
 * Checks how CommandLine turns an argument list into one request: open a window, show help, show
 * the version, run a batch action, or refuse with an error text. parse() takes the list, and the
 * tests then read the error text, the batch request or the window file from the same object.
 * proceed() reduces the outcome to going on or stopping with an exit code, while asksForBatch()
 * and answeredEarly() work on the raw argc and argv. A function ending in _data fills a table, and
 * the slot it is named after runs once for each row.
 */
#include "app/commandline.h"

#include <QTest>

// No field is shared between the tests: those that need a CommandLine build their own, so rows
// cannot influence each other. The application name and version are the exception, being set for
// the whole process.
class TestCommandLine : public QObject
{
    Q_OBJECT

  private slots:
    void requests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("request");
        // An empty value is a check too: requests() then demands an empty error text. A row
        // expecting Invalid therefore has to name a word that the message contains.
        QTest::addColumn<QString>("errorMentions");

        QTest::newRow("no argument")
            << QStringList{"velmorante"} << int(CommandLine::OpenWindow) << QString();
        QTest::newRow("--help") << QStringList{"velmorante", "--help"} << int(CommandLine::ShowHelp)
                                << QString();
        QTest::newRow("-h") << QStringList{"velmorante", "-h"} << int(CommandLine::ShowHelp)
                            << QString();
        QTest::newRow("--version")
            << QStringList{"velmorante", "--version"} << int(CommandLine::ShowVersion) << QString();
        QTest::newRow("-v") << QStringList{"velmorante", "-v"} << int(CommandLine::ShowVersion)
                            << QString();
        // The version option stands first, so a parser that answered the first option it met would
        // fail this row.
        QTest::newRow("help wins over version") << QStringList{"velmorante", "--version", "--help"}
                                                << int(CommandLine::ShowHelp) << QString();
        QTest::newRow("unknown option") << QStringList{"velmorante", "--frobnicate"}
                                        << int(CommandLine::Invalid) << QString("frobnicate");
        QTest::newRow("file for the window")
            << QStringList{"velmorante", "band.vtd"} << int(CommandLine::OpenWindow) << QString();
        // One file is accepted for the window, so the message has to name the second one, the file
        // that is too many.
        QTest::newRow("two files") << QStringList{"velmorante", "band.vtd", "other.gtt"}
                                   << int(CommandLine::Invalid) << QString("other.gtt");
        QTest::newRow("dump") << QStringList{"velmorante", "--dump", "b.gtt"}
                              << int(CommandLine::RunBatch) << QString();
        QTest::newRow("save without import") << QStringList{"velmorante", "--save", "b.vtd"}
                                             << int(CommandLine::Invalid) << QString("--save");
        // Each action is complete by itself, the dump with its own b.gtt and the images with d and
        // the last b.gtt. What is refused is the combination.
        QTest::newRow("two batch actions")
            << QStringList{"velmorante", "--dump", "b.gtt", "--export-images", "d", "b.gtt"}
            << int(CommandLine::Invalid) << QString("--dump");
        // The word d is taken as the value of the option, which leaves no input. The comparison is
        // case-sensitive, so the message must hold INPUT in capitals.
        QTest::newRow("images without input") << QStringList{"velmorante", "--export-images", "d"}
                                              << int(CommandLine::Invalid) << QString("INPUT");
        QTest::newRow("output without dump")
            << QStringList{"velmorante", "--export-gtt", "o.gtt", "b.vtd", "--output", "d.json"}
            << int(CommandLine::Invalid) << QString("--output");
        // --dump takes its input as its own value, unlike --export-images, whose input stands
        // alone. A further file is therefore left over and refused.
        QTest::newRow("dump with a stray file")
            << QStringList{"velmorante", "--dump", "b.gtt", "c.gtt"} << int(CommandLine::Invalid)
            << QString("c.gtt");
    }

    void requests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, request);
        QFETCH(QString, errorMentions);
        CommandLine commandLine;
        // The enum is compared as int because the table column holds an int.
        QCOMPARE(int(commandLine.parse(arguments)), request);
        if (errorMentions.isEmpty())
            QVERIFY(commandLine.errorText().isEmpty());
        else
            QVERIFY2(commandLine.errorText().contains(errorMentions),
                     qPrintable(commandLine.errorText()));
    }

    // Each batch option fills the request with its input and output.
    void batchRequests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("import") << QStringList{"velmorante", "--import-gtt", "a.gtt", "--save",
                                               "b.vtd"}
                                << int(BatchRequest::ImportAndSave) << "a.gtt"
                                << "b.vtd";
        QTest::newRow("images") << QStringList{"velmorante", "--export-images", "dir", "a.vtd"}
                                << int(BatchRequest::ExportImages) << "a.vtd"
                                << "dir";
        QTest::newRow("input first") << QStringList{"velmorante", "a.gtt", "--print-pdf", "o.pdf"}
                                     << int(BatchRequest::PrintPdf) << "a.gtt"
                                     << "o.pdf";
        QTest::newRow("images with the back")
            << QStringList{"velmorante", "--export-images", "dir", "a.vtd", "--back"}
            << int(BatchRequest::ExportImages) << "a.vtd"
            << "dir";
        QTest::newRow("pdf with the back")
            << QStringList{"velmorante", "--back", "--print-pdf", "o.pdf", "a.gtt"}
            << int(BatchRequest::PrintPdf) << "a.gtt"
            << "o.pdf";
        // The value is joined with an equals sign, and the capitals of the file name must survive.
        // The null output also matches an empty one, since QString compares the two as equal.
        QTest::newRow("dump") << QStringList{"velmorante", "--dump=a.GTT"}
                              << int(BatchRequest::Dump) << "a.GTT" << QString();
        // Here the output comes from a separate option, given before the action it belongs to.
        QTest::newRow("dump into a file")
            << QStringList{"velmorante", "--output", "d.json", "--dump", "a.vtd"}
            << int(BatchRequest::Dump) << "a.vtd"
            << "d.json";
    }

    void batchRequests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, input);
        QFETCH(QString, output);
        CommandLine commandLine;
        // A failed QCOMPARE leaves the slot, so the request below is read only after a successful
        // parse.
        QCOMPARE(int(commandLine.parse(arguments)), int(CommandLine::RunBatch));
        QVERIFY(commandLine.isBatch());
        QCOMPARE(int(commandLine.batchRequest().action), action);
        QCOMPARE(commandLine.batchRequest().input, input);
        QCOMPARE(commandLine.batchRequest().output, output);
        // The expected flag is derived from the row itself: true for the two rows that hold
        // --back, false for the other five.
        QCOMPARE(commandLine.batchRequest().back, arguments.contains("--back"));
        QVERIFY(commandLine.fileToOpen().isEmpty());
    }

    void turningCardsGoWithPrintPdf()
    {
        // One object is parsed three times, so each call must replace the result of the one
        // before: flag off, flag on, then an error.
        CommandLine commandLine;
        QCOMPARE(int(commandLine.parse({"velmorante", "--print-pdf", "o.pdf", "a.vtd"})),
                 int(CommandLine::RunBatch));
        QVERIFY(!commandLine.batchRequest().turningCards);
        QCOMPARE(int(commandLine.parse(
                     {"velmorante", "--turning-cards", "--print-pdf", "o.pdf", "a.vtd"})),
                 int(CommandLine::RunBatch));
        QVERIFY(commandLine.batchRequest().turningCards);
        QCOMPARE(int(commandLine.parse({"velmorante", "--turning-cards", "--dump", "a.vtd"})),
                 int(CommandLine::Invalid));
        QVERIFY(commandLine.errorText().contains("--turning-cards"));
    }

    // The display is chosen before the arguments are parsed properly, from the raw words.
    void batchIsSeenBeforeTheToolkitStarts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("batch");
        QTest::newRow("none") << QStringList{"velmorante", "a.vtd"} << false;
        QTest::newRow("dump") << QStringList{"velmorante", "--dump", "a.vtd"} << true;
        // The option name has to be recognised up to the equals sign, yet --dumping below, which
        // merely starts with --dump, must not count.
        QTest::newRow("joined value")
            << QStringList{"velmorante", "--print-pdf=o.pdf", "a"} << true;
        QTest::newRow("toolkit option first")
            << QStringList{"velmorante", "-style", "Fusion", "--export-images", "d", "a"} << true;
        // After a bare double dash the words are plain arguments, so --dump is a file name here.
        QTest::newRow("after the end of options")
            << QStringList{"velmorante", "--", "--dump"} << false;
        QTest::newRow("prefix only") << QStringList{"velmorante", "--dumping"} << false;
    }

    void batchIsSeenBeforeTheToolkitStarts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, batch);
        QList<QByteArray> words;
        for (const QString &argument : arguments)
            words.append(argument.toLocal8Bit());
        QList<char *> argv;
        // The reference matters: data() on a copy would detach it, and the stored pointer would
        // dangle once the copy was destroyed. The list of words must also outlive the call below.
        for (QByteArray &word : words)
            argv.append(word.data());
        QCOMPARE(CommandLine::asksForBatch(argv.size(), argv.data()), batch);
    }

    void windowFile()
    {
        CommandLine commandLine;
        QCOMPARE(int(commandLine.parse({"velmorante", "band.gtt"})), int(CommandLine::OpenWindow));
        QCOMPARE(commandLine.fileToOpen(), QString("band.gtt"));
        QVERIFY(!commandLine.isBatch());
    }

    void helpListsTheOptions()
    {
        CommandLine commandLine;
        // The result is not checked here, as a row of requests() already covers --help.
        commandLine.parse({"velmorante", "--help"});
        const QString help = commandLine.helpText();
        QVERIFY(help.contains("--help"));
        QVERIFY(help.contains("--version"));
        for (const char *option :
             {"--import-gtt", "--save", "--export-images", "--print-pdf", "--dump", "--reduce-twist",
              "--twist-bound"})
            QVERIFY2(help.contains(option), option);
        QVERIFY(!help.contains("<executable_name>"));
    }

    void versionNamesTheProgram()
    {
        // versionText() is expected to join these two values with a space and end with a line
        // break, without any parse() before it.
        QCoreApplication::setApplicationName("velmorante");
        QCoreApplication::setApplicationVersion("1.2.3");
        CommandLine commandLine;
        QCOMPARE(commandLine.versionText(), QString("velmorante 1.2.3\n"));
    }

    // The window must open only when the arguments ask for nothing else.
    void proceedStopsWithTheRightExitCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<int>("exitCode");
        // The starting value -1 is expected back, which shows that proceed() leaves the code alone
        // when the window may open.
        QTest::newRow("window") << QStringList{"velmorante"} << true << -1;
        QTest::newRow("help") << QStringList{"velmorante", "-h"} << false << 0;
        QTest::newRow("error") << QStringList{"velmorante", "-x"} << false << 1;
    }

    void proceedStopsWithTheRightExitCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, proceeds);
        QFETCH(int, exitCode);
        CommandLine commandLine;
        int code = -1;
        QCOMPARE(commandLine.proceed(arguments, code), proceeds);
        QCOMPARE(code, exitCode);
    }

    // Help and version are answered before the toolkit starts; anything else waits for it.
    void earlyAnswers()
    {
        CommandLine commandLine;
        int code = -1;
        // Writable arrays are used because argv holds char pointers, to which string literals do
        // not convert.
        char prog[] = "velmorante", version[] = "--version", style[] = "-style";
        char *withVersion[] = {prog, version};
        QVERIFY(commandLine.answeredEarly(2, withVersion, code));
        QCOMPARE(code, 0);
        // Reset after the first call set it to 0, so that the last check can tell whether the
        // second call touched it.
        code = -1;
        char *withToolkitOption[] = {prog, style};
        QVERIFY(!commandLine.answeredEarly(2, withToolkitOption, code));
        QCOMPARE(code, -1);
    }
};

// The macro creates an application object before the slots run, so the calls meant for the time
// before the toolkit starts are tested here with one already present.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
