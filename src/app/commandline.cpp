#include "app/commandline.h"

#include <cstdio>

CommandLine::CommandLine()
    : helpOption({"h", "help"}, tr("Displays help on the command line options.")),
      versionOption({"v", "version"}, tr("Displays the version of the program."))
{
    parser.setApplicationDescription(
        tr("Velmorante : guess cards threading for you !"));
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
    return parser.helpText();
}

QString CommandLine::versionText() const
{
    return QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() +
           "\n";
}

bool CommandLine::proceed(const QStringList &arguments, int &exitCode)
{
    switch (parse(arguments)) {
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
    fputs(qPrintable(error + "\n" + tr("Try '%1 --help' for more information.")
                                         .arg(QCoreApplication::applicationName()) +
                     "\n"),
          stderr);
    exitCode = 1;
    return false;
}
