#pragma once

#include "base/outcome.h"
#include "document/projectstate.h"
#include "gtt/gttexchanger.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

class BandModel;
class MovesModel;
class PatternGuesser;
class ProjectParams;
class ThreadingModel;
class WarpEdits;
class WeaveCheck;

// The open design: the parameters, the band, rotations and threading models and the guesser,
// with the chain that keeps the models in step (a completed warp is guessed, the guess fills
// rotations and threading and re-letters the band; an edited rotation or hole rebuilds the
// band) and the undo history of every edit. It needs no widget: the window shows it, the
// command line and the tests drive it directly.
//
// One Project lives for the whole run; opening, creating or importing fills it, closing
// empties it. Between the two the models exist and isOpen() is true.
class Project : public QObject
{
    Q_OBJECT

  public:
    // Steps kept in the undo history; older ones are forgotten.
    static constexpr int undoLimit = 200;

    Project();
    ~Project() override;
    Project(const Project &) = delete;
    Project &operator=(const Project &) = delete;

    ProjectParams *params() const { return projectParams.get(); }
    PatternGuesser *guesser() const { return patternGuesser.get(); }
    // Null while no project is open.
    BandModel *band() const { return bandModel.get(); }
    MovesModel *moves() const { return movesModel.get(); }
    ThreadingModel *threading() const { return threadingModel.get(); }
    // Compares each warp's band with what its shown instructions weave; null while closed.
    WeaveCheck *weaveCheck() const { return check.get(); }
    // The edits on whole warps, each one undoable step.
    WarpEdits *warpEdits() const { return edits.get(); }
    bool isOpen() const { return bandModel != nullptr; }
    QUndoStack *undoStack() { return &history; }
    // The file the project was opened from or last saved to; empty for a new project.
    QString fileName() const { return path; }
    bool isModified() const;

    // Loading runs in two steps so that a window can show a warning and build its panels
    // (with their progress dialog) before the guessing: read, then finishLoading().
    // A failed read leaves no project open and the parameters at their defaults.
    Outcome readFile(const QString &fileName);
    Outcome readGtt(const QString &fileName);
    // Builds empty models on the parameters as they stand (the new project dialog filled them).
    void create();
    // Guesses what the loaded band needs and starts an empty undo history.
    void finishLoading();
    // Both steps at once, for callers without panels.
    Outcome open(const QString &fileName);
    // Done with a notice naming the cards no rotations weave, if any.
    Outcome importGtt(const QString &fileName);
    // After finishLoading() of an import: the cards that got no rotations and why, empty when
    // every card is woven.
    QString importWarning() const { return unwovenImport; }

    // Writes the project through a temporary file; on success the history's clean state
    // moves here and the project is no longer modified.
    Outcome save(const QString &fileName);
    // Forgets the models, the file and the history; the parameters go back to their defaults.
    void close();

    // Runs change as one undoable step called name. Nested edits join the outermost one, so
    // a dialog or a drag that makes many changes is undone at once. A change that alters
    // nothing leaves no step.
    void edit(const QString &name, const std::function<void()> &change);
    void beginEdit(const QString &name);
    // Closes the step opened by beginEdit; a non-empty name replaces the one given there
    // (useful when the name depends on what the dialog did).
    void endEdit(const QString &name = QString());
    bool isEditing() const { return editDepth > 0; }

    // The whole state an edit can change, as bytes to compare, and its restoration.
    QByteArray snapshot() const;
    void restore(const QByteArray &state);
    // The same state in the form the undo history keeps (see ProjectState); null while no
    // project is open.
    ProjectState state() const;
    void restore(const ProjectState &state);

    // The guess chain entry points that the user interface calls directly.
    void guessWarp(int warpId);
    void reletterWarp(int warpId);
    // Switches between band and rotations click mode; the rotations and threading models
    // hand their lists over to the other mode's.
    void toggleCreationMode();
    // Rotations click mode: the warp's band from its edited rotations and threading.
    void rebuildWarpFromMoves(int warpId);
    // Changes the number of repeats as one undoable step, keeping every warp's painted band.
    void setNbPatterns(int nbPatterns);

  signals:
    // After undo or redo replaced the state: views must re-read everything, including the
    // dimensions and the options.
    void restored();
    void modifiedChanged(bool modified);

  private:
    void createModels();
    void dropModels();
    void connectChain();
    void startHistory(bool modified);
    const ProjectState *lastStepState() const;
    void announceRestored();
    void onWarpUncompleted(int warpId);
    void dropKeptRotations(int warpId);
    void onMoveCleared(int warpId);
    void onHoleColorChanged(int warpId, quint8 holeId, quint8 color);
    void retranslateAfterRotationsMode();
    void dropUnwovenMirror(int warpId);
    void applyImportedTurns();
    void guessImportedAsNotCyclic();
    QString describeUnwovenImport() const;

    std::unique_ptr<ProjectParams> projectParams;
    std::unique_ptr<PatternGuesser> patternGuesser;
    std::unique_ptr<BandModel> bandModel;
    std::unique_ptr<MovesModel> movesModel;
    std::unique_ptr<ThreadingModel> threadingModel;
    std::unique_ptr<WeaveCheck> check;
    std::unique_ptr<WarpEdits> edits;
    QUndoStack history;
    QString path;
    bool guessOnLoad = false;
    // The file's own turns of the cards rotations express, from readGtt to finishLoading.
    QList<GttExchanger::CardTurns> importedTurns;
    QString unwovenImport;
    int editDepth = 0;
    QString editName;
    ProjectState editBefore;
};
