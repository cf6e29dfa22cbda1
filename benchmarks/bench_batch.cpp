// The batch commands on the largest GTT pattern the reader accepts (1,000 cards of 2,000 picks:
// its bound of two million moves), imported with every warp complete and saved (2,001,000 band
// picks): the whole program is run, and its peak memory is compared with the same command on a
// small design, which gives what it holds per pick of the band. Each run checks that the
// command did its work (status 0, an output of the size the band calls for, read back where
// it is a file the program reads). The GTT export runs on a pattern of the same size in which
// every card turns one hole a pick, so that every warp has rotations; the picture import on a
// generated picture of as many cards and picks as it takes. An SVG of this band is refused up
// front: it is not measured here.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <vector>

namespace {

const QString program = QStringLiteral(VELMORANTE_EXECUTABLE);
const QString generator = QStringLiteral(VELMORANTE_SOURCE_DIR "/scripts/generate-gtt");

struct Size
{
    int cards;
    int picks; // of the GTT file; the band holds them and a starting row
    qint64 bandPicks() const { return qint64(cards) * (picks + 1); }
};
constexpr Size small{10, 20};
constexpr Size largest{1000, 2000};
// Make weavable and the picture import search patterns of at most 1,000 picks
// (MakeWeavable::maxPatternLength): the largest band they take is 1,000 cards of as many.
constexpr Size searched{1000, 1000};

struct Run
{
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakBytes = 0;
};

// Runs the program with its standard output into outFile and its error stream into errFile
// (or nowhere); the child's own resource use comes back with it.
Run runProgram(const QStringList &arguments, const QString &outFile,
               const QString &errFile = QStringLiteral("/dev/null"))
{
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray out = QFile::encodeName(outFile);
    const QByteArray err = QFile::encodeName(errFile);
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        const int outHandle = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errHandle = open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(outHandle, STDOUT_FILENO);
        dup2(errHandle, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LC_ALL", "C", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallSeconds = clock.nsecsElapsed() / 1e9;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakBytes = usage.ru_maxrss * 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The designs, made once: a generated GTT file of each size and the project imported from it,
// the same with every card turning one hole a pick (woven: every warp has rotations), and a
// picture of as many pixels as cards and picks.
struct Designs
{
    QTemporaryDir dir;
    QString gtt(const Size &size, bool woven = false) const
    {
        return dir.filePath(name(size, woven) + ".gtt");
    }
    QString vtd(const Size &size, bool woven = false) const
    {
        return dir.filePath(name(size, woven) + ".vtd");
    }
    QString picture(const Size &size) const { return dir.filePath(name(size, false) + ".png"); }
    static QString name(const Size &size, bool woven)
    {
        return QStringLiteral("%1-%2x%3")
            .arg(woven ? QStringLiteral("woven") : QStringLiteral("band"))
            .arg(size.cards)
            .arg(size.picks);
    }
    bool make(const Size &size, bool woven) const
    {
        QStringList arguments{generator, QString::number(size.cards), QString::number(size.picks),
                              QStringLiteral("1"), gtt(size, woven)};
        if (woven)
            arguments << QStringLiteral("--one-hole");
        return QProcess::execute(QStringLiteral("python3"), arguments) == 0 &&
               runProgram({"--import-gtt", gtt(size, woven), "--save", vtd(size, woven)},
                          dir.filePath("import.out"))
                   .ok;
    }
    // Bands of colour across the cards and along the picks, which the import reduces to a
    // few colours as it would a drawing.
    bool makePicture(const Size &size) const
    {
        QImage image(size.cards, size.picks, QImage::Format_RGB32);
        const QList<QColor> colours{Qt::darkRed, Qt::white, Qt::darkBlue, Qt::yellow};
        for (int y = 0; y < size.picks; ++y)
            for (int x = 0; x < size.cards; ++x)
                image.setPixelColor(x, y, colours.at((x / 7 + y / 11) % colours.size()));
        return image.save(picture(size));
    }
    static Designs &get()
    {
        static Designs designs;
        static const bool made = designs.make(small, false) && designs.make(largest, false) &&
                                 designs.make(small, true) && designs.make(largest, true) &&
                                 designs.make(searched, false) && designs.makePicture(small) &&
                                 designs.makePicture(searched);
        designs.ready = made;
        return designs;
    }
    bool ready = false;
};

// A command on a design: its arguments, given the folder its outputs go to (the standard
// output goes there too), the bytes its outputs must hold at least per band pick for the
// work to count (0: only that there are some), and what else must hold of the outputs of
// the largest design and of its error stream.
struct Command
{
    std::function<QStringList(const Designs &, const Size &, const QString &)> arguments;
    double outputBytesPerPick;
    std::function<bool(const QString &outputs, const QByteArray &errors)> done = nullptr;
    const Size *large = &largest;
};

// Whether the program reads a file back: its dump runs without a failure.
bool readsBack(const QString &file)
{
    QTemporaryDir dir;
    return QFileInfo(file).size() > 0 &&
           runProgram({"--dump", file, "--output", dir.filePath("dump.json")},
                      dir.filePath("stdout"))
               .ok &&
           QFileInfo(dir.filePath("dump.json")).size() > 0;
}

// What the weavable search says it left: "Picks that differ from the target: N."; -1 when
// it said nothing.
qint64 differingPicks(const QByteArray &errors)
{
    static const QRegularExpression said(QStringLiteral("differ from the target: ([0-9,]+)"));
    const QRegularExpressionMatch match = said.match(QString::fromUtf8(errors));
    return match.hasMatch() ? match.captured(1).remove(QLatin1Char(',')).toLongLong() : -1;
}

qint64 bytesUnder(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void runCommand(benchmark::State &state, const Command &command)
{
    Designs &designs = Designs::get();
    if (!designs.ready) {
        state.SkipWithError("the designs could not be made");
        return;
    }
    const Size &largeSize = *command.large;
    for (auto _ : state) {
        std::map<const Size *, Run> runs;
        qint64 written = 0;
        bool done = true;
        for (const Size *size : {&small, &largeSize}) {
            QTemporaryDir outputs;
            QTemporaryDir errors;
            QDir().mkpath(outputs.filePath("images"));
            runs[size] = runProgram(command.arguments(designs, *size, outputs.path()),
                                    outputs.filePath("stdout"), errors.filePath("stderr"));
            written = bytesUnder(outputs.path());
            QFile errorStream(errors.filePath("stderr"));
            if (command.done && errorStream.open(QIODevice::ReadOnly))
                done = command.done(outputs.path(), errorStream.readAll());
        }
        const Run &large = runs[&largeSize];
        if (!runs[&small].ok || !large.ok) {
            state.SkipWithError("the command failed");
            return;
        }
        if (written <= 0 || written < command.outputBytesPerPick * largeSize.bandPicks()) {
            state.SkipWithError("the command wrote less than the band calls for");
            return;
        }
        if (!done) {
            state.SkipWithError("the command did not do its work");
            return;
        }
        state.SetIterationTime(large.wallSeconds);
        state.counters["cpu_s"] = large.cpuSeconds;
        state.counters["peak_MB"] = large.peakBytes / (1 << 20);
        state.counters["band_picks"] = double(largeSize.bandPicks());
        state.counters["bytes_per_pick"] = (large.peakBytes - runs[&small].peakBytes) /
                                           double(largeSize.bandPicks() - small.bandPicks());
    }
}

void BM_ImportGttAndSave(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &out) {
                           return QStringList{"--import-gtt", d.gtt(s), "--save", out + "/b.vtd"};
                       },
                       1});
}

void BM_DumpGtt(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &) {
                           return QStringList{"--dump", d.gtt(s)};
                       },
                       100});
}

