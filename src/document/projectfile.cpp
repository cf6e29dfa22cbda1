/*
 * Turns a project into one byte stream and back: parameters, band, rotations and threading blocks,
 * then a counted list of tagged sections for the optional features. Reading makes two passes over
 * the same bytes, one by the parser that only judges them and one that fills the objects, with a
 * seek back in between. readModels starts where readParams left the device, so the device must not
 * be moved while the models are built. Writing builds the bytes in memory and runs the same parser
 * over them before the device gets any. A feature kept in a section needs its tag handled in both
 * sectionsOf and applySections.
 */
#include "document/projectfile.h"

#include "base/outputfiles.h"
#include "base/projectfileparser.h"
#include "base/projectparams.h"
#include "document/projectstreams.h"
#include "models/bandmodel.h"
#include "models/cardflips.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>

#include <QDataStream>
#include <algorithm>

namespace {
using Parser = ProjectFileParser;

// A sequential device is refused because the callers parse ahead and then seek back to where they
// began, which needs random access. A null device is refused too.
bool canParse(QIODevice *device)
{
    return device && device->isOpen() && device->isReadable() && !device->isSequential();
}

template <typename T> bool sizesAre(int size, const QList<T> &list)
{
    return list.size() == size;
}

// These strings are stored in the files and matched on reading. Changing one would make the
// section of an existing file count as unknown, so its content would be skipped without an error.
const QString flipsTag = QStringLiteral("flips");
const QString targetTag = QStringLiteral("target");
const QString notesTag = QStringLiteral("notes");
const QString colourNamesTag = QStringLiteral("colourNames");

// Text sections hold UTF-8; bytes that are not, or text the program would never have kept,
// come from a damaged file.
bool decodeUtf8(const QByteArray &payload, QString &text)
{
    // Stateless makes a character cut off at the end of the payload an error instead of leaving it
    // pending for another call. decode() converts only when its result is assigned to the string,
    // so hasError() has to be asked after that.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(payload);
    return !decoder.hasError();
}

bool readNotes(const QByteArray &payload, ProjectParams &params)
{
    QString text;
    // sectionsOf writes no section for empty notes, so an empty text is refused here. The cleaning
    // function serves as the test: a text it would alter is refused, not repaired.
    if (!decodeUtf8(payload, text) || text.isEmpty() || ProjectParams::cleanNotes(text) != text)
        return false;
    params.notes = text;
    return true;
}

// The colour names section: one line per palette entry from the first, empty for an unnamed
// colour, up to the last named one.
QByteArray colourNamesPayload(const ProjectParams &params)
{
    // Works on a copy, so the list in params keeps its length. Names "red", "", "blue", "" give
    // "red\n\nblue"; with no named colour the result is empty and sectionsOf leaves the section
    // out.
    QStringList names = params.colourNames;
    while (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names.join(QLatin1Char('\n')).toUtf8();
}

bool readColourNames(const QByteArray &payload, ProjectParams &params)
{
    QString text;
    if (!decodeUtf8(payload, text))
        return false;
    // split() returns at least one entry, so last() exists even for an empty payload, which gives
    // one empty name and is refused. An empty last name cannot come from colourNamesPayload, which
    // trims those.
    const QStringList names = text.split(QLatin1Char('\n'));
    if (names.size() > params.palette.size() || names.last().isEmpty())
        return false;
    for (const QString &name : names) {
        if (ProjectParams::cleanColourName(name) != name)
            return false;
    }
    // Assigned only after every name has passed. The resize adds empty names for the trimmed
    // entries, so that a name and its colour share the same index again.
    params.colourNames = names;
    params.colourNames.resize(params.palette.size());
    return true;
}

// The flips section: a count of flipped cards, then per card its index, the count of its
// flips and the pattern picks after which it is turned over, all as 32-bit numbers.
QByteArray flipsPayload(const MovesModel &moves, int bandWidth)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The count stands before the records, so the cards with flips are counted in a first pass. A
    // band where only card 3 is turned, after picks 4 and 8, gives the numbers 1, 3, 2, 4, 8,
    // which is 20 bytes.
    quint32 cards = 0;
    for (int w = 0; w < bandWidth; ++w)
        cards += moves.flipsOf(w).isEmpty() ? 0 : 1;
    out << cards;
    for (int w = 0; w < bandWidth; ++w) {
        const QList<int> &picks = moves.flipsOf(w);
        if (picks.isEmpty())
            continue;
        out << quint32(w) << quint32(picks.size());
        for (int pick : picks)
            out << quint32(pick);
    }
    return bytes;
}

// Collects into a local list and hands it to moves only once the whole payload has passed, so a
// refused section leaves the flips of moves as they were.
bool readFlips(const QByteArray &payload, const ProjectParams &params, MovesModel &moves)
{
    QDataStream in(payload);
    quint32 cards = 0;
    in >> cards;
    if (in.status() != QDataStream::Ok || cards > quint32(params.bandWidth))
        return false;
    QList<QList<int>> flips(params.bandWidth);
    for (quint32 c = 0; c < cards; ++c) {
        quint32 warp = 0;
        quint32 count = 0;
        in >> warp >> count;
        // Each record must name a card inside the band that has not come before, with 1 to
        // patternLength flips. As a count of zero is refused, a non-empty list is proof that the
        // card was already read. The upper bound also limits the loop below before any pick is
        // read.
        if (in.status() != QDataStream::Ok || warp >= quint32(params.bandWidth) ||
            !flips.at(warp).isEmpty() || count == 0 || count > quint32(params.patternLength))
            return false;
        QList<int> picks;
        for (quint32 i = 0; i < count; ++i) {
            quint32 pick = 0;
            in >> pick;
            // Compared while still unsigned, so a huge value cannot turn into a negative int. The
            // pattern length itself is allowed. If the bytes run out, pick stays 0 and the status
            // check after the loop refuses the section.
            if (pick > quint32(params.patternLength))
                return false;
            picks.append(int(pick));
        }
        if (in.status() != QDataStream::Ok || !CardFlips::isValid(picks, params.patternLength))
            return false;
        flips[warp] = picks;
    }
    // Bytes left after the announced number of cards mean that the count and the content disagree.
    if (!in.atEnd())
        return false;
    moves.flips = flips;
    return true;
}
} // namespace

