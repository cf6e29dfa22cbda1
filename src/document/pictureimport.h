#pragma once

#include "base/outcome.h"
#include "base/result.h"
#include "document/makeweavable.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class Project;

// A picture as a band to weave: scaled to one pixel per card and pick (its left column card
// 1, its bottom row pick 1, as the band view shows the band), its colours reduced by
// libimagequant to a few or to the project's palette. The band becomes a new project of one
// pattern repeat, painted and not yet woven: Make weavable does the rest.
class PictureImport
{
    Q_DECLARE_TR_FUNCTIONS(PictureImport)

  public:
    static constexpr int minHoles = 3;
    static constexpr int maxHoles = 6;
    static constexpr int minColours = 2;
    static constexpr int maxColours = 16;
    static constexpr int maxCards = 1000;
    // Make weavable follows the import, and searches no longer a pattern.
    static constexpr int maxPicks = MakeWeavable::maxPatternLength;

    struct Settings
    {
        int cards = 24;
        int picks = 0; // 0: as many as keep the picture's proportions
        int holes = 4;
        int colours = 6;
        bool projectPalette = false; // the palette as it is instead of the picture's colours
        bool dither = false;
    };

    struct Band
    {
        QList<QColor> palette;       // the 16 entries of the project's palette
        QList<QList<quint16>> warps; // per card, one band cell per pick, pick 1 first
        int picks = 0;
    };

    // Reads any picture Qt's image readers know.
    static Result<QImage> read(const QString &fileName);
    // The picks that keep a picture's proportions at the band view's pick size.
    static int proportionalPicks(QSize picture, int cards, int pickWidth, int pickLength);
    // The settings checked against their limits.
    static Outcome check(const Settings &settings);
    // palette: the project's palette, used as is when the settings ask for it.
    static Band convert(const QImage &picture, const Settings &settings,
                        const QList<QColor> &palette);
    // Creates the project: the band of `band`, its palette, named `name`.
    static void createProject(Project &project, const Band &band, const Settings &settings,
                              const QString &name);
};
