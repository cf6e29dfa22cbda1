#include "base/projectparams.h"

#include <algorithm>

namespace {
std::vector<quint8> zeroedCells(int size)
{
    return std::vector<quint8>(size_t(std::max(size, 0)), 0);
}
} // namespace

ProjectParams::ProjectParams() : QObject(nullptr)
{
    resetParams();
}

ProjectParams::~ProjectParams() = default;

void ProjectParams::resetParams()
{
    // Dark red, orange, dark green, navy, brown, purple and natural.
    static constexpr QRgb defaultYarnColours[] = {0x8b1a1a, 0xe07b00, 0x1e6b2e, 0x1f2f6b,
                                                  0x7a4a1e, 0x6a2b82, 0xe8dcc0};
    name = QStringLiteral("untitled");
    bandWidth = 1;
    patternLength = 1;
    nbPatterns = 3;
    nbHoles = 1;
    palette = {QColor(Qt::white),   QColor(Qt::black),  QColor(Qt::red),
               QColor(Qt::green),   QColor(Qt::blue),   QColor(Qt::cyan),
               QColor(Qt::magenta), QColor(Qt::yellow), QColor(Qt::gray)};
    // The rest of the sixteen differ from these and from each other, so that a new project
    // offers sixteen colours to paint with: the usual yarn shades.
    for (const QRgb rgb : defaultYarnColours)
        palette.append(QColor::fromRgb(rgb));
    currentColor = 0;
    letteringType = Lettering::anticlockwise;
    numberingOrder = 2;
    pickWidth = 20;
    pickBaseLength = 25;
    pickTotalLength = 50;
    moveSize = 20;
    threadSize = 20;
    movesVertSeps.clear();
    printVertSeps = true;
    creationMode = CreationMode::BandClick;
    target.clear();
    coloringStyle = ColoringStyle::cyclic;
    allowNoCyclic = false;
    packs.clear();
    colourNames.clear();
    notes.clear();
}

void ProjectParams::resetTranslatedWarps()
{
    translatedWarps = QList<CellRow>(std::max(bandWidth, 0), zeroedCells(totalPicks));
    warpCompleted = QList<bool>(std::max(bandWidth, 0), false);
}

void ProjectParams::resetWarpColors()
{
    warpColors = QList<CellRow>(std::max(bandWidth, 0), zeroedCells(warpColorsSize));
}

void ProjectParams::updateGuessWithIdles()
{
    // The exact per-card search guesses idles at any pattern length.
    guessIdles = true;
    emit guessWithIdlesSet();
}

void ProjectParams::setName(QString _name)
{
    name = _name;
}

void ProjectParams::setBandWidth(int _bandWidth)
{
    bandWidth = _bandWidth;
    warpLetterings = QList<bool>(bandWidth, false);
    nbWarpColors = QList<quint8>(bandWidth, 0);
    nbThreadingColors = QList<quint8>(bandWidth, 0);
    warpMounts = QList<quint8>(bandWidth, 0);
    cyclicPatterns = QList<quint8>(bandWidth, CyclicMark::cyclic);
    target.clear();
    // A new band: its cards belong to no pack yet.
    packs.clear();
}

void ProjectParams::setPatternLength(int _patternLength)
{
    patternLength = _patternLength;
    target.clear();
    totalPicks = patternLength * nbPatterns + 1;
    resetTranslatedWarps();
    resetWarpColors();
    updateGuessWithIdles();
}

void ProjectParams::setNbPatterns(int _nbPatterns, bool update)
{
    nbPatterns = _nbPatterns;
    target.clear();
    totalPicks = patternLength * nbPatterns + 1;
    if (update)
        resetTranslatedWarps();
}

void ProjectParams::setNbHoles(int _nbHoles)
{
    nbHoles = _nbHoles;
}

void ProjectParams::setPalette(int colorId, QColor c)
{
    palette[colorId] = c;
}

QString ProjectParams::colourName(int colorId) const
{
    return colourNames.value(colorId);
}

void ProjectParams::setColourName(int colorId, const QString &colourName)
{
    if (colorId < 0 || colorId >= palette.size())
        return;
    if (colourNames.size() < palette.size())
        colourNames.resize(palette.size());
    colourNames[colorId] = cleanColourName(colourName);
    // Nothing named: nothing to keep, so that a project without names stores none.
    if (std::all_of(colourNames.cbegin(), colourNames.cend(),
                    [](const QString &name) { return name.isEmpty(); }))
        colourNames.clear();
}

