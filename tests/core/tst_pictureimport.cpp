// A picture as a band: a small fixture of three colours, read from a file, gives one card per
// column and one pick per row (bottom row first), a palette of its colours, and a project
// that Make weavable turns into woven cards.
#include "base/projectparams.h"
#include "document/makeweavable.h"
#include "document/pictureimport.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "models/weavecheck.h"

#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor red(200, 30, 30);
const QColor navy(20, 30, 120);
const QColor cream(250, 240, 210);

// 6 × 4 pixels: a cream ground, a red left column, a navy bottom row (red at its left).
QImage fixture()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(cream);
    for (int y = 0; y < 4; ++y)
        image.setPixelColor(0, y, red);
    for (int x = 1; x < 6; ++x)
        image.setPixelColor(x, 3, navy);
    return image;
}

int codeOf(const PictureImport::Band &band, const QColor &colour)
{
    return int(band.palette.indexOf(colour)) + 1;
}

} // namespace

class TestPictureImport : public QObject
{
    Q_OBJECT

  private slots:
    void fixtureGivesCardsPicksAndPalette_data();
    void fixtureGivesCardsPicksAndPalette();
    void projectPaletteIsKept();
    void proportionsAndLimits();
    void unreadablePictureIsRefused();
    void importedBandIsMadeWeavable();
};

void TestPictureImport::fixtureGivesCardsPicksAndPalette_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("bmp") << QStringLiteral("bmp");
}

void TestPictureImport::fixtureGivesCardsPicksAndPalette()
{
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fixture.") + format);
    QVERIFY(fixture().save(file));
    const Result<QImage> read = PictureImport::read(file);
    QCOMPARE(read.message(), QString());
    const QImage &image = read.value();
    PictureImport::Settings settings;
    settings.cards = 6;
    settings.picks = 4;
    settings.colours = 3;
    const PictureImport::Band band = PictureImport::convert(image, settings, {});
    QCOMPARE(band.warps.size(), 6);
    QCOMPARE(band.picks, 4);
    QCOMPARE(band.palette.size(), 16);
    for (const QColor &colour : {red, navy, cream})
        QVERIFY2(band.palette.mid(0, 3).contains(colour), qPrintable(colour.name()));
    // The left column is card 1, the bottom row pick 1.
    QCOMPARE(band.warps[0], QList<quint16>(4, quint16(codeOf(band, red))));
    for (int card = 1; card < 6; ++card) {
        QCOMPARE(band.warps[card][0], quint16(codeOf(band, navy)));
        QCOMPARE(band.warps[card].mid(1), QList<quint16>(3, quint16(codeOf(band, cream))));
    }
}

// With the project's palette the picture's colours become its nearest entries.
void TestPictureImport::projectPaletteIsKept()
{
    QList<QColor> palette{Qt::white, Qt::black, Qt::red, Qt::blue};
    while (palette.size() < 16)
        palette.append(Qt::white);
    PictureImport::Settings settings;
    settings.cards = 6;
    settings.picks = 4;
    settings.projectPalette = true;
    const PictureImport::Band band = PictureImport::convert(fixture(), settings, palette);
    QCOMPARE(band.palette, palette);
    QCOMPARE(band.warps[0][2], quint16(3)); // red
    QCOMPARE(band.warps[3][0], quint16(2)); // navy looks nearer black than pure blue
    QCOMPARE(band.warps[3][3], quint16(1)); // cream is nearest white
}

void TestPictureImport::proportionsAndLimits()
{
    // A square picture, cards 20 wide and picks 25 long: fewer picks than cards.
    QCOMPARE(PictureImport::proportionalPicks(QSize(100, 100), 24, 20, 25), 19);
    QCOMPARE(PictureImport::proportionalPicks(QSize(24, 64), 24, 25, 25), 64);
    QCOMPARE(PictureImport::proportionalPicks(QSize(), 24, 20, 25), 1);
    PictureImport::Settings settings;
    QCOMPARE(PictureImport::check(settings).message(), QString());
    settings.holes = 7;
    QVERIFY(PictureImport::check(settings).failed());
    settings.holes = 4;
    settings.colours = 17;
    QVERIFY(PictureImport::check(settings).failed());
    QVERIFY(PictureImport::convert(fixture(), settings, {}).warps.isEmpty());
}

void TestPictureImport::unreadablePictureIsRefused()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("\x89PNG not really");
    out.close();
    QVERIFY(PictureImport::read(file).message().contains(QStringLiteral("broken.png")));
    QVERIFY(PictureImport::read(dir.filePath(QStringLiteral("missing.png"))).failed());
}

void TestPictureImport::importedBandIsMadeWeavable()
{
    // An SVG, drawn here, read through Qt's SVG image reader.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stripes.svg"));
    {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(QSize(80, 120));
        svg.setViewBox(QRect(0, 0, 80, 120));
        QPainter painter(&svg);
        painter.fillRect(QRect(0, 0, 80, 120), cream);
        painter.fillRect(QRect(0, 40, 80, 40), navy);
        painter.fillRect(QRect(20, 0, 20, 120), red);
    }
    const Result<QImage> read = PictureImport::read(file);
    QCOMPARE(read.message(), QString());
    const QImage &image = read.value();
    PictureImport::Settings settings;
    settings.cards = 8;
    settings.picks = 12;
    settings.colours = 3;
    Project project;
    PictureImport::createProject(project, PictureImport::convert(image, settings, {}), settings,
                                 QStringLiteral("stripes"));
    QCOMPARE(project.params()->bandWidth, 8);
    QCOMPARE(project.params()->patternLength, 12);
    QCOMPARE(project.params()->nbPatterns, 1);
    QCOMPARE(project.params()->nbHoles, 4);
    QCOMPARE(project.params()->name, QStringLiteral("stripes"));
    MakeWeavable::Options options;
    options.coloursOnly = true;
    options.cyclic = false;
    MakeWeavable make(&project, {}, options);
    make.solve();
    make.apply();
    for (int w = 0; w < 8; ++w)
        QVERIFY(project.weaveCheck()->isWoven(w));
    // Stripes across and along the band are woven exactly.
    QCOMPARE(make.differingPicks(), 0);
}

QTEST_MAIN(TestPictureImport)
#include "tst_pictureimport.moc"
