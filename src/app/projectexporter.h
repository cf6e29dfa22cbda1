#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class BandModel;
class MovesModel;
class ProjectParams;
class QImage;
class QPaintDevice;
class QPainter;
class QPrinter;
class ThreadingModel;
class WeavingSheet;

// Prints the weaving sheet of the open project (threading, rotations, band and turning list),
// or writes its pages as four images, drawn at their physical sizes with the printer
// geometry. Shared by the main window's commands and the command line; it shows nothing
// itself and returns its errors as text for the caller to show.
class ProjectExporter
{
    Q_DECLARE_TR_FUNCTIONS(ProjectExporter)

  public:
    ProjectExporter(ProjectParams *params, ThreadingModel *threading, MovesModel *moves,
                    BandModel *band);

    enum ImageFormat { Jpeg, Png, Svg };

    // A printer for the pages: screen-resolution mode, landscape, colour, 600 dpi.
    static std::unique_ptr<QPrinter> createPrinter();

    // The four pages of the sheet, the document titled after the project; returns an error,
    // empty when printed.
    QString print(QPrinter *printer);

    // Writes <directory>/<baseName>-threading, -moves, -band and -turning, with the suffix of
    // the format, each cropped to what its page covers, overwriting existing files. Returns
    // one message per file that could not be written; the other files are written all the
    // same.
    QStringList exportImages(const QString &directory, const QString &baseName,
                             ImageFormat format = Jpeg);
    // The same, named after the project.
    QStringList exportImages(const QString &directory, ImageFormat format = Jpeg);

    // "jpg", "png" or "svg" (also "jpeg", any case); false for anything else.
    static bool formatFromName(const QString &name, ImageFormat &format);
    static QString suffixOf(ImageFormat format);
    static QStringList formatNames();

    static constexpr int imageWidth = 2338;
    static constexpr int imageHeight = 1653;
    static constexpr int imageDotsPerMeter = 7874;

  private:
    void prepareGeometry();
    void ensureMovesSeparators();
    WeavingSheet sheet() const;
    QRect pageArea(const QPaintDevice *device) const;
    QString writeImage(const QImage &image, const QString &fileName, ImageFormat format) const;
    QString writeSvg(int page, const QRect &area, const QRect &covered,
                     const QString &fileName) const;

    ProjectParams *params;
    ThreadingModel *threading;
    MovesModel *moves;
    BandModel *band;
};
