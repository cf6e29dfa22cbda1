// GTT import on small files written in the tests: every refusal, the pattern length search,
// the band built from turns, twists, idles and packs, the project update and the ownership
// of the band.
#include "base/projectparams.h"
#include "gtt/gttexchanger.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The tests compare these texts in full with the message of an Outcome, so a change of wording in
// the importer has to be repeated here. msgUnreadType keeps a %1 that the refusal table fills with
// the type.
const QString msgCannotOpen =
    "Cannot open file. Check if it exists or if you have sufficient permissions.";
const QString msgBadStructure =
    "The file cannot be analyzed because its structure is not correct. It may be corrupted.";
const QString msgUnreadType = "The file holds a %1 pattern. Velmorante reads threaded-in, "
                              "double-face and 3/1 broken twill patterns.";
const QString msgBadValue = "An element in the file has an incorrect value. Try to load then save "
                            "it in the last version of GTT.";
const QString msgHolesRange = "The pattern uses less than 3 or more than 6 holes per cards. "
                              "Velmorante cannot deal with such a case.";
const QString msgHolesDiffer =
    "Some cards have different numbers of holes. Velmorante cannot deal with such a case.";
QString action(const QString &type, const QString &target, const QString &id, const QString &dir,
               const QString &dist = "1")
{
    QString text = QString("<Action Type=\"%1\" Target=\"%2\" TargetID=\"%3\" Dir=\"%4\"")
                       .arg(type, target, id, dir);
    // Dist is written for turns alone; twists and other actions go without it, and the import
    // accepts them so.
    if (type == "Turn")
        text += QString(" Dist=\"%1\"").arg(dist);
    return text + "/>";
}

// The actions of one card at one pick, from one letter: F, B, I turns; D, E forward and
// backward by two holes; f, b, d the same turns with a twist; t a twist alone; - nothing.
QString actionsFor(QChar letter, int card)
{
    // Cards are numbered from 1 in the file and from 0 in the tests.
    QString id = QString::number(card + 1);
    QString twist = action("Twist", "Card", id, "V");
    switch (letter.toLatin1()) {
    case 'F':
    case 'B':
    case 'I':
        return action("Turn", "Card", id, letter);
    case 'D':
        return action("Turn", "Card", id, "F", "2");
    case 'E':
        return action("Turn", "Card", id, "B", "2");
    case 'f':
        // The twist is written before the turn of the same pick. The order carries no meaning:
        // sameBand checks that a twist written after the turn gives the same band.
        return twist + action("Turn", "Card", id, "F");
    case 'b':
        return twist + action("Turn", "Card", id, "B");
    case 'd':
        return twist + action("Turn", "Card", id, "F", "2");
    case 't':
        return twist;
    default:
        return QString();
    }
}

// A GTT file in the shape GTT writes: cards with holes coloured 0, 1, 2, ... (so a pick's
// colour code is its hole + 1), one string of card letters per pick.
struct GttFile
{
    // Holes per card, the same for the whole file. The default palette names three colours, while
    // cards with more holes use colour numbers past it; such files still import.
    int holes = 4;
    // One letter per card, so the length of this text is also the number of cards. The strings in
    // picks should have the same length, since their letters are matched to cards by position.
    QString threading = "S";
    QStringList picks;
    // Raw Pack elements placed as they are between the Packs tags; empty means that the file has
    // no pack.
    QString packs;
    QMap<int, QString> extraActions; // raw actions added after those of the pick's letters
    // Palette indexes start at 1 while the colours of the card holes start at 0, so hole colour 0
    // is the entry with Index 1. The numbers carry red in the low byte, then green, then blue:
    // 255, 65280 and 16711680 are pure red, green and blue.
    QString palette = "<Palette Name=\"\" Size=\"3\"><Colour Index=\"1\">255</Colour>"
                      "<Colour Index=\"2\">65280</Colour><Colour Index=\"3\">16711680</Colour>"
                      "</Palette>";

    QString cardXml(int card) const
    {
        QString colours;
        for (int j = 0; j < holes; ++j)
            colours += QString("<Colour>%1</Colour>").arg(j);
        // The first arg() fills both places marked %1, the hole count of the card and that of its
        // list, so the two cannot disagree. The last call fills %3 and %4 together.
        return QString("<Card Holes=\"%1\" Number=\"%2\"><Holes Count=\"%1\">%3</Holes>"
                       "<Threading>%4</Threading></Card>\n")
            .arg(holes)
            .arg(card + 1)
            .arg(colours, threading.at(card));
    }

    QString pickXml(int pick) const
    {
        QString actions;
        int count = 0;
        for (int card = 0; card < picks[pick].size(); ++card) {
            QString text = actionsFor(picks[pick][card], card);
            // The count has to match the actions really written, because the import refuses a
            // Count larger than what follows. Counting the opening text works since the helper's
            // texts hold no Actions element.
            count += text.count("<Action");
            actions += text;
        }
        // Extra actions follow those of the letters, which lets a test write a later turn that
        // overrides an earlier one. A pick without extras gets an empty text from value().
        actions += extraActions.value(pick);
        count += extraActions.value(pick).count("<Action");
        // A pick made of dashes alone would be written with Count 0, which the import refuses.
        if (count == 0) {
            // An action of a type the import does not know keeps the pick well formed.
            actions = action("Comment", "Card", "1", "F");
            count = 1;
        }
        return QString("<Pick Index=\"%1\"><Actions Count=\"%2\">%3</Actions></Pick>\n")
            .arg(pick)
            .arg(count)
            .arg(actions);
    }

    QByteArray xml() const
    {
        QString text = "<TWData>\n<Source>test</Source>\n<Version>1.17</Version>\n"
                       "<Pattern Type=\"Threaded-in\"><Name>test</Name>\n<Cards>\n";
        // Cards are written in threading order and numbered from 1. No Count is given on Cards,
        // Packs or Picks, so what the elements hold decides the numbers.
        for (int card = 0; card < threading.size(); ++card)
            text += cardXml(card);
        text += "</Cards>\n<Packs>" + packs + "</Packs>\n<Picks>\n";
        for (int pick = 0; pick < picks.size(); ++pick)
            text += pickXml(pick);
        text += "</Picks>\n" + palette + "\n</Pattern>\n</TWData>\n";
        return text.toUtf8();
    }
};

QStringList repeated(const QStringList &block, int times)
{
    // Repeats the whole block, not each entry in turn: {F, B} twice gives F, B, F, B. Zero times
    // gives an empty list.
    QStringList all;
    for (int i = 0; i < times; ++i)
        all += block;
    return all;
}

// The base file of the refusal table: two cards, a pack, four picks.
const char *const baseFile = R"(<TWData><Source>test</Source><Pattern Type="Threaded-in">
<Cards Count="2">
<Card Holes="4" Number="1"><Holes Count="4"><Colour>0</Colour><Colour>1</Colour><Colour>2</Colour><Colour>3</Colour></Holes><Threading>S</Threading></Card>
<Card Holes="4" Number="2"><Holes Count="4"><Colour>4</Colour><Colour>5</Colour><Colour>6</Colour><Colour>7</Colour></Holes><Threading>Z</Threading></Card>
</Cards>
<Packs Count="1"><Pack Name="P"><Cards>1,2</Cards></Pack></Packs>
<Picks Count="4">
<Pick Index="0"><Actions Count="1"><Action Type="Turn" Target="Pack" TargetID="P" Dir="F" Dist="1"/></Actions></Pick>
<Pick Index="1"><Actions Count="2"><Action Type="Turn" Target="Card" TargetID="1" Dir="F" Dist="1"/><Action Type="Turn" Target="Card" TargetID="2" Dir="F" Dist="1"/></Actions></Pick>
<Pick Index="2"><Actions Count="1"><Action Type="Turn" Target="Pack" TargetID="P" Dir="B" Dist="1"/></Actions></Pick>
<Pick Index="3"><Actions Count="1"><Action Type="Turn" Target="Pack" TargetID="P" Dir="B" Dist="1"/></Actions></Pick>
</Picks>
<Palette Name="" Size="3"><Colour Index="1">255</Colour><Colour Index="2">65280</Colour><Colour Index="3">16711680</Colour></Palette>
</Pattern></TWData>
)";

// These three texts must match the base file letter for letter, as the tables use them as search
// texts in it. A change to pick 1 or to card 1 of the base file has to be made here too.
const QString pick1Actions =
    R"(<Actions Count="2"><Action Type="Turn" Target="Card" TargetID="1" Dir="F" Dist="1"/><Action Type="Turn" Target="Card" TargetID="2" Dir="F" Dist="1"/></Actions>)";
