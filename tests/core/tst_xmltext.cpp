// Forbidden characters taken out of a document written piece by piece: wherever the pieces are
// cut, the result is the document with them taken out in one go, decoded and checked
// character by character.
#include "base/xmltext.h"

#include <QStringDecoder>
#include <QTest>

namespace {

// The document decoded, the characters XML 1.0 forbids that a writer may let through
// (control characters but tab and line ends, U+FFFE, U+FFFF) dropped, and encoded again.
QByteArray cleanedByCharacter(const QByteArray &utf8)
{
    // A byte-order mark is a character like any other inside a document.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(utf8);
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        if (!control && c != 0xFFFE && c != 0xFFFF)
            kept += QChar::fromUcs4(c);
    }
    return kept.toUtf8();
}

} // namespace

class TestXmlText : public QObject
{
    Q_OBJECT

  private slots:
    void piecesGiveTheWholeCleaned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("<title>band — Rotations</title>");
        QTest::newRow("control characters") << QString::fromUtf8("a\x01"
                                                                 "b\x00"
                                                                 "c\td\ne\rf\x1f",
                                                                 12);
        QTest::newRow("non-characters") << QString::fromUtf8("x\xEF\xBF\xBEy\xEF\xBF\xBFz");
        QTest::newRow("their neighbours kept")
            << QString::fromUtf8("\xEF\xBF\xBD\xEF\xBB\xBF\xEE\x80\x80");
        QTest::newRow("accents, symbols and emoji")
            << QString::fromUtf8("tiss\xC3\xA9 \xE2\x80\x94 \xF0\x9F\xA7\xB6");
        QTest::newRow("everything at once")
            << QString::fromUtf8("\xEF\xBF\xBF\x02"
                                 "a\xEF\xBF\xBE\xEF\xBF\xBD\x7F\xE2\x80\x94\x1b");
    }
    void piecesGiveTheWholeCleaned()
    {
        QFETCH(QString, text);
        const QByteArray document = text.toUtf8();
        const QByteArray expected = cleanedByCharacter(document);
        QCOMPARE(XmlText::withoutForbidden(document), expected);
        // Cut in three at every pair of places, the empty pieces included.
        for (qsizetype first = 0; first <= document.size(); ++first) {
            for (qsizetype second = first; second <= document.size(); ++second) {
                XmlText::ForbiddenFilter filter;
                QByteArray out = filter.feed(QByteArrayView(document).first(first));
                out += filter.feed(QByteArrayView(document).sliced(first, second - first));
                out += filter.feed(QByteArrayView(document).sliced(second));
                out += filter.finish();
                QVERIFY2(out == expected, qPrintable(QStringLiteral("cut at %1 and %2: %3")
                                                         .arg(first)
                                                         .arg(second)
                                                         .arg(QString::fromLatin1(out.toHex()))));
            }
        }
    }

    // A document that ends inside what might have become a non-character keeps those bytes.
    void unfinishedSequenceIsKeptAtTheEnd()
    {
        for (const QByteArray &end : {QByteArray("\xEF"), QByteArray("\xEF\xBF")}) {
            XmlText::ForbiddenFilter filter;
            QByteArray out = filter.feed("ab" + end);
            QCOMPARE(out, QByteArray("ab"));
            out += filter.finish();
            QCOMPARE(out, "ab" + end);
        }
    }
};

QTEST_MAIN(TestXmlText)
#include "tst_xmltext.moc"
