// What the streaming GTT reader takes for an element's value and for a broken file, where
// XML allows more than one reading: layout text, comments and CDATA before a value, packs
// named before they are defined, declarations a namespace-aware reader lets pass; and the
// refusal, before parsing, of files that would cost far more to read than a pattern needs.
#include "base/projectfileparser.h"
#include "base/projectparams.h"
#include "gtt/gttexchanger.h"
#include "gtt/gttreader.h"
#include "gtt/markupscan.h"

#include <QLocale>
#include <QStringEncoder>

#include <QTest>

namespace {

// Two cards turned together by a pack, forward then backward; palette slot 1 is pure red.
const QByteArray packs = "<Packs><Pack Name='All'><Cards>1,2</Cards></Pack></Packs>";
// Both picks name the pack by TargetID 'All', so this text reads only together with packs. The two
// are kept as separate strings so that a row can swap them or take one away.
const QByteArray picks = "<Picks><Pick Index='0'><Actions Count='1'><Action Type='Turn' "
                         "Target='Pack' TargetID='All' Dir='F' Dist='1'/></Actions></Pick>"
                         "<Pick Index='1'><Actions Count='1'><Action Type='Turn' Target='Pack' "
                         "TargetID='All' Dir='B' Dist='1'/></Actions></Pick></Picks>";
// The rows of readings() edit this text by searching it, so their search strings must go on
// occurring here as written. The two cards differ in threading, S and Z, which makes
// "<Threading>S" match the first card alone. packs and picks are joined in directly after
// "</Cards>", and they must stay defined above this constant because it is built from them at
// start-up.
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

// The bound on node lengths of the markup walk's table, longer than the markup of its rows.
constexpr qsizetype boundLength = 40;

// The band a file gives, as plain values; empty when the file is refused.
QList<QList<quint16>> bandOf(const QByteArray &data, quint32 &error, ProjectParams &params)
{
    // The exchanger works on the caller's params, so after the call the caller can also check what
    // the import put there, such as the palette or the name.
    GttExchanger exchanger(&params);
    (void)exchanger.importFromData(data, QStringLiteral("fixture.gtt"));
    // The outcome returned by the import is dropped above; the error flags carry the result that
    // callers compare, 0 meaning accepted.
    error = exchanger.getErrorFlags();
    QList<QList<quint16>> band;
    const QList<QList<quint16>> warps = exchanger.takeWarps();
    for (const QList<quint16> &warp : warps)
        band.append(warp);
    return band;
}

} // namespace

// Qt Test runs each slot without the _data suffix once for every row that its _data partner adds.
// QFETCH finds a column by its name, and a value streamed into a row must have exactly the
// column's type, hence the casts and typed constants in the tables.
class TestGttReader : public QObject
{
    Q_OBJECT

  private slots:
    // Each row is one textual edit of the fixture: "from" is replaced by "to", and "error" is the
    // flag value the import must then report.
    void readings_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<quint32>("error");

