/*
 * Judges a path by its metadata alone, without opening it: existence first, then kind, then size,
 * so that the first test to fail picks the message.
 */
#include "base/inputfile.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr qint64 bytesPerMegabyte = 1024 * 1024;
} // namespace

Outcome InputFile::check(const QString &path)
{
    // Symbolic links are followed: what counts is what would be read.
    const QFileInfo info(path);
    if (!info.exists())
        return Outcome::done();
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.isFile())
        return Outcome::failure(
            tr("The file %1 is not a regular file: it was not read.").arg(shown));
    // A file of exactly maxSize passes; the message shows 268435456 / 1048576 = 256.
    if (info.size() > maxSize)
        return Outcome::failure(tr("The file %1 is larger than %2 MB: it was not read.")
                                    .arg(shown)
                                    .arg(maxSize / bytesPerMegabyte));
    return Outcome::done();
}
