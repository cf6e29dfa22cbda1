// The all-or-nothing writer under the faults a careful user meets (full disk, read-only file,
// a folder or a pipe in the way, a missing folder), the project save that goes through it, the
// file names made from project names, and the checks made on a file before it is read.
#include "base/inputfile.h"
#include "base/outputfiles.h"
#include "base/projectparams.h"
#include "document/projectfile.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "projectfilefixtures.h"
#include "writefaults.h"

#include <QBuffer>
#include <QDirIterator>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The fixture project of the current format, opened as the open command does.
struct SavedProject
{
    // Declared first because the models are built on its address: members are destroyed in reverse
    // order, so the models go before it. For the same reason an opened project must stay where it
    // is.
    ProjectParams params;
    std::unique_ptr<BandModel> band;
    std::unique_ptr<MovesModel> moves;
    std::unique_ptr<ThreadingModel> threading;

    // Returns false as soon as a step reports a message; an empty message means success. The
    // models can be built only once the parameters are read, and readModels then fills them from
    // the same buffer.
    bool open()
    {
        QBuffer in;
        // Must come before open, as QBuffer ignores setData on an open buffer.
        in.setData(fixtures::file(4));
        in.open(QIODevice::ReadOnly);
        if (!ProjectFile::readParams(&in, params).message().isEmpty())
            return false;
        band = std::make_unique<BandModel>(&params);
        moves = std::make_unique<MovesModel>(&params);
        threading = std::make_unique<ThreadingModel>(&params);
        return ProjectFile::readModels(&in, params, *band, *moves, *threading).message().isEmpty();
    }
    // Needs a successful open first, since it dereferences the three models. Returns an empty
    // string on success and the error text otherwise.
    QString save(const QString &fileName)
    {
        return ProjectFile::save(fileName, params, *band, *moves, *threading).message();
    }
};

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable path gives an empty array, the same as an empty file. Tests that expect
    // content therefore fail on a missing file without a separate check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the process umask for the life of the object.
struct Umask
{
    // umask sets the new mask and returns the old one in a single call, so the old value can be
    // restored later. The mask belongs to the whole process, and the object needs a name: a
    // temporary would restore it at once.
    explicit Umask(mode_t mask) : previous(umask(mask)) {}
    ~Umask() { umask(previous); }
    mode_t previous;
};

mode_t modeOf(const QString &fileName)
{
    struct stat info;
    // stat follows links, so the mode is that of the target. The mask 0777 drops the file type,
    // and a failed call gives 0, which matches none of the modes expected here.
    return stat(qPrintable(fileName), &info) == 0 ? info.st_mode & 0777 : 0;
}
} // namespace