QString ProjectFile::corruptedText()
{
    return tr("The project file is corrupted or not a velmorante project");
}

QString ProjectFile::unreadableText(QIODevice *device)
{
    const QString reason = device ? device->errorString() : QString();
    return tr("The project file could not be read: %1").arg(reason);
}

QString ProjectFile::inconsistentText()
{
    return tr("The project data is inconsistent and was not written");
}

Outcome ProjectFile::check(QIODevice *device)
{
    if (!canParse(device))
        return Outcome::failure(unreadableText(device));
    const qint64 start = device->pos();
    Parser::Result result;
    QString excess;
    {
        // The version is fixed, here and in write, so that Qt types have the same byte layout
        // whichever Qt the program is built with.
        QDataStream in(device);
        in.setVersion(QDataStream::Qt_4_0);
        result = Parser::readAll(in, excess);
    }
    if (!device->seek(start))
        return Outcome::failure(unreadableText(device));
    // Only an excessive size has its own message, supplied by the parser in excess; a wrong magic
    // and damaged content share the general text after the switch.
    switch (result) {
    case Parser::Result::Ok:
        return Outcome::done();
    case Parser::Result::TooLarge:
        return Outcome::failure(excess);
    case Parser::Result::WrongMagic:
    case Parser::Result::Corrupted:
        break;
    }
    return Outcome::failure(corruptedText());
}

Outcome ProjectFile::readParams(QIODevice *device, ProjectParams &params)
{
    const Outcome checked = check(device);
    if (checked.failed())
        return checked;
    // check() has put the device back at the start of the file. Reading the parameters leaves it
    // at the band block, where readModels expects it.
    QDataStream in(device);
    in >> params;
    return in.status() == QDataStream::Ok ? Outcome::done() : Outcome::failure(corruptedText());
}

