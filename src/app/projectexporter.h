#pragma once

#include "base/outcome.h"
#include "base/result.h"
#include "models/weavingsheet.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class BandModel;
class MovesModel;
class OutputFiles;
class QFile;
class QIODevice;
class ProjectParams;
class QImage;
class QPaintDevice;
class QPainter;
class QPrinter;
class ThreadingModel;
class TurningCards;

// Prints the weaving sheet of the open project (threading, rotations, band and turning list),
// or writes its pages as four images, drawn at their physical sizes with the printer
// geometry. Shared by the main window's commands and the command line; it shows nothing
// itself and returns its failures for the caller to show.
class ProjectExporter
{
    Q_DECLARE_TR_FUNCTIONS(ProjectExporter)

  public:
    ProjectExporter(ProjectParams *params, ThreadingModel *threading, MovesModel *moves,
                    BandModel *band);

    enum ImageFormat { Jpeg, Png, Svg };

    // Why an output failed when its memory could not be had; the files already on disk stay
    // as they were.
    static QString outOfMemoryText();

    // A printer for the pages: screen-resolution mode, landscape, colour, 600 dpi.
    static std::unique_ptr<QPrinter> createPrinter();

    // Adds the back of the band as a last page and a last image (<baseName>-back), for cards
    // with an even number of holes only.
    void setIncludeBack(bool on) { includeBack = on; }
    bool printsBack() const;
    // Makes print() write the turning cards (one line per pick to tick) instead of the sheet.
    void setTurningCards(bool on) { turningCards = on; }

    // The four pages of the sheet (five with the back), the document titled after the
    // project. A PDF file replaces the printer's output file only once it is complete.
    Outcome print(QPrinter *printer);

    // Writes <directory>/<baseName>-threading, -moves, -band and -turning, with the suffix of
    // the format, each cropped to what its page covers, replacing existing files. All four
    // are written or none: on a failure the older files stay as they were and the message
    // names the file and the reason. The name is made safe first, so that the images always
    // land in the directory.
    Outcome exportImages(const QString &directory, const QString &baseName,
                         ImageFormat format = Jpeg);
    // The same, named after the project.
    Outcome exportImages(const QString &directory, ImageFormat format = Jpeg);

    // "jpg", "png" or "svg" (also "jpeg", any case); false for anything else.
    static bool formatFromName(const QString &name, ImageFormat &format);
    static QString suffixOf(ImageFormat format);
    static QStringList formatNames();

    // An SVG page draws every pick as vector shapes, about 150 bytes a pick on disk and twice
    // that in memory while the page is written (the generator holds a page as text): past this
    // many picks in all (cards × picks of the band), SVG is refused up front and the raster
    // formats remain.
    static constexpr qint64 maxSvgPicks = 200000;
    static constexpr int imageWidth = 2338;
    static constexpr int imageHeight = 1653;
    static constexpr int imageDotsPerMeter = 7874;

  private:
    void prepareGeometry();
    void ensureMovesSeparators();
    WeavingSheet sheet() const;
    TurningCards cards() const;
    QRect pageArea(const QPaintDevice *device) const;
    QRect pageArea(const QSize &size, int dpi) const;
    // The sheet that draws page number `page` of the output: the sheet's pages, then the back
    // when printed, which is the band page of a sheet showing the band from behind.
    WeavingSheet sheetFor(int page) const;
    static WeavingSheet::Page sheetPage(int page);
    QRect paintPage(QPainter *painter, int page, const QRect &area) const;
    // What a page covers, with a thin border, within the image.
    static QRect croppedToImage(const QRect &covered);
    int outputPageCount() const;
    Outcome printPages(QPrinter *printer);
    Outcome printPdf(QPrinter *printer);
    static bool isCompletePdf(QFile &pdf);
    static Result<QByteArray> encodeImage(const QImage &image, const QString &fileName,
                                          ImageFormat format);
    Outcome addImage(OutputFiles &files, int page, QImage &image, const QString &fileName,
                     ImageFormat format) const;
    Outcome addSvg(OutputFiles &files, int page, const QImage &image,
                   const QString &fileName) const;
    // Fails with the reason alone (the caller names the file): the drawing could not be
    // started, or the file refused what was drawn.
    Outcome drawSvg(QIODevice &file, const WeavingSheet &pages, int page, const QRect &area,
                    const QRect &covered) const;

    ProjectParams *params;
    ThreadingModel *threading;
    MovesModel *moves;
    BandModel *band;
    bool includeBack = false;
    bool turningCards = false;
};
