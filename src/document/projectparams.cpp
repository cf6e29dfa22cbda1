/*
 * Keeps the settings of a design: its dimensions, palette, display and export sizes, and a set of
 * lists with one entry per warp. Two of those lists, translatedWarps and warpColors, hold raw
 * arrays that this class allocates and frees itself. Sizing a design has an order: the band width
 * and the number of repeats first, then setPatternLength, which allocates the arrays from both.
 * After that the lists must stay equally long, so inserting, removing or swapping a warp touches
 * all of them at the same index.
 */
#include "document/projectparams.h"

#include "guess/permutationtables.h"

#include <cstring>

namespace {
quint8 *newZeroedArray(int size)
{
    auto *array = new quint8[size];
    std::memset(array, 0, size);
    return array;
}
} // namespace

ProjectParams::ProjectParams() : QObject(nullptr)
{
    permutations = new PermutationTables();
    resetParams();
}

ProjectParams::~ProjectParams()
{
    delete permutations;
    freeTranslatedWarps();
    freeWarpColors();
}

// Restores the plain settings only. The per-warp lists are not resized to the new width of 1 here;
// setBandWidth and setPatternLength do that.
void ProjectParams::resetParams()
{
    name = QStringLiteral("untitled");
    bandWidth = 1;
    patternLength = 1;
    nbPatterns = 3;
    nbHoles = 1;
    palette = {QColor(Qt::white),   QColor(Qt::black),  QColor(Qt::red),
               QColor(Qt::green),   QColor(Qt::blue),   QColor(Qt::cyan),
               QColor(Qt::magenta), QColor(Qt::yellow), QColor(Qt::gray)};
    // Nine colours are named above, so seven white entries are added to reach 16.
    while (palette.size() < 16)
        palette.append(QColor(Qt::white));
    currentColor = 0;
    letteringType = 2;
    numberingOrder = 2;
    pickWidth = 20;
    pickBaseLength = 25;
    pickTotalLength = 50;
    moveSize = 20;
    threadSize = 20;
    movesVertSeps.clear();
    printVertSeps = true;
    creationMode = CreationMode::BandClick;
    coloringStyle = ColoringStyle::cyclic;
    allowNoCyclic = false;
    modified = false;
}

void ProjectParams::freeTranslatedWarps()
{
    // The list holds bare pointers, so clearing it alone would leak the arrays; each is deleted
    // first.
    for (quint8 *array : qAsConst(translatedWarps))
        delete[] array;
    translatedWarps.clear();
}

void ProjectParams::freeWarpColors()
{
    for (quint8 *array : qAsConst(warpColors))
        delete[] array;
    warpColors.clear();
}

// Discards what the arrays held and marks every warp as not completed. bandWidth and totalPicks
// must be up to date, as they decide how many arrays are made and how long they are.
void ProjectParams::resetTranslatedWarps()
{
    freeTranslatedWarps();
    warpCompleted.clear();
    for (int w = 0; w < bandWidth; ++w) {
        translatedWarps.append(newZeroedArray(totalPicks));
        warpCompleted.append(false);
    }
}

void ProjectParams::resetWarpColors()
{
    freeWarpColors();
    for (int w = 0; w < bandWidth; ++w)
        warpColors.append(newZeroedArray(warpColorsSize));
}

void ProjectParams::updateGuessWithIdles()
{
    // Turns the option on for patterns of up to 20 picks and off from 21. This overrides an
    // earlier toggleGuessIdles whenever the pattern length is set.
    guessIdles = static_cast<unsigned>(patternLength) < 21u;
    emit guessWithIdlesSet();
}

void ProjectParams::setName(QString _name)
{
    name = _name;
}

// Replaces the lists with fresh defaults, so the settings of existing warps are lost.
// translatedWarps and warpColors keep their old number of arrays until setPatternLength rebuilds
// them.
void ProjectParams::setBandWidth(int _bandWidth)
{
    bandWidth = _bandWidth;
    warpLetterings = QList<bool>(bandWidth, false);
    nbWarpColors = QList<quint8>(bandWidth, 0);
    nbThreadingColors = QList<quint8>(bandWidth, 0);
    warpMounts = QList<quint8>(bandWidth, 0);
    cyclicPatterns = QList<quint8>(bandWidth, CyclicMark::cyclic);
}

