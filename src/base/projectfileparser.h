#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QString>

class QDataStream;
class ProjectParams;

// Parses the blocks of a project file into plain data, checking every dimension, count and
// value before anything is allocated for it. A file that passes can be handed to the
// document and the models without any risk; one that does not is refused as a whole.
// The parsers read from the stream's current position; of the block lengths, only those of the
// rotations and threading blocks are checked, as they tell the hole count the file was
// written with.
class ProjectFileParser
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFileParser)

  public:
    // TooLarge: a well-formed file beyond the limits below; ParamsData::excess says which.
    enum class Result { Ok, WrongMagic, Corrupted, TooLarge };

    // Bands are woven on a few hundred cards over a few thousand picks; these leave ample
    // room for that (warp insertion and GTT imports go past the dialogs' limits) while every
    // command on the largest project they allow stays within a minute and a few hundred
    // megabytes, and a crafted file cannot make the program work for hours. A GTT pattern
    // may be as long as a project's pattern.
    static constexpr int maxBandWidth = 1000;
    static constexpr int maxPatternLength = 10000;
    static constexpr int maxNbPatterns = 10000;
    static constexpr qint64 maxTotalPicks = 40001;
    static constexpr qint64 maxCells = 4000000;
    static constexpr int minHoles = 3;
    static constexpr int maxHoles = 6;
    static constexpr int maxDisplaySize = 1000;
    static constexpr quint8 maxColorCode = 16;
    static constexpr qint8 currentMajor = 0;
    static constexpr qint8 currentMinor = 5;
    // Format 0.5 ends with tagged sections; a file holds at most this many.
    static constexpr int maxSections = 64;
    static constexpr int maxSectionTagLength = 64;

    struct Dimensions
    {
        int bandWidth = 0;
        int patternLength = 0;
        int nbPatterns = 0;
        int totalPicks = 0;
        int nbHoles = 0;
        qint8 major = currentMajor;
        qint8 minor = currentMinor;

        static Dimensions fromParams(const ProjectParams &params);
        // Formats 0.0 to 0.2 stored the band with one byte per pick.
        bool hasByteCells() const { return major == 0 && minor <= 2; }
        bool hasCyclicFields() const { return minor > 1; }
        // Display sizes, per-warp colour state and the rotations and threading blocks.
        bool hasFullState() const { return minor > 3; }
        // Tagged sections after the four blocks.
        bool hasSections() const { return minor > 4; }
    };

    // What a feature added after format 0.4 stores: a tag naming it and its own bytes. The
    // tags are unique in a file; a reader skips the sections whose tag it does not know, so a
    // new feature needs no new format version.
    struct Section
    {
        QString tag;
        QByteArray payload;
        bool operator==(const Section &other) const
        {
            return tag == other.tag && payload == other.payload;
        }
    };

    struct ParamsData
    {
        Dimensions dims;
        // Which limit a file refused as TooLarge passed, as the message shown.
        QString excess;
        QString name;
        int pickWidth = 0;
        int pickBaseLength = 0;
        int pickTotalLength = 0;
        QList<QColor> palette;
        QByteArray warpMounts;
        quint8 letteringType = 0;
        quint8 numberingOrder = 0;
        bool allowNoCyclic = false;
        QByteArray cyclicPatterns;
        QByteArray warpCompleted;
        int moveSize = 0;
        int threadSize = 0;
        QList<int> movesVertSeps;
        bool printVertSeps = false;
        QByteArray nbWarpColors;
        QByteArray nbThreadingColors;
        QByteArray warpLetterings;
        QByteArray translatedWarps; // bandWidth × totalPicks
        QByteArray warpColors;      // bandWidth × 17
    };

    struct BandData
    {
        QList<QList<quint16>> warps;
        QList<quint16> nbColoredPicks; // recounted from the cells
    };

    // Per card, perCard bytes for the S mount then perCard bytes for the Z mount.
    struct CardData
    {
        QByteArray forS;
        QByteArray forZ;
    };

    // Block 1, from its length on. WrongMagic leaves data untouched.
    static Result readParams(QDataStream &in, ParamsData &data);
    // Block 2, from its length on.
    static bool readBand(QDataStream &in, const Dimensions &dims, BandData &data);
    // Block 3 (perCard = patternLength, any byte) or block 4 (perCard = nbHoles, colour codes).
    static bool readCards(QDataStream &in, const Dimensions &dims, int perCard, bool colorCodes,
                          CardData &data);
    // The section list that ends a file of format 0.5 and later.
    static bool readSections(QDataStream &in, QList<Section> &sections);
    // Blocks 2 to 4 as the format of dims has them, then the sections.
    static bool readModelBlocks(QDataStream &in, const Dimensions &dims);
    // The whole file: block 1, then the model blocks on the dimensions it announces. excess
    // says which limit a file refused as TooLarge passed.
    static Result readAll(QDataStream &in, QString &excess);

  private:
    static Result readHeader(QDataStream &in, ParamsData &data);
    static Result readDimensions(QDataStream &in, ParamsData &data);
    static QString excessOf(const Dimensions &dims, qint64 totalPicks);
    static bool readCommonFields(QDataStream &in, ParamsData &data);
    static bool readCyclicFields(QDataStream &in, ParamsData &data);
    static bool readFullStateFields(QDataStream &in, ParamsData &data);
    static bool readWarp(QDataStream &in, const Dimensions &dims, QList<quint16> &cells);
};
