#include "app/batchrunner.h"

#include "app/projectdump.h"
#include "app/projectexporter.h"
#include "document/projectparams.h"
#include "gtt/gttwriter.h"
#include "models/backface.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <cerrno>
#include <new>

namespace {
// A title and its text, as the window's message box shows them.
QString boxText(const QString &title, const QString &text)
{
    return title + QLatin1String(": ") + text;
}
} // namespace

BatchRunner::BatchRunner() = default;

BatchRunner::~BatchRunner() = default;

ProjectExporter BatchRunner::exporter()
{
    ProjectExporter exporter(project.params(), project.threading(), project.moves(),
                             project.band());
    exporter.setIncludeBack(includeBack);
    return exporter;
}

int BatchRunner::run(const BatchRequest &request)
{
    notes.clear();
    out.clear();
    const QString error = perform(request);
    if (error.isEmpty())
        return 0;
    notes.append(error);
    out.clear();
    return 1;
}

QString BatchRunner::perform(const BatchRequest &request)
{
    QString error = request.action == BatchRequest::ImportAndSave ? importGtt(request.input)
                                                                  : load(request.input);
    if (!error.isEmpty())
        return error;
    includeBack = request.back;
    // Asked for on the command line, a back that cannot be drawn is an error, not a silence.
    if (includeBack && !BackFace::isAvailable(project.params()->nbHoles))
        return tr("The back of the band is only drawn for cards with 4 or 6 holes: nothing was "
                  "written.");
    switch (request.action) {
    case BatchRequest::ImportAndSave:
        return saveProject(request.output);
    case BatchRequest::ExportImages:
        return exportImages(request.output, request.format);
    case BatchRequest::PrintPdf:
        return printPdf(request.output);
    case BatchRequest::Dump:
        return dump();
    case BatchRequest::ExportGtt:
        return exportGtt(request.output);
    case BatchRequest::None:
        break;
    }
    return QString();
}

QString BatchRunner::load(const QString &input)
{
    return CommandLine::isGttFile(input) ? importGtt(input) : openProject(input);
}

QString BatchRunner::openProject(const QString &fileName)
{
    const QString error = project.open(fileName);
    if (error.isEmpty())
        return QString();
    return boxText(tr("Error on opening project file"), error);
}

QString BatchRunner::importGtt(const QString &fileName)
{
    QString message;
    const int result = project.importGtt(fileName, message);
    if (result == 1)
        return boxText(tr("Error on opening gtt file"), message);
    if (result == 2)
        notes.append(boxText(tr("Warning on opening gtt file"), message));
    return QString();
}

QString BatchRunner::saveProject(const QString &fileName)
{
    return project.save(fileName);
}

QString BatchRunner::exportImages(const QString &directory, const QString &format)
{
    ProjectExporter::ImageFormat imageFormat = ProjectExporter::Jpeg;
    if (!ProjectExporter::formatFromName(format, imageFormat))
        return tr("Unknown image format '%1': use jpg, png or svg.").arg(format);
    if (!QFileInfo(directory).isDir())
        return tr("The directory %1 does not exist.").arg(QDir::toNativeSeparators(directory));
    return exporter().exportImages(directory, imageFormat).join(QLatin1Char('\n'));
}

// The exporter prints into a draft and replaces the file only once the draft is complete.
QString BatchRunner::printPdf(const QString &fileName)
{
    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QFileInfo(fileName).absoluteFilePath());
    try {
        return exporter().print(printer.get());
    } catch (const std::bad_alloc &) {
        // The exporter left its painter unfinished on this printer: deleting the printer now
        // would complain about it.
        printer.release();
        throw;
    }
}

QString BatchRunner::exportGtt(const QString &fileName)
{
    const MovesModel *moves = project.moves();
    const ThreadingModel *threading = project.threading();
    return GttWriter(project.params(), moves->movesForS, moves->movesForZ, threading->threadingForS,
                     threading->threadingForZ)
        .write(fileName);
}

QString BatchRunner::dump()
{
    out = ProjectDump(project.params(), project.band(), project.moves(), project.threading())
              .toText();
    return QString();
}

QString BatchRunner::writeOutput(std::FILE *stream) const
{
    errno = 0;
    const bool written =
        std::fwrite(out.constData(), 1, size_t(out.size()), stream) == size_t(out.size()) &&
        std::fflush(stream) == 0 && !std::ferror(stream);
    if (written)
        return QString();
    const QString reason = errno != 0 ? qt_error_string(errno) : tr("output error");
    return tr("The output could not be written: %1").arg(reason);
}
