/*
 * Drives RecentFiles through its list, its menu and its remembered folder. What must survive the
 * program is checked by building another RecentFiles, which shares nothing with the first but the
 * stored settings. Files are written as numbers, file(3) being band3.vtd in the temporary folder,
 * and they are never created on disk, so the list has to accept paths that do not exist.
 */
#include "app/recentfiles.h"

#include "usersettings.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The recent projects list and the remembered folder, as the next run of the program finds
// them in the user settings.
class TestRecentFiles : public QObject
{
    Q_OBJECT

    QWidget window;
    QTemporaryDir folder;

    QString file(int n) const { return folder.filePath(QString("band%1.vtd").arg(n)); }
    QStringList files(std::initializer_list<int> numbers) const
    {
        QStringList list;
        for (int n : numbers)
            list << file(n);
        return list;
    }
    // The texts as the menu stores them, with "&" marks included and each separator shown as "-".
    static QStringList entryTexts(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *act : menu->actions())
            texts << (act->isSeparator() ? QString("-") : act->text());
        return texts;
    }

  private slots:
    void initTestCase() { usersettings::isolate(); }
    // QtTest calls init() before every test and every data row, so no row sees the files added by
    // the one before.
    void init() { usersettings::clear(); }

    void orderAndLimit_data()
    {
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("newest first") << QList<int>{1, 2, 3} << QList<int>{3, 2, 1};
        QTest::newRow("a file used again moves to the top, once")
            << QList<int>{1, 2, 3, 1} << QList<int>{1, 3, 2};
        QTest::newRow("ten kept") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                  << QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("the oldest go beyond ten")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
            << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
        // The list is full when file 1 comes back. It only changes place, so file 2 stays as the
        // last of ten.
        QTest::newRow("reusing an old one at the limit drops nothing else")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}
            << QList<int>{1, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    }

    void orderAndLimit()
    {
        QFETCH(QList<int>, added);
        QFETCH(QList<int>, listed);
        QStringList expected;
        for (int n : listed)
            expected << file(n);
        {
            // The inner block destroys this object before the next one is built, as at the end of
            // a run.
            RecentFiles recent(&window);
            for (int n : added)
                recent.add(file(n));
            QCOMPARE(recent.files(), expected);
            QCOMPARE(recent.menu()->actions().size(), listed.size() + 2); // separator, clear
        }
        // The next run finds the same list.
        RecentFiles nextRun(&window);
        QCOMPARE(nextRun.files(), expected);
    }

    void oneFileUnderTwoNamesIsListedOnce()
    {
        RecentFiles recent(&window);
        recent.add(file(1));
        // Neither "sub" nor the file exists, so the two names can be matched only by cleaning the
        // text of the path.
        recent.add(folder.path() + "/./sub/../band1.vtd");
        QCOMPARE(recent.files(), QStringList{file(1)});
    }

    void menuEntriesOpenTheirFile()
    {
        RecentFiles recent(&window);
        QVERIFY(!recent.menu()->isEnabled());
        for (int n = 1; n <= 10; ++n)
            recent.add(file(n));
        // The eleventh file: it takes the top place and pushes band1 out.
        recent.add(folder.filePath("R&D.vtd"));
        QVERIFY(recent.menu()->isEnabled());
        const QStringList texts = entryTexts(recent.menu());
        // A single "&" marks the shortcut key, so one in a file name is doubled to be shown as
        // itself.
        QCOMPARE(texts.first(), QString("&1 R&&D.vtd"));
        QCOMPARE(texts.at(1), QString("&2 band10.vtd"));
        // Only one digit can be a shortcut, so the tenth entry gets 0.
        QCOMPARE(texts.at(9), QString("&0 band2.vtd"));
        QCOMPARE(texts.mid(10), QStringList({"-", "&Clear the list"}));
        QCOMPARE(recent.menu()->actions().at(1)->statusTip(), QDir::toNativeSeparators(file(10)));

        QSignalSpy chosen(&recent, &RecentFiles::fileChosen);
        // Index 2 is band9, after R&D and band10.
        recent.menu()->actions().at(2)->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), file(9));

        // No file may be opened while a project is open.
        recent.setOpenAllowed(false);
        QVERIFY(!recent.menu()->isEnabled());
        recent.setOpenAllowed(true);
        // The last action clears the list. The menu is then disabled although opening is allowed,
        // and the empty list is stored too.
        recent.menu()->actions().last()->trigger();
        QVERIFY(recent.files().isEmpty());
        QVERIFY(!recent.menu()->isEnabled());
        QVERIFY(RecentFiles(&window).files().isEmpty());
    }

    void removedFileLeavesTheList()
    {
        RecentFiles recent(&window);
        recent.add(file(1));
        recent.add(file(2));
        recent.remove(file(1));
        QCOMPARE(recent.files(), files({2}));
        QCOMPARE(RecentFiles(&window).files(), files({2}));
    }

    void lastFolderIsRemembered()
    {
        // A second folder, so that deleting it leaves the shared one in place.
        QTemporaryDir gone;
        {
            RecentFiles recent(&window);
            QVERIFY(recent.lastFolder().isEmpty());
            recent.setLastFolder(folder.path());
            recent.setLastFolder(QString()); // nothing chosen: the folder stays
        }
        QCOMPARE(RecentFiles(&window).lastFolder(), folder.path());
        // The folder still exists when it is stored; it vanishes only afterwards, so the check has
        // to happen on reading.
        RecentFiles(&window).setLastFolder(gone.path());
        gone.remove();
        // A folder that no longer exists is no place to start from.
        QVERIFY(RecentFiles(&window).lastFolder().isEmpty());
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
