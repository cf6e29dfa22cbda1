/*
 * Builds the text of a GTT file in one QString and hands it to OutputFiles as Latin-1 bytes.
 * write() asks refusal() first, and toXml() depends on that: its helpers index moves and holes
 * without bounds checks. Each warp's moves and threading come from the S or the Z lists according
 * to its mount in the project, so the checks and the output look at the same data. Warps, pack
 * cards and palette entries count from 0 in memory and from 1 in the file, while pick indexes and
 * hole colours are written from 0.
 */
#include "gtt/gttwriter.h"

#include "base/celllists.h"
#include "base/encodings.h"
#include "base/outputfiles.h"
#include "base/projectparams.h"
#include "base/xmltext.h"

#include <QColor>

#include <algorithm>

namespace {
using namespace MoveCell;
constexpr int paletteSize = 16;
const char *const gttVersion = "1.17";
const char *const lineEnd = "\r\n";

void line(QString &out, int depth, const QString &text)
{
    out += QString(2 * depth, QLatin1Char(' '));
    out += text;
    out += QLatin1String(lineEnd);
}

// Numbers warps from 1 for messages: indexes 0, 2 and 5 give "1, 3, 6".
QString warpList(const QList<int> &warps)
{
    QStringList numbers;
    for (int w : warps)
        numbers << QString::number(w + 1);
    return numbers.join(QLatin1String(", "));
}

// A void move fails even if its direction bits would match one of the three directions.
bool isDefined(quint8 move)
{
    const int direction = directionOf(move);
    return move != voidMove && (direction == forward || direction == backward || direction == idle);
}

// Anything but forward and backward becomes "I", so an undefined move would pass for idle;
// refusal() has ruled those out before the text is built.
const char *dirText(quint8 move)
{
    switch (directionOf(move)) {
    case forward:
        return "F";
    case backward:
        return "B";
    default:
        return "I";
    }
}
} // namespace

// Keeps the pointer, not a copy of the project: params must be non-null and outlive the writer,
// and each call reads its current state.
GttWriter::GttWriter(const ProjectParams *params, const QList<CellRow> &movesForS,
                     const QList<CellRow> &movesForZ, const QList<QList<int>> &flips,
                     const QList<CellRow> &threadingForS, const QList<CellRow> &threadingForZ)
    : params(params), movesForS(movesForS), movesForZ(movesForZ), threadingForS(threadingForS),
      threadingForZ(threadingForZ), cardFlips(flips)
{
}

