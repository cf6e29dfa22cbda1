// What the streaming GTT reader takes for an element's value and for a broken file, where
// XML allows more than one reading: layout text, comments and CDATA before a value, packs
// named before they are defined, declarations a namespace-aware reader lets pass; and the
// refusal of a file too large to become a project.
#include "document/projectparams.h"
#include "gtt/gttexchanger.h"

#include <QTest>

namespace {

// Two cards turned together by a pack, forward then backward; palette slot 1 is pure red.
const QByteArray packs = "<Packs><Pack Name='All'><Cards>1,2</Cards></Pack></Packs>";
const QByteArray picks = "<Picks><Pick Index='0'><Actions Count='1'><Action Type='Turn' "
                         "Target='Pack' TargetID='All' Dir='F' Dist='1'/></Actions></Pick>"
                         "<Pick Index='1'><Actions Count='1'><Action Type='Turn' Target='Pack' "
                         "TargetID='All' Dir='B' Dist='1'/></Actions></Pick></Picks>";
const QByteArray fixture =
    "<TWData><Pattern Type='Threaded-in'><Cards>"
    "<Card Holes='4' "
    "Number='1'><Holes><Colour>0</Colour><Colour>1</Colour><Colour>2</Colour><Colour>3</Colour></"
    "Holes><Threading>S</Threading></Card>"
    "<Card Holes='4' "
    "Number='2'><Holes><Colour>3</Colour><Colour>2</Colour><Colour>1</Colour><Colour>0</Colour></"
    "Holes><Threading>Z</Threading></Card>"
    "</Cards>" +
    packs + picks + "<Palette Size='1'><Colour Index='1'>255</Colour></Palette></Pattern></TWData>";

// The band a file gives, as plain values; empty when the file is refused.
QList<QList<quint16>> bandOf(const QByteArray &data, quint32 &error, ProjectParams &params)
{
    GttExchanger exchanger(&params);
    exchanger.importFromData(data, QStringLiteral("fixture.gtt"));
    error = exchanger.getErrorFlags();
    QList<QList<quint16>> band;
    const QList<QList<quint16>> warps = exchanger.takeWarps();
    for (const QList<quint16> &warp : warps)
        band.append(warp);
    return band;
}

} // namespace

class TestGttReader : public QObject
{
    Q_OBJECT

  private slots:
    void readings_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<quint32>("error");

        const quint32 none = 0;
        QTest::newRow("as written") << QByteArray() << QByteArray() << none;
        QTest::newRow("layout before the value")
            << QByteArray("<Threading>S") << QByteArray("<Threading>\n  <![CDATA[S]]>") << none;
        QTest::newRow("no-break spaces are layout too")
            << QByteArray("<Threading>S") << QByteArray("<Threading>&#160;<![CDATA[S]]>") << none;
        QTest::newRow("a comment is the first child")
            << QByteArray("<Threading>S") << QByteArray("<Threading><!--s-->S")
            << quint32(GttExchanger::ErrBadValue);
        QTest::newRow("spaces inside the value are kept")
            << QByteArray("<Threading>S") << QByteArray("<Threading> S")
            << quint32(GttExchanger::ErrBadValue);
        QTest::newRow("a comment takes a hole's place")
            << QByteArray("<Holes><Colour>0") << QByteArray("<Holes><!--0--><Colour>0")
            << quint32(GttExchanger::ErrBadValue);
        QTest::newRow("pack defined after the picks") << packs + picks << picks + packs << none;
        QTest::newRow("pack never defined")
            << packs << QByteArray() << quint32(GttExchanger::ErrBadValue);
        QTest::newRow("second document type")
            << QByteArray("<TWData>") << QByteArray("<!DOCTYPE TWData><!DOCTYPE TWData><TWData>")
            << quint32(GttExchanger::ErrBadStructure);
        QTest::newRow("namespace declared twice")
            << QByteArray("<TWData>") << QByteArray("<TWData xmlns:a='u' xmlns:a='u'>")
            << quint32(GttExchanger::ErrBadStructure);
        QTest::newRow("card described after a pick naming it")
            << QByteArray("</Cards>") + packs + picks << packs + picks + QByteArray("</Cards>")
            << none;
    }

    void readings()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(quint32, error);

        QByteArray data = fixture;
        if (!from.isEmpty()) {
            QVERIFY(data.contains(from));
            data.replace(data.indexOf(from), from.size(), to);
        }
        ProjectParams params;
        quint32 read = 0;
        const QList<QList<quint16>> band = bandOf(data, read, params);
        QCOMPARE(read, error);
        if (error != 0) {
            QVERIFY(band.isEmpty());
            return;
        }
        // An accepted reading says what the plain fixture says.
        ProjectParams plainParams;
        quint32 plainError = 0;
        QCOMPARE(band, bandOf(fixture, plainError, plainParams));
        QCOMPARE(band.size(), 2);
        QCOMPARE(params.palette.at(0), QColor(255, 0, 0));
    }

    // More moves than a project could hold: refused with its own message, before any band.
    void tooLarge()
    {
        constexpr int cards = 5000;
        constexpr int pickCount = 5001; // cards × picks just past the limit
        QByteArray data = "<TWData><Pattern Type='Threaded-in'><Cards>";
        for (int c = 1; c <= cards; ++c)
            data += QByteArray("<Card Holes='4' Number='") + QByteArray::number(c) +
                    "'><Holes><Colour>0</Colour><Colour>1</Colour><Colour>2</Colour>"
                    "<Colour>3</Colour></Holes><Threading>S</Threading></Card>";
        data += "</Cards><Picks>";
        for (int p = 0; p < pickCount; ++p)
            data += QByteArray("<Pick Index='") + QByteArray::number(p) +
                    "'><Actions Count='1'><Action Type='Turn' Target='Card' TargetID='1'"
                    " Dir='F' Dist='1'/></Actions></Pick>";
        data += "</Picks><Palette Size='0'/></Pattern></TWData>";

        ProjectParams params;
        GttExchanger exchanger(&params);
        QCOMPARE(exchanger.importFromData(data, QStringLiteral("large.gtt")), 1);
        QCOMPARE(exchanger.getErrorFlags(), quint32(GttExchanger::ErrTooLarge));
        QVERIFY(exchanger.warps.isEmpty());
        QVERIFY(exchanger.getErrorString().contains(QLatin1String("too many cards and picks")));
    }
};

QTEST_GUILESS_MAIN(TestGttReader)
#include "tst_gttreader.moc"
