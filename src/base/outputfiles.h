#pragma once

#include "base/outcome.h"
#include "base/result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QTemporaryFile;

// Writes the program's output files so that each target is either replaced whole or left
// exactly as it was. Every file is first written to a temporary file in its target's folder,
// flushed and synced to the disk; only once every file of the set is complete are they
// renamed over their targets, each in one step, and the folder is synced so that the rename
// itself survives a power cut. A new file gets the permissions the user's umask gives, a
// replaced one keeps its own. Failures come back as a message naming the target and the
// system's reason; nothing else is left on the disk, and the temporary files a killed run left
// beside a target are removed the next time that target is written.
//
// A symbolic link is followed, as editors do, only to an existing file of the user's in a
// folder of the user's: a dangling link, or one into someone else's folder, would make the
// program create or replace a file outside the folder it was given.
//
//     OutputFiles files;
//     Outcome written = files.add(first, bytes1);
//     if (written)
//         written = files.add(second, bytes2);
//     if (written)
//         written = files.commit();
//
// Files added but never committed are dropped when the set is destroyed.
class OutputFiles
{
    Q_DECLARE_TR_FUNCTIONS(OutputFiles)

  public:
    OutputFiles();
    ~OutputFiles();
    OutputFiles(const OutputFiles &) = delete;
    OutputFiles &operator=(const OutputFiles &) = delete;

    // Writes bytes beside target, ready to replace it. Refuses a target that is not a regular file
    // (a folder, a device, a pipe), one that was made read-only, even for a user whose rights would
    // let it be replaced, and a link that may not be followed.
    Outcome add(const QString &target, const QByteArray &bytes);
    // The same, with the bytes written by write(device), which returns false on a failure
    // the device's error string explains; for outputs made piece by piece.
    Outcome add(const QString &target, const std::function<bool(QIODevice &)> &write);
    // Puts every staged file in place.
    Outcome commit();

    // One file on its own: add and commit.
    static Outcome write(const QString &target, const QByteArray &bytes);

    // "The file <target> could not be written: <reason>", with the target as the system
    // shows it.
    static QString failureText(const QString &target, const QString &reason);

    // A file name made from a project name that keeps to the folder it is written in: path
    // separators, control characters and leading dots are replaced, the length is kept within
    // what file systems take, and a name left empty becomes fallbackName.
    static QString safeFileName(const QString &name);
    static const QString fallbackName;

    // The name of the temporary files written beside target, with six letters or digits in
    // place of the X's.
    static QString draftPattern(const QString &target);

  private:
    struct Staged
    {
        QString target;   // as the user gave it, for messages
        QString resolved; // the file replaced: the target, or where its link leads
        std::unique_ptr<QTemporaryFile> draft;
    };

    // Fails when target, as resolved, may not be replaced.
    static Outcome refusalOf(const QString &target, const QString &resolved);
    // The file really written: target itself, or the file its link leads to when the link may
    // be followed.
    static Result<QString> resolveLink(const QString &target);
    static void removeStrayDrafts(const QString &target);
    static Outcome placeDraft(Staged &staged);

    std::vector<Staged> staged;
};
