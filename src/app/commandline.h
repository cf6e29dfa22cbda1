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

    // Parses the application's arguments, prints help, version or error and tells main()
    // whether to go on; exitCode is what the program returns when it stops here.
    bool proceed(const QStringList &arguments, int &exitCode);

  private:
    QCommandLineParser parser;
    QCommandLineOption helpOption;
    QCommandLineOption versionOption;
    QString error;
};