void BM_DumpProject(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &) {
                           return QStringList{"--dump", d.vtd(s)};
                       },
                       100});
}

void BM_DumpProjectToFile(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &out) {
                           return QStringList{"--dump", d.vtd(s), "--output", out + "/d.json"};
                       },
                       100});
}

void BM_PrintPdf(benchmark::State &state)
{
    runCommand(state, {[](const Designs &d, const Size &s, const QString &out) {
                           return QStringList{"--print-pdf", out + "/b.pdf", d.vtd(s)};
                       },
                       0});
}

void BM_ExportImages(benchmark::State &state, const char *format)
{
    const QString name = QString::fromLatin1(format);
    runCommand(
        state,
        {[name](const Designs &d, const Size &s, const QString &out) {
             return QStringList{"--export-images", out + "/images", d.vtd(s), "--format", name};
         },
         0});
}

// On the woven design: every warp has rotations, so every card and pick is written.
void BM_ExportGtt(benchmark::State &state)
{
    runCommand(state,
               {[](const Designs &d, const Size &s, const QString &out) {
                    return QStringList{"--export-gtt", out + "/b.gtt", d.vtd(s, true)};
                },
                30,
                [](const QString &out, const QByteArray &) { return readsBack(out + "/b.gtt"); }});
}

// On the imported design, whose cards that turn two holes at once have no rotations: the
// search weaves them again.
void BM_MakeWeavable(benchmark::State &state)
{
    Command command{[](const Designs &d, const Size &s, const QString &out) {
                        return QStringList{"--make-weavable", d.vtd(s), "--save", out + "/w.vtd"};
                    },
                    1,
                    [](const QString &out, const QByteArray &errors) {
                        return differingPicks(errors) >= 0 && readsBack(out + "/w.vtd");
                    }};
    command.large = &searched;
    runCommand(state, command);
}

void BM_ImportPicture(benchmark::State &state)
{
    Command command{[](const Designs &d, const Size &s, const QString &out) {
                        return QStringList{"--import-picture", d.picture(s),
                                           "--cards",          QString::number(s.cards),
                                           "--picks",          QString::number(s.picks),
                                           "--save",           out + "/p.vtd"};
                    },
                    1,
                    [](const QString &out, const QByteArray &errors) {
                        return differingPicks(errors) >= 0 && readsBack(out + "/p.vtd");
                    }};
    command.large = &searched;
    runCommand(state, command);
}

} // namespace

BENCHMARK(BM_ImportGttAndSave)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DumpGtt)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DumpProject)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DumpProjectToFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PrintPdf)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ExportImages, jpg, "jpg")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ExportImages, png, "png")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportGtt)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MakeWeavable)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ImportPicture)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