// Found once in the base file, in pick 1; the other picks turn the pack. Replacing it therefore
// changes a single action.
const QString card1Turn = R"(<Action Type="Turn" Target="Card" TargetID="1" Dir="F" Dist="1"/>)";
const QString card1Holes =
    R"(<Holes Count="4"><Colour>0</Colour><Colour>1</Colour><Colour>2</Colour><Colour>3</Colour></Holes>)";

int colorOf(quint16 cell)
{
    // A band cell packs four values: the colour code in bits 0 to 5, the slant in bit 6, the
    // reversal flag in bit 7 and the hole letter from bit 8 up. For example 0x0344 is colour 4,
    // slant 1, no reversal, letter 3. The import stores a hole colour plus one, so colour 0 of a
    // card reads as 1 here.
    return cell & 0x3F;
}
int slantOf(quint16 cell)
{
    return (cell >> 6) & 1;
}
int reversalOf(quint16 cell)
{
    return (cell >> 7) & 1;
}
int letterOf(quint16 cell)
{
    return cell >> 8;
}

QList<int> digits(const QString &text)
{
    // One value per character, so a table row can write slants and reversals as a text such as
    // 00110011. A character that is not a digit would give -1, which no flag equals.
    QList<int> values;
    for (QChar c : text)
        values.append(c.digitValue());
    return values;
}

// Runs a function with the standard output going to a file and returns what it wrote.
template <typename Function> QByteArray captureStdout(Function run)
{
    QTemporaryFile file;
    if (!file.open())
        return QByteArray();
    // Text already waiting in the buffer belongs to the real output and must leave before the
    // switch, or it would land in the captured file.
    std::fflush(stdout);
    // A second descriptor keeps the real output open while STDOUT_FILENO points at the file;
    // without it there would be nothing to return to.
    int saved = dup(STDOUT_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
    run();
    // What run() printed may still be in the buffer. It has to be flushed while the descriptor
    // points at the file, otherwise it would go to the real output after the switch back.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // The duplicated descriptor shares its position with the file, which now stands after the
    // printed text, so reading has to start again from the beginning.
    file.seek(0);
    return file.readAll();
}

} // namespace

class TestGttExchanger : public QObject
{
    Q_OBJECT

  private:
    // Qt Test calls init() and cleanup() around each test function and each row of its table, so a
    // test starts with a new project and exchanger, and no row sees settings made by another.
    ProjectParams *params = nullptr;
    GttExchanger *exchanger = nullptr;
    // The band taken from the last import, one list per card. Row 0 is the start row and pick n of
    // the file is row n + 1, counting picks from 0.
    QList<QList<quint16>> band;

    Outcome import(const QByteArray &data, const QString &name = "test.gtt")
    {
        band.clear();
        const Outcome read = exchanger->importFromData(data, name);
        // The band is taken after a refusal as well, so the tests can see that it is empty then.
        // Taking it leaves the exchanger without warps, so a test that needs them there calls
        // importFromData directly.
        band = exchanger->takeWarps();
        return read;
    }

    // The message a refused file gets; a file that is read gets a text no message matches.
    QString refusal(const Outcome &read) const
    {
        // Comparing this text with the expected message makes a wrongly accepted file fail with
        // "(read)" in the output, instead of with an empty message.
        return read.failed() ? read.message() : QStringLiteral("(read)");
    }

    // A project as the new project dialog leaves it, to see that a refusal keeps it.
    void makeProject()
    {
        // The values differ from what the base file would bring, such as 5 holes against 4 and 7
        // cards against 2, so a partial update by a refused import shows in checkProjectKept().
        params->setName("kept");
        params->setPalette(3, QColor(1, 2, 3));
        params->setNbHoles(5);
        params->setBandWidth(7);
        params->setPatternLength(9);
        params->setLetteringType(1);
    }

    void checkProjectKept()
    {
        QCOMPARE(params->name(), QString("kept"));
        QCOMPARE(params->palette()[3], QColor(1, 2, 3));
        QCOMPARE(params->nbHoles(), 5);
        QCOMPARE(params->bandWidth(), 7);
        QCOMPARE(params->patternLength(), 9);
        // 9 picks x 3 repeats + 1 start row = 28. makeProject() does not set the repeats; the 3 is
        // what a new project starts with.
        QCOMPARE(params->totalPicks(), 28);
        QCOMPARE(params->letteringType(), quint8(1));
        QCOMPARE(params->translatedWarps().size(), 7);
    }

    // The shown holes of card `card` on rows 1.., with the slants and reversal flags.
    void checkCard(int card, const QList<int> &holes, const QString &slants,
                   const QString &reversals, bool mirrored = false)
    {
        // Compares as many rows as holes lists, so a table row may describe just the beginning of
        // a band. slants and reversals need at least as many digits as there are holes.
        const QList<quint16> &rows = band.at(card);
        QList<int> slantValues = digits(slants);
        QList<int> reversalValues = digits(reversals);
        for (int i = 0; i < holes.size(); ++i) {
            quint16 cell = rows.at(i + 1);
            QCOMPARE(colorOf(cell), holes[i] + 1);
            // The letter of a mirrored card counts from the other end: on 4 holes, hole 3 has
            // colour code 4 but letter 4 - 1 - 3 = 0. The colour check above does not change,
            // since it follows the hole itself.
            QCOMPARE(letterOf(cell), mirrored ? params->nbHoles() - 1 - holes[i] : holes[i]);
            QCOMPARE(slantOf(cell), slantValues[i]);
            QCOMPARE(reversalOf(cell), reversalValues[i]);
        }
        // The start row lies before the first pick: it takes that pick's slant and carries no
        // reversal flag.
        QCOMPARE(slantOf(rows.at(0)), slantValues[0]);
        QCOMPARE(reversalOf(rows.at(0)), 0);
    }

  private slots:
    void init()
    {
        // The exchanger is built on this project and writes its results into it, so the project
        // has to exist first.
        params = new ProjectParams;
        exchanger = new GttExchanger(params);
    }

    void cleanup()
    {
        band.clear();
        // The exchanger goes before the project it was given.
        delete exchanger;
        delete params;
    }