void ProjectParams::setPatternLength(int _patternLength)
{
    patternLength = _patternLength;
    // One pick more than the repeats need: 8 picks repeated 3 times give 25. It must be computed
    // before the arrays below are allocated with this length.
    totalPicks = patternLength * nbPatterns + 1;
    resetTranslatedWarps();
    resetWarpColors();
    updateGuessWithIdles();
}

void ProjectParams::setNbPatterns(int _nbPatterns, bool update)
{
    nbPatterns = _nbPatterns;
    totalPicks = patternLength * nbPatterns + 1;
    // Without update the arrays keep the length they were allocated with and the completed marks
    // stay; with it both start afresh.
    if (update)
        resetTranslatedWarps();
}

void ProjectParams::setNbPatterns(int _nbPatterns)
{
    setNbPatterns(_nbPatterns, false);
}

void ProjectParams::setNbHoles(int _nbHoles)
{
    nbHoles = _nbHoles;
}

void ProjectParams::setPalette(int colorId, QColor c)
{
    palette[colorId] = c;
}

void ProjectParams::setCurrentColor(quint8 colorId)
{
    currentColor = colorId;
}

// The new arrays take the current totalPicks, so their length matches the neighbours. An index
// equal to bandWidth appends the warp.
void ProjectParams::insertWarp(int index)
{
    translatedWarps.insert(index, newZeroedArray(totalPicks));
    warpCompleted.insert(index, false);
    warpLetterings.insert(index, false);
    nbWarpColors.insert(index, 0);
    nbThreadingColors.insert(index, 0);
    warpMounts.insert(index, 0);
    cyclicPatterns.insert(index, CyclicMark::cyclic);
    warpColors.insert(index, newZeroedArray(warpColorsSize));
    ++bandWidth;
}

void ProjectParams::removeWarp(int index)
{
    // takeAt removes the pointer from the list and hands it over, so the array is freed once and
    // no entry still points to it.
    delete[] translatedWarps.takeAt(index);
    delete[] warpColors.takeAt(index);
    warpCompleted.removeAt(index);
    warpLetterings.removeAt(index);
    nbWarpColors.removeAt(index);
    nbThreadingColors.removeAt(index);
    warpMounts.removeAt(index);
    cyclicPatterns.removeAt(index);
    --bandWidth;
}

void ProjectParams::toggleWarpMount(int warpId)
{
    quint8 &mount = warpMounts[warpId];
    // A mount that is neither S nor Z is left as it is; setWarpMount likewise ignores other
    // values.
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
    // Only the pointers change places; the arrays themselves are neither copied nor reallocated.
    translatedWarps.swapItemsAt(warpId1, warpId2);
    warpCompleted.swapItemsAt(warpId1, warpId2);
    warpColors.swapItemsAt(warpId1, warpId2);
    nbWarpColors.swapItemsAt(warpId1, warpId2);
    nbThreadingColors.swapItemsAt(warpId1, warpId2);
    warpMounts.swapItemsAt(warpId1, warpId2);
    cyclicPatterns.swapItemsAt(warpId1, warpId2);
    warpLetterings.swapItemsAt(warpId1, warpId2);
}

void ProjectParams::toggleGuessIdles()
{
    guessIdles = !guessIdles;
}

void ProjectParams::toggleLetteringType()
{
    // Any value other than clockwise becomes clockwise, so two calls always end on one of the two
    // known types.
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
    // True as soon as one warp has the flag set, false for an empty list.
    return warpLetterings.contains(true);
}

void ProjectParams::setColoringStyle(quint8 style)
{
    coloringStyle = style;
}

// Printer and image export share these sizes and differ only in the margin, 1.0 against 0.0 on all
// four sides.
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
    // gap must be at least 1, since the loop advances by it. A gap of 4 on 10 warps gives 4 and 8;
    // a gap of 5 gives only 5, because a separator at the band's edge is left out.
    for (int sep = gap; sep < bandWidth; sep += gap)
        movesVertSeps.append(sep);
}

void ProjectParams::setMovesVertSep(QList<int> &lst)
{
    movesVertSeps = lst;
}
