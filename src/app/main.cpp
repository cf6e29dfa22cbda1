#include "app/batchrunner.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "control/dispatchcontrol.h"
#include "document/projectparams.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

// The program's own translation is looked for in the working directory first, then next to
// the executable (a build folder) and in the installed data folder. Not finding it is normal:
// the program then speaks English.
static void loadProgramTranslation(QTranslator &translator, const QString &locale)
{
    const QString name = "velmorante_" + locale;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList dirs = {QString(), appDir, appDir + "/../share/velmorante/translations"};
    for (const QString &dir : dirs) {
        if (translator.load(name, dir))
            return;
    }
}

// Runs a batch action with no window shown: messages go to the standard error stream, the
// dump to the standard output. A dump that cannot be written fails the run.
static int runBatch(const BatchRequest &request)
{
    BatchRunner runner;
    const int status = runner.run(request);
    QStringList messages = runner.messages();
    // A dump that does not reach its reader is a failure like any other.
    const QString outputError = runner.writeOutput(stdout);
    if (!outputError.isEmpty())
        messages.append(outputError);
    for (const QString &message : messages)
        fprintf(stderr, "%s\n", qPrintable(message));
    return outputError.isEmpty() ? status : 1;
}

int main(int argc, char *argv[])
{
    QApplication::setApplicationName("velmorante");
    QApplication::setApplicationVersion(VELMORANTE_VERSION);
    CommandLine commandLine;
    int exitCode = 0;
    if (commandLine.answeredEarly(argc, argv, exitCode))
        return exitCode;
    // Batch work must run where there is no display: choose the window-less platform before
    // the application object looks for one.
    if (CommandLine::asksForBatch(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // The historical style is gone from Qt 6; Fusion took its place.
    if (!QApplication::setStyle("plastique"))
        QApplication::setStyle("Fusion");
    Q_INIT_RESOURCE(icons);

    const QString locale = QLocale::system().name();
    QTranslator qtTranslator;
    if (qtTranslator.load("qt_" + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QTranslator programTranslator;
    loadProgramTranslation(programTranslator, locale);
    if (!programTranslator.isEmpty())
        QApplication::installTranslator(&programTranslator);

    if (!commandLine.proceed(QApplication::arguments(), exitCode))
        return exitCode;
    if (commandLine.isBatch())
        return runBatch(commandLine.batchRequest());

    auto *params = new ProjectParams();
    auto *guesser = new PatternGuesser(params);
    auto *gttExchanger = new GttExchanger(params);
    auto *dispatch = new DispatchControl(params, guesser);
    auto *window = new MainWindow(params, guesser, dispatch, gttExchanger);
    dispatch->setMainWindow(window);
    window->show();
    // Once the window is up, so that its message boxes have a parent on screen.
    QTimer::singleShot(0, window, [&commandLine, window] { commandLine.openStartFile(window); });
    return app.exec();
}
