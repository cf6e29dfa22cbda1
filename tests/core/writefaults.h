#pragma once

// A folder in which writing output files fails in a chosen way, with older files in place
// whose bytes must survive the failure. Shared by the tests of every kind of output.
//
// The full disk is a small tmpfs filled to the last block where the test may mount one (it
// runs as root), else a file size limit (RLIMIT_FSIZE) armed only around the write, which
// fails the same way for a normal user.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

enum class WriteFault { FullDisk, ReadOnlyTarget, TargetIsFolder, TargetIsPipe, MissingFolder };
Q_DECLARE_METATYPE(WriteFault)

class FaultyFolder
{
  public:
    FaultyFolder() = default;
    FaultyFolder(const FaultyFolder &) = delete;
    FaultyFolder &operator=(const FaultyFolder &) = delete;
    ~FaultyFolder()
    {
        disarm();
        if (mounted)
            umount2(qPrintable(folder), MNT_DETACH);
    }

    struct Row
    {
        const char *name;
        WriteFault fault;
        QStringList reasons; // the message holds one of these
    };
    static QList<Row> rows()
    {
        return {{"full disk", WriteFault::FullDisk, {"No space left on device", "File too large"}},
                {"read-only target", WriteFault::ReadOnlyTarget, {"read-only"}},
                {"target is a folder", WriteFault::TargetIsFolder, {"not a regular file"}},
                {"target is a pipe", WriteFault::TargetIsPipe, {"not a regular file"}},
                {"missing folder", WriteFault::MissingFolder, {"No such file or directory"}}};
    }
    // Adds one table row per fault, with the words its message must hold.
    static void addRows()
    {
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<QStringList>("reasons");
        for (const Row &row : rows())
            QTest::newRow(row.name) << row.fault << row.reasons;
    }

    // Sets the folder up: an older file under each name, then the fault, which touches only
    // broken (or every name when it is the disk or the folder). False with QTest's failure
    // reported when the set-up itself went wrong.
    bool setUp(WriteFault fault, const QStringList &names, const QString &broken)
    {
        if (!root.isValid())
            return false;
        folder = root.filePath(QStringLiteral("out"));
        if (!QDir().mkpath(folder))
            return false;
        if (fault == WriteFault::FullDisk)
            mounted = mount("tmpfs", qPrintable(folder), "tmpfs", 0, "size=256k") == 0;
        for (const QString &name : names) {
            const QByteArray old = "older " + name.toUtf8() + QByteArray(300, '#');
            if (!writeFile(path(name), old))
                return false;
        }
        if (fault == WriteFault::MissingFolder)
            folder = root.filePath(QStringLiteral("missing/out"));
        const QString target = path(broken);
        switch (fault) {
        case WriteFault::FullDisk:
            if (mounted)
                return fillDisk();
            sizeLimited = true;
            return true;
        case WriteFault::ReadOnlyTarget:
            return QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther);
        case WriteFault::TargetIsFolder:
            return QFile::remove(target) && QDir().mkdir(target) &&
                   writeFile(target + QStringLiteral("/inside"), "kept");
        case WriteFault::TargetIsPipe:
            return QFile::remove(target) && mkfifo(qPrintable(target), 0644) == 0;
        case WriteFault::MissingFolder:
            return true;
        }
        return false;
    }

    QString path(const QString &name) const { return folder + QLatin1Char('/') + name; }
    QString path() const { return folder; }

    // Everything under the test's folder: names (hidden ones included), kinds and bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> entries;
        QDirIterator it(root.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            const QFileInfo info = it.fileInfo();
            QByteArray content = info.isDir() ? "<folder>" : info.isFile() ? "" : "<special>";
            if (info.isFile()) {
                QFile file(name);
                content = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
            }
            entries.insert(name.mid(root.path().size()), content);
        }
        return entries;
    }

    // Turns the size limit on for the write under test; a no-op for the other faults.
    void arm()
    {
        if (!sizeLimited)
            return;
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = sizeLimit;
        armed = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    void disarm()
    {
        if (armed)
            setrlimit(RLIMIT_FSIZE, &saved);
        armed = false;
    }

  private:
    static constexpr rlim_t sizeLimit = 64;

    static bool writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Fills the tmpfs to its last block with a file of its own.
    bool fillDisk() const
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }

    QTemporaryDir root;
    QString folder;
    bool mounted = false;
    bool sizeLimited = false;
    bool armed = false;
    rlimit saved{};
};

// Runs one write into a folder set up with the fault of the current data row, and checks what
// must hold after any failure: a message naming one of the targets with one of the row's
// reasons (or of otherReasons), and not one byte of the folder changed.
inline void checkWriteFailure(const QStringList &names, const QString &broken,
                              const std::function<QString(FaultyFolder &)> &write,
                              const QStringList &otherReasons = {})
{
    QFETCH(WriteFault, fault);
    QFETCH(QStringList, reasons);
    reasons << otherReasons;
    FaultyFolder folder;
    QVERIFY(folder.setUp(fault, names, broken));
    const auto before = folder.snapshot();
    folder.arm();
    const QString error = write(folder);
    folder.disarm();
    QVERIFY2(!error.isEmpty(), "the failure was reported as success");
    bool namesTarget = false;
    for (const QString &name : names)
        namesTarget |= error.contains(QDir::toNativeSeparators(folder.path(name)));
    QVERIFY2(namesTarget, qPrintable(error));
    bool givesReason = false;
    for (const QString &reason : reasons)
        givesReason |= error.contains(reason);
    QVERIFY2(givesReason, qPrintable(error));
    QCOMPARE(folder.snapshot(), before);
}
