#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

// Reads the program's arguments and says what the run should do. Options that need the
// project objects (batch work) are added here as they arrive, so main() stays short.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

  public:
    enum Request { OpenWindow, ShowHelp, ShowVersion, Invalid };

    CommandLine();
    Request parse(const QStringList &arguments);
    QString helpText() const;
    QString versionText() const;
    QString errorText() const { return error; }

    // Answers --help and --version before any window system is needed, so that they work
    // on a machine without a display; true when the program must stop with exitCode.
    bool answeredEarly(int argc, char *argv[], int &exitCode);
    // Parses the arguments left once the toolkit has taken its own, prints help, version or
    // error and tells main() whether to go on; exitCode is what the program returns otherwise.
    bool proceed(const QStringList &arguments, int &exitCode);

  private:
    bool answer(Request request, int &exitCode);

    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QString error;
};