Outcome ProjectFile::readModels(QIODevice *device, ProjectParams &params, BandModel &band,
                                MovesModel &moves, ThreadingModel &threading)
{
    if (!canParse(device))
        return Outcome::failure(unreadableText(device));
    const qint64 start = device->pos();
    bool valid;
    {
        QDataStream in(device);
        in.setVersion(QDataStream::Qt_4_0);
        // The blocks are parsed against the dimensions in params, so params must already hold
        // those of this file.
        valid = Parser::readModelBlocks(in, Parser::Dimensions::fromParams(params));
    }
    if (!device->seek(start))
        return Outcome::failure(unreadableText(device));
    // Well-formed blocks are not enough: the models must also have been built on these parameters,
    // or they would be filled with data of another shape.
    if (!valid || !modelsMatch(params, band, moves, threading))
        return Outcome::failure(corruptedText());
    // The blocks follow one another without markers, so they must be read in the order in which
    // write() streams them, and reading stops at the first that fails.
    QDataStream in(device);
    in >> band;
    if (in.status() == QDataStream::Ok)
        in >> moves;
    if (in.status() == QDataStream::Ok)
        in >> threading;
    if (in.status() != QDataStream::Ok)
        return Outcome::failure(corruptedText());
    // A file written before notes and colour names, or without any, has none.
    params.notes.clear();
    params.colourNames.clear();
    if (Parser::Dimensions::fromParams(params).hasSections()) {
        QList<Parser::Section> sections;
        if (!Parser::readSections(in, sections) ||
            !applySections(sections, params, band, moves, threading))
            return Outcome::failure(corruptedText());
    }
    // Has to come last: it needs the rotations from their block and the flips that applySections
    // took from the sections.
    letterFromRotations(params, band, moves);
    return Outcome::done();
}

// A feature that is not in use adds nothing, so a project without any of them ends with a section
// count of zero.
QList<ProjectFileParser::Section> ProjectFile::sectionsOf(const ProjectParams &params,
                                                          const BandModel &,
                                                          const MovesModel &moves,
                                                          const ThreadingModel &)
{
    QList<Parser::Section> sections;
    if (!params.target.isEmpty())
        sections.append({targetTag, params.target.toBytes()});
    if (!params.packs.isEmpty())
        sections.append(Parser::Section{packsTag(), params.packs.toBytes()});
    const bool anyFlips = std::any_of(moves.flips.cbegin(), moves.flips.cend(),
                                      [](const QList<int> &picks) { return !picks.isEmpty(); });
    if (anyFlips)
        sections.append({flipsTag, flipsPayload(moves, params.bandWidth)});
    if (!params.notes.isEmpty())
        sections.append({notesTag, params.notes.toUtf8()});
    const QByteArray names = colourNamesPayload(params);
    if (!names.isEmpty())
        sections.append({colourNamesTag, names});
    return sections;
}

// Every section passed the parser's checks; one of a known tag whose bytes do not parse
// makes the file corrupted, one of an unknown tag is skipped.
bool ProjectFile::applySections(const QList<ProjectFileParser::Section> &sections,
                                ProjectParams &params, BandModel &, MovesModel &moves,
                                ThreadingModel &)
{
    // Starts with an empty flip list for each card, so that a file without a flips section leaves
    // no flips behind from before.
    moves.flips = QList<QList<int>>(std::max(params.bandWidth, 0));
    for (const Parser::Section &section : sections) {
        // The target covers the picks of all repeats, one less than totalPicks: a pattern of 8
        // picks repeated 3 times has 25 total picks, and 24 is passed.
        if ((section.tag == targetTag &&
             !BandTarget::fromBytes(section.payload, params.bandWidth, params.totalPicks - 1,
                                    params.target)) ||
            (section.tag == packsTag() &&
             !params.packs.fromBytes(section.payload, params.bandWidth)) ||
            (section.tag == flipsTag && !readFlips(section.payload, params, moves)) ||
            (section.tag == notesTag && !readNotes(section.payload, params)) ||
            (section.tag == colourNamesTag && !readColourNames(section.payload, params)))
            return false;
    }
    return true;
}

void ProjectFile::writeSections(QDataStream &out, const QList<ProjectFileParser::Section> &sections)
{
    out << quint32(sections.size());
    for (const Parser::Section &section : sections) {
        // writeRawData adds no length of its own, so the size is written first; it lets a reader
        // step over a section whose tag it does not know.
        out << section.tag << quint32(section.payload.size());
        out.writeRawData(section.payload.constData(), int(section.payload.size()));
    }
}

