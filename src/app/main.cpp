#include "app/batchrunner.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "document/project.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSemaphore>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <thread>
#include <vector>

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

// Keeps a batch run within the machine's memory (or a lower limit the user set): past it an
// allocation fails and the run stops with a message, where the system would otherwise swap
// for a long while and then kill it.
static void limitMemoryToMachine()
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves its shadow memory as data, far beyond any machine's memory:
    // under a limit it could not even start. Running out of memory is then its to report.
    return;
#endif
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    rlimit limit{};
    if (pages <= 0 || pageSize <= 0 || getrlimit(RLIMIT_DATA, &limit) != 0)
        return;
    const rlim_t machine = rlim_t(pages) * rlim_t(pageSize);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > machine) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? machine : qMin(machine, limit.rlim_max);
        setrlimit(RLIMIT_DATA, &limit);
    }
}

// Qt paints large images with the threads of its global pool and waits for them, with no way
// to learn that one of them could not be started: a thread asked for once memory has run out
// would hang the run. The pool's threads are therefore started first and kept for the whole
// run. Whether that many threads can start is tried beforehand with threads that report a
// failure; the C library keeps their stacks for the pool's threads to reuse.
static bool startPaintingThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int count = qMax(1, pool->maxThreadCount());
    QSemaphore probeGate;
    std::vector<std::thread> probes;
    bool started = true;
    try {
        probes.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            probes.emplace_back([&probeGate] { probeGate.acquire(); });
    } catch (const std::exception &) { // no thread (std::system_error) or no memory
        started = false;
    }
    probeGate.release(int(probes.size()));
    for (std::thread &probe : probes)
        probe.join();
    if (!started)
        return false;
    pool->setExpiryTimeout(-1);
    // Each task keeps its thread busy until all are queued, so that each gets a thread of its own.
    auto gate = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
        pool->start([gate] { gate->acquire(); });
    gate->release(count);
    return true;
}

// Runs a batch action with no window shown: messages go to the standard error stream, the
// dump to the standard output. A dump that cannot be written fails the run.
static int runBatch(const BatchRequest &request)
{
    // Made ready first: once memory has run out there may be none left to build it.
    const QByteArray outOfMemory =
        QCoreApplication::translate("BatchRunner",
                                    "Not enough memory to finish the command: nothing was written.")
            .toLocal8Bit() +
        '\n';
    if (!startPaintingThreads()) {
        std::fputs(outOfMemory.constData(), stderr);
        return 1;
    }
    limitMemoryToMachine();
    // Not freed when memory ran out: freeing a large project could itself need memory, and the
    // process ends right after. Files being written are dropped as the failure unwinds.
    auto *runner = new BatchRunner;
    runner->setStandardOutput(stdout);
    int status = 1;
    try {
        status = runner->run(request);
    } catch (const std::bad_alloc &) {
        std::fputs(outOfMemory.constData(), stderr);
        return 1;
    }
    QStringList messages = runner->messages();
    // A dump that does not reach its reader is a failure like any other.
    const Outcome written = runner->writeOutput(stdout);
    if (written.failed())
        messages.append(written.message());
    for (const QString &message : messages)
        fprintf(stderr, "%s\n", qPrintable(message));
    delete runner;
    return written ? status : 1;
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
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName("org.velmorante.Velmorante");
    // The historical style is gone from Qt 6; Fusion took its place.
    if (!QApplication::setStyle("plastique"))
        QApplication::setStyle("Fusion");
    Q_INIT_RESOURCE(icons);
    QApplication::setWindowIcon(
        QIcon::fromTheme("org.velmorante.Velmorante", QIcon(":/icons/velmorante.png")));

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

    MainWindow window(std::make_unique<Project>());
    window.show();
    // Once the window is up, so that its message boxes have a parent on screen.
    QTimer::singleShot(0, &window, [&commandLine, &window] { commandLine.openStartFile(&window); });
    return app.exec();
}