        const quint32 none = 0;
        // An empty "from" leaves the fixture unedited, so this row checks the fixture itself.
        QTest::newRow("as written") << QByteArray() << QByteArray() << none;
        QTest::newRow("layout before the value")
            << QByteArray("<Threading>S") << QByteArray("<Threading>\n  <![CDATA[S]]>") << none;
        QTest::newRow("no-break spaces are layout too")
            << QByteArray("<Threading>S") << QByteArray("<Threading>&#160;<![CDATA[S]]>") << none;
        // Unlike leading layout, a leading comment is not passed over: the file is refused
        // although a good S follows it.
        QTest::newRow("a comment is the first child")
            << QByteArray("<Threading>S") << QByteArray("<Threading><!--s-->S")
            << quint32(GttExchanger::ErrBadValue);
        // Here the space and the S are one piece of text, so the value is " S" and not a
        // threading. In the layout rows the white space stands apart from the value, which is in a
        // CDATA section of its own.
        QTest::newRow("spaces inside the value are kept")
            << QByteArray("<Threading>S") << QByteArray("<Threading> S")
            << quint32(GttExchanger::ErrBadValue);
        // The four colours are still there, but the comment stands where the first hole is
        // expected, and that is enough for a refusal.
        QTest::newRow("a comment takes a hole's place")
            << QByteArray("<Holes><Colour>0") << QByteArray("<Holes><!--0--><Colour>0")
            << quint32(GttExchanger::ErrBadValue);
        // The picks now name 'All' before the pack exists, and the band must still come out as the
        // fixture's.
        QTest::newRow("pack defined after the picks") << packs + picks << picks + packs << none;
        QTest::newRow("pack never defined")
            << packs << QByteArray() << quint32(GttExchanger::ErrBadValue);
        // XML allows one document type declaration at most, so this is a fault of structure and
        // not of a value.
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
            // A row whose search text has dropped out of the fixture fails here; without this
            // check indexOf would give -1 and the row would test something else.
            QVERIFY(data.contains(from));
            // Replacing by position and size changes the first match only, where a replace by text
            // would change all matches.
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
        // Two empty bands would also compare equal above, so the size shows that both cards were
        // really read.
        QCOMPARE(band.size(), 2);
        // The file's slot 1 is position 0 of the palette, and its 255 has red in the lowest byte:
        // 255 gives (255, 0, 0).
        QCOMPARE(params.palette().at(0), QColor(255, 0, 0));
    }

    // Files that would cost far more to read than any pattern needs are refused before they
    // are parsed, with a message naming the bound they passed; the bound itself is accepted.
    void costlyFilesAreRefusedUpFront_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("message"); // words of the message; empty: accepted

        // The expected numbers are formatted with the default locale, since the message is
        // searched for them as text: in an English locale 1000000 must appear as "1,000,000".
        const QLocale locale;
        const auto number = [&locale](qint64 n) { return locale.toString(n); };
        // The text in "extra" goes inside the Pattern tag right after its Type attribute, so it
        // must begin with a space, and Type counts towards the attribute bound.
        const auto withPattern = [](const QByteArray &extra) {
            QByteArray data = fixture;
            return data.replace("<Pattern Type='Threaded-in'>",
                                "<Pattern Type='Threaded-in'" + extra + ">");
        };
        // Numbered names keep the attributes distinct: a count of 2 with "a" gives " a0='v'
        // a1='v'", so no row is refused for a repeated attribute instead of for the number of
        // them.
        const auto attributes = [](int count, const char *name) {
            QByteArray list;
            for (int i = 0; i < count; ++i)
                list += ' ' + QByteArray(name) + QByteArray::number(i) + "='v'";
            return list;
        };
        // The replace acts on every match, and the fixture has "<Cards>" twice, as the card list
        // and inside the pack, so the notes go in at both places. The length bound holds for a
        // single node, so a text at the bound stays within it in both.
        const auto withNotes = [](const QByteArray &notes) {
            QByteArray data = fixture;
            return data.replace("<Cards>", "<Notes>" + notes + "</Notes><Cards>");
        };
        // The elements are empty, which is no usable pattern, but the refusal must come from
        // counting them before anything is parsed.
        const auto cards = [](qint64 count, qint64 pickCount) {
            QByteArray data = "<TWData><Pattern Type='Threaded-in'><Cards>";
            data += QByteArray("<Card/>").repeated(count);
            data += "</Cards><Picks>" + QByteArray("<Pick/>").repeated(pickCount) + "</Picks>";
            return data + "</Pattern></TWData>";
        };
        // The bounds come from the code under test, so the rows move with them when a limit is
        // changed.
        const int atMostAttributes = GttReader::maxAttributes;
        const qsizetype atMostText = GttReader::maxNodeLength;
        const qint64 atMostCards = ProjectFileParser::maxBandWidth;
        const qint64 atMostPicks = ProjectFileParser::maxPatternLength;

        // One fewer than the bound is added because Type is already in the tag: with a bound of
        // 100, 99 added attributes make 100, and the next row's 100 make 101.
        QTest::newRow("attributes at the bound")
            << withPattern(attributes(atMostAttributes - 1, "a")) << QStringList();
        QTest::newRow("one attribute past the bound")
            << withPattern(attributes(atMostAttributes, "a"))
            << QStringList{"attributes", number(atMostAttributes)};
        QTest::newRow("100,000 attributes") << withPattern(attributes(100000, "a"))
                                            << QStringList{"attributes", number(atMostAttributes)};
        // Declarations are attributes of their tag too, and with this many in one tag the message
        // must speak of attributes, not namespaces.
        QTest::newRow("100,000 namespace declarations")
            << withPattern(attributes(100000, "xmlns:n"))
            << QStringList{"attributes", number(atMostAttributes)};
        // The loop includes maxNamespaces itself, so the string holds one declaration more than
        // the bound. Each Note carries a single attribute, which keeps the attribute bound out of
        // the result.
        QByteArray spreadNamespaces;
        for (int i = 0; i <= GttReader::maxNamespaces; ++i)
            spreadNamespaces += "<Note xmlns:n" + QByteArray::number(i) + "='urn:x'/>";
        QTest::newRow("namespaces spread over elements")
            << withNotes(spreadNamespaces)
            << QStringList{"namespaces", number(GttReader::maxNamespaces)};
        QTest::newRow("text at the bound")
            << withNotes(QByteArray(atMostText, 'n')) << QStringList();
        QTest::newRow("text past the bound") << withNotes(QByteArray(atMostText + 1, 'n'))
                                             << QStringList{"text", number(atMostText)};
        QTest::newRow("64 MB text")
            << withNotes(QByteArray(64 << 20, 'n')) << QStringList{"text", number(atMostText)};
        // The dashes alone are exactly as long as a text may be; the markup around them is what
        // takes the comment past the bound. A run of dashes is not well-formed inside a comment,
        // so this row also needs the length to be judged before the parser sees it.
        QTest::newRow("long comment") << withNotes("<!--" + QByteArray(atMostText, '-') + "-->")
                                      << QStringList{"text", number(atMostText)};
        QTest::newRow("long CDATA") << withNotes("<![CDATA[" + QByteArray(atMostText, 'c') + "]]>")
                                    << QStringList{"text", number(atMostText)};
        QTest::newRow("long attribute value")
            << withPattern(" Name='" + QByteArray(atMostText + 1, 'v') + "'")
            << QStringList{"text", number(atMostText)};
        QTest::newRow("a million cards")
            << cards(1000000, 2) << QStringList{"cards", number(1000000), number(atMostCards)};
        QTest::newRow("one card past the bound")
            << cards(atMostCards + 1, 2)
            << QStringList{"cards", number(atMostCards + 1), number(atMostCards)};
        QTest::newRow("picks past the bound")
            << cards(1, atMostPicks + 1)
            << QStringList{"picks", number(atMostPicks + 1), number(atMostPicks)};
        // Both counts are at their own bounds, which the rows above show to be the last values
        // allowed, so only the product of the two can refuse this file.
        QTest::newRow("cards times picks past the bound")
            << cards(atMostCards, atMostPicks)
            << QStringList{"moves", number(atMostCards), number(atMostPicks)};

        // The wider encodings are walked as text.
        QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        // The byte order mark announces the encoding, as the fixture has no XML declaration to
        // name one. The text is plain ASCII, so going through Latin-1 loses nothing.
        QTest::newRow("100,000 attributes in UTF-16")
            << QByteArray(toUtf16(QString::fromLatin1(withPattern(attributes(100000, "a")))))
            << QStringList{"attributes", number(atMostAttributes)};
    }
    void costlyFilesAreRefusedUpFront()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, message);
        ProjectParams params;
        GttExchanger exchanger(&params);
        const Outcome read = exchanger.importFromData(data, QStringLiteral("crafted.gtt"));
        if (message.isEmpty()) {
            QVERIFY2(!read.failed(), qPrintable(read.message()));
            return;
        }
        QVERIFY(read.failed());
        // The flags must equal the over-limit flag alone, so an additional parsing error would
        // fail the row too.
        QCOMPARE(exchanger.getErrorFlags(), quint32(GttExchanger::ErrOverLimit));
        QVERIFY(exchanger.warps.isEmpty());
        const QString text = read.message();
        // Only the telling words and numbers are looked for, which leaves the rest of the message
        // free to be reworded.
        for (const QString &word : message)
            QVERIFY2(text.contains(word), qPrintable(text + " / " + word));
    }

    // What the walk over the markup counts and where it stops: markup inside values,
    // comments and CDATA sections is text, not elements or attributes.
    void markupScan_data()
    {
        // The rows are written for the limits set in markupScan(): three attributes in a tag, two
        // namespaces in a document and boundLength characters in a node. The counts are written
        // with LL because the column holds qint64.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("excess");
        QTest::addColumn<qint64>("cards");
        const int none = int(MarkupScan::Excess::None);
        const int attributes = int(MarkupScan::Excess::Attributes);
        const int namespaces = int(MarkupScan::Excess::Namespaces);
        const int length = int(MarkupScan::Excess::NodeLength);
        QTest::newRow("plain") << QByteArray("<a><Card x='1'/><Card/></a>") << none << 2LL;
        // A name counts only when it matches in full, so Cards and CardX do not. The line break
        // ends the name in the second Card, and an end tag adds nothing, which leaves two.
        QTest::newRow("names that only start alike")
            << QByteArray("<a><Cards><CardX/><Card\n/><Card>t</Card></Cards></a>") << none << 2LL;
        // Counting equals signs instead of attributes would find five here and pass the limit of
        // three; the tag has two attributes.
        QTest::newRow("markup in values")
            << QByteArray("<a x='<Card>' y=\"a=b=c=d\"><Card/></a>") << none << 1LL;
        QTest::newRow("markup in a comment")
            << QByteArray("<a><!-- <Card a='1' b='2' c='3' d='4'> --></a>") << none << 0LL;
        QTest::newRow("markup in CDATA") << QByteArray("<a><![CDATA[<Card>]]></a>") << none << 0LL;
        QTest::newRow("markup in an instruction") << QByteArray("<?x <Card> ?><a/>") << none << 0LL;
        // The first closing bracket ends the inner ELEMENT declaration, not the document type, so
        // the walk has to follow the nesting to find where markup goes on.
        QTest::newRow("declaration with brackets")
            << QByteArray("<!DOCTYPE a [<!ELEMENT a ANY>]><a><Card/></a>") << none << 1LL;
        QTest::newRow("three attributes")
            << QByteArray("<a b='1' c = '2'\nd=\"3\"/>") << none << 0LL;
        QTest::newRow("four attributes")
            << QByteArray("<a b='1' c='2' d='3' e='4'/>") << attributes << 0LL;
        QTest::newRow("two namespaces")
            << QByteArray("<a xmlns='u'><b xmlns:p='v'/></a>") << none << 0LL;
        // Element b is closed before c declares its prefix, yet its declaration still counts: the
        // total is for the document, not for what is in scope.
        QTest::newRow("three namespaces")
            << QByteArray("<a xmlns='u'><b xmlns:p='v'/><c xmlns:q='w'/></a>") << namespaces << 0LL;
        // Only xmlns:c is a declaration. If the two lookalikes counted as well, the total would be
        // three and pass the limit of two.
        QTest::newRow("not a namespace")
            << QByteArray("<a xmlnsx='u' x:xmlns='v'/><b xmlns:c='w'/>") << none << 0LL;
        const QByteArray atBound(boundLength, 'x');
        const QByteArray pastBound(boundLength + 1, 'x');
        QTest::newRow("text at the bound") << "<a>" + atBound + "</a>" << none << 0LL;
        QTest::newRow("text past the bound") << "<a>" + pastBound + "</a>" << length << 0LL;
        // No further tag follows this text, so its length must be noticed without waiting for a
        // "<" to end it.
        QTest::newRow("trailing text past the bound") << "<a/>" + pastBound << length << 0LL;
        QTest::newRow("value past the bound") << "<a b='" + pastBound + "'/>" << length << 0LL;
        QTest::newRow("name past the bound") << "<" + pastBound + "/>" << length << 0LL;
        QTest::newRow("attribute name past the bound")
            << "<a " + pastBound + "='1'/>" << length << 0LL;
        QTest::newRow("end tag past the bound") << "<a></" + pastBound + ">" << length << 0LL;
        QTest::newRow("comment past the bound")
            << "<a><!--" + pastBound + "--></a>" << length << 0LL;
        QTest::newRow("CDATA past the bound")
            << "<a><![CDATA[" + pastBound + "]]></a>" << length << 0LL;
        // The space and the 40 characters make 41, one past the bound, and must be refused
        // although the comment never closes.
        QTest::newRow("unclosed comment") << "<a><!-- " + atBound << length << 0LL;
        // The tag is more than 80 characters long, but the bound applies to its parts, and each
        // value is exactly at it.
        QTest::newRow("long tag of short parts")
            << "<a b='" + atBound + "' c='" + atBound + "'/>" << none << 0LL;
        // A broken tag is no excess: the walk reports none and leaves judging the structure to the
        // parser. The "<Card" inside the open tag does not count as an element.
        QTest::newRow("unclosed tag") << QByteArray("<a b='1' <Card") << none << 0LL;
    }
    void markupScan()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, excess);
        QFETCH(qint64, cards);
        const MarkupScan::Limits limits{3, 2, boundLength};
        MarkupScan scan(limits, {QLatin1String("Card")});
        QCOMPARE(int(scan.scan(QByteArrayView(data))), excess);
        // In rows that end in an excess the table's card count is only a filler, so it is compared
        // for completed walks alone.
        if (excess == int(MarkupScan::Excess::None))
            QCOMPARE(scan.count(0), cards);
        // Walked as text, the same document gives the same answer.
        MarkupScan textScan(limits, {QLatin1String("Card")});
        QCOMPARE(int(textScan.scan(QString::fromLatin1(data))), excess);
        QCOMPARE(textScan.count(0), scan.count(0));
        // Given a piece at a time, however short, it gives the same answer again.
        for (const qsizetype length : {1, 2, 5}) {
            // The position is shared with the lambda below by reference. Once it is past the end,
            // mid() gives an empty array, which tells the walk that the input is over.
            qsizetype at = 0;
            const auto next = [&] {
                const QByteArray piece = data.mid(at, length);
                at += length;
                return piece;
            };
            MarkupScan pieceScan(limits, {QLatin1String("Card")});
            QCOMPARE(int(pieceScan.scanPieces(std::function<QByteArray()>(next))), excess);
            QCOMPARE(pieceScan.count(0), scan.count(0));
            // The walk above has used the input up, so the position goes back to the start;
            // otherwise the text walk would get an empty first piece.
            at = 0;
            MarkupScan textPieceScan(limits, {QLatin1String("Card")});
            QCOMPARE(int(textPieceScan.scanPieces(
                         std::function<QString()>([&] { return QString::fromLatin1(next()); }))),
                     excess);
            QCOMPARE(textPieceScan.count(0), scan.count(0));
        }
    }

    // The file is read a mebibyte at a time: a character whose bytes the cut between two
    // pieces separates still decides the encoding as the whole file does.
    void encodingAcrossPieces_data()
    {
        // bytesBeforeCut says how many bytes of the name lie in the first mebibyte; the rest of
        // the name opens the next piece.
        QTest::addColumn<bool>("utf16");
        QTest::addColumn<QByteArray>("name"); // as the file holds it
        QTest::addColumn<int>("bytesBeforeCut");
        QTest::addColumn<QString>("read");

        const QString cafe = QStringLiteral("Caf\u00E9");
        const QString euro = QStringLiteral("\u20AC5");
        // With four bytes before the cut, "Caf" and C3 end one piece and A9 begins the next.
        QTest::newRow("UTF-8, cut inside") << false << QByteArray("Caf\xC3\xA9") << 4 << cafe;
        QTest::newRow("UTF-8, cut after") << false << QByteArray("Caf\xC3\xA9") << 5 << cafe;
        // The literal is split before the 5 because a hex escape would otherwise take that digit
        // in as its own.
        QTest::newRow("UTF-8, three bytes cut after one") << false
                                                          << QByteArray("\xE2\x82\xAC"
                                                                        "5")
                                                          << 1 << euro;
        QTest::newRow("UTF-8, three bytes cut after two") << false
                                                          << QByteArray("\xE2\x82\xAC"
                                                                        "5")
                                                          << 2 << euro;
        // E9 would begin a three-byte sequence in UTF-8, so at the cut it might still be valid.
        // The next piece begins with "<", which settles that the file is not UTF-8.
        QTest::newRow("Windows-1252, lead byte before the cut")
            << false << QByteArray("Caf\xE9") << 4 << cafe;
        // The cut falls between E2 and 82, which look like the start of a UTF-8 euro sign until
        // the 5 follows. Read as Windows-1252, the four bytes are four characters.
        QTest::newRow("Windows-1252, the start of a sequence at the cut")
            << false
            << QByteArray("\x80\xE2\x82"
                          "5")
            << 2 << QStringLiteral("\u20AC\u00E2\u201A5");
        // The bytes are the units D83E and DDF6 in little-endian order, together U+1F9F6; the cut
        // leaves one half of the pair on each side.
        QTest::newRow("UTF-16, cut between surrogates")
            << true << QByteArray("\x3E\xD8\xF6\xDD") << 2 << QStringLiteral("\U0001F9F6");
    }
    void encodingAcrossPieces()
    {
        QFETCH(bool, utf16);
        QFETCH(QByteArray, name);
        QFETCH(int, bytesBeforeCut);
        QFETCH(QString, read);
        // This has to equal the size of the pieces the file is read in, or the cut falls away from
        // the name and the rows no longer test it.
        constexpr qsizetype piece = qsizetype(1) << 20;
        const QByteArray pattern = "<Pattern Type='Threaded-in'>";
        const qsizetype nameAt = fixture.indexOf(pattern) + pattern.size();
        // Only the first part of the file gets a byte order mark. The second part is joined on
        // after the name, where a mark would be a stray character.
        const auto encoded = [utf16](const QByteArray &text, bool first) {
            if (!utf16)
                return text;
            QStringEncoder encoder(QStringEncoder::Utf16LE, first ? QStringEncoder::Flag::WriteBom
                                                                  : QStringEncoder::Flag::Default);
            return QByteArray(encoder(QString::fromLatin1(text)));
        };
        // Comments before the name push it to the cut; none is near the length bound.
        const QByteArray comment = "<!--" + QByteArray(1000, 'x') + "-->";
        const qsizetype unitBytes = utf16 ? 2 : 1;
        QByteArray before = fixture.left(nameAt);
        // The padding is counted in characters. For UTF-8 with four bytes before the cut, the
        // opening tags and "<Name>" take 42 bytes, so 1048576 - 4 - 42 = 1048530 characters are
        // missing.
        const qsizetype padding =
            (piece - bytesBeforeCut - encoded(before + "<Name>", true).size()) / unitBytes;
        // Whole comments of 1007 characters fill most of the gap and spaces the rest: 1048530
        // gives 1041 comments and 243 spaces, so no single node is long.
        before += comment.repeated(padding / comment.size());
        before += QByteArray(padding % comment.size(), ' ') + "<Name>";
        QByteArray file = encoded(before, true);
        // This proves that the cut lies where the row wants it before anything is read from the
        // file.
        QCOMPARE(file.size() + bytesBeforeCut, piece);
        // The name goes in as raw bytes, already in the file's encoding; encoding it again would
        // spoil the sequence being tested.
        file += name + encoded("</Name>" + fixture.mid(nameAt), false);
        ProjectParams params;
        quint32 error = 0;
        QCOMPARE(bandOf(file, error, params).size(), 2);
        QCOMPARE(error, 0u);
        // A wrong choice of encoding need not fail the import, as the rest of the file is ASCII;
        // it shows in the name.
        QCOMPARE(params.name(), read);
    }
};

// The guiless main creates a core application only, so the test runs without a display. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestGttReader)
#include "tst_gttreader.moc"