class TestOutputFiles : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test pairs a test with the function of the same name plus _data and runs it once per row.
    // The rows come from FaultyFolder, so three tests go through the same faults.
    void singleFileFailure_data() { FaultyFolder::addRows(); }
    void singleFileFailure()
    {
        // The arguments are the files involved, the one that meets the fault, and the write to
        // try, which hands back its error text.
        checkWriteFailure({"out.bin"}, "out.bin", [](FaultyFolder &folder) {
            return OutputFiles::write(folder.path("out.bin"), QByteArray(100000, 'n')).message();
        });
    }

    // The third file cannot be written: the first two keep their older bytes.
    void setIsAllOrNothing_data() { FaultyFolder::addRows(); }
    void setIsAllOrNothing()
    {
        // The faulty file comes last on purpose: the other two have already been added when the
        // fault is met, which is the case where a partial set could be left behind.
        const QStringList names{"a.out", "b.out", "c.out"};
        checkWriteFailure(names, "c.out", [&names](FaultyFolder &folder) {
            OutputFiles files;
            for (const QString &name : names) {
                const QString error =
                    files.add(folder.path(name), QByteArray(100000, 'n')).message();
                // The fault may show while a file is added or only at commit, so both messages are
                // passed on. After a failed add the set goes out of scope without commit.
                if (!error.isEmpty())
                    return error;
            }
            return files.commit().message();
        });
    }

    void projectSaveFailure_data() { FaultyFolder::addRows(); }
    void projectSaveFailure()
    {
        SavedProject project;
        // Opened outside the lambda, so the project is complete before checkWriteFailure begins
        // and the lambda does nothing but save.
        QVERIFY(project.open());
        checkWriteFailure({"band.vtd"}, "band.vtd", [&project](FaultyFolder &folder) {
            return project.save(folder.path("band.vtd"));
        });
    }

    // A new file gets what the umask leaves of read-write for all; a replaced one keeps its
    // own mode. Nothing but the target is left in the folder.
    void permissions()
    {
        // Fixes the mask so the expected mode does not depend on the environment: 0666 without the
        // bits of 022 is 0644.
        const Umask mask(022);
        QTemporaryDir dir;
        SavedProject project;
        QVERIFY(project.open());
        const QString created = dir.filePath("new.vtd");
        QCOMPARE(project.save(created), QString());
        QCOMPARE(modeOf(created), mode_t(0644));

        const QString replaced = dir.filePath("old.vtd");
        QVERIFY(OutputFiles::write(replaced, "older").message().isEmpty());
        // 0640 differs from the 0644 a new file would get, so a replacement that took the default
        // mode would be noticed.
        QVERIFY(chmod(qPrintable(replaced), 0640) == 0);
        QCOMPARE(project.save(replaced), QString());
        QCOMPARE(modeOf(replaced), mode_t(0640));
        // The same project saved twice must give the same bytes, whether the file is new or
        // replaced.
        QCOMPARE(contentOf(replaced), contentOf(created));
        // Hidden entries are listed too, so a leftover with a leading dot would also be found. The
        // list is sorted by name, as the expected one is.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"new.vtd", "old.vtd"}));
    }

    // A symbolic link is followed: the file it points to is replaced, the link stays.
    void linkedTargetIsReplacedThroughTheLink()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.out");
        const QString link = dir.filePath("link.out");
        QVERIFY(OutputFiles::write(real, "older").message().isEmpty());
        QVERIFY(QFile::link(real, link));
        QCOMPARE(OutputFiles::write(link, "newer").message(), QString());
        // Renaming a new file over the link's own path would turn it into a regular file; this
        // check and the next one tell the two outcomes apart.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contentOf(real), QByteArray("newer"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"link.out", "real.out"}));
    }

    // Links that would make an output land outside the folder it was given, or in someone
    // else's folder, are refused with the reason; nothing is created or changed anywhere.
    void unsafeLinksAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dangling, into an existing folder") << "dangling"
                                                           << "does not exist";
        QTest::newRow("dangling, into a missing folder") << "missing folder"
                                                         << "does not exist";
        QTest::newRow("loop") << "loop"
                              << "does not exist";
        QTest::newRow("into a folder of another user") << "their folder"
                                                       << "not yours";
        QTest::newRow("to a file of another user") << "their file"
                                                   << "not yours";
    }
    void unsafeLinksAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString elsewhere = root.filePath("elsewhere");
        const QString out = root.filePath("out");
        QVERIFY(QDir().mkpath(elsewhere) && QDir().mkpath(out));
        const QString link = out + "/out.vtd";
        constexpr uid_t otherUser = 65534;
        if (kind == "dangling") {
            // The folder exists but the file named new does not, so following the link would
            // create a file outside the out folder.
            QVERIFY(QFile::link(elsewhere + "/new", link));
        } else if (kind == "missing folder") {
            // Here the folder named none is missing as well; both cases expect the same reason.
            QVERIFY(QFile::link(elsewhere + "/none/new", link));
        } else if (kind == "loop") {
            // Two links that point at each other never lead to a file.
            QVERIFY(QFile::link(out + "/other.vtd", link));
            QVERIFY(QFile::link(link, out + "/other.vtd"));
        } else {
            // Written while the folder still belongs to this process; ownership changes
            // afterwards.
            QVERIFY(OutputFiles::write(elsewhere + "/theirs", "theirs").message().isEmpty());
            // Both cases link to the same file, and only the owner differs: either the folder
            // around it or the file itself is handed over.
            const QString owned = kind == "their folder" ? elsewhere : elsewhere + "/theirs";
            // Giving files away takes root rights, so without them these rows are skipped rather
            // than failed.
            if (::chown(qPrintable(owned), otherUser, otherUser) != 0)
                QSKIP("Only root can give a file to another user.");
            QVERIFY(QFile::link(elsewhere + "/theirs", link));
        }
        // Lists each entry below the root with its content, so that creation, removal and change
        // all show up as a difference. QDir::System is needed to include links whose target is
        // missing.
        const auto tree = [&root] {
            QStringList found;
            QDirIterator it(root.path(),
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = it.next();
                found << name + ":" + contentOf(name);
            }
            // QDirIterator promises no order, so two scans can be compared only after sorting.
            found.sort();
            return found;
        };
        // Taken after the links and owners are set up, so the comparison covers the refused write
        // alone.
        const QStringList before = tree();
        const QString error = OutputFiles::write(link, "written").message();
        // The message must name the path the caller gave, not the place the link leads to.
        QVERIFY2(error.contains(QDir::toNativeSeparators(link)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(tree(), before);
    }

    // A name as long as file systems allow still gets a draft beside it.
    void longestNameIsWritten()
    {
        QTemporaryDir dir;
        // 255 bytes is the usual limit for one name, so a draft named by adding a suffix to the
        // full name would be too long.
        const QString target = dir.filePath(QString(255, QLatin1Char('n')));
        QCOMPARE(OutputFiles::write(target, "first").message(), QString());
        // The first write creates the file and the second replaces it, so both paths go through a
        // draft with this name.
        QCOMPARE(OutputFiles::write(target, "second").message(), QString());
        QCOMPARE(contentOf(target), QByteArray("second"));
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 1);
    }

    // A draft left by a killed write is removed by the next write of its target, and nothing
    // else is: not a file of the user's with a similar name, not another target's draft, not a
    // link.
    void strayDraftsAreRemovedByTheNextWrite()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("proj.vtd");
        QVERIFY(OutputFiles::write(target, "older").message().isEmpty());
        // The pattern holds six X as a placeholder. The last occurrence is replaced, because the
        // folder or the target's name could contain the same letters earlier in the path.
        QString stray = OutputFiles::draftPattern(target);
        stray.replace(stray.lastIndexOf("XXXXXX"), 6, "Ab12Cd");
        QVERIFY(OutputFiles::write(stray, "complete but never renamed").message().isEmpty());
        QString shortName = OutputFiles::draftPattern(target);
        // Five characters instead of six: close to a draft of this target, but not one.
        shortName.replace(shortName.lastIndexOf("XXXXXX"), 6, "Ab12C");
        QString otherDraft = OutputFiles::draftPattern(dir.filePath("other.vtd"));
        otherDraft.replace(otherDraft.lastIndexOf("XXXXXX"), 6, "Ab12Cd");
        QString linkedDraft = OutputFiles::draftPattern(target);
        // This name does fit the pattern of the target; it is to be kept only because a link is
        // created under it.
        linkedDraft.replace(linkedDraft.lastIndexOf("XXXXXX"), 6, "Zz9Zz9");
        const QStringList kept{dir.filePath("proj.vtd.backup"), dir.filePath("proj.vtd.Ab12Cd"),
                               shortName, otherDraft};
        for (const QString &name : kept)
            QVERIFY(OutputFiles::write(name, "the user's").message().isEmpty());
        // The link points to one of the kept files, so the content check below also shows that
        // clearing drafts did not reach through it.
        QVERIFY(QFile::link(dir.filePath("proj.vtd.backup"), linkedDraft));

        QCOMPARE(OutputFiles::write(target, "newer").message(), QString());
        QVERIFY(!QFileInfo::exists(stray));
        QCOMPARE(contentOf(target), QByteArray("newer"));
        for (const QString &name : kept)
            QCOMPARE(contentOf(name), QByteArray("the user's"));
        QVERIFY(QFileInfo(linkedDraft).isSymLink());
        // The two entries besides the kept files are the target and the link, which makes six in
        // total; the stray is gone.
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 kept.size() + 2);
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "band 1"
                               << "band 1";
        QTest::newRow("accents kept")
            << QString::fromUtf8("tissé à Noël") << QString::fromUtf8("tissé à Noël");
        QTest::newRow("separator") << "a/b"
                                   << "a_b";
        QTest::newRow("backslash") << "a\\b"
                                   << "a_b";
        // Each dot at the start becomes an underscore, and so does each slash, while dots after
        // the first other character stay. The leading "../" thus gives three underscores, and the
        // second ".." is kept.
        QTest::newRow("parent folders") << "../../escaped2"
                                        << "___.._escaped2";
        QTest::newRow("dot dot alone") << ".."
                                       << "__";
        QTest::newRow("leading dot") << ".hidden"
                                     << "_hidden";
        QTest::newRow("inner dots kept") << "v1.2"
                                         << "v1.2";
        // Joined from parts because a plain literal would end at the nul character.
        QTest::newRow("nul character") << QString("a") + QChar(0) + "b"
                                       << "a_b";
        QTest::newRow("newline and tab") << "a\nb\tc"
                                         << "a_b_c";
        QTest::newRow("delete character") << QString("a") + QChar(0x7F) << "a_";
        QTest::newRow("empty") << "" << OutputFiles::fallbackName;
        QTest::newRow("spaces only") << "   " << OutputFiles::fallbackName;
        // Names are cut to 200, which leaves room for an extension within the usual 255 bytes.
        QTest::newRow("long") << QString(300, 'x') << QString(200, 'x');
        // The limit counts UTF-8 bytes, not letters: this letter takes two bytes, so 100 of the
        // 150 remain.
        QTest::newRow("long, two-byte letters")
            << QString(150, QChar(0xE9)) << QString(100, QChar(0xE9));
    }
    void safeFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(OutputFiles::safeFileName(name), expected);
    }

    // Whatever the name, the file made from it is created inside the folder, under one name.
    void safeNamesStayInTheFolder_data() { safeFileNames_data(); }
    void safeNamesStayInTheFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // Two levels deep, so a name that kept its "../../" would land in the temporary folder
        // itself, where the last check would find it.
        const QString inner = dir.filePath("a/b");
        QVERIFY(QDir().mkpath(inner));
        const QString target = inner + QLatin1Char('/') + OutputFiles::safeFileName(name) + ".jpg";
        QCOMPARE(OutputFiles::write(target, "image").message(), QString());
        const QStringList written =
            QDir(inner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Exactly one entry: a separator left in the name would have pointed to another folder
        // instead.
        QCOMPARE(written.size(), 1);
        QVERIFY(!written.first().startsWith('.'));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a"});
    }

    void inputChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("regular file") << "regular"
                                      << "";
        // The check accepts a missing file, leaving that error to the code that opens it.
        QTest::newRow("missing file, reported when opened") << "missing"
                                                            << "";
        QTest::newRow("at the size limit") << "at limit"
                                           << "";
        QTest::newRow("beyond the size limit") << "beyond limit"
                                               << "is larger than 256 MB";
        QTest::newRow("folder") << "folder"
                                << "is not a regular file";
        QTest::newRow("pipe") << "pipe"
                              << "is not a regular file";
        QTest::newRow("link to an endless device") << "zero link"
                                                   << "is not a regular file";
    }
    void inputChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath("input");
        if (kind == "regular") {
            QVERIFY(OutputFiles::write(path, "<xml/>").message().isEmpty());
        } else if (kind == "at limit" || kind == "beyond limit") {
            // Sparse: the size is there, the blocks are not.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The limit itself is accepted and one byte more is refused.
            QVERIFY(file.resize(InputFile::maxSize + (kind == "beyond limit" ? 1 : 0)));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "pipe") {
            // Nothing writes to this pipe, so a check that opened it for reading in the ordinary
            // way would wait without end.
            QCOMPARE(mkfifo(qPrintable(path), 0644), 0);
        } else if (kind == "zero link") {
            // The link must be judged by what it leads to. The device never reports an end, so
            // reading it whole would not finish.
            QVERIFY(QFile::link("/dev/zero", path));
        }
        const QString error = InputFile::check(path).message();
        // An accepted file must give no message at all; the checks below apply to refusals, which
        // must state the reason and name the path.
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
            return;
        }
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    }
};

// No display is needed, although the tests build the project's models.
QTEST_GUILESS_MAIN(TestOutputFiles)
#include "tst_outputfiles.moc"