// For example red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
quint32 GttWriter::colorValue(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

// Any mount other than Z selects the S list, which matches the "S" that writeCards() puts in the
// file for such a warp.
const std::vector<quint8> &GttWriter::warpMoves(int warp) const
{
    const bool z = params->warpMounts.value(warp) == WarpMount::Z;
    return CellLists::at(z ? movesForZ : movesForS, warp);
}

const std::vector<quint8> &GttWriter::warpThreading(int warp) const
{
    const bool z = params->warpMounts.value(warp) == WarpMount::Z;
    return CellLists::at(z ? threadingForZ : threadingForS, warp);
}

// One less than the project's total: 25 picks give 24 in the file, and a total of 1 or 0 gives
// none.
int GttWriter::pickCount() const
{
    return qMax(0, params->totalPicks - 1);
}

QList<int> GttWriter::warpsWithoutRotations() const
{
    QList<int> warps;
    for (int w = 0; w < params->bandWidth; ++w) {
        const std::vector<quint8> &moves = warpMoves(w);
        // Tested before the loop so that moves[m] stays in range; a pattern length of 0 or less
        // makes every warp incomplete. Moves beyond the pattern length are ignored.
        bool complete = params->patternLength > 0 && moves.size() >= size_t(params->patternLength);
        for (int m = 0; complete && m < params->patternLength; ++m)
            complete = isDefined(moves[m]);
        if (!complete)
            warps << w;
    }
    return warps;
}

QList<int> GttWriter::warpsWithEmptyHoles() const
{
    QList<int> warps;
    for (int w = 0; w < params->bandWidth; ++w) {
        const std::vector<quint8> &holes = warpThreading(w);
        // The clamp matters because a negative hole count cast to size_t would turn into a huge
        // number.
        bool threaded = !holes.empty() && holes.size() >= size_t(std::max(params->nbHoles, 0));
        // A hole stores its palette slot plus one, so 1 to 16 are colours and 0 is an empty hole.
        // Values above 16 are reported too, as the file has no palette entry for them.
        for (int h = 0; threaded && h < params->nbHoles; ++h)
            threaded = holes[h] != 0 && holes[h] <= paletteSize;
        if (!threaded)
            warps << w;
    }
    return warps;
}

Outcome GttWriter::refusal() const
{
    // Comes first because the two checks below loop over the warps and would find nothing to
    // report in a project without any.
    if (params->bandWidth <= 0)
        return Outcome::failure(tr("The project has no card to write."));
    const QList<int> unturned = warpsWithoutRotations();
    if (!unturned.isEmpty())
        return Outcome::failure(tr("These warps have no rotations, so the pattern cannot be "
                                   "written as a GTT file: %1.")
                                    .arg(warpList(unturned)));
    const QList<int> unthreaded = warpsWithEmptyHoles();
    if (!unthreaded.isEmpty())
        return Outcome::failure(tr("These warps have a hole without a thread, which a GTT file "
                                   "cannot hold: %1.")
                                    .arg(warpList(unthreaded)));
    return Outcome::done();
}

QByteArray GttWriter::toXml() const
{
    QString out;
    line(out, 0, QStringLiteral("<TWData>"));
    line(out, 1, QStringLiteral("<Source>Velmorante</Source>"));
    line(out, 1, QStringLiteral("<Version>%1</Version>").arg(QLatin1String(gttVersion)));
    line(out, 1, QStringLiteral("<Pattern Type=\"Threaded-in\">"));
    line(out, 2, QStringLiteral("<Name>%1</Name>").arg(XmlText::escapedAscii(params->name)));
    // Lines end as they do in the files of the program the format comes from.
    QString notes = params->notes;
    notes.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    line(out, 2, QStringLiteral("<Notes>%1</Notes>").arg(XmlText::escapedAscii(notes)));
    writeCards(out);
    writePacks(out);
    writePicks(out);
    writePalette(out);
    line(out, 1, QStringLiteral("</Pattern>"));
    line(out, 0, QStringLiteral("</TWData>"));
    // Loses nothing as long as the text stays ASCII, which is why names and notes go through
    // escapedAscii() before they are added.
    return out.toLatin1();
}

void GttWriter::writeCards(QString &out) const
{
    line(out, 2, QStringLiteral("<Cards Count=\"%1\">").arg(params->bandWidth));
    for (int w = 0; w < params->bandWidth; ++w) {
        const std::vector<quint8> &holes = warpThreading(w);
        const QString threading =
            params->warpMounts.value(w) == WarpMount::Z ? QStringLiteral("Z") : QStringLiteral("S");
        QStringList colours;
        // Turns the stored value into a slot from 0: a hole holding 3 is written as 2, which is
        // the entry writePalette() labels Index 3.
        for (int h = 0; h < params->nbHoles; ++h)
            colours << QStringLiteral("<Colour>%1</Colour>").arg(int(holes[h]) - 1);
        // Writes the same colours under two element names, since the current state of the card
        // equals its threading before the first pick.
        const auto writeHoles = [&](const QString &element) {
            line(out, 4, QStringLiteral("<%1 Count=\"%2\">").arg(element).arg(params->nbHoles));
            for (const QString &colour : colours)
                line(out, 5, colour);
            line(out, 4, QStringLiteral("</%1>").arg(element));
        };
        line(out, 3,
             QStringLiteral("<Card Holes=\"%1\" Number=\"%2\">").arg(params->nbHoles).arg(w + 1));
        writeHoles(QStringLiteral("Holes"));
        line(out, 4, QStringLiteral("<Threading>%1</Threading>").arg(threading));
        // GTT also keeps the card as it stands after the last pick shown; the file describes
        // it before the first pick, as threaded.
        line(out, 4, QStringLiteral("<CurThread>%1</CurThread>").arg(threading));
        line(out, 4, QStringLiteral("<CurPos>0</CurPos>"));
        writeHoles(QStringLiteral("CurHoles"));
        line(out, 3, QStringLiteral("</Card>"));
    }
    line(out, 2, QStringLiteral("</Cards>"));
}

void GttWriter::writePacks(QString &out) const
{
    const CardPacks &packs = params->packs;
    line(out, 2, QStringLiteral("<Packs Count=\"%1\">").arg(packs.count()));
    for (const CardPacks::Pack &pack : packs.packs()) {
        QStringList numbers;
        for (int card : pack.cards)
            numbers << QString::number(card + 1);
        line(out, 3, QStringLiteral("<Pack Name=\"%1\">").arg(XmlText::escapedAscii(pack.name)));
        line(out, 4, QStringLiteral("<Comment></Comment>"));
        line(out, 4, QStringLiteral("<Size>%1</Size>").arg(pack.cards.size()));
        line(out, 4, QStringLiteral("<Cards>%1</Cards>").arg(numbers.join(QLatin1Char(','))));
        line(out, 3, QStringLiteral("</Pack>"));
    }
    line(out, 2, QStringLiteral("</Packs>"));
}

// Builds the list in a fixed order: twists, then packs that turn as one, then the remaining cards.
// The pattern repeats over the band, so pick is reduced modulo the pattern length, which must be
// above 0.
QStringList GttWriter::pickActions(int pick) const
{
    const int length = params->patternLength;
    const auto dirOf = [&](int warp) {
        return QLatin1String(dirText(warpMoves(warp)[pick % length]));
    };
    const auto action = [](const QString &target, const QString &id, QLatin1String dir) {
        // The arg() overload with several arguments fills all places in one pass, so a pack name
        // containing "%3" is not mistaken for a place to fill.
        return QStringLiteral("<Action Type=\"Turn\" Target=\"%1\" TargetID=\"%2\" Dir=\"%3\" "
                              "Dist=\"1\"></Action>")
            .arg(target, id, dir);
    };
    QStringList actions;
    // A flip after the previous pick of the band is GTT's twist at this one.
    for (int w = 0; w < params->bandWidth && pick > 0; ++w) {
        // Flips are listed by pattern pick from 1. With a pattern length of 8, a flip after pick 8
        // is written at index 8, since (8 - 1) % 8 + 1 = 8, and again at index 16. Index 0 has no
        // pick before it, so the loop condition skips it.
        if (cardFlips.value(w).contains((pick - 1) % length + 1))
            actions << QStringLiteral("<Action Type=\"Twist\" Target=\"Card\" TargetID=\"%1\" "
                                      "Dir=\"V\"></Action>")
                           .arg(w + 1);
    }
    QList<bool> turnedByPack(params->bandWidth, false);
    for (const CardPacks::Pack &pack : params->packs.packs()) {
        // The first card sets the direction the others are compared with, so a pack needs at least
        // one card, and its card indexes must lie below the band width.
        const QLatin1String dir = dirOf(pack.cards.first());
        const bool alike = std::all_of(pack.cards.cbegin(), pack.cards.cend(),
                                       [&](int card) { return dirOf(card) == dir; });
        // A mixed pack gets no action at this pick; its cards stay unmarked and are written one by
        // one below, unless another pack turns them.
        if (!alike)
            continue;
        actions << action(QStringLiteral("Pack"), XmlText::escapedAscii(pack.name), dir);
        for (int card : pack.cards)
            turnedByPack[card] = true;
    }
    // Idle cards get an action as well, with Dir "I", so every card is covered at each pick.
    for (int w = 0; w < params->bandWidth; ++w)
        if (!turnedByPack[w])
            actions << action(QStringLiteral("Card"), QString::number(w + 1), dirOf(w));
    return actions;
}

void GttWriter::writePicks(QString &out) const
{
    line(out, 2, QStringLiteral("<Picks Count=\"%1\">").arg(pickCount()));
    for (int pick = 0; pick < pickCount(); ++pick) {
        // Collected before anything is written because the Count attribute precedes the actions
        // and their number varies with twists and packs.
        const QStringList actions = pickActions(pick);
        line(out, 3, QStringLiteral("<Pick Index=\"%1\">").arg(pick));
        line(out, 4, QStringLiteral("<Actions Count=\"%1\">").arg(actions.size()));
        for (const QString &action : actions)
            line(out, 5, action);
        line(out, 4, QStringLiteral("</Actions>"));
        line(out, 3, QStringLiteral("</Pick>"));
    }
    line(out, 2, QStringLiteral("</Picks>"));
}

void GttWriter::writePalette(QString &out) const
{
    line(out, 2, QStringLiteral("<Palette Name=\"\" Size=\"%1\">").arg(paletteSize));
    for (int i = 0; i < paletteSize; ++i) {
        // A project palette with fewer than 16 colours is filled up with white, so the size
        // written above always holds and each hole colour has an entry.
        const QColor color = params->palette.value(i, QColor(Qt::white));
        line(out, 3,
             QStringLiteral("<Colour Index=\"%1\">%2</Colour>").arg(i + 1).arg(colorValue(color)));
    }
    line(out, 2, QStringLiteral("</Palette>"));
}

Outcome GttWriter::write(const QString &fileName) const
{
    // Must precede toXml(), which would read past the end of a warp's moves or holes if they were
    // too short.
    const Outcome refused = refusal();
    if (refused.failed())
        return refused;
    return OutputFiles::write(fileName, toXml());
}
