#pragma once

#include "base/bandtarget.h"
#include "base/cardpacks.h"
#include "base/cellrow.h"
#include "base/encodings.h"

#include <QColor>
#include <QDataStream>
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

    // Dimensions.
    int bandWidth() const { return m_bandWidth; }
    int patternLength() const { return m_patternLength; }
    int nbPatterns() const { return m_nbPatterns; }
    int totalPicks() const { return m_totalPicks; }
    int nbHoles() const { return m_nbHoles; }
    // What the weaver calls the design and remembers about it.
    const QString &name() const { return m_name; }
    // What the weaver wants to remember about the pattern, printed with it.
    const QString &notes() const { return m_notes; }
    const QList<QColor> &palette() const { return m_palette; }
    // Per palette entry, the name the weaver gave its colour; empty when unnamed.
    const QStringList &colourNames() const { return m_colourNames; }
    quint8 currentColor() const { return m_currentColor; }
    // Per warp: the band's picks translated to label numbers (totalPicks cells).
    const QList<CellRow> &translatedWarps() const { return m_translatedWarps; }
    const QList<bool> &warpCompleted() const { return m_warpCompleted; }
    // Per warp: the colour code of each label (warpColorsSize cells, label 0 unused).
    const QList<CellRow> &warpColors() const { return m_warpColors; }
    const QList<quint8> &nbWarpColors() const { return m_nbWarpColors; }
    const QList<quint8> &nbThreadingColors() const { return m_nbThreadingColors; }
    const QList<quint8> &warpMounts() const { return m_warpMounts; }
    const QList<bool> &warpLetterings() const { return m_warpLetterings; }
    const QList<quint8> &cyclicPatterns() const { return m_cyclicPatterns; }
    // The cards turned together; they follow their warps through inserts, removals and swaps.
    const CardPacks &packs() const { return m_packs; }
    // What the weaver wished before the last Make weavable, per warp.
    const BandTarget &target() const { return m_target; }
    bool allowNoCyclic() const { return m_allowNoCyclic; }
    bool guessIdles() const { return m_guessIdles; }
    // Display options.
    quint8 letteringType() const { return m_letteringType; }
    quint8 numberingOrder() const { return m_numberingOrder; }
    int pickWidth() const { return m_pickWidth; }
    int pickBaseLength() const { return m_pickBaseLength; }
    int pickTotalLength() const { return m_pickTotalLength; }
    int moveSize() const { return m_moveSize; }
    int threadSize() const { return m_threadSize; }
    const QList<int> &movesVertSeps() const { return m_movesVertSeps; }
    bool printVertSeps() const { return m_printVertSeps; }
    quint8 coloringStyle() const { return m_coloringStyle; }
    CreationMode creationMode() const { return m_creationMode; }
    // Export geometry, in centimetres.
    double exportMarginTop() const { return m_exportMarginTop; }
    double exportMarginBottom() const { return m_exportMarginBottom; }
    double exportMarginLeft() const { return m_exportMarginLeft; }
    double exportMarginRight() const { return m_exportMarginRight; }
    double exportLabelSpacing() const { return m_exportLabelSpacing; }
    double exportPickWidth() const { return m_exportPickWidth; }
    double exportPickBaseLength() const { return m_exportPickBaseLength; }
    double exportPickTotalLength() const { return m_exportPickTotalLength; }
    double exportMoveSize() const { return m_exportMoveSize; }
    double exportThreadSize() const { return m_exportThreadSize; }
    // The version of the file the project was read from.
    qint8 fileVersionMajor() const { return m_fileVersionMajor; }
    qint8 fileVersionMinor() const { return m_fileVersionMinor; }

    static constexpr int warpColorsSize = 17;
    static constexpr int maxColourNameLength = 60;
    static constexpr int maxNotesLength = 20000;

    // Everything but the per-warp lists and the target, in the fixed order the undo history
    // keeps them; reading sets each value through its setter.
    void writeSettings(QDataStream &out) const;
    void readSettings(QDataStream &in);

    // What is changed between these two calls is announced when the outermost call ends,
    // each kind of change once, so that a whole restore tells the views once what changed.
    void beginChanges();
    void endChanges();

    // The name of a palette entry, empty when it has none.
    QString colourName(int colorId) const;
    // A name fit to keep: one line, without control characters, at most the longest a name
    // may be.
    static QString cleanColourName(const QString &name);
    // Notes fit to keep: line ends as newlines, no other control character but tabs, at most
    // the longest notes may be.
    static QString cleanNotes(const QString &text);

  signals:
    // The band's size changed: warps, picks, repeats or holes.
    void dimensionsChanged();
    // A palette entry or its name changed.
    void paletteChanged();
    // The name or the notes changed.
    void descriptionChanged();
    void currentColorChanged(quint8 colorId);
    // How the views draw the design: lettering, numbering, pick and thread sizes, separators,
    // colouring style, click mode.
    void displayOptionsChanged();
    // One card's mount, cyclic mark or lettering changed.
    void warpOptionsChanged(int warpId);
    // The geometry of exported and printed sheets changed.
    void exportOptionsChanged();
    void guessWithIdlesSet();
    // The packs were made, renamed or dissolved through the methods below.
    void packsChanged();

  public slots:
    void setName(const QString &name);
    void setNotes(const QString &notes);
    // These three start the band anew: every per-warp list is rebuilt empty.
    void setBandWidth(int bandWidth);
    void setPatternLength(int patternLength);
    void setNbPatterns(int nbPatterns, bool update = false);
    // The repeat as a file holds it, without clearing what the lists hold.
    void setPatternShape(int patternLength, int nbPatterns, int totalPicks);
    void setNbHoles(int nbHoles);
    void setPalette(int colorId, QColor c);
    void setPalette(const QList<QColor> &palette);
    void setColourName(int colorId, const QString &colourName);
    void setColourNames(const QStringList &names);
    void setCurrentColor(quint8 colorId);

    // Per-warp state, written by the models as the band changes; the views hear of it from
    // the models.
    void setTranslatedWarps(const QList<CellRow> &rows);
    void setTranslatedWarp(int warpId, const CellRow &row);
    // The cells to write in place, so that a model editing a few cells copies no row.
    std::vector<quint8> &editTranslatedWarp(int warpId);
    void setWarpColors(const QList<CellRow> &rows);
    void setWarpColors(int warpId, const CellRow &row);
    std::vector<quint8> &editWarpColors(int warpId);
    void setWarpCompleted(const QList<bool> &completed);
    void setWarpCompleted(int warpId, bool completed);
    void setNbWarpColors(const QList<quint8> &counts);
    void setNbWarpColors(int warpId, quint8 count);
    void setNbThreadingColors(const QList<quint8> &counts);
    void setNbThreadingColors(int warpId, quint8 count);
    void setWarpMounts(const QList<quint8> &mounts);
    void setWarpLetterings(const QList<bool> &letterings);
    void setCyclicPatterns(const QList<quint8> &marks);
    void setCyclicPattern(int warpId, quint8 mark);
    void setAllowNoCyclic(bool allow);
    void setGuessIdles(bool guess);
    void setPacks(const CardPacks &packs);
    void setTarget(const BandTarget &target);
    void setTargetWarp(int warpId, const QList<quint16> &cells);
    void setTargetColoursOnly(bool coloursOnly);
    void forgetTargetWarp(int warpId);
    void clearTarget();

    void setLetteringType(quint8 type);
    void setNumberingOrder(quint8 order);
    void setPickWidth(int width);
    void setPickBaseLength(int length);
    void setPickTotalLength(int length);
    void setMoveSize(int size);
    void setThreadSize(int size);
    void setPrintVertSeps(bool print);
    void setCreationMode(CreationMode mode);

    void setExportMarginTop(double margin);
    void setExportMarginBottom(double margin);
    void setExportMarginLeft(double margin);
    void setExportMarginRight(double margin);
    void setExportLabelSpacing(double spacing);
    void setExportPickWidth(double width);
    void setExportPickBaseLength(double length);
    void setExportPickTotalLength(double length);
    void setExportMoveSize(double size);
    void setExportThreadSize(double size);
    void setFileVersionMajor(qint8 major);
    void setFileVersionMinor(qint8 minor);

    void insertWarp(int index);
    void removeWarp(int index);
    void toggleWarpMount(int warpId);
    // Only S and Z are mounts; anything else leaves the card as it is.
    void setWarpMount(int warpId, quint8 ori);
    void toggleCyclicPattern(int warpId);
    void toggleAllowNoCyclic();
    void swapWarp(int warpId1, int warpId2);
    void toggleGuessIdles();
    void toggleLetteringType();
    void toggleNumberingOrder();
    void toggleCreationMode();
    void setWarpLettering(int warpId, bool state);
    bool isWarpLettering() const;
    void setColoringStyle(quint8 style);
    void setExportForPrinter();
    void setExportForImage();
    void setPickAppearance(int pickWidth, int pickBaseLength, int pickTotalLength);
    void setMovesVertSep(int gap);
    void setMovesVertSeps(const QList<int> &separators);
    // The pack edits of the Warps menu; each announces itself with packsChanged.
    int makePack(const QList<int> &cards, const QString &packName = QString());
    bool renamePack(int pack, const QString &packName);
    void dissolvePack(int pack);

  private:
    enum Change : unsigned {
        Dimensions = 1u << 0,
        Palette = 1u << 1,
        Description = 1u << 2,
        CurrentColor = 1u << 3,
        DisplayOptions = 1u << 4,
        ExportOptions = 1u << 5,
        Packs = 1u << 6,
    };
    void announce(Change change);
    void announceWarp(int warpId);
    void setExportGeometry(double margin);

    int batchDepth = 0;
    unsigned pending = 0;
    QList<int> pendingWarps;

    int m_bandWidth = 1;
    int m_patternLength = 1;
    int m_nbPatterns = 3;
    int m_totalPicks = 4;
    int m_nbHoles = 1;
    QString m_name;
    QList<QColor> m_palette;
    QStringList m_colourNames;
    QString m_notes;
    quint8 m_currentColor = 0;
    QList<CellRow> m_translatedWarps;
    QList<bool> m_warpCompleted;
    QList<CellRow> m_warpColors;
    QList<quint8> m_nbWarpColors;
    QList<quint8> m_nbThreadingColors;
    QList<quint8> m_warpMounts;
    QList<bool> m_warpLetterings;
    quint8 m_letteringType = Lettering::anticlockwise;
    quint8 m_numberingOrder = 2;
    int m_pickWidth = 20;
    int m_pickBaseLength = 25;
    int m_pickTotalLength = 50;
    int m_moveSize = 20;
    int m_threadSize = 20;
    QList<int> m_movesVertSeps;
    bool m_printVertSeps = true;
    bool m_guessIdles = true;
    QList<quint8> m_cyclicPatterns;
    CardPacks m_packs;
    bool m_allowNoCyclic = false;
    quint8 m_coloringStyle = 0;
    BandTarget m_target;
    CreationMode m_creationMode = CreationMode::BandClick;
    double m_exportMarginTop = 1.0;
    double m_exportMarginBottom = 1.0;
    double m_exportMarginLeft = 1.0;
    double m_exportMarginRight = 1.0;
    double m_exportLabelSpacing = 0.2;
    double m_exportPickWidth = 0.5;
    double m_exportPickBaseLength = 0.625;
    double m_exportPickTotalLength = 1.25;
    double m_exportMoveSize = 0.5;
    double m_exportThreadSize = 0.5;
    qint8 m_fileVersionMajor = 0;
    qint8 m_fileVersionMinor = 5;
};