namespace {
// The text's printable characters and the kept controls; any other space becomes a plain one.
// Code points, so that characters beyond the first plane stay whole.
QString printableOnly(const QString &text, const QString &keptControls)
{
    QList<uint> kept;
    for (const uint c : text.toUcs4()) {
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
    text.truncate(length);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}
} // namespace

QString ProjectParams::cleanColourName(const QString &name)
{
    return cutAt(printableOnly(name, QString()).simplified(), maxColourNameLength);
}

QString ProjectParams::cleanNotes(const QString &text)
{
    QString lines = text;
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
    currentColor = colorId;
}

void ProjectParams::insertWarp(int index)
{
    translatedWarps.insert(index, zeroedCells(totalPicks));
    warpCompleted.insert(index, false);
    warpLetterings.insert(index, false);
    nbWarpColors.insert(index, 0);
    nbThreadingColors.insert(index, 0);
    warpMounts.insert(index, 0);
    cyclicPatterns.insert(index, CyclicMark::cyclic);
    warpColors.insert(index, zeroedCells(warpColorsSize));
    target.insertWarp(index);
    packs.insertWarp(index);
    ++bandWidth;
}

void ProjectParams::removeWarp(int index)
{
    translatedWarps.removeAt(index);
    warpColors.removeAt(index);
    warpCompleted.removeAt(index);
    warpLetterings.removeAt(index);
    nbWarpColors.removeAt(index);
    nbThreadingColors.removeAt(index);
    warpMounts.removeAt(index);
    cyclicPatterns.removeAt(index);
    target.removeWarp(index);
    packs.removeWarp(index);
    --bandWidth;
}

void ProjectParams::toggleWarpMount(int warpId)
{
    quint8 &mount = warpMounts[warpId];
    if (mount == WarpMount::S || mount == WarpMount::Z)
        mount = mount == WarpMount::S ? WarpMount::Z : WarpMount::S;
}

void ProjectParams::setWarpMount(int warpId, quint8 ori)
{
    if (ori == WarpMount::S || ori == WarpMount::Z)
        warpMounts[warpId] = ori;
}

void ProjectParams::toggleCyclicPattern(int warpId)
{
    quint8 &mark = cyclicPatterns[warpId];
    if (mark == CyclicMark::cyclic || mark == CyclicMark::notCyclic)
        mark = mark == CyclicMark::cyclic ? CyclicMark::notCyclic : CyclicMark::cyclic;
}

void ProjectParams::toggleAllowNoCyclic()
{
    allowNoCyclic = !allowNoCyclic;
}

void ProjectParams::swapWarp(int warpId1, int warpId2)
{
    translatedWarps.swapItemsAt(warpId1, warpId2);
    warpCompleted.swapItemsAt(warpId1, warpId2);
    warpColors.swapItemsAt(warpId1, warpId2);
    nbWarpColors.swapItemsAt(warpId1, warpId2);
    nbThreadingColors.swapItemsAt(warpId1, warpId2);
    warpMounts.swapItemsAt(warpId1, warpId2);
    cyclicPatterns.swapItemsAt(warpId1, warpId2);
    warpLetterings.swapItemsAt(warpId1, warpId2);
    target.swapWarps(warpId1, warpId2);
    packs.swapWarps(warpId1, warpId2);
}

void ProjectParams::toggleGuessIdles()
{
    guessIdles = !guessIdles;
}

void ProjectParams::toggleLetteringType()
{
    letteringType =
        letteringType == Lettering::clockwise ? Lettering::anticlockwise : Lettering::clockwise;
}

void ProjectParams::toggleNumberingOrder()
{
    numberingOrder = numberingOrder == 1 ? 2 : 1;
}

void ProjectParams::toggleCreationMode()
{
    creationMode = creationMode == CreationMode::BandClick ? CreationMode::RotationsClick
                                                           : CreationMode::BandClick;
}

void ProjectParams::setWarpLettering(int warpId, bool state)
{
    warpLetterings[warpId] = state;
}

bool ProjectParams::isWarpLettering()
{
    return warpLetterings.contains(true);
}

void ProjectParams::setColoringStyle(quint8 style)
{
    coloringStyle = style;
}

void ProjectParams::setExportGeometry(double margin)
{
    exportMarginTop = exportMarginBottom = exportMarginLeft = exportMarginRight = margin;
    exportLabelSpacing = 0.2;
    exportPickWidth = 0.5;
    exportPickBaseLength = 0.625;
    exportPickTotalLength = 1.25;
    exportMoveSize = 0.5;
    exportThreadSize = 0.5;
}

void ProjectParams::setExportForPrinter()
{
    setExportGeometry(1.0);
}

void ProjectParams::setExportForImage()
{
    setExportGeometry(0.0);
}

void ProjectParams::setPickAppearance(int _pickWidth, int _pickBaseLength, int _pickTotalLength)
{
    pickWidth = _pickWidth;
    pickBaseLength = _pickBaseLength;
    pickTotalLength = _pickTotalLength;
}

void ProjectParams::setMovesVertSep(int gap)
{
    movesVertSeps.clear();
    for (int sep = gap; sep < bandWidth; sep += gap)
        movesVertSeps.append(sep);
}

void ProjectParams::setMovesVertSep(QList<int> &lst)
{
    movesVertSeps = lst;
}

int ProjectParams::makePack(const QList<int> &cards)
{
    const int pack = packs.make(cards);
    if (pack >= 0)
        emit packsChanged();
    return pack;
}

bool ProjectParams::renamePack(int pack, const QString &packName)
{
    if (!packs.rename(pack, packName))
        return false;
    emit packsChanged();
    return true;
}

void ProjectParams::dissolvePack(int pack)
{
    if (pack < 0 || pack >= packs.count())
        return;
    packs.dissolve(pack);
    emit packsChanged();
}
