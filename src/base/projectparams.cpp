/*
 * Holds the settings of one weaving project, with the lists that run parallel to its warps, and
 * signals listeners when a value really changes. A typical setter goes through assign, which
 * compares and writes, then through announce, which notes the kind of change and lets endChanges
 * turn it into a signal. Between beginChanges and endChanges the notes pile up, and a kind noted
 * several times is signalled once. Bulk list setters, row setters and target functions stay
 * silent. The per-warp lists share one index, the warp's, so insertion, removal and swapping have
 * to touch them together. writeSettings and readSettings carry the settings, without those lists,
 * in one fixed order.
 */
#include "base/projectparams.h"

#include <algorithm>
#include <utility>

namespace {
// The size is clamped before the cast: -1 turned straight into a size_t would ask for a gigantic
// row, whereas here it gives an empty one.
std::vector<quint8> zeroedCells(int size)
{
    return std::vector<quint8>(size_t(std::max(size, 0)), 0);
}

// Writes the value and tells whether it differed, so that a setter announces real changes only.
template <typename T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

ProjectParams::ProjectParams() : QObject(nullptr)
{
    resetParams();
}

ProjectParams::~ProjectParams() = default;

// Writes the fields directly rather than through the setters, so nothing is announced, even when
// an existing project is reset. The per-warp lists are not sized here; setBandWidth and
// setPatternLength build them.
void ProjectParams::resetParams()
{
    // Dark red, orange, dark green, navy, brown, purple and natural.
    static constexpr QRgb defaultYarnColours[] = {0x8b1a1a, 0xe07b00, 0x1e6b2e, 0x1f2f6b,
                                                  0x7a4a1e, 0x6a2b82, 0xe8dcc0};
    m_name = QStringLiteral("untitled");
    m_bandWidth = 1;
    m_patternLength = 1;
    m_nbPatterns = 3;
    m_nbHoles = 1;
    // The shades appended after these nine have a zero alpha byte, which QColor::fromRgb ignores,
    // so they come out opaque like the named colours.
    m_palette = {QColor(Qt::white),   QColor(Qt::black),  QColor(Qt::red),
                 QColor(Qt::green),   QColor(Qt::blue),   QColor(Qt::cyan),
                 QColor(Qt::magenta), QColor(Qt::yellow), QColor(Qt::gray)};
    // The rest of the sixteen differ from these and from each other, so that a new project
    // offers sixteen colours to paint with: the usual yarn shades.
    for (const QRgb rgb : defaultYarnColours)
        m_palette.append(QColor::fromRgb(rgb));
    m_currentColor = 0;
    m_letteringType = Lettering::anticlockwise;
    m_numberingOrder = 2;
    m_pickWidth = 20;
    m_pickBaseLength = 25;
    m_pickTotalLength = 50;
    m_moveSize = 20;
    m_threadSize = 20;
    m_movesVertSeps.clear();
    m_printVertSeps = true;
    m_creationMode = CreationMode::BandClick;
    m_target.clear();
    m_coloringStyle = ColoringStyle::cyclic;
    m_allowNoCyclic = false;
    m_packs.clear();
    m_colourNames.clear();
    m_notes.clear();
}

namespace {
// Turns a stream read into an expression, so that a value can go straight into a setter. C++ does
// not fix the order in which arguments are evaluated, so a call may hold only one take; with two,
// the values could be read swapped.
template <typename T> T take(QDataStream &in)
{
    T value{};
    in >> value;
    return value;
}
} // namespace

// The stream has no tags between the fields: readSettings relies on this exact order and on the
// same types. A new field must go at the same place in both functions, or the ones after it are
// misread.
void ProjectParams::writeSettings(QDataStream &out) const
{
    out << m_bandWidth << m_patternLength << m_nbPatterns << m_totalPicks << m_nbHoles << m_name
        << m_palette << m_letteringType << m_numberingOrder << m_pickWidth << m_pickBaseLength
        << m_pickTotalLength << m_moveSize << m_threadSize << m_movesVertSeps << m_printVertSeps
        << m_guessIdles << m_allowNoCyclic << m_coloringStyle << m_creationMode << m_packs.toBytes()
        << m_colourNames << m_notes;
}

// Goes through the setters, so the fields that differ are announced one by one unless the caller
// has opened a batch with beginChanges. The width is the exception: setBandWidth would also reset
// the per-warp lists, the target and the packs. It is read first because the packs are checked
// against it further down.
void ProjectParams::readSettings(QDataStream &in)
{
    // The per-warp lists come back after the settings, at this width: nothing to rebuild.
    if (assign(m_bandWidth, take<int>(in)))
        announce(Change::Dimensions);
    // Read into locals first, so that the stream order holds whatever order the compiler evaluates
    // the arguments in. setPatternShape then takes the stored pick count as it is and leaves the
    // cell rows alone, where setPatternLength would blank them.
    const int patternLength = take<int>(in);
    const int nbPatterns = take<int>(in);
    setPatternShape(patternLength, nbPatterns, take<int>(in));
    setNbHoles(take<int>(in));
    setName(take<QString>(in));
    setPalette(take<QList<QColor>>(in));
    setLetteringType(take<quint8>(in));
    setNumberingOrder(take<quint8>(in));
    const int pickWidth = take<int>(in);
    const int pickBaseLength = take<int>(in);
    setPickAppearance(pickWidth, pickBaseLength, take<int>(in));
    setMoveSize(take<int>(in));
    setThreadSize(take<int>(in));
    setMovesVertSeps(take<QList<int>>(in));
    setPrintVertSeps(take<bool>(in));
    setGuessIdles(take<bool>(in));
    setAllowNoCyclic(take<bool>(in));
    setColoringStyle(take<quint8>(in));
    setCreationMode(take<CreationMode>(in));
    CardPacks packs;
    // Written from valid packs of the same width: they always read back.
    if (!packs.fromBytes(take<QByteArray>(in), m_bandWidth))
        packs.clear();
    setPacks(packs);
    setColourNames(take<QStringList>(in));
    setNotes(take<QString>(in));
}

// Gives each warp a blank row of m_totalPicks cells and lowers its completed flag, since a blank
// row has nothing finished in it. Both m_bandWidth and m_totalPicks must be up to date before the
// call. Nothing is announced.
void ProjectParams::resetTranslatedWarps()
{
    m_translatedWarps = QList<CellRow>(std::max(m_bandWidth, 0), zeroedCells(m_totalPicks));
    m_warpCompleted = QList<bool>(std::max(m_bandWidth, 0), false);
}

// The row length here is a constant, not the pick count, so these rows need rebuilding for a new
// width but not for a new number of patterns.
void ProjectParams::resetWarpColors()
{
    m_warpColors = QList<CellRow>(std::max(m_bandWidth, 0), zeroedCells(warpColorsSize));
}

// The signal goes out at once on each call, even if the flag was already set or a batch is open,
// as it does not pass through announce.
void ProjectParams::updateGuessWithIdles()
{
    // The exact per-card search guesses idles at any pattern length.
    m_guessIdles = true;
    emit guessWithIdlesSet();
}

void ProjectParams::setName(const QString &name)
{
    if (assign(m_name, name))
        announce(Change::Description);
}

void ProjectParams::setNotes(const QString &notes)
{
    if (assign(m_notes, notes))
        announce(Change::Description);
}

// Puts the per-warp lists below back to their defaults even when the width stays the same; only
// the signal depends on a real change. The translated rows, completed flags and warp colours keep
// their old count until setPatternLength, or the two reset functions, rebuild them for the new
// width.
void ProjectParams::setBandWidth(int bandWidth)
{
    const bool resized = assign(m_bandWidth, bandWidth);
    m_warpLetterings = QList<bool>(m_bandWidth, false);
    m_nbWarpColors = QList<quint8>(m_bandWidth, 0);
    m_nbThreadingColors = QList<quint8>(m_bandWidth, 0);
    m_warpMounts = QList<quint8>(m_bandWidth, 0);
    m_cyclicPatterns = QList<quint8>(m_bandWidth, CyclicMark::cyclic);
    m_target.clear();
    // A new band: its cards belong to no pack yet.
    m_packs.clear();
    if (resized)
        announce(Change::Dimensions);
}

// Changes the length and blanks the cells and warp colours, also when the length is the same. The
// announcement comes after the resets, so that listeners find rows that already fit the new pick
// count.
void ProjectParams::setPatternLength(int patternLength)
{
    // The single | is deliberate: || would stop at the first field that changed and leave
    // m_totalPicks stale. The total is one pick more than the patterns fill: a length of 8 with 3
    // patterns gives 8 × 3 + 1 = 25.
    const bool resized = assign(m_patternLength, patternLength) |
                         assign(m_totalPicks, patternLength * m_nbPatterns + 1);
    m_target.clear();
    resetTranslatedWarps();
    resetWarpColors();
    if (resized)
        announce(Change::Dimensions);
    updateGuessWithIdles();
}

// With update false the translated rows keep their old length while m_totalPicks moves on, so the
// caller has to supply rows of the new length itself. The warp colours are kept either way, as
// their size does not depend on the picks.
void ProjectParams::setNbPatterns(int nbPatterns, bool update)
{
    const bool resized =
        assign(m_nbPatterns, nbPatterns) | assign(m_totalPicks, m_patternLength * nbPatterns + 1);
    m_target.clear();
    if (update)
        resetTranslatedWarps();
    if (resized)
        announce(Change::Dimensions);
}

// Takes the three values as given, without deriving the total or touching the rows and the target,
// and announces them as one change.
void ProjectParams::setPatternShape(int patternLength, int nbPatterns, int totalPicks)
{
    const bool changed = assign(m_patternLength, patternLength) | assign(m_nbPatterns, nbPatterns) |
                         assign(m_totalPicks, totalPicks);
    if (changed)
        announce(Change::Dimensions);
}

void ProjectParams::setNbHoles(int nbHoles)
{
    if (assign(m_nbHoles, nbHoles))
        announce(Change::Dimensions);
}

// The colour must already exist in the palette: colorId is used as an index without a range check.
void ProjectParams::setPalette(int colorId, QColor c)
{
    if (assign(m_palette[colorId], c))
        announce(Change::Palette);
}

void ProjectParams::setPalette(const QList<QColor> &palette)
{
    if (assign(m_palette, palette))
        announce(Change::Palette);
}

// Names count as a palette change, so listeners to paletteChanged cover both. The list is stored
// as given; cleaning is done in setColourName.
void ProjectParams::setColourNames(const QStringList &names)
{
    if (assign(m_colourNames, names))
        announce(Change::Palette);
}

// QList::value returns an empty string for an index outside the list, so a project without names,
// or with fewer names than colours, needs no special case.
QString ProjectParams::colourName(int colorId) const
{
    return m_colourNames.value(colorId);
}

// Works on a copy and hands it to setColourNames, so a name that cleans to the one already stored
// announces nothing.
void ProjectParams::setColourName(int colorId, const QString &colourName)
{
    if (colorId < 0 || colorId >= m_palette.size())
        return;
    QStringList names = m_colourNames;
    // The list may be empty or shorter than the palette. Naming colour 3 of 16 in a project
    // without names first makes 16 empty entries, then fills the one at index 3.
    if (names.size() < m_palette.size())
        names.resize(m_palette.size());
    names[colorId] = cleanColourName(colourName);
    // Nothing named: nothing to keep, so that a project without names stores none.
    if (std::all_of(names.cbegin(), names.cend(),
                    [](const QString &name) { return name.isEmpty(); }))
        names.clear();
    setColourNames(names);
}

namespace {
// The text's printable characters and the kept controls; any other space becomes a plain one.
// Code points, so that characters beyond the first plane stay whole.
QString printableOnly(const QString &text, const QString &keptControls)
{
    QList<uint> kept;
    for (const uint c : text.toUcs4()) {
        // Kept controls are tested before spaces: a newline is also a space, and would otherwise
        // be flattened into a plain one. What passes neither test is dropped.
        if (QChar::isPrint(char32_t(c)) || keptControls.contains(QChar(c)))
            kept.append(c);
        else if (QChar::isSpace(char32_t(c)))
            kept.append(uint(' '));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

// The text cut to at most `length` code units, never through a character.
QString cutAt(QString text, int length)
{
    // The cut can fall between the two halves of a surrogate pair. With a length of 3, two letters
    // followed by an emoji take 4 units and are cut after the first half; that lone half is then
    // removed, leaving 2 units.
    text.truncate(length);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}
} // namespace

// Filtering comes first, because dropping a character can leave two spaces side by side, which
// simplified then merges. The cut comes last, so that the limit applies to the text as stored.
QString ProjectParams::cleanColourName(const QString &name)
{
    return cutAt(printableOnly(name, QString()).simplified(), maxColourNameLength);
}

QString ProjectParams::cleanNotes(const QString &text)
{
    QString lines = text;
    // Pairs are replaced before lone carriage returns; the other way round, one Windows line end
    // would become two newlines.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString clean = printableOnly(lines, QStringLiteral("\n\t"));
    // Trailing blank lines and spaces carry nothing a weaver reads.
    while (!clean.isEmpty() && clean.back().isSpace())
        clean.chop(1);
    return cutAt(clean, maxNotesLength);
}

void ProjectParams::setCurrentColor(quint8 colorId)
{
    if (assign(m_currentColor, colorId))
        announce(Change::CurrentColor);
}

// Neither this nor the other row setters announce anything or check the row count and lengths: the
// caller passes one row per warp, of m_totalPicks cells.
void ProjectParams::setTranslatedWarps(const QList<CellRow> &rows)
{
    m_translatedWarps = rows;
}

void ProjectParams::setTranslatedWarp(int warpId, const CellRow &row)
{
    m_translatedWarps[warpId] = row;
}

// Gives direct write access to the stored cells, so changes made through the reference are never
// announced. Use it at once and do not keep it across a call that replaces, inserts or removes
// rows.
std::vector<quint8> &ProjectParams::editTranslatedWarp(int warpId)
{
    return m_translatedWarps[warpId].edit();
}

void ProjectParams::setWarpColors(const QList<CellRow> &rows)
{
    m_warpColors = rows;
}

void ProjectParams::setWarpColors(int warpId, const CellRow &row)
{
    m_warpColors[warpId] = row;
}

std::vector<quint8> &ProjectParams::editWarpColors(int warpId)
{
    return m_warpColors[warpId].edit();
}

// The whole-list setters from here to setCyclicPatterns replace a list silently. The new list
// needs one entry per warp, as later calls index it by warp number.
void ProjectParams::setWarpCompleted(const QList<bool> &completed)
{
    m_warpCompleted = completed;
}

void ProjectParams::setWarpCompleted(int warpId, bool completed)
{
    m_warpCompleted[warpId] = completed;
}

void ProjectParams::setNbWarpColors(const QList<quint8> &counts)
{
    m_nbWarpColors = counts;
}

void ProjectParams::setNbWarpColors(int warpId, quint8 count)
{
    m_nbWarpColors[warpId] = count;
}

void ProjectParams::setNbThreadingColors(const QList<quint8> &counts)
{
    m_nbThreadingColors = counts;
}

void ProjectParams::setNbThreadingColors(int warpId, quint8 count)
{
    m_nbThreadingColors[warpId] = count;
}

void ProjectParams::setWarpMounts(const QList<quint8> &mounts)
{
    m_warpMounts = mounts;
}

void ProjectParams::setWarpLetterings(const QList<bool> &letterings)
{
    m_warpLetterings = letterings;
}

void ProjectParams::setCyclicPatterns(const QList<quint8> &marks)
{
    m_cyclicPatterns = marks;
}

// Unlike setCyclicPatterns, this announces the change, and for this warp only.
void ProjectParams::setCyclicPattern(int warpId, quint8 mark)
{
    if (assign(m_cyclicPatterns[warpId], mark))
        announceWarp(warpId);
}

void ProjectParams::setAllowNoCyclic(bool allow)
{
    m_allowNoCyclic = allow;
}

void ProjectParams::setGuessIdles(bool guess)
{
    m_guessIdles = guess;
}

void ProjectParams::setPacks(const CardPacks &packs)
{
    if (assign(m_packs, packs))
        announce(Change::Packs);
}

void ProjectParams::setTarget(const BandTarget &target)
{
    m_target = target;
}

// The current width goes along, since the target is given only a warp number and cells.
void ProjectParams::setTargetWarp(int warpId, const QList<quint16> &cells)
{
    m_target.setWarp(warpId, cells, m_bandWidth);
}

void ProjectParams::setTargetColoursOnly(bool coloursOnly)
{
    m_target.coloursOnly = coloursOnly;
}

void ProjectParams::forgetTargetWarp(int warpId)
{
    m_target.forgetWarp(warpId);
}

void ProjectParams::clearTarget()
{
    m_target.clear();
}

void ProjectParams::setLetteringType(quint8 type)
{
    if (assign(m_letteringType, type))
        announce(Change::DisplayOptions);
}

void ProjectParams::setNumberingOrder(quint8 order)
{
    if (assign(m_numberingOrder, order))
        announce(Change::DisplayOptions);
}

void ProjectParams::setPickWidth(int width)
{
    if (assign(m_pickWidth, width))
        announce(Change::DisplayOptions);
}

void ProjectParams::setPickBaseLength(int length)
{
    if (assign(m_pickBaseLength, length))
        announce(Change::DisplayOptions);
}

void ProjectParams::setPickTotalLength(int length)
{
    if (assign(m_pickTotalLength, length))
        announce(Change::DisplayOptions);
}

void ProjectParams::setMoveSize(int size)
{
    if (assign(m_moveSize, size))
        announce(Change::DisplayOptions);
}

void ProjectParams::setThreadSize(int size)
{
    if (assign(m_threadSize, size))
        announce(Change::DisplayOptions);
}

void ProjectParams::setPrintVertSeps(bool print)
{
    if (assign(m_printVertSeps, print))
        announce(Change::DisplayOptions);
}

void ProjectParams::setCreationMode(CreationMode mode)
{
    if (assign(m_creationMode, mode))
        announce(Change::DisplayOptions);
}

void ProjectParams::setExportMarginTop(double margin)
{
    if (assign(m_exportMarginTop, margin))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportMarginBottom(double margin)
{
    if (assign(m_exportMarginBottom, margin))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportMarginLeft(double margin)
{
    if (assign(m_exportMarginLeft, margin))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportMarginRight(double margin)
{
    if (assign(m_exportMarginRight, margin))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportLabelSpacing(double spacing)
{
    if (assign(m_exportLabelSpacing, spacing))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportPickWidth(double width)
{
    if (assign(m_exportPickWidth, width))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportPickBaseLength(double length)
{
    if (assign(m_exportPickBaseLength, length))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportPickTotalLength(double length)
{
    if (assign(m_exportPickTotalLength, length))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportMoveSize(double size)
{
    if (assign(m_exportMoveSize, size))
        announce(Change::ExportOptions);
}

void ProjectParams::setExportThreadSize(double size)
{
    if (assign(m_exportThreadSize, size))
        announce(Change::ExportOptions);
}

void ProjectParams::setFileVersionMajor(qint8 major)
{
    m_fileVersionMajor = major;
}

void ProjectParams::setFileVersionMinor(qint8 minor)
{
    m_fileVersionMinor = minor;
}

// Inserts a blank warp with default options before the one at index; an index equal to the width
// appends it. A new per-warp list must be added here, in removeWarp and in swapWarp, or it slips
// out of step with the others.
void ProjectParams::insertWarp(int index)
{
    m_translatedWarps.insert(index, zeroedCells(m_totalPicks));
    m_warpCompleted.insert(index, false);
    m_warpLetterings.insert(index, false);
    m_nbWarpColors.insert(index, 0);
    m_nbThreadingColors.insert(index, 0);
    m_warpMounts.insert(index, 0);
    m_cyclicPatterns.insert(index, CyclicMark::cyclic);
    m_warpColors.insert(index, zeroedCells(warpColorsSize));
    m_target.insertWarp(index);
    m_packs.insertWarp(index);
    // The width is raised and announced only once the lists have their new entry, so a listener
    // that loops up to the new width finds each of them long enough.
    ++m_bandWidth;
    announce(Change::Dimensions);
}

// Mirror of insertWarp: index must name an existing warp, and the announcement again waits until
// lists and width agree.
void ProjectParams::removeWarp(int index)
{
    m_translatedWarps.removeAt(index);
    m_warpColors.removeAt(index);
    m_warpCompleted.removeAt(index);
    m_warpLetterings.removeAt(index);
    m_nbWarpColors.removeAt(index);
    m_nbThreadingColors.removeAt(index);
    m_warpMounts.removeAt(index);
    m_cyclicPatterns.removeAt(index);
    m_target.removeWarp(index);
    m_packs.removeWarp(index);
    --m_bandWidth;
    announce(Change::Dimensions);
}

// A stored mount that is neither S nor Z is left as it is instead of being forced to one of them.
void ProjectParams::toggleWarpMount(int warpId)
{
    const quint8 mount = m_warpMounts[warpId];
    if (mount == WarpMount::S || mount == WarpMount::Z)
        setWarpMount(warpId, mount == WarpMount::S ? WarpMount::Z : WarpMount::S);
}

void ProjectParams::setWarpMount(int warpId, quint8 ori)
{
    // The value is checked before assign runs, so an unknown mount is neither stored nor
    // announced.
    if ((ori == WarpMount::S || ori == WarpMount::Z) && assign(m_warpMounts[warpId], ori))
        announceWarp(warpId);
}

void ProjectParams::toggleCyclicPattern(int warpId)
{
    // As with mounts, a mark other than these two is kept unchanged.
    const quint8 mark = m_cyclicPatterns[warpId];
    if (mark == CyclicMark::cyclic || mark == CyclicMark::notCyclic)
        setCyclicPattern(warpId,
                         mark == CyclicMark::cyclic ? CyclicMark::notCyclic : CyclicMark::cyclic);
}

void ProjectParams::toggleAllowNoCyclic()
{
    setAllowNoCyclic(!m_allowNoCyclic);
}

// Exchanges all that belongs to the two warps, including their places in the target and the packs.
// The width does not change and no signal is sent.
void ProjectParams::swapWarp(int warpId1, int warpId2)
{
    m_translatedWarps.swapItemsAt(warpId1, warpId2);
    m_warpCompleted.swapItemsAt(warpId1, warpId2);
    m_warpColors.swapItemsAt(warpId1, warpId2);
    m_nbWarpColors.swapItemsAt(warpId1, warpId2);
    m_nbThreadingColors.swapItemsAt(warpId1, warpId2);
    m_warpMounts.swapItemsAt(warpId1, warpId2);
    m_cyclicPatterns.swapItemsAt(warpId1, warpId2);
    m_warpLetterings.swapItemsAt(warpId1, warpId2);
    m_target.swapWarps(warpId1, warpId2);
    m_packs.swapWarps(warpId1, warpId2);
}

// Silent, unlike updateGuessWithIdles, which emits guessWithIdlesSet.
void ProjectParams::toggleGuessIdles()
{
    setGuessIdles(!m_guessIdles);
}

void ProjectParams::toggleLetteringType()
{
    setLetteringType(m_letteringType == Lettering::clockwise ? Lettering::anticlockwise
                                                             : Lettering::clockwise);
}

// Switches between 1 and 2; a value other than 1 goes to 1.
void ProjectParams::toggleNumberingOrder()
{
    setNumberingOrder(m_numberingOrder == 1 ? 2 : 1);
}

void ProjectParams::toggleCreationMode()
{
    setCreationMode(m_creationMode == CreationMode::BandClick ? CreationMode::RotationsClick
                                                              : CreationMode::BandClick);
}

void ProjectParams::setWarpLettering(int warpId, bool state)
{
    if (assign(m_warpLetterings[warpId], state))
        announceWarp(warpId);
}

// True as soon as one warp has the flag set, false for an empty list.
bool ProjectParams::isWarpLettering() const
{
    return m_warpLetterings.contains(true);
}

void ProjectParams::setColoringStyle(quint8 style)
{
    if (assign(m_coloringStyle, style))
        announce(Change::DisplayOptions);
}

// Only the margins vary between printer and image. The other sizes keep the proportions of the
// defaults in resetParams at a fortieth: pick width 20 gives 0.5, base length 25 gives 0.625 and
// total length 50 gives 1.25.
void ProjectParams::setExportGeometry(double margin)
{
    // Joined with | so that all ten fields are written; with || the first change would skip the
    // rest. One signal then covers the lot.
    const bool changed = assign(m_exportMarginTop, margin) | assign(m_exportMarginBottom, margin) |
                         assign(m_exportMarginLeft, margin) | assign(m_exportMarginRight, margin) |
                         assign(m_exportLabelSpacing, 0.2) | assign(m_exportPickWidth, 0.5) |
                         assign(m_exportPickBaseLength, 0.625) |
                         assign(m_exportPickTotalLength, 1.25) | assign(m_exportMoveSize, 0.5) |
                         assign(m_exportThreadSize, 0.5);
    if (changed)
        announce(Change::ExportOptions);
}

void ProjectParams::setExportForPrinter()
{
    setExportGeometry(1.0);
}

void ProjectParams::setExportForImage()
{
    setExportGeometry(0.0);
}

// Sets the three sizes together, so that listeners get one signal and never see a mix of old and
// new sizes.
void ProjectParams::setPickAppearance(int pickWidth, int pickBaseLength, int pickTotalLength)
{
    const bool changed = assign(m_pickWidth, pickWidth) | assign(m_pickBaseLength, pickBaseLength) |
                         assign(m_pickTotalLength, pickTotalLength);
    if (changed)
        announce(Change::DisplayOptions);
}

// Places a separator at each multiple of gap strictly below the band width: a gap of 4 on 10 warps
// gives 4 and 8. A gap as large as the band or larger gives an empty list, which removes the
// separators.
void ProjectParams::setMovesVertSep(int gap)
{
    QList<int> separators;
    for (int sep = gap; sep < m_bandWidth; sep += gap)
        separators.append(sep);
    setMovesVertSeps(separators);
}

void ProjectParams::setMovesVertSeps(const QList<int> &separators)
{
    if (assign(m_movesVertSeps, separators))
        announce(Change::DisplayOptions);
}

// A negative result means no pack was made; it is passed on to the caller and nothing is
// announced.
int ProjectParams::makePack(const QList<int> &cards, const QString &packName)
{
    const int pack = m_packs.make(cards, packName);
    if (pack >= 0)
        announce(Change::Packs);
    return pack;
}

bool ProjectParams::renamePack(int pack, const QString &packName)
{
    if (!m_packs.rename(pack, packName))
        return false;
    announce(Change::Packs);
    return true;
}

void ProjectParams::dissolvePack(int pack)
{
    // An index outside the packs is ignored, so no signal goes out for a change that did not
    // happen.
    if (pack < 0 || pack >= m_packs.count())
        return;
    m_packs.dissolve(pack);
    announce(Change::Packs);
}

// Batches nest: each call needs its own endChanges, and signals wait for the outermost one.
void ProjectParams::beginChanges()
{
    ++batchDepth;
}

void ProjectParams::endChanges()
{
    // An endChanges without a matching begin stops at the first test, before the counter could
    // drop below zero. An inner end only lowers the depth: from 2 to 1 nothing is emitted, from 1
    // to 0 everything noted goes out.
    if (batchDepth == 0 || --batchDepth > 0)
        return;
    // The notes are emptied before the first signal. A slot may call a setter, and its change is
    // then announced on its own instead of being mixed into the set being sent or sent twice.
    const unsigned changes = std::exchange(pending, 0u);
    const QList<int> warps = std::exchange(pendingWarps, {});
    for (const int warpId : warps)
        emit warpOptionsChanged(warpId);
    if (changes & Change::Dimensions)
        emit dimensionsChanged();
    if (changes & Change::Palette)
        emit paletteChanged();
    if (changes & Change::Description)
        emit descriptionChanged();
    // The signal carries the colour as it stands now, so several changes in a batch report only
    // the last one.
    if (changes & Change::CurrentColor)
        emit currentColorChanged(m_currentColor);
    if (changes & Change::DisplayOptions)
        emit displayOptionsChanged();
    if (changes & Change::ExportOptions)
        emit exportOptionsChanged();
    if (changes & Change::Packs)
        emit packsChanged();
}

void ProjectParams::announce(Change change)
{
    // The kinds are bits in one mask, so noting the same one twice in a batch still gives a single
    // signal.
    pending |= change;
    if (batchDepth == 0) {
        // Outside a batch, a batch of one is opened and closed at once, so that endChanges remains
        // the one place where these signals are emitted.
        ++batchDepth;
        endChanges();
    }
}

// Warp changes carry a number and cannot be a bit in the mask, so a batch lists them in order of
// first change, each warp once.
void ProjectParams::announceWarp(int warpId)
{
    if (batchDepth > 0) {
        if (!pendingWarps.contains(warpId))
            pendingWarps.append(warpId);
        return;
    }
    emit warpOptionsChanged(warpId);
}
