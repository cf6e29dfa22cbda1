#include "app/batchrunner.h"

#include "app/mainwindow.h"
#include "app/projectdump.h"
#include "app/projectexporter.h"
#include "control/dispatchcontrol.h"
#include "document/projectparams.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {
// A title and its text, as the window's message box shows them.
QString boxText(const QString &title, const QString &text)
{
    return title + QLatin1String(": ") + text;
}

// Puts a finished temporary file in place of target, replacing an older one.
bool replaceWith(const QString &temporary, const QString &target)
{
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::rename(temporary, target);
}
} // namespace

BatchRunner::BatchRunner()
    : params(new ProjectParams()), guesser(new PatternGuesser(params)),
      gttExchanger(new GttExchanger(params)), dispatch(new DispatchControl(params, guesser)),
      window(new MainWindow(params, guesser, dispatch, gttExchanger))
{
    dispatch->setMainWindow(window);
}

BatchRunner::~BatchRunner()
{
    window->closeProject();
    delete window;
    // The panels hand their models and controls to the event loop, which a batch run never
    // enters.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete dispatch;
    delete guesser;
    delete params;
    delete gttExchanger;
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
    const QString error = window->openProjectFile(fileName);
    if (error.isEmpty())
        return QString();
    return boxText(tr("Error on opening project file"), error);
}

QString BatchRunner::importGtt(const QString &fileName)
{
    QString message;
    const int result = window->importGttFile(fileName, &message);
    if (result == 1)
        return boxText(tr("Error on opening gtt file"), message);
    if (result == 2)
        notes.append(boxText(tr("Warning on opening gtt file"), message));
    return QString();
}

QString BatchRunner::saveProject(const QString &fileName)
{
    return window->saveProjectFile(fileName);
}

QString BatchRunner::exportImages(const QString &directory, const QString &format)
{
    ProjectExporter::ImageFormat imageFormat = ProjectExporter::Jpeg;
    if (!ProjectExporter::formatFromName(format, imageFormat))
        return tr("Unknown image format '%1': use jpg, png or svg.").arg(format);
    if (!QFileInfo(directory).isDir())
        return tr("The directory %1 does not exist.").arg(QDir::toNativeSeparators(directory));
    // Drawn into a folder of their own beside the targets, so that they can be moved in
    // place once all three exist.
    QTemporaryDir drafts(QDir(directory).filePath(QLatin1String(".velmorante-XXXXXX")));
    if (!drafts.isValid())
        return tr("The images could not be written into %1: %2")
            .arg(QDir::toNativeSeparators(directory), drafts.errorString());
    const QStringList errors = window->exportProjectImages(drafts.path(), imageFormat);
    if (!errors.isEmpty())
        return errors.join(QLatin1Char('\n'));
    const QFileInfoList images = QDir(drafts.path()).entryInfoList(QDir::Files);
    for (const QFileInfo &image : images) {
        const QString target = QDir(directory).filePath(image.fileName());
        if (!replaceWith(image.filePath(), target))
            return tr("The image %1 could not be written.").arg(QDir::toNativeSeparators(target));
    }
    return QString();
}

QString BatchRunner::printPdf(const QString &fileName)
{
    const QString failed = tr("The file %1 could not be written: %2");
    const QFileInfo target(fileName);
    QTemporaryFile draft(target.absoluteDir().filePath(QLatin1String(".velmorante-XXXXXX.pdf")));
    if (!draft.open())
        return failed.arg(QDir::toNativeSeparators(fileName), draft.errorString());
    draft.close();

    std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(draft.fileName());
    const QString error = window->printProject(printer.get());
    printer.reset();
    if (!error.isEmpty())
        return failed.arg(QDir::toNativeSeparators(fileName), error);
    if (!replaceWith(draft.fileName(), target.absoluteFilePath()))
        return failed.arg(QDir::toNativeSeparators(fileName), tr("it could not be replaced"));
    draft.setAutoRemove(false);
    return QString();
}

QString BatchRunner::exportGtt(const QString &fileName)
{
    return window->exportGttFile(fileName);
}

QString BatchRunner::dump()
{
    out = ProjectDump(params, window->bandModel(), window->movesModel(), window->threadingModel())
              .toText();
    return QString();
}
