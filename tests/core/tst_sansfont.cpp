/*
 * Checks that the family SansFont names is installed and proportional, and that fonts built from
 * it by point or pixel size are drawn in it. A QFont holds only the request, so the size tests ask
 * QFontInfo which face and size were really matched.
 */
#include "models/sansfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

// The views and printed sheets size their label columns from this face's metrics, so it has to
// be the face that is really drawn, not a stand-in the matcher picks for a missing name.
class TestSansFont : public QObject
{
    Q_OBJECT

  private slots:
    void familyIsInstalled();
    void pointSizedFontIsDrawnInThatFamily_data();
    void pointSizedFontIsDrawnInThatFamily();
    void pixelSizedFontIsDrawnInThatFamily_data();
    void pixelSizedFontIsDrawnInThatFamily();
};

void TestSansFont::familyIsInstalled()
{
    const QString family = SansFont::family();
    QVERIFY(!family.isEmpty());
    // Case is ignored here and in the comparisons below, so only a different name counts as a
    // mismatch.
    QVERIFY2(QFontDatabase::families().contains(family, Qt::CaseInsensitive), qPrintable(family));
    QVERIFY2(!QFontDatabase::isFixedPitch(family), qPrintable(family));
}

void TestSansFont::pointSizedFontIsDrawnInThatFamily_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("pick and warp numbers") << 7;
    QTest::newRow("row numbers") << 10;
    QTest::newRow("card letters") << 12;
}

void TestSansFont::pointSizedFontIsDrawnInThatFamily()
{
    QFETCH(int, points);
    const QFont font = SansFont::withPointSize(points);
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family().toLower(), SansFont::family().toLower());
    QCOMPARE(drawn.pointSize(), points);
    // The hint is read from the request itself, since it guides matching.
    QCOMPARE(font.styleHint(), QFont::SansSerif);
    QVERIFY(!drawn.fixedPitch());
}

void TestSansFont::pixelSizedFontIsDrawnInThatFamily_data()
{
    QTest::addColumn<int>("pixels");
    QTest::newRow("small") << 9;
    QTest::newRow("large") << 24;
}

void TestSansFont::pixelSizedFontIsDrawnInThatFamily()
{
    QFETCH(int, pixels);
    const QFontInfo drawn(SansFont::withPixelSize(pixels));
    QCOMPARE(drawn.family().toLower(), SansFont::family().toLower());
    QCOMPARE(drawn.pixelSize(), pixels);
}

// The font database needs a QGuiApplication, so the variant without a GUI would not do here.
QTEST_MAIN(TestSansFont)
#include "tst_sansfont.moc"
