#include "base/outputfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Room left for the suffixes the exports add ("-threading.jpg") within the 255 bytes most
// file systems allow for a name.
constexpr int maxNameBytes = 200;
constexpr int maxFileNameBytes = 255;
// What a new file's mode starts from before the umask takes its part.
constexpr mode_t newFileMode = 0666;
constexpr mode_t modeBits = 07777;
// Drafts are hidden and named after their target and the program, so that one left by a
// killed run is never mistaken for a file of the user's.
const QString draftPrefix = QStringLiteral(".");
const QString draftSuffix = QStringLiteral(".velmorante-XXXXXX");
const QString draftUnique = QStringLiteral("XXXXXX");

bool isUnsafeInName(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

// Writes until every byte is out: a full disk first shows as a short write with no error, and
// only the next write reports the reason.
bool writeAll(QIODevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The mode the target has, or the one a new file gets.
mode_t targetMode(const QString &target)
{
    struct stat status;
    if (::stat(QFile::encodeName(target).constData(), &status) == 0)
        return status.st_mode & modeBits;
    return newFileMode & ~currentUmask();
}

bool isOwnedByUser(const QFileInfo &info)
{
    return info.ownerId() == ::geteuid();
}

// Without this a rename that was reported done could be lost with the folder's entry in a
// power cut.
bool syncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    const int savedErrno = errno;
    ::close(handle);
    errno = savedErrno;
    return synced;
}
} // namespace

const QString OutputFiles::fallbackName = QStringLiteral("untitled");

OutputFiles::OutputFiles() = default;

// Each draft that was not committed is removed by its own destructor.
OutputFiles::~OutputFiles() = default;

QString OutputFiles::failureText(const QString &target, const QString &reason)
{
    return tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(target), reason);
}

// A long target name is shortened in its draft's, which must stay within what file systems
// take for a name.
QString OutputFiles::draftPattern(const QString &target)
{
    const QFileInfo info(target);
    QString name = info.fileName();
    while (!name.isEmpty() &&
           (draftPrefix + name + draftSuffix).toUtf8().size() > maxFileNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return info.absoluteDir().filePath(draftPrefix + name + draftSuffix);
}

Outcome OutputFiles::refusalOf(const QString &target, const QString &resolved)
{
    const QFileInfo info(resolved);
    if (!info.exists())
        return Outcome::done();
    if (!info.isFile())
        return Outcome::failure(failureText(target, tr("it is not a regular file")));
    // The owner's write bit is looked at as well as the user's rights, so that a file made
    // read-only is kept even by a user allowed to replace anything.
    if (!info.isWritable() || !info.permission(QFileDevice::WriteOwner))
        return Outcome::failure(failureText(target, tr("the file is read-only")));
    return Outcome::done();
}

Result<QString> OutputFiles::resolveLink(const QString &target)
{
    const QFileInfo info(target);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    // A link that leads nowhere, a loop included, does not exist.
    const QString real = info.canonicalFilePath();
    if (!info.exists() || real.isEmpty())
        return Outcome::failure(
            failureText(target, tr("it is a symbolic link to %1, which does not exist")
                                    .arg(QDir::toNativeSeparators(info.symLinkTarget()))));
    const QFileInfo realInfo(real);
    const QFileInfo folder(realInfo.absolutePath());
    if (!isOwnedByUser(folder) || !isOwnedByUser(realInfo))
        return Outcome::failure(
            failureText(target, tr("it is a symbolic link to %1, in a folder that is not yours")
                                    .arg(QDir::toNativeSeparators(real))));
    return real;
}

// Only the user's own regular files of the draft name go: never a link, never another name.
void OutputFiles::removeStrayDrafts(const QString &target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    QString named = QFileInfo(draftPattern(target)).fileName();
    named.chop(draftUnique.size());
    const QRegularExpression draftName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(named) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QStringList candidates =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : candidates) {
        const QFileInfo candidate(folder.filePath(name));
        if (draftName.match(name).hasMatch() && !candidate.isSymLink() && isOwnedByUser(candidate))
            QFile::remove(candidate.filePath());
    }
}

Outcome OutputFiles::add(const QString &target, const QByteArray &bytes)
{
    return add(target, [&bytes](QIODevice &device) { return writeAll(device, bytes); });
}

Outcome OutputFiles::add(const QString &target, const std::function<bool(QIODevice &)> &write)
{
    const Result<QString> link = resolveLink(target);
    if (link.failed())
        return link.outcome();
    const QString &resolved = link.value();
    const Outcome refused = refusalOf(target, resolved);
    if (refused.failed())
        return refused;
    removeStrayDrafts(resolved);
    auto draft = std::make_unique<QTemporaryFile>(draftPattern(resolved));
    if (!draft->open())
        return Outcome::failure(failureText(target, draft->errorString()));
    if (::fchmod(draft->handle(), targetMode(resolved)) != 0)
        return Outcome::failure(failureText(target, qt_error_string(errno)));
    if (!write(*draft) || !draft->flush())
        return Outcome::failure(failureText(target, draft->errorString()));
    if (::fsync(draft->handle()) != 0)
        return Outcome::failure(failureText(target, qt_error_string(errno)));
    staged.push_back(Staged{target, resolved, std::move(draft)});
    return Outcome::done();
}

// The rename replaces the target in one step; a kill before it leaves the old file and a
// draft that the next write of the target removes.
Outcome OutputFiles::placeDraft(Staged &file)
{
    const QByteArray draftName = QFile::encodeName(file.draft->fileName());
    if (::rename(draftName.constData(), QFile::encodeName(file.resolved).constData()) != 0)
        return Outcome::failure(failureText(file.target, qt_error_string(errno)));
    file.draft->setAutoRemove(false);
    if (!syncFolder(QFileInfo(file.resolved).absolutePath()))
        return Outcome::failure(failureText(file.target, qt_error_string(errno)));
    return Outcome::done();
}

Outcome OutputFiles::commit()
{
    for (Staged &file : staged) {
        const Outcome placed = placeDraft(file);
        if (placed.failed())
            return placed;
    }
    staged.clear();
    return Outcome::done();
}

Outcome OutputFiles::write(const QString &target, const QByteArray &bytes)
{
    OutputFiles files;
    const Outcome added = files.add(target, bytes);
    return added ? files.commit() : added;
}

QString OutputFiles::safeFileName(const QString &name)
{
    QString safe;
    for (QChar c : name)
        safe.append(isUnsafeInName(c) ? QLatin1Char('_') : c);
    safe = safe.trimmed();
    // A leading dot hides the file, and "." or ".." would name a folder.
    for (int i = 0; i < safe.size() && safe.at(i) == QLatin1Char('.'); ++i)
        safe[i] = QLatin1Char('_');
    while (safe.toUtf8().size() > maxNameBytes) {
        safe.chop(1);
        if (!safe.isEmpty() && safe.back().isHighSurrogate())
            safe.chop(1);
    }
    return safe.isEmpty() ? fallbackName : safe;
}
