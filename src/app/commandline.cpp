#include "app/commandline.h"

#include <cstdio>

CommandLine::CommandLine()
    : helpOption({"h", "help"}, tr("Displays help on the command line options.")),
      versionOption({"v", "version"}, tr("Displays the version of the program."))
{
    parser.setApplicationDescription(tr("Velmorante : guess cards threading for you !"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
}

CommandLine::Request CommandLine::parse(const QStringList &arguments)
{
    error.clear();
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return Invalid;
    }
    if (parser.isSet(helpOption))
        return ShowHelp;
    if (parser.isSet(versionOption))
        return ShowVersion;
    if (!parser.positionalArguments().isEmpty()) {
        error = tr("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        return Invalid;
    }
    return OpenWindow;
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
