#include "document/outputfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {
// Room left for the suffixes the exports add ("-threading.jpg") within the 255 bytes most
// file systems allow for a name.
constexpr int maxNameBytes = 200;

bool isUnsafeInName(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

// Writes until every byte is out: a full disk first shows as a short write with no error, and
// only the next write reports the reason.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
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
} // namespace

const QString OutputFiles::fallbackName = QStringLiteral("untitled");

OutputFiles::OutputFiles() = default;

// Each staged file that was not committed is discarded by its own destructor.
OutputFiles::~OutputFiles() = default;

QString OutputFiles::failureText(const QString &target, const QString &reason)
{
    return tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(target), reason);
}

QString OutputFiles::refusalOf(const QString &target)
{
    const QFileInfo info(target);
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return tr("it is not a regular file");
    // The owner's write bit is looked at as well as the user's rights, so that a file made
    // read-only is kept even by a user allowed to replace anything.
    if (!info.isWritable() || !info.permission(QFileDevice::WriteOwner))
        return tr("the file is read-only");
    return QString();
}

QString OutputFiles::add(const QString &target, const QByteArray &bytes)
{
    const QString refusal = refusalOf(target);
    if (!refusal.isEmpty())
        return failureText(target, refusal);
    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly))
        return failureText(target, file->errorString());
    if (!writeAll(*file, bytes) || !file->flush())
        return failureText(target, file->errorString());
    if (::fsync(file->handle()) != 0)
        return failureText(target, qt_error_string(errno));
    staged.push_back(std::move(file));
    return QString();
}

QString OutputFiles::commit()
{
    for (const std::unique_ptr<QSaveFile> &file : staged) {
        if (!file->commit())
            return failureText(file->fileName(), file->errorString());
    }
    staged.clear();
    return QString();
}

QString OutputFiles::write(const QString &target, const QByteArray &bytes)
{
    OutputFiles files;
    const QString error = files.add(target, bytes);
    return error.isEmpty() ? files.commit() : error;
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