    void refusals_data()
    {
        // Each row damages the base file by one or more replacements and names the message
        // expected. The replacements act on the whole text, so a short search text such as
        // Holes="4" changes both cards at once, while a longer one picks out a single element.
        QTest::addColumn<QStringList>("edits"); // find, replace, find, replace, ...
        QTest::addColumn<QString>("message");

        QTest::newRow("unclosed document") << QStringList{"</TWData>", ""} << msgBadStructure;
        QTest::newRow("crossed tags")
            << QStringList{"</Cards>\n<Packs", "<Packs"} << msgBadStructure;
        QTest::newRow("not xml") << QStringList{"<TWData>", "\x01\x02 binary"} << msgBadStructure;
        // Both tags are renamed so that the document stays well formed: the refusal then comes
        // from the unexpected root and not from the structure, hence the other message.
        QTest::newRow("other root")
            << QStringList{"<TWData>", "<Data>", "</TWData>", "</Data>"} << msgBadValue;
        // The type is compared with its case. A type spelled like this is quoted in the message as
        // the file has it, while the next two rows expect a plain word.
        QTest::newRow("type in lower case")
            << QStringList{"Threaded-in", "threaded-in"} << msgUnreadType.arg("\"threaded-in\"");
        QTest::newRow("double face type")
            << QStringList{"Threaded-in", "Brocade"} << msgUnreadType.arg("brocade");
        QTest::newRow("no type") << QStringList{" Type=\"Threaded-in\"", ""}
                                 << msgUnreadType.arg("untyped");
        // The second Pattern is hidden inside Source, which shows that the elements are counted
        // wherever they are nested. The palette row after it goes one level deeper.
        QTest::newRow("two patterns")
            << QStringList{"<Source>test</Source>", "<Source><Pattern/></Source>"} << msgBadValue;
        QTest::newRow("two palettes")
            << QStringList{"<Source>test</Source>", "<Source><a><Palette Size=\"0\"/></a></Source>"}
            << msgBadValue;
        QTest::newRow("no palette") << QStringList{"Palette", "Palet"} << msgBadValue;
        QTest::newRow("no card") << QStringList{"<Card ", "<Kard ", "</Card>", "</Kard>"}
                                 << msgBadValue;
        QTest::newRow("palette without size") << QStringList{" Size=\"3\"", ""} << msgBadValue;
        QTest::newRow("palette size not a number")
            << QStringList{"Size=\"3\"", "Size=\"three\""} << msgBadValue;
        // Palette indexes run from 1 to Size, so with Size 3 both 0 and 4 are refused, here and in
        // the next row.
        QTest::newRow("palette index 0")
            << QStringList{"Index=\"1\">255", "Index=\"0\">255"} << msgBadValue;
        QTest::newRow("palette index above size")
            << QStringList{"Index=\"3\">16711680", "Index=\"4\">16711680"} << msgBadValue;
        // Three entries for a Size of 4 are too few. The opposite is accepted: acceptedVariants
        // has a Size of 0 with three entries.
        QTest::newRow("palette shorter than size")
            << QStringList{"Size=\"3\"", "Size=\"4\""} << msgBadValue;
        // Only card 2 is changed, so the two cards disagree; the two rows after this change both
        // cards alike and so reach the range check instead.
        QTest::newRow("holes 4 and 5")
            << QStringList{"<Card Holes=\"4\" Number=\"2\">", "<Card Holes=\"5\" Number=\"2\">"}
            << msgHolesDiffer;
        QTest::newRow("holes 2 and 2")
            << QStringList{"Holes=\"4\"", "Holes=\"2\""} << msgHolesRange;
        QTest::newRow("holes 7 and 7")
            << QStringList{"Holes=\"4\"", "Holes=\"7\""} << msgHolesRange;
        QTest::newRow("card without holes count")
            << QStringList{"<Card Holes=\"4\" Number=\"2\">", "<Card Number=\"2\">"} << msgBadValue;
        QTest::newRow("card number 0")
            << QStringList{"Number=\"2\"", "Number=\"0\""} << msgBadValue;
        QTest::newRow("card number above cards")
            << QStringList{"Number=\"2\"", "Number=\"3\""} << msgBadValue;
        QTest::newRow("card without number") << QStringList{" Number=\"2\"", ""} << msgBadValue;
        // Numbers 1 and 1 are both within range, so the duplicate itself must be noticed;
        // otherwise card 2 would be left undefined.
        QTest::newRow("two cards numbered 1")
            << QStringList{"Number=\"2\"", "Number=\"1\""} << msgBadValue;
        QTest::newRow("card without holes") << QStringList{card1Holes, ""} << msgBadValue;
        QTest::newRow("card without threading")
            << QStringList{"<Threading>S</Threading>", ""} << msgBadValue;
        QTest::newRow("three holes listed")
            << QStringList{"<Colour>3</Colour></Holes>", "</Holes>"} << msgBadValue;
        QTest::newRow("hole colour not a number")
            << QStringList{"<Colour>1</Colour>", "<Colour>x</Colour>"} << msgBadValue;
        // The highest colour is 15, which acceptedVariants imports, as the project palette has 16
        // entries.
        QTest::newRow("hole colour 16")
            << QStringList{"<Colour>7</Colour>", "<Colour>16</Colour>"} << msgBadValue;
        // Cut to 8 bits, 256 would become 0 and look like an ordinary colour, so the range has to
        // be checked on the full number.
        QTest::newRow("hole colour 256 wraps to a valid one")
            << QStringList{"<Colour>7</Colour>", "<Colour>256</Colour>"} << msgBadValue;
        // A cell stores the colour plus one: 63 would become 64, which is bit 6, the slant bit,
        // and would leave colour 0.
        QTest::newRow("hole colour 63 reaches the slant bit")
            << QStringList{"<Colour>7</Colour>", "<Colour>63</Colour>"} << msgBadValue;
        QTest::newRow("hole colour -1")
            << QStringList{"<Colour>7</Colour>", "<Colour>-1</Colour>"} << msgBadValue;
        QTest::newRow("threading lower case s")
            << QStringList{"<Threading>S</Threading>", "<Threading>s</Threading>"} << msgBadValue;
        QTest::newRow("pack without name") << QStringList{" Name=\"P\"", ""} << msgBadValue;
        QTest::newRow("pack without cards") << QStringList{"<Cards>1,2</Cards>", ""} << msgBadValue;
        QTest::newRow("empty part between commas")
            << QStringList{"<Cards>1,2</Cards>", "<Cards>1,,2</Cards>"} << msgBadValue;
        QTest::newRow("pack card 0")
            << QStringList{"<Cards>1,2</Cards>", "<Cards>0,2</Cards>"} << msgBadValue;
        // Card numbers above the band are dropped without an error, so a -1 read as a large
        // unsigned number would pass as one of those. It has to be refused before that.
        QTest::newRow("pack card -1 wraps to a number")
            << QStringList{"<Cards>1,2</Cards>", "<Cards>1,-1</Cards>"} << msgBadValue;
        QTest::newRow("pack card not a number")
            << QStringList{"<Cards>1,2</Cards>", "<Cards>1,two</Cards>"} << msgBadValue;
        // Pick indexes start at 0, so four picks use 0 to 3 and 4 is already outside.
        QTest::newRow("pick index equal to picks")
            << QStringList{"<Pick Index=\"3\">", "<Pick Index=\"4\">"} << msgBadValue;
        QTest::newRow("negative pick index")
            << QStringList{"<Pick Index=\"3\">", "<Pick Index=\"-1\">"} << msgBadValue;
        QTest::newRow("pick without index")
            << QStringList{"<Pick Index=\"3\">", "<Pick>"} << msgBadValue;
        QTest::newRow("pick without actions") << QStringList{pick1Actions, ""} << msgBadValue;
        // Pick 1 is the one place with Actions Count="2", so this and the next rows leave the pack
        // picks alone.
        QTest::newRow("actions count 0")
            << QStringList{"Actions Count=\"2\"", "Actions Count=\"0\""} << msgBadValue;
        QTest::newRow("actions count 3 for two")
            << QStringList{"Actions Count=\"2\"", "Actions Count=\"3\""} << msgBadValue;
        QTest::newRow("actions without count")
            << QStringList{"Actions Count=\"2\"", "Actions"} << msgBadValue;
        QTest::newRow("text among the actions")
            << QStringList{"<Actions Count=\"2\">", "<Actions Count=\"2\">text"} << msgBadValue;
        QTest::newRow("action without type")
            << QStringList{card1Turn, "<Action Target=\"Card\" TargetID=\"1\" Dir=\"F\"/>"}
            << msgBadValue;
        QTest::newRow("action without target")
            << QStringList{card1Turn, "<Action Type=\"Turn\" TargetID=\"1\" Dir=\"F\" Dist=\"1\"/>"}
            << msgBadValue;
        QTest::newRow("action without target id")
            << QStringList{card1Turn,
                           "<Action Type=\"Turn\" Target=\"Card\" Dir=\"F\" Dist=\"1\"/>"}
            << msgBadValue;
        QTest::newRow("turn without dir")
            << QStringList{card1Turn, "<Action Type=\"Turn\" Target=\"Card\" TargetID=\"1\" "
                                      "Dist=\"1\"/>"}
            << msgBadValue;
        QTest::newRow("turn without dist")
            << QStringList{card1Turn, "<Action Type=\"Turn\" Target=\"Card\" TargetID=\"1\" "
                                      "Dir=\"F\"/>"}
            << msgBadValue;
        // Turns by one and by two holes are read; three is refused. On an idle the distance is not
        // looked at, as the accepted variants show with 0.
        QTest::newRow("turn by three holes")
            << QStringList{card1Turn, "<Action Type=\"Turn\" Target=\"Card\" TargetID=\"1\" "
                                      "Dir=\"F\" Dist=\"3\"/>"}
            << msgBadValue;
        // The count is raised to 3 along with the added twist, so that the missing Dir is the
        // fault met and not a wrong number of actions.
        QTest::newRow("twist without dir")
            << QStringList{card1Turn,
                           card1Turn + "<Action Type=\"Twist\" Target=\"Card\" "
                                       "TargetID=\"1\"/>",
                           "Actions Count=\"2\"", "Actions Count=\"3\""}
            << msgBadValue;
        // An action of an unknown type is skipped whatever its values are, but its attributes must
        // still be present. The accepted variants have the same action with a Dir.
        QTest::newRow("unknown type without dir")
            << QStringList{card1Turn, "<Action Type=\"Note\" Target=\"Card\" TargetID=\"1\"/>"}
            << msgBadValue;
        QTest::newRow("unknown target")
            << QStringList{"Target=\"Card\" TargetID=\"1\"", "Target=\"Deck\" TargetID=\"1\""}
            << msgBadValue;
        QTest::newRow("target card 0")
            << QStringList{"TargetID=\"1\"", "TargetID=\"0\""} << msgBadValue;
        QTest::newRow("target card above cards")
            << QStringList{"TargetID=\"1\"", "TargetID=\"3\""} << msgBadValue;
        QTest::newRow("target card not a number")
            << QStringList{"TargetID=\"1\"", "TargetID=\"one\""} << msgBadValue;
        // The base file defines a pack P and no Q, so the name leads nowhere. A pack that exists
        // but is empty is different: sameBand expects it to change nothing.
        QTest::newRow("unknown pack")
            << QStringList{"TargetID=\"P\" Dir=\"F\"", "TargetID=\"Q\" Dir=\"F\""} << msgBadValue;
        QTest::newRow("dir in lower case")
            << QStringList{"TargetID=\"P\" Dir=\"F\"", "TargetID=\"P\" Dir=\"f\""} << msgBadValue;
        // V belongs to the twists; a turn accepts F, B and I.
        QTest::newRow("dir of a twist on a turn")
            << QStringList{"TargetID=\"P\" Dir=\"F\"", "TargetID=\"P\" Dir=\"V\""} << msgBadValue;
    }

