/*
 * Carries out one batch request and turns it into an exit status. run() clears what an earlier run
 * left, then perform() fills the shared project by opening, importing or converting the input, and
 * a second switch passes that project to the writer the action needs. Each step reports through an
 * Outcome, and the first failure ends the work and reaches run(), which adds its message to the
 * notes. Warnings take another way: they go straight into the notes and the run continues. Text
 * results are either streamed to a stream set beforehand or kept in out for writeOutput().
 */
#include "app/batchrunner.h"

#include "app/projectdump.h"
#include "app/projectexporter.h"
#include "app/weavablerunner.h"
#include "base/outputfiles.h"
#include "base/projectparams.h"
#include "document/loomsettings.h"
#include "document/twistreduction.h"
#include "models/backface.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>

#include <cerrno>
#include <new>

namespace {
bool writePiece(std::FILE *stream, const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
}

bool finishStream(std::FILE *stream)
{
    // stdio buffers what fwrite() accepts, so a full disk may show only at the flush; ferror()
    // also catches an error left by an earlier write.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

// A title and its text, as the window's message box shows them.
QString boxText(const QString &title, const QString &text)
{
    return title + QLatin1String(": ") + text;
}
} // namespace

BatchRunner::BatchRunner() = default;

BatchRunner::~BatchRunner() = default;

int BatchRunner::run(const BatchRequest &request)
{
    notes.clear();
    out.clear();
    const Outcome performed = perform(request);
    if (performed)
        return 0;
    // Warnings noted during the run come before this message, so the list reads in the order
    // things happened.
    notes.append(performed.message());
    out.clear();
    return 1;
}

Outcome BatchRunner::perform(const BatchRequest &request)
{
    Outcome loaded;
    // --import-gtt goes to the GTT importer whatever the file's extension is; the default branch
    // lets load() choose by extension.
    switch (request.action) {
    case BatchRequest::ImportAndSave:
        loaded = importGtt(request.input);
        break;
    case BatchRequest::ImportPictureAndSave:
        loaded = importPicture(request.input, request.picture);
        break;
    default:
        loaded = load(request.input);
        break;
    }
    if (loaded.failed())
        return loaded;
    // Set to false as well as true, so the choice of an earlier run does not linger. The hole
    // count tested next is that of the loaded project, so this check has to follow the loading.
    commands.setIncludeBack(request.back);
    // Asked for on the command line, a back that cannot be drawn is an error, not a silence.
    if (request.back && !BackFace::isAvailable(project.params()->nbHoles()))
        return Outcome::failure(tr("The back of the band is only drawn for cards with 4 or 6 "
                                   "holes: nothing was written."));
    switch (request.action) {
    case BatchRequest::ImportAndSave:
        return saveProject(request.output);
    case BatchRequest::MakeWeavableAndSave:
    case BatchRequest::ImportPictureAndSave:
        // Asked before solve() and apply() run: a refused project is neither changed nor saved.
        if (const Outcome refused = MakeWeavable::refusal(&project); refused.failed())
            return refused;
        makeWeavable(request.weavable);
        return saveProject(request.output);
    case BatchRequest::ExportImages:
        return exportImages(request.output, request.format);
    case BatchRequest::PrintPdf:
        return printPdf(request.output, request.turningCards);
    case BatchRequest::Dump:
        return dump(request.output);
    case BatchRequest::ExportGtt:
        return exportGtt(request.output);
    case BatchRequest::ReduceTwist:
        return reduceTwist(request.twistBound, request.output);
    case BatchRequest::None:
        break;
    }
    return Outcome::done();
}

Outcome BatchRunner::load(const QString &input)
{
    return CommandLine::isGttFile(input) ? importGtt(input) : openProject(input);
}

Outcome BatchRunner::openProject(const QString &fileName)
{
    const Outcome opened = commands.open(fileName);
    if (opened)
        return opened;
    return Outcome::failure(boxText(tr("Error on opening project file"), opened.message()));
}

Outcome BatchRunner::importGtt(const QString &fileName)
{
    const Outcome imported = commands.importGtt(fileName);
    if (imported.failed())
        return Outcome::failure(boxText(tr("Error on opening gtt file"), imported.message()));
    // An import can succeed and still carry a message; it is noted here because the plain done()
    // returned below drops it.
    if (imported.hasNotice())
        notes.append(boxText(tr("Warning on opening gtt file"), imported.message()));
    return Outcome::done();
}

Outcome BatchRunner::importPicture(const QString &fileName, PictureImport::Settings settings)
{
    const Result<QImage> read = PictureImport::read(fileName);
    if (read.failed())
        return read.outcome();
    const QImage &picture = read.value();
    const ProjectParams defaults;
    // Zero picks stands for "not given": the count then follows from the picture's size, the
    // number of cards and the default pick measures. settings is a copy, so the caller's request
    // keeps its zero.
    if (settings.picks == 0)
        settings.picks = PictureImport::proportionalPicks(
            picture.size(), settings.cards, defaults.pickWidth(), defaults.pickBaseLength());
    const PictureImport::Band band = PictureImport::convert(picture, settings, defaults.palette());
    if (band.warps.isEmpty())
        return Outcome::failure(tr("The colours of the picture %1 could not be reduced.")
                                    .arg(QFileInfo(fileName).fileName()));
    // The project is named after the picture without its last extension: "rose.v2.png" gives
    // "rose.v2".
    PictureImport::createProject(project, band, settings, QFileInfo(fileName).completeBaseName());
    return Outcome::done();
}

// Cards no search can weave stay as they were: the run says which and goes on.
void BatchRunner::makeWeavable(const MakeWeavable::Options &options)
{
    MakeWeavable make(&project, {}, options);
    make.solve();
    make.apply();
    notes.append(WeavableRunner::summary(make));
}

Outcome BatchRunner::saveProject(const QString &fileName)
{
    return commands.save(fileName);
}

Outcome BatchRunner::exportImages(const QString &directory, const QString &format)
{
    ProjectExporter::ImageFormat imageFormat = ProjectExporter::Jpeg;
    if (!ProjectExporter::formatFromName(format, imageFormat))
        return Outcome::failure(tr("Unknown image format '%1': use jpg, png or svg.").arg(format));
    // The directory has to exist already; it is not created here.
    if (!QFileInfo(directory).isDir())
        return Outcome::failure(
            tr("The directory %1 does not exist.").arg(QDir::toNativeSeparators(directory)));
    return commands.exportImages(directory, imageFormat);
}

// The exporter prints into a draft and replaces the file only once the draft is complete.
Outcome BatchRunner::printPdf(const QString &fileName, bool turningCards)
{
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    // The format is set explicitly, so an output name without the .pdf extension still gives a
    // PDF.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QFileInfo(fileName).absoluteFilePath());
    return commands.print(printer, turningCards);
}

Outcome BatchRunner::exportGtt(const QString &fileName)
{
    return commands.exportGtt(fileName);
}

Outcome BatchRunner::dump(const QString &fileName)
{
    const ProjectDump text(project.params(), project.band(), project.moves(), project.threading());
    if (!fileName.isEmpty()) {
        OutputFiles files;
        // The writer holds a reference to text, which is declared outside this block and so
        // outlives files. A short or failed write makes the comparison false and stops the dump
        // with an error.
        const Outcome added = files.add(fileName, [&text](QIODevice &device) {
            return text.write(
                [&device](const QByteArray &piece) { return device.write(piece) == piece.size(); });
        });
        return added ? files.commit() : added;
    }
    if (standardOutput)
        return dumpTo(standardOutput);
    out = text.toText();
    return Outcome::done();
}

Outcome BatchRunner::dumpTo(std::FILE *stream)
{
    // streamFailure() reads errno, so an old value must not be left to pass for the reason. The &&
    // below skips the flush after a failed write, which would otherwise be able to replace that
    // reason.
    errno = 0;
    const bool written =
        ProjectDump(project.params(), project.band(), project.moves(), project.threading())
            .write([stream](const QByteArray &piece) { return writePiece(stream, piece); }) &&
        finishStream(stream);
    return written ? Outcome::done() : Outcome::failure(streamFailure());
}

// Saves even when a card stays beyond the bound: the others were brought within it, and the
// listing names that card with the best it reached.
Outcome BatchRunner::reduceTwist(int boundRotations, const QString &fileName)
{
    // A negative bound means none was given; 0 is a real bound and must not fall back to the
    // threshold.
    const int rotations = boundRotations >= 0 ? boundRotations : LoomSettings::thresholdRotations();
    const int holes = project.params()->nbHoles();
    const QList<TwistReduction::Card> cards =
        TwistReduction::plan(project, {}, LoomSettings::thresholdTurns(holes, rotations));
    TwistReduction::apply(project, cards);
    const Outcome saved = commands.save(fileName);
    if (saved.failed())
        return saved;
    // Listed after the save, so a failed save leaves no listing of changes that were never
    // written. The text goes to out even when a stream was set, and cards whose outcome is
    // NoRotations are left out.
    for (const TwistReduction::Card &card : cards) {
        if (card.plan.outcome != TwistReducer::Outcome::NoRotations)
            out += TwistReduction::describe(card).toUtf8() + '\n';
    }
    return Outcome::done();
}

Outcome BatchRunner::writeOutput(std::FILE *stream) const
{
    errno = 0;
    // An empty out passes too: zero bytes asked for and zero written compare equal, and the stream
    // is still flushed.
    if (writePiece(stream, out) && finishStream(stream))
        return Outcome::done();
    return Outcome::failure(streamFailure());
}

QString BatchRunner::streamFailure()
{
    // A stream can fail without setting errno; the general text then stands in for the system's
    // message.
    const QString reason = errno != 0 ? qt_error_string(errno) : tr("output error");
    return tr("The output could not be written: %1").arg(reason);
}
