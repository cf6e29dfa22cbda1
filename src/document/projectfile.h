#pragma once

#include "base/outcome.h"
#include "base/projectfileparser.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class QIODevice;
class ProjectParams;
class BandModel;
class MovesModel;
class ThreadingModel;

// Reading and writing whole project files, shared by the project commands, the command line
// and the tests. A failure holds the message to show.
//
// Opening runs in two steps because the models are built on the dimensions of the file:
// readParams, then create the models, then readModels, then refresh the band. readParams
// checks the whole file before it changes anything, so a damaged file never reaches the
// open project; readModels checks its blocks again before it fills a model.
class ProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFile)

  public:
    static QString corruptedText();

    // Parses the whole file from the device's position and goes back there.
    static Outcome check(QIODevice *device);
    // Checks the whole file, then fills the parameters from its first block.
    static Outcome readParams(QIODevice *device, ProjectParams &params);
    // The band, rotations and threading blocks into models built on the parameters just read.
    static Outcome readModels(QIODevice *device, ProjectParams &params, BandModel &band,
                              MovesModel &moves, ThreadingModel &threading);

    // Writes the four blocks; refuses to write what could not be read back.
    static Outcome write(QIODevice *device, ProjectParams &params, BandModel &band,
                         MovesModel &moves, ThreadingModel &threading);
    // Writes through a temporary file that replaces fileName only once everything is written
    // and synced, so a failed save leaves the previous file as it was.
    static Outcome save(const QString &fileName, ProjectParams &params, BandModel &band,
                        MovesModel &moves, ThreadingModel &threading);

  private:
    // The tagged sections that end the file: each feature stored after format 0.4 adds its
    // section in sectionsOf and takes it back in applySections; an unknown tag is skipped.
    static QList<ProjectFileParser::Section> sectionsOf(const ProjectParams &params,
                                                        const BandModel &band,
                                                        const MovesModel &moves,
                                                        const ThreadingModel &threading);
    static bool applySections(const QList<ProjectFileParser::Section> &sections,
                              ProjectParams &params, BandModel &band, MovesModel &moves,
                              ThreadingModel &threading);
    // The section of the card packs.
    static QString packsTag() { return QStringLiteral("packs"); }
    static void writeSections(QDataStream &out, const QList<ProjectFileParser::Section> &sections);
    static void letterFromRotations(const ProjectParams &params, BandModel &band,
                                    MovesModel &moves);
    static QString unreadableText(QIODevice *device);
    static QString inconsistentText();
    static bool modelsMatch(const ProjectParams &params, const BandModel &band,
                            const MovesModel &moves, const ThreadingModel &threading);
    static bool paramsInStep(const ProjectParams &params);
};
