#pragma once

#include "base/bandtarget.h"
#include "base/cardpacks.h"
#include "base/cellrow.h"
#include "base/encodings.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// The project document: dimensions, palette, per-warp state and display geometry.
// One instance lives for the whole run and is reused from project to project.
class ProjectParams : public QObject
{
    Q_OBJECT

  public:
    ProjectParams();
    ~ProjectParams() override;

    void resetParams();
    void resetTranslatedWarps();
    void resetWarpColors();
    void updateGuessWithIdles();

    int bandWidth = 1;
    int patternLength = 1;
    int nbPatterns = 3;
    int totalPicks = 4;
    int nbHoles = 1;
    QString name;
    QList<QColor> palette;
    // Per palette entry, the name the weaver gave its colour; empty when unnamed.
    QStringList colourNames;
    // What the weaver wants to remember about the pattern, printed with it.
    QString notes;
    quint8 currentColor = 0;
    // Per warp: the band's picks translated to label numbers (totalPicks cells).
    QList<CellRow> translatedWarps;
    QList<bool> warpCompleted;
    // Per warp: the colour code of each label (warpColorsSize cells, label 0 unused).
    QList<CellRow> warpColors;
    QList<quint8> nbWarpColors;
    QList<quint8> nbThreadingColors;
    QList<quint8> warpMounts;
    QList<bool> warpLetterings;
    quint8 letteringType = Lettering::anticlockwise;
    quint8 numberingOrder = 2;
    int pickWidth = 20;
    int pickBaseLength = 25;
    int pickTotalLength = 50;
    int moveSize = 20;
    int threadSize = 20;
    QList<int> movesVertSeps;
    bool printVertSeps = true;
    bool guessIdles = true;
    QList<quint8> cyclicPatterns;
    // The cards turned together; they follow their warps through inserts, removals and swaps.
    CardPacks packs;
    bool allowNoCyclic = false;
    quint8 coloringStyle = 0;
    // What the weaver wished before the last Make weavable, per warp.
    BandTarget target;
    CreationMode creationMode = CreationMode::BandClick;
    double exportMarginTop = 1.0;
    double exportMarginBottom = 1.0;
    double exportMarginLeft = 1.0;
    double exportMarginRight = 1.0;
    double exportLabelSpacing = 0.2;
    double exportPickWidth = 0.5;
    double exportPickBaseLength = 0.625;
    double exportPickTotalLength = 1.25;
    double exportMoveSize = 0.5;
    double exportThreadSize = 0.5;
    qint8 fileVersionMajor = 0;
    qint8 fileVersionMinor = 5;

    static constexpr int warpColorsSize = 17;
    static constexpr int maxColourNameLength = 60;
    static constexpr int maxNotesLength = 20000;

    // The name of a palette entry, empty when it has none.
    QString colourName(int colorId) const;
    // A name fit to keep: one line, without control characters, at most the longest a name
    // may be.
    static QString cleanColourName(const QString &name);
    // Notes fit to keep: line ends as newlines, no other control character but tabs, at most
    // the longest notes may be.
    static QString cleanNotes(const QString &text);

  signals:
    void bandWidthChanged();
    void nbHolesChanged();
    void guessWithIdlesSet();
    // The packs were made, renamed or dissolved through the methods below.
    void packsChanged();

  public slots:
    void setName(QString _name);
    void setBandWidth(int _bandWidth);
    void setPatternLength(int _patternLength);
    void setNbPatterns(int _nbPatterns, bool update = false);
    void setNbHoles(int _nbHoles);
    void setPalette(int colorId, QColor c);
    void setColourName(int colorId, const QString &colourName);
    void setCurrentColor(quint8 colorId);
    void insertWarp(int index);
    void removeWarp(int index);
    void toggleWarpMount(int warpId);
    void setWarpMount(int warpId, quint8 ori);
    void toggleCyclicPattern(int warpId);
    void toggleAllowNoCyclic();
    void swapWarp(int warpId1, int warpId2);
    void toggleGuessIdles();
    void toggleLetteringType();
    void toggleNumberingOrder();
    void toggleCreationMode();
    void setWarpLettering(int warpId, bool state);
    bool isWarpLettering();
    void setColoringStyle(quint8 style);
    void setExportForPrinter();
    void setExportForImage();
    void setPickAppearance(int _pickWidth, int _pickBaseLength, int _pickTotalLength);
    void setMovesVertSep(int gap);
    void setMovesVertSep(QList<int> &lst);
    // The pack edits of the Warps menu; each announces itself with packsChanged.
    int makePack(const QList<int> &cards);
    bool renamePack(int pack, const QString &packName);
    void dissolvePack(int pack);

  private:
    void setExportGeometry(double margin);
};