    // A refused file names its fault and leaves the open project as it was.
    void refusals()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        QString text = baseFile;
        for (int i = 0; i + 1 < edits.size(); i += 2) {
            // Guards the table itself: an edit whose search text is not in the base file would
            // leave it unchanged, and the row would test nothing.
            QVERIFY2(text.contains(edits[i]), qPrintable(edits[i]));
            text.replace(edits[i], edits[i + 1]);
        }
        // The project is filled before the import, so that the check at the end has settings that
        // could have been lost.
        makeProject();
        QCOMPARE(refusal(import(text.toUtf8())), message);
        QVERIFY(band.isEmpty());
        QVERIFY(exchanger->warps.isEmpty());
        checkProjectKept();
    }

    // Variants of the base file that must still import.
    void acceptedVariants_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::newRow("base") << QStringList();
        QTest::newRow("older type name") << QStringList{"Threaded-in", "Threaded"};
        QTest::newRow("hole colour 15") << QStringList{"<Colour>7</Colour>", "<Colour>15</Colour>"};
        // Two cards exist, so 3 and 300 name none of them. They are left out of the pack and the
        // file is still read, unlike 0 or a negative number.
        QTest::newRow("pack card above cards dropped")
            << QStringList{"<Cards>1,2</Cards>", "<Cards>1,2,3,300</Cards>"};
        QTest::newRow("twist with any dir")
            << QStringList{card1Turn,
                           card1Turn + "<Action Type=\"Twist\" Target=\"Card\" "
                                       "TargetID=\"1\" Dir=\"V\"/>",
                           "Actions Count=\"2\"", "Actions Count=\"3\""};
        QTest::newRow("unknown type skipped")
            << QStringList{card1Turn,
                           card1Turn + "<Action Type=\"Note\" Target=\"x\" "
                                       "TargetID=\"y\" Dir=\"z\"/>",
                           "Actions Count=\"2\"", "Actions Count=\"3\""};
        // An idle moves nothing, so its distance of 0 does not matter, whereas a forward or
        // backward turn needs 1 or 2.
        QTest::newRow("idle with any dist")
            << QStringList{card1Turn, "<Action Type=\"Turn\" Target=\"Card\" TargetID=\"1\" "
                                      "Dir=\"I\" Dist=\"0\"/>"};
        // Wraps the cards in two further elements, closed again in the second edit, to show that
        // they are found below Cards at a greater depth.
        QTest::newRow("cards nested deeper")
            << QStringList{"<Cards Count=\"2\">", "<Cards Count=\"2\"><Box><Inner>",
                           "</Cards>\n<Packs", "</Inner></Box></Cards>\n<Packs"};
        // Pick 1 has two actions and declares one. More than declared is accepted, fewer is
        // refused.
        QTest::newRow("more actions than count")
            << QStringList{"Actions Count=\"2\"", "Actions Count=\"1\""};
        QTest::newRow("palette size 0") << QStringList{"Size=\"3\"", "Size=\"0\""};
        QTest::newRow("xml declaration")
            << QStringList{"<TWData>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TWData>"};
    }

    void acceptedVariants()
    {
        QFETCH(QStringList, edits);
        QString text = baseFile;
        for (int i = 0; i + 1 < edits.size(); i += 2) {
            // As in refusals(), a search text that is missing from the base file must not pass
            // unnoticed.
            QVERIFY2(text.contains(edits[i]), qPrintable(edits[i]));
            text.replace(edits[i], edits[i + 1]);
        }
        const Outcome read = import(text.toUtf8());
        QVERIFY2(!read.failed(), qPrintable(read.message()));
        QCOMPARE(band.size(), 2);
        QCOMPARE(params->bandWidth(), 2);
    }

    // Too few picks to build the band from: refused before anything is built.
    void tooFewPicks_data()
    {
        QTest::addColumn<QString>("threading");
        QTest::addColumn<QStringList>("picks");
        // One card is threaded but Picks is empty, so the missing picks are the sole fault of the
        // file.
        QTest::newRow("no pick") << "S" << QStringList();
    }

    void tooFewPicks()
    {
        QFETCH(QString, threading);
        QFETCH(QStringList, picks);
        GttFile file;
        file.threading = threading;
        file.picks = picks;
        makeProject();
        QCOMPARE(refusal(import(file.xml())), msgBadValue);
        QVERIFY(band.isEmpty());
        checkProjectKept();
    }

    void cannotOpen_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "/nonexistent/folder/pattern.gtt" << msgCannotOpen;
        // A cancelled Qt file dialog returns an empty name, which ends in the same message as a
        // missing file and changes nothing.
        QTest::newRow("empty name (cancelled dialog)") << "" << msgCannotOpen;
        // What is not a regular file is refused before it is opened, and said so.
        QTest::newRow("a folder")
            << QDir::tempPath()
            << QString("The file %1 is not a regular file: it was not read.").arg(QDir::tempPath());
    }

    void cannotOpen()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        makeProject();
        // This goes through the file entry point and not through import(), so the exchanger's own
        // warps are checked and not the band.
        QCOMPARE(refusal(exchanger->importFromGtt(fileName)), message);
        QVERIFY(exchanger->warps.isEmpty());
        checkProjectKept();
    }

    // An entity that expands to billions of characters is refused, not expanded.
    void entityExpansionIsBounded()
    {
        // Entity a is ten characters long and each following one refers ten times to the one
        // before: b stands for 100 characters, c for 1000, and k for 10^11. The document itself
        // stays tiny.
        QByteArray bomb =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE TWData [\n<!ENTITY a \"aaaaaaaaaa\">\n";
        QByteArray previous = "a";
        for (char name = 'b'; name <= 'k'; ++name) {
            QByteArray ref = "&" + previous + ";";
            bomb += "<!ENTITY " + QByteArray(1, name) + " \"" + ref.repeated(10) + "\">\n";
            previous = QByteArray(1, name);
        }
        bomb += "]>\n<TWData><Source>&k;</Source></TWData>\n";
        makeProject();
        QCOMPARE(refusal(import(bomb)), msgBadStructure);
        checkProjectKept();
    }

    // A single entity referenced many times would expand quadratically: entity declarations,
    // which GTT never writes, are refused.
    void entityDeclarationsAreRefused()
    {
        // Here the entity is not nested: 4000 characters referenced 30000 times make 120 million.
        // A limit on nested entities alone would not catch it. The rest of the file is valid, so
        // the declaration is what gets it refused.
        GttFile file;
        file.picks = repeated({"F"}, 8);
        QByteArray data =
            "<!DOCTYPE TWData [<!ENTITY e \"" + QByteArray(4000, 'a') + "\">]>\n" +
            file.xml().replace("<Source>test</Source>",
                               "<Source>" + QByteArray("&e;").repeated(30000) + "</Source>");
        QCOMPARE(refusal(import(data)), msgBadStructure);
    }

    void deepNestingIsRefused()
    {
        // The tags are balanced, so the document is well formed; its 100000 levels are the reason
        // for the refusal.
        QByteArray deep = "<TWData>" + QByteArray("<a>").repeated(100000) +
                          QByteArray("</a>").repeated(100000) + "</TWData>";
        QCOMPARE(refusal(import(deep)), msgBadStructure);
    }

    // The project has the file's picks: the pattern is the shortest unit that divides them
    // after which every card turns the same way again and stands where it started, else the
    // whole band.
    void patternLength_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<QString>("threading");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<int>("length");

        // The turns already repeat after one pick, but one forward turn leaves the card a hole
        // away from its start. Four picks on 4 holes bring it round, so the unit is 4.
        QTest::newRow("8 picks, L 4") << 4 << "SSSS" << repeated({"FFFF"}, 8) << 4;
        QTest::newRow("oseberg's 24 forward picks") << 4 << "SZ" << repeated({"FF"}, 24) << 4;
        // The unit must divide the 9 picks, leaving 1 and 3, and neither repeats. The first eight
        // picks would fit a unit of 4, but the extra idle rules it out, so the whole band is the
        // pattern.
        QTest::newRow("9 picks with a differing tail")
            << 4 << "S" << QStringList{"F", "F", "B", "B", "F", "F", "B", "B", "I"} << 9;
        QTest::newRow("10 picks without repetition")
            << 4 << "S" << QStringList{"F", "F", "F", "F", "F", "B", "B", "B", "B", "B"} << 10;
        // The three-pick block repeats, but it moves the first card by 1 + 1 - 1 = 1 hole and the
        // second by -1. On 3 holes it takes three blocks, 9 picks, to come home.
        QTest::newRow("turns that repeat without coming home")
            << 3 << "SZ" << repeated({"FB", "FB", "BF"}, 3) << 9;
        QTest::newRow("a chevron of 24 picks")
            << 4 << "S" << repeated(repeated({"F"}, 6) + repeated({"B"}, 6), 2) << 12;
        QTest::newRow("half the picks")
            << 4 << "S" << repeated(repeated({"F"}, 4) + repeated({"B"}, 4), 2) << 8;
        // A card that does not move is at its start after any pick, so the shortest possible unit,
        // 1, is enough.
        QTest::newRow("idle throughout") << 4 << "S" << repeated({"I"}, 6) << 1;
        // The twist is in the middle of the second four picks and has no partner in the first
        // four, so 4 is refused although the turns alone would repeat.
        QTest::newRow("a twist mark must repeat too")
            << 4 << "S" << QStringList{"F", "F", "F", "F", "F", "f", "F", "F"} << 8;
        // The card is turned over after the last pick of the first unit, as a project's card
        // flipped after the last pick of its pattern is between two repeats.
        QTest::newRow("a twist between two units")
            << 4 << "S" << QStringList{"F", "F", "F", "F", "f", "F", "F", "F"} << 4;
        // The second pick turns by two holes and the sixth by one. Both are forward, but the
        // amount counts too, so the two halves differ.
        QTest::newRow("a double turn is not a single one")
            << 4 << "S" << QStringList{"F", "D", "F", "F", "F", "F", "F", "F"} << 8;
        // F, D, F moves 1 + 2 + 1 = 4 holes, a full circle in three picks.
        QTest::newRow("double turns repeat") << 4 << "S" << repeated({"F", "D", "F"}, 2) << 3;
        // Idle first picks say nothing of the file's layout: the length is the file's.
        QTest::newRow("one card idle first") << 4 << "S" << repeated({"I", "F", "F", "F"}, 2) << 8;
        // On 3 holes the possible shorter units are 1, 2 and 3. The first card reads F I F in the
        // first three picks and F F F in the next three, so the band has to stay whole.
        QTest::newRow("cards idle first by turns")
            << 3 << "SS" << QStringList{"FI", "IF", "FF", "FF", "FF", "FF"} << 6;
        // The single backward pick at the start has no second occurrence, so no shorter unit fits.
        // 600 would become 88 in an 8-bit field.
        QTest::newRow("600 picks, more than 8 bits hold")
            << 4 << "S" << QStringList{"B"} + repeated({"F"}, 599) << 600;
    }

    void patternLength()
    {
        QFETCH(int, holes);
        QFETCH(QString, threading);
        QFETCH(QStringList, picks);
        QFETCH(int, length);
        GttFile file;
        file.holes = holes;
        file.threading = threading;
        file.picks = picks;
        // A file that is read gives an empty message, so a failure here prints the reason for the
        // refusal.
        QCOMPARE(import(file.xml()).message(), QString());
        QCOMPARE(params->patternLength(), length);
        QCOMPARE(params->nbPatterns(), int(picks.size()) / length);
        // The band has a start row on top of the picks, in the project and in the length of each
        // warp.
        QCOMPARE(params->totalPicks(), int(picks.size()) + 1);
        QCOMPARE(band.size(), threading.size());
        for (const QList<quint16> &warp : band)
            QCOMPARE(warp.size(), picks.size() + 1);
    }

    // Rows of card 1, worked out by hand: a card keeps its position p and whether it is
    // turned over; forward (backward while turned over) moves p back and shows hole p,
    // backward moves p on and shows hole p - 1; a twist turns the card over and swaps S/Z.
    // A pick whose slant the next one changes is a reversal, the last pick's next being the
    // first, as the band rebuild marks them.
    void builtBand_data()
    {
        QTest::addColumn<QString>("threading");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QList<int>>("holes");
        QTest::addColumn<QString>("slants");
        QTest::addColumn<QString>("reversals");

        QTest::newRow("S forward")
            << "SSSS" << repeated({"FFFF"}, 8) << QList<int>{3, 2, 1, 0, 3, 2, 1, 0} << "00000000"
            << "00000000";
        QTest::newRow("Z forward")
            << "ZZZZ" << repeated({"FFFF"}, 8) << QList<int>{3, 2, 1, 0, 3, 2, 1, 0} << "11111111"
            << "00000000";
        // From 0 the card goes to 3, 2 and shows 3, 2; backward it goes to 3, 0 and shows the hole
        // before, 2, 3. The slant changes after the second and the fourth pick, the fourth leading
        // into another F, so these carry the reversal flag.
        QTest::newRow("S forward then backward") << "S" << repeated({"F", "F", "B", "B"}, 2)
                                                 << QList<int>{3, 2, 2, 3, 3, 2, 2, 3} << "00110011"
                                                 << "01010101";
        // A Z card slants the other way from an S card, so backward gives 0 here. Five of the
        // eight rows are listed and compared.
        QTest::newRow("Z backward")
            << "Z" << repeated({"B"}, 8) << QList<int>{0, 1, 2, 3, 0} << "00000"
            << "00000";
        // The twisted pick shows the hole of the pick before, slanted the other way.
        QTest::newRow("twist on a forward turn")
            << "S" << QStringList{"F", "F", "f", "F", "F", "F", "F", "F"}
            << QList<int>{3, 2, 2, 3, 0, 1, 2, 3} << "00111111"
            << "01000001";
        // Turned over in place: the same thread again, lying as it lay, and the next forward
        // turn goes the other way round and lays its thread the other way.
        QTest::newRow("twist on an idle pick")
            << "S" << QStringList{"F", "F", "t", "F", "F", "F", "F", "F"}
            << QList<int>{3, 2, 2, 2, 3, 0, 1, 2} << "00011111"
            << "00100001";
        // After B, B the card is at 2. Turned over, backward moves it back to 1 and shows hole 1
        // again, then 0, 3, 2, 1, 0. The slant turns from 1 to 0 at the twist, and the last pick
        // meets the 1 of the first, so both places are reversals.
        QTest::newRow("twist on a backward turn")
            << "S" << QStringList{"B", "B", "b", "B", "B", "B", "B", "B"}
            << QList<int>{0, 1, 1, 0, 3, 2, 1, 0} << "11000000"
            << "01000001";
        // The first pick moves two holes back, from 0 to 2, and shows hole 2; hole 3 is skipped.
        // The second D goes from 3 to 1 in the same way.
        QTest::newRow("two holes forward") << "S" << repeated({"D", "F", "F", "F"}, 2)
                                           << QList<int>{2, 1, 0, 3, 1, 0, 3, 2} << "00000000"
                                           << "00000000";
        // Two holes on, from 0 to 2, shows hole 1, the one before the new position. Hole 0 is
        // passed over.
        QTest::newRow("two holes backward") << "S" << repeated({"E", "B", "B", "B"}, 2)
                                            << QList<int>{1, 2, 3, 0, 2, 3, 0, 1} << "11111111"
                                            << "00000000";
        // The card stands at 3 when it is turned over; forward then moves it on by two, to 1, and
        // shows hole 0. The second twist turns it back, so 0 goes to 2 and shows 2. As two twists
        // cancel out, the last pick is no reversal.
        QTest::newRow("two holes with a twist")
            << "S" << QStringList{"F", "d", "F", "F", "F", "d", "F", "F"}
            << QList<int>{3, 0, 1, 2, 3, 2, 1, 0} << "01111000"
            << "10001000";
        // The first letter of each pick is the card that is checked. With nothing before it to
        // keep, an idle first pick shows the start hole, 0; the later idle keeps hole 1.
        QTest::newRow("idle first pick")
            << "SS" << repeated({"IF", "FF", "FF", "FF", "IF", "FF", "FF", "FF"}, 1)
            << QList<int>{0, 3, 2, 1, 1, 0, 3, 2} << "00000000"
            << "00000000";
        // Expects the same rows as the idle above: a card with no action at a pick counts as idle.
        QTest::newRow("pick without action")
            << "SS" << repeated({"-F", "FF", "FF", "FF", "-F", "FF", "FF", "FF"}, 1)
            << QList<int>{0, 3, 2, 1, 1, 0, 3, 2} << "00000000"
            << "00000000";
        // After B, B the card is at 2 but hole 1 is showing. The idle repeats what was shown, hole
        // 1 with slant 1, and does not show the hole of its position. The forward turn then goes
        // to 1 and shows hole 1 once more, slanted the other way.
        QTest::newRow("idle after backward keeps hole and slant")
            << "S" << repeated({"B", "B", "I", "F"}, 2) << QList<int>{0, 1, 1, 1, 1, 2, 2, 2}
            << "11101110"
            << "00110011";
    }

    void builtBand()
    {
        QFETCH(QString, threading);
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, holes);
        QFETCH(QString, slants);
        QFETCH(QString, reversals);
        GttFile file;
        file.threading = threading;
        file.picks = picks;
        QVERIFY(!import(file.xml()).failed());
        checkCard(0, holes, slants, reversals, threading.startsWith('Z'));
    }

    // The same rules with 3, 5 and 6 holes: positions wrap at the card's own hole count.
    void builtBandAnyHoleCount_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<QString>("threading");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("slants");
        QTest::addColumn<QString>("reversals");

        QTest::newRow("3 holes, S forward")
            << 3 << "S" << repeated({"F"}, 6) << QList<int>{2, 1, 0, 2, 1, 0} << "000000"
            << "000000";
        QTest::newRow("5 holes, S forward then backward")
            << 5 << "S" << repeated({"F", "F", "B", "B"}, 2) << QList<int>{4, 3, 3, 4, 4, 3, 3, 4}
            << "00110011"
            << "01010101";
        // Z backward runs through the holes from 0 to 5 and then shows 0 again, so the wrap
        // happens at 6. The listed rows end right after it.
        QTest::newRow("6 holes, Z backward")
            << 6 << "Z" << repeated({"B"}, 12) << QList<int>{0, 1, 2, 3, 4, 5, 0} << "0000000"
            << "0000000";
        // A twist turns the slant over for good: the last pick leads back into the first.
        QTest::newRow("5 holes, twist on a forward turn")
            << 5 << "S" << QStringList{"F", "F", "f", "F", "F", "F", "F", "F"}
            << QList<int>{4, 3, 3, 4, 0, 1, 2, 3} << "00111111"
            << "01000001";
        // The idle twist keeps hole 1 and its slant at pick three. The change shows with the next
        // forward turn, which goes from 1 to 2 and shows hole 1 with slant 1; the reversal flag is
        // therefore on the twisted pick itself.
        QTest::newRow("3 holes, twist on an idle pick")
            << 3 << "S" << QStringList{"F", "F", "t", "F", "F", "F", "F", "F"}
            << QList<int>{2, 1, 1, 1, 2, 0, 1, 2} << "00011111"
            << "00100001";
        QTest::newRow("6 holes, idle first pick")
            << 6 << "SS" << QStringList{"IF", "FF", "FF", "FF", "IF", "FF", "FF", "FF"}
            << QList<int>{0, 5, 4, 3, 3, 2, 1, 0} << "00000000"
            << "00000000";
    }

    void builtBandAnyHoleCount()
    {
        QFETCH(int, holes);
        QFETCH(QString, threading);
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, shown);
        QFETCH(QString, slants);
        QFETCH(QString, reversals);
        GttFile file;
        file.holes = holes;
        file.threading = threading;
        file.picks = picks;
        QVERIFY(!import(file.xml()).failed());
        QCOMPARE(params->nbHoles(), holes);
        checkCard(0, shown, slants, reversals, threading.startsWith('Z'));
    }

    // A file kept in the shape GTT writes (current state of each card, pack turns, a CDATA
    // name) with 6 holes, a Z card twisted twice per repeat and an idle that overrides a pack
    // turn; read from disk like a weaver's file. Card 2 is Z: its letters are mirrored.
    void keptFixtureFile()
    {
        // The folder comes from a macro that the build has to define as a string literal, since it
        // is joined to the file name at compile time.
        const QString path = QStringLiteral(VELMORANTE_TEST_DATA "/six-holes-packs-twist-idle.gtt");
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        const Outcome read = exchanger->importFromGtt(path);
        QVERIFY2(!read.failed(), qPrintable(read.message()));
        // importFromGtt is called without the import() helper, so the band has to be taken here
        // before checkCard() can read it.
        band = exchanger->takeWarps();
        QCOMPARE(params->name(), QString("Six holes"));
        QCOMPARE(params->nbHoles(), 6);
        QCOMPARE(params->bandWidth(), 2);
        QCOMPARE(band.size(), 2);
        QCOMPARE(params->palette()[3], QColor(255, 255, 0));
        // F F F B I B: the idle keeps the hole and the slant of the backward turn before it.
        checkCard(0, {5, 4, 3, 3, 3, 4}, "000111", "001001");
        // F F (twist F) B B (twist B): each twisted pick shows the hole before it, slanted the
        // other way, and turns the card over, so B after the first twist slants like F.
        checkCard(1, {5, 4, 4, 4, 3, 3}, "110110", "011011", true);
    }

    // Pairs of files that say the same thing in two ways must give the same band.
    void sameBand_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");

        // The reference for most rows: two S cards, two forward and two backward, twice. The other
        // files are copies of it with one thing written differently.
        GttFile plain;
        plain.threading = "SS";
        plain.picks = repeated({"FF", "FF", "BB", "BB"}, 2);
        QByteArray xml = plain.xml();

        // The letters stay as they were; the added turn goes against them, forward on a backward
        // pick, so it would show if a pack without cards turned anything.
        GttFile emptyPack = plain;
        emptyPack.picks[2] = "BB";
        emptyPack.packs = "<Pack Name=\"none\"><Cards></Cards></Pack>";
        emptyPack.extraActions[2] = action("Turn", "Pack", "none", "F");
        QTest::newRow("turn on an empty pack changes nothing") << xml << emptyPack.xml();

        // Card 1 loses its own turn at pick 0 and gets it back through the pack. The pack's 3 and
        // 40 name no card of the two.
        GttFile dropped = plain;
        dropped.picks[0] = "-F";
        dropped.packs = "<Pack Name=\"one\"><Cards>1,3,40</Cards></Pack>";
        dropped.extraActions[0] = action("Turn", "Pack", "one", "F");
        QTest::newRow("card numbers above the cards dropped") << xml << dropped.xml();

        // Card 1 is first turned forward and then backward in the same pick. The turns are not
        // added up: the last one replaces the one before.
        GttFile later = plain;
        later.picks[2] = "FB";
        later.extraActions[2] = action("Turn", "Card", "1", "B");
        QTest::newRow("a later turn wins") << xml << later.xml();

        GttFile twisted = plain;
        twisted.picks[4] = "fF";
        GttFile twistAfter = plain;
        twistAfter.extraActions[4] = action("Twist", "Card", "1", "V");
        QTest::newRow("twist after the turn") << twisted.xml() << twistAfter.xml();

        // The pick has a twist and then B and F for the same card. F replaces B as the last turn,
        // while the twist is kept apart from the turns, so the pick equals a twisted forward turn.
        GttFile twistThenTurns = plain;
        twistThenTurns.picks[4] = "tF";
        twistThenTurns.extraActions[4] =
            action("Turn", "Card", "1", "B") + action("Turn", "Card", "1", "F");
        QTest::newRow("twist survives later turns") << twisted.xml() << twistThenTurns.xml();

        // The line of pick 0 is cut out and put back behind the last pick. This relies on
        // pickXml() writing one pick per line, ended by a line feed.
        GttFile shuffled = plain;
        QByteArray reordered = shuffled.xml();
        QByteArray firstPick = reordered.mid(reordered.indexOf("<Pick Index=\"0\""));
        firstPick = firstPick.left(firstPick.indexOf('\n') + 1);
        reordered.replace(firstPick, "");
        reordered.replace("</Picks>", firstPick + "</Picks>");
        QTest::newRow("picks placed by their index") << xml << reordered;

        // The element of pick 1 is overwritten with a copy of pick 0, so the number of picks stays
        // 8 while index 1 is named by none and index 0 twice. The unnamed pick must weave as if
        // both cards were idle.
        GttFile idleSecond = plain;
        idleSecond.picks[1] = "--";
        QByteArray unnamed = plain.xml();
        QByteArray secondPick = unnamed.mid(unnamed.indexOf("<Pick Index=\"1\""));
        secondPick = secondPick.left(secondPick.indexOf('\n') + 1);
        QByteArray firstAgain = unnamed.mid(unnamed.indexOf("<Pick Index=\"0\""));
        firstAgain = firstAgain.left(firstAgain.indexOf('\n') + 1);
        unnamed.replace(secondPick, firstAgain);
        QTest::newRow("a pick no element names is idle") << idleSecond.xml() << unnamed;

        QByteArray crlf = xml;
        crlf.replace("\n", "\r\n");
        QTest::newRow("CRLF line ends") << xml << crlf;
        QByteArray oneLine = xml;
        oneLine.replace("\n", "");
        QTest::newRow("one line") << xml << oneLine;
        // The three bytes are the UTF-8 byte order mark, which must not be taken for text in front
        // of the root.
        QTest::newRow("byte order mark") << xml << QByteArray("\xEF\xBB\xBF") + xml;
    }

    void sameBand()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QVERIFY(!import(first).failed());
        // The second import clears the band and overwrites the project, so the first result is
        // copied out before it, pattern length included.
        QList<QList<quint16>> expected;
        for (const QList<quint16> &warp : band)
            expected.append(warp);
        int expectedLength = params->patternLength();
        const Outcome read = import(second);
        QVERIFY2(!read.failed(), qPrintable(read.message()));
        QCOMPARE(params->patternLength(), expectedLength);
        QCOMPARE(band.size(), expected.size());
        for (int card = 0; card < band.size(); ++card)
            QCOMPARE(band[card], expected[card]);
    }

    // GTT writes Windows-1252 without saying so; declared encodings are honoured.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("name");

        // 0xE9 is an accented e and 0x80 the euro sign in Windows-1252. Followed by a space, 0xE9
        // is not valid UTF-8, so these bytes cannot be read as that.
        QTest::newRow("Windows-1252 undeclared") << QByteArray() << QByteArray("Caf\xE9 \x80");
        QTest::newRow("UTF-8 undeclared") << QByteArray() << QByteArray("Caf\xC3\xA9");
        QTest::newRow("UTF-8 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
            << QByteArray("Caf\xC3\xA9");
        QTest::newRow("Latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")
            << QByteArray("Caf\xE9");
        QTest::newRow("Windows-1252 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n")
            << QByteArray("Caf\xE9 \x80");
        QTest::newRow("declaration without encoding, Windows-1252")
            << QByteArray("<?xml version=\"1.0\"?>\r\n") << QByteArray("Caf\xE9");
    }

    void encodings()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, name);
        GttFile file;
        file.picks = repeated({"F"}, 8);
        QByteArray data = file.xml();
        // The name is put in as raw bytes after the file text was encoded, because xml() produces
        // UTF-8 and could not write the other encodings.
        data.replace("<Name>test</Name>", "<Name>" + name + "</Name>");
        QVERIFY(data.contains(name));
        QCOMPARE(import(prefix + data).message(), QString());
        QCOMPARE(band.size(), 1);
        // The first forward turn of an S card shows hole 3, whose colour code is 4: a short proof
        // that the band was built and not just the name read.
        QCOMPARE(colorOf(band[0].at(1)), 4);
    }

    void projectUpdate()
    {
        // These settings must not survive the import: a lettering type, the other creation mode,
        // separators and a palette slot beyond the file's three colours.
        params->setLetteringType(1);
        params->setCreationMode(CreationMode::RotationsClick);
        params->setMovesVertSeps({2, 4});
        params->setPalette(12, Qt::black);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath("my.band.gtt");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        GttFile file;
        file.holes = 5;
        file.threading = "SZS";
        file.picks = repeated({"FFF"}, 10);
        out.write(file.xml());
        // Closing writes out what is still buffered, so the import finds the complete file.
        out.close();

        QCOMPARE(exchanger->importFromGtt(path).message(), QString());
        band = exchanger->takeWarps();
        // The pattern's own name, not the file's.
        QCOMPARE(params->name(), QString("test"));
        QCOMPARE(params->nbHoles(), 5);
        QCOMPARE(params->bandWidth(), 3);
        // Five forward turns bring a card with 5 holes round, so the 10 picks are a pattern of 5
        // woven twice, and the start row makes 11 rows.
        QCOMPARE(params->patternLength(), 5);
        QCOMPARE(params->nbPatterns(), 2);
        QCOMPARE(params->totalPicks(), 11);
        QCOMPARE(params->translatedWarps().size(), 3);
        QCOMPARE(params->warpMounts().size(), 3);
        QCOMPARE(params->letteringType(), quint8(2));
        QCOMPARE(params->creationMode(), CreationMode::BandClick);
        QVERIFY(params->movesVertSeps().isEmpty());
        QCOMPARE(params->palette().size(), 16);
        QCOMPARE(params->palette()[0], QColor(255, 0, 0));
        QCOMPARE(params->palette()[1], QColor(0, 255, 0));
        QCOMPARE(params->palette()[2], QColor(0, 0, 255));
        // The file defines three colours; the remaining slots are reset to white, including slot
        // 12, which was set to black above.
        for (int i = 3; i < 16; ++i)
            QCOMPARE(params->palette()[i], QColor(Qt::white));
    }

    void palette_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QColor>("color");

        QTest::newRow("size 0 leaves white") << "" << 0 << 0 << QColor(Qt::white);
        QTest::newRow("255 is red") << "<C Index=\"1\">255</C>" << 1 << 0 << QColor(255, 0, 0);
        // 16711680 is 0xFF0000: the third byte is blue, the reverse of the usual red, green, blue
        // order of a hexadecimal colour.
        QTest::newRow("bits 16-23 are blue")
            << "<C Index=\"1\">16711680</C>" << 1 << 0 << QColor(0, 0, 255);
        // 4278190335 is 0xFF0000FF. It does not fit a signed 32-bit number, and its top byte is
        // dropped, which leaves 255, red.
        QTest::newRow("higher bits ignored")
            << "<C Index=\"1\">4278190335</C>" << 1 << 0 << QColor(255, 0, 0);
        QTest::newRow("index places the entry")
            << "<C Index=\"2\">65280</C><C Index=\"1\">0</C>" << 2 << 1 << QColor(0, 255, 0);
        // Unlike a bad index, an unreadable colour does not refuse the file; the slot just keeps
        // white.
        QTest::newRow("text not a number leaves white")
            << "<C Index=\"1\">red</C>" << 1 << 0 << QColor(Qt::white);
        // Size 17 needs 17 entries: one for index 17, one for index 16 and fifteen repeats of
        // index 1. The project has 16 slots, so index 17 has no place, while index 16 fills the
        // last slot, 15. A repeated index is accepted.
        QTest::newRow("index 17 and more ignored")
            << "<C Index=\"17\">0</C><C Index=\"16\">255</C>" +
                   QString("<C Index=\"1\">16777215</C>").repeated(15)
            << 17 << 15 << QColor(255, 0, 0);
    }

    void palette()
    {
        QFETCH(QString, entries);
        QFETCH(int, size);
        QFETCH(int, slot);
        QFETCH(QColor, color);
        GttFile file;
        file.picks = repeated({"F"}, 8);
        file.palette = QString("<Palette Size=\"%1\">%2</Palette>").arg(size).arg(entries);
        QCOMPARE(import(file.xml()).message(), QString());
        QCOMPARE(params->palette().size(), 16);
        QCOMPARE(params->palette()[slot], color);
    }

    // Nothing of one import leaks into the next.
    void wholeBandThenUnit()
    {
        // The first file gives one pattern of 10 picks and the second two of 4. A length or repeat
        // count left over from the first would show in the second.
        GttFile noRepeat;
        noRepeat.picks = {"F", "F", "F", "F", "F", "B", "B", "B", "B", "B"};
        QCOMPARE(import(noRepeat.xml()).message(), QString());
        QCOMPARE(params->patternLength(), 10);
        QCOMPARE(params->nbPatterns(), 1);
        GttFile clean;
        clean.picks = repeated({"F"}, 8);
        QCOMPARE(import(clean.xml()).message(), QString());
        QCOMPARE(params->patternLength(), 4);
        QCOMPARE(params->nbPatterns(), 2);
    }

    void manyCards()
    {
        GttFile file;
        // More cards than 8 bits can number. The last one has no letter action and is turned
        // backward by a pack that names card 300, so a shortened number would turn another card
        // and leave this one idle.
        file.threading = QString(300, 'S');
        file.picks = repeated({QString(299, 'F') + "-"}, 8);
        file.packs = "<Pack Name=\"last\"><Cards>300</Cards></Pack>";
        for (int pick = 0; pick < 8; ++pick)
            file.extraActions[pick] = action("Turn", "Pack", "last", "B");
        QCOMPARE(import(file.xml()).message(), QString());
        QCOMPARE(params->bandWidth(), 300);
        QCOMPARE(band.size(), 300);
        QCOMPARE(colorOf(band[0].at(1)), 4);
        // Backward from the start shows hole 0, colour code 1, with slant 1, whereas the first
        // card shows hole 3, code 4.
        QCOMPARE(colorOf(band[299].at(1)), 1);
        QCOMPARE(slantOf(band[299].at(1)), 1);
    }

    void ownership()
    {
        GttFile file;
        file.threading = "SZ";
        file.picks = repeated({"FF"}, 8);
        // Read directly and released: the caller keeps its copy.
        QCOMPARE(exchanger->importFromData(file.xml(), "a.gtt").message(), QString());
        QList<QList<quint16>> taken = exchanger->warps;
        QCOMPARE(taken.size(), 2);
        // clearWarps() empties the exchanger's list. The list taken above is a separate value with
        // its own contents.
        exchanger->clearWarps();
        QVERIFY(exchanger->warps.isEmpty());
        // Left with the exchanger: the next import, failed here, drops them.
        QCOMPARE(exchanger->importFromData(file.xml(), "a.gtt").message(), QString());
        // A root with nothing in it is well formed but holds no pattern. Its refusal also has to
        // drop the band kept from the import before.
        QVERIFY(exchanger->importFromData("<TWData/>", "a.gtt").failed());
        QVERIFY(exchanger->warps.isEmpty());
        // Left at destruction: they go with the exchanger (the sanitizer build checks).
        QCOMPARE(exchanger->importFromData(file.xml(), "a.gtt").message(), QString());
        // The two warps are deliberately not taken, so that cleanup() deletes an exchanger that
        // still holds a band.
        QCOMPARE(exchanger->warps.size(), 2);
    }

    // The file's mounts stand (the guess only changes a mount that cannot weave its card),
    // and a card that one pattern does not bring back to its start is set not cyclic, with
    // the option that allows it, so that the guess looks for the file's own turns.
    void cardSettingsFromTheFile_data()
    {
        QTest::addColumn<QString>("threading");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QList<int>>("mounts");
        QTest::addColumn<QList<int>>("cyclic");
        QTest::addColumn<bool>("allowNoCyclic");

        // In these columns mount 0 is an S card and 1 a Z card; cyclic 1 marks a card that one
        // pattern brings back to its start and 2 one that it does not.
        QTest::newRow("S and Z cards")
            << "SZ" << repeated({"FF"}, 8) << QList<int>{0, 1} << QList<int>{1, 1} << false;
        // Five forward, five backward, two forward: two holes on at the end of the file,
        // while the second card's four extra forward turns bring it round.
        QStringList picks;
        // The turns are 5 - 5 + 2 = 2 for the first card, two holes off on a card of 4, and 4 - 4
        // + 4 = 4 for the second, a full circle. Only the first is therefore set to 2.
        const QString first = "FFFFFBBBBBFF";
        const QString second = "FFFFBBBBFFFF";
        for (int i = 0; i < first.size(); ++i)
            picks << QString(first[i]) + second[i];
        QTest::newRow("a card that does not come back")
            << "ZS" << picks << QList<int>{1, 0} << QList<int>{2, 1} << true;
    }
    void cardSettingsFromTheFile()
    {
        QFETCH(QString, threading);
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, mounts);
        QFETCH(QList<int>, cyclic);
        QFETCH(bool, allowNoCyclic);
        GttFile file;
        file.threading = threading;
        file.picks = picks;
        QVERIFY(!import(file.xml()).failed());
        for (int card = 0; card < mounts.size(); ++card) {
            QCOMPARE(int(params->warpMounts()[card]), mounts[card]);
            QCOMPARE(int(params->cyclicPatterns()[card]), cyclic[card]);
        }
        QCOMPARE(params->allowNoCyclic(), allowNoCyclic);
    }

    // A twisted card keeps the file's turns, its twists inside the pattern as flips. The
    // pattern is the shortest unit whose turns and twists repeat; a card it leaves turned over
    // weaves the next unit by its other face, and is not cyclic, nor is one the unit leaves
    // away from its start.
    void fileTwistsBecomeFlips_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("flips");
        QTest::addColumn<int>("mount");
        QTest::addColumn<QList<int>>("holes"); // the colour codes of holes A, B, ...
        QTest::addColumn<int>("cyclic");

        // The default card has hole colours 0 to 3, stored as codes 1 to 4. A card taken as turned
        // over from the start lists them backward.
        const QList<int> asThreaded{1, 2, 3, 4};
        // Turned over before it starts: the card threaded the other way, its holes the other
        // way round.
        QTest::newRow("twisted before the first pick")
            << QStringList{"f", "F", "F", "F", "F"} << 5 << QList<int>{} << 1
            << QList<int>{4, 3, 2, 1} << 2;
        // A flip is given as the number of picks woven before it, so a twist on the third pick is
        // flip 2. The turns come home after four picks, but the single twist leaves the card
        // turned over, hence not cyclic.
        QTest::newRow("twisted once in each unit")
            << repeated({"F", "F", "b", "B"}, 2) << 4 << QList<int>{2} << 0 << asThreaded << 2;
        // The first unit starts as threaded; each next one starts with the twist.
        QTest::newRow("twisted after the last pick of each unit")
            << QStringList{"F", "F", "B", "B", "f", "F", "B", "B", "f", "F", "B", "B"} << 4
            << QList<int>{4} << 0 << asThreaded << 2;
        // Two twists turn the card back within four picks, but it then stands at 2: F, F lead to
        // 2, the first b to 1 and the second to 2 again. A second round brings it to 0, so the
        // unit is 8 and the card is cyclic.
        QTest::newRow("turned back, away from its start")
            << repeated({"F", "F", "b", "b"}, 2) << 8 << QList<int>{2, 3, 6, 7} << 0 << asThreaded
            << 1;
        // The twist before the first pick is taken into the mount and the order of the holes.
        // Those before the later units become a flip after pick 4, the end of the pattern.
        QTest::newRow("twisted before every unit")
            << repeated({"f", "F", "F", "F"}, 3) << 4 << QList<int>{4} << 1
            << QList<int>{4, 3, 2, 1} << 2;
    }

    void fileTwistsBecomeFlips()
    {
        QFETCH(QStringList, picks);
        QFETCH(int, length);
        QFETCH(QList<int>, flips);
        QFETCH(int, mount);
        QFETCH(QList<int>, holes);
        QFETCH(int, cyclic);
        GttFile file;
        file.picks = picks;
        QCOMPARE(import(file.xml()).message(), QString());
        QCOMPARE(params->patternLength(), length);
        const GttExchanger::CardTurns &turns = exchanger->cardTurns().at(0);
        // The reason must be None, meaning that the card's turns could be expressed; the flips,
        // mount and holes are then compared.
        QCOMPARE(turns.reason, GttExchanger::Inexpressible::None);
        QVERIFY(turns.twisted);
        QCOMPARE(turns.flips, flips);
        QCOMPARE(int(turns.mount), mount);
        QCOMPARE(QList<int>(turns.holes.begin(), turns.holes.end()), holes);
        QCOMPARE(int(params->cyclicPatterns()[0]), cyclic);
    }

    void printShapes()
    {
        GttFile file;
        file.threading = "SZ";
        file.picks = repeated({"FF", "FF", "BB", "BB"}, 2);
        // Imported without the helper because printShapes() prints the warps still held by the
        // exchanger, and import() would have taken them.
        QCOMPARE(exchanger->importFromData(file.xml(), "a.gtt").message(), QString());
        QByteArray printed = captureStdout([this] { exchanger->printShapes(); });
        // F, F, B, B on an S card shows colour codes 4, 3, 3, 4. PR and PL are plain picks with
        // slant 0 and 1, TR and TL the same slants with the reversal flag, which falls on the
        // second and fourth pick.
        QByteArray repeat = "PR [4],TR [3],PL [3],TL [4],";
        // The literal is split after the degree sign because a hexadecimal escape takes in the
        // digits that follow: joined, the 0 of the card number would become part of it.
        QByteArray card0 = "warp n\xC2\xB0"
                           "0 : PR [0]," +
                           repeat.repeated(2) + "\n";
        // The Z card shows the same colours with the slants swapped, so P and T stay in place
        // while R and L change over.
        QByteArray repeatZ = "PL [4],TL [3],PR [3],TR [4],";
        QByteArray card1 = "warp n\xC2\xB0"
                           "1 : PL [0]," +
                           repeatZ.repeated(2) + "\n";
        QCOMPARE(printed, card0 + card1);
        band = exchanger->takeWarps();
        // Once the band has been taken the exchanger has no warps left, and nothing at all is
        // printed.
        QCOMPARE(captureStdout([this] { exchanger->printShapes(); }), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestGttExchanger)
#include "tst_gttexchanger.moc"