// The band block stores letters the reader cannot trust for warps with idle picks; a warp
// with rotations for its mount takes the letters those rotations and its flips show, as it
// had when saved.
void ProjectFile::letterFromRotations(const ProjectParams &params, BandModel &band,
                                      MovesModel &moves)
{
    for (int w = 0; w < params.bandWidth; ++w) {
        const std::vector<quint8> &list =
            params.warpMounts.at(w) == WarpMount::Z ? moves.movesForZ.at(w) : moves.movesForS.at(w);
        // A void first cell means the list for this mount holds no rotations; such a warp keeps
        // the letters read from the band block.
        if (list[0] != MoveCell::voidMove)
            band.updateLetteringFromMoves(w, CardFlips::wovenTurns(list, params.patternLength,
                                                                   moves.flipsOf(w),
                                                                   params.nbPatterns));
    }
}

// Checks that the per-warp lists have one entry per warp and that the pick count fits the repeats:
// 8 picks repeated 3 times require totalPicks to be 25.
bool ProjectFile::paramsInStep(const ProjectParams &p)
{
    const int w = p.bandWidth;
    return w >= 0 && sizesAre(w, p.translatedWarps) && sizesAre(w, p.warpCompleted) &&
           sizesAre(w, p.warpColors) && sizesAre(w, p.nbWarpColors) &&
           sizesAre(w, p.nbThreadingColors) && sizesAre(w, p.warpMounts) &&
           sizesAre(w, p.warpLetterings) && sizesAre(w, p.cyclicPatterns) &&
           p.totalPicks == p.patternLength * p.nbPatterns + 1;
}

// Both the S and the Z lists must fit the band width, whichever mount a warp uses, and each warp
// of the band must hold exactly totalPicks picks.
bool ProjectFile::modelsMatch(const ProjectParams &params, const BandModel &band,
                              const MovesModel &moves, const ThreadingModel &threading)
{
    const int w = params.bandWidth;
    if (!sizesAre(w, band.warps) || !sizesAre(w, band.nbColoredPicks) ||
        !sizesAre(w, moves.movesForS) || !sizesAre(w, moves.movesForZ) ||
        !sizesAre(w, threading.threadingForS) || !sizesAre(w, threading.threadingForZ))
        return false;
    for (const QList<quint16> &warp : band.warps)
        if (warp.size() != params.totalPicks)
            return false;
    return true;
}

Outcome ProjectFile::write(QIODevice *device, ProjectParams &params, BandModel &band,
                           MovesModel &moves, ThreadingModel &threading)
{
    // paramsInStep goes first because modelsMatch measures the models against the width and pick
    // count it has just confirmed.
    if (!paramsInStep(params) || !modelsMatch(params, band, moves, threading))
        return Outcome::failure(inconsistentText());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << params << band << moves << threading;
        writeSections(out, sectionsOf(params, band, moves, threading));
    }
    // A file that this program would refuse to open is worse than no file at all.
    QBuffer written(&bytes);
    written.open(QIODevice::ReadOnly);
    QString excess;
    QDataStream reading(&written);
    reading.setVersion(QDataStream::Qt_4_0);
    switch (Parser::readAll(reading, excess)) {
    case Parser::Result::Ok:
        break;
    case Parser::Result::TooLarge:
        return Outcome::failure(
            tr("The project is larger than a project file may be: %1").arg(excess));
    case Parser::Result::WrongMagic:
    case Parser::Result::Corrupted:
        return Outcome::failure(inconsistentText());
    }
    if (!device || !device->isWritable())
        return Outcome::failure(tr("The device is not open for writing"));
    // A short write counts as a failure as much as an error result of -1, since part of a project
    // cannot be opened.
    if (device->write(bytes) != bytes.size())
        return Outcome::failure(device->errorString());
    return Outcome::done();
}

// The complete bytes are gathered in a buffer first, so a project that write() refuses never gets
// as far as the file. That refusal is reported together with the file name.
Outcome ProjectFile::save(const QString &fileName, ProjectParams &params, BandModel &band,
                          MovesModel &moves, ThreadingModel &threading)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const Outcome written = write(&buffer, params, band, moves, threading);
    if (written.failed())
        return Outcome::failure(OutputFiles::failureText(fileName, written.message()));
    return OutputFiles::write(fileName, buffer.data());
}
