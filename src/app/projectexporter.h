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
class QPainter;
class QPrinter;
class ThreadingModel;

// Prints the threading, the rotations and the band of the open project, or writes them as
// three JPEG images, drawn at their physical sizes with the printer geometry. Shared by the
// main window's commands and the command line; it shows nothing itself and returns its
// errors as text for the caller to show.
class ProjectExporter
{
    Q_DECLARE_TR_FUNCTIONS(ProjectExporter)

  public:
    ProjectExporter(ProjectParams *params, ThreadingModel *threading, MovesModel *moves,
                    BandModel *band);

    // A printer for the three pages: screen-resolution mode, landscape, colour, 600 dpi.
    static std::unique_ptr<QPrinter> createPrinter();

    // Adds the back of the band as a fourth page and a fourth image (<baseName>-back.jpg),
    // for cards with an even number of holes only.
    void setIncludeBack(bool on) { includeBack = on; }
    bool printsBack() const;

    // Threading, rotations and band on three pages; returns an error, empty when printed.
    // A PDF file replaces the printer's output file only once it is complete.
    QString print(QPrinter *printer);

    // Writes <directory>/<baseName>-threading.jpg, -moves.jpg and -band.jpg, each cropped to
    // its drawing, replacing existing files. All three are written or none: on a failure the
    // older files stay as they were and the message names the file and the reason. The name
    // is made safe first, so that the images always land in the directory.
    QStringList exportImages(const QString &directory, const QString &baseName);
    // The same, named after the project.
    QStringList exportImages(const QString &directory);

    static constexpr int imageWidth = 2338;
    static constexpr int imageHeight = 1653;
    static constexpr int imageDotsPerMeter = 7874;

  private:
    enum Drawing { Threading, Moves, Band, Back };

    void prepareGeometry();
    void ensureMovesSeparators();
    QRect drawOn(QPainter *painter, Drawing drawing);
    QRect drawTwistTable(QPainter *painter, const QRect &chart);
    QString printPages(QPrinter *printer);
    QString printPdf(QPrinter *printer);
    QString encodeImage(const QImage &image, const QString &fileName, QByteArray &bytes) const;

    ProjectParams *params;
    ThreadingModel *threading;
    MovesModel *moves;
    BandModel *band;
    bool includeBack = false;
};
