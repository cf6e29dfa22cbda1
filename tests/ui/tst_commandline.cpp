#include "app/commandline.h"

#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

  private slots:
    void requests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("request");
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
        QTest::newRow("help wins over version") << QStringList{"velmorante", "--version", "--help"}
                                                << int(CommandLine::ShowHelp) << QString();
        QTest::newRow("unknown option") << QStringList{"velmorante", "--frobnicate"}
                                        << int(CommandLine::Invalid) << QString("frobnicate");
        QTest::newRow("stray argument") << QStringList{"velmorante", "band.vtd"}
                                        << int(CommandLine::Invalid) << QString("band.vtd");
    }

    void requests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, request);
        QFETCH(QString, errorMentions);
        CommandLine commandLine;
        QCOMPARE(int(commandLine.parse(arguments)), request);
        if (errorMentions.isEmpty())
            QVERIFY(commandLine.errorText().isEmpty());
        else
            QVERIFY2(commandLine.errorText().contains(errorMentions),
                     qPrintable(commandLine.errorText()));
    }

    void helpListsTheOptions()
    {
        CommandLine commandLine;
        commandLine.parse({"velmorante", "--help"});
        const QString help = commandLine.helpText();
        QVERIFY(help.contains("--help"));
        QVERIFY(help.contains("--version"));
        QVERIFY(!help.contains("<executable_name>"));
    }

    void versionNamesTheProgram()
    {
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
        char prog[] = "velmorante", version[] = "--version", style[] = "-style";
        char *withVersion[] = {prog, version};
        QVERIFY(commandLine.answeredEarly(2, withVersion, code));
        QCOMPARE(code, 0);
        code = -1;
        char *withToolkitOption[] = {prog, style};
        QVERIFY(!commandLine.answeredEarly(2, withToolkitOption, code));
        QCOMPARE(code, -1);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
