#include "app/mainwindow.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "views/chartarea.h"
#include "views/designwidget.h"
#include "views/moves/movestwistview.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingview.h"
#include "views/threading/threadingwidget.h"

#include "modalanswerer.h"
#include "usersettings.h"

#include <QAction>
#include <QMessageBox>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Room a desktop leaves a maximized window on a screen: its panel and the window's title bar.
constexpr int desktopChrome = 60;

// Every sibling pair of visible widgets under root, reported where two overlap.
QStringList overlaps(const QWidget *root)
{
    QStringList found;
    QList<const QWidget *> parents{root};
    while (!parents.isEmpty()) {
        const QWidget *parent = parents.takeFirst();
        QList<const QWidget *> shown;
        for (const QObject *child : parent->children()) {
            const auto *widget = qobject_cast<const QWidget *>(child);
            if (!widget || !widget->isVisible() || widget->isWindow())
                continue;
            shown << widget;
            parents << widget;
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    found << QStringLiteral("%1 / %2 in %3")
                                 .arg(shown[i]->metaObject()->className(),
                                      shown[j]->metaObject()->className(),
                                      parent->metaObject()->className());
            }
        }
    }
    return found;
}

} // namespace

// The window as a weaver sees it on common screens: the charts keep what they must show in
// sight, the widgets stay apart, and the title tells which project is open and whether it
// changed since it was saved.
class TestWindowLayout : public QObject
{
    Q_OBJECT

  private:
    Project *project = nullptr;
    MainWindow *window = nullptr;
    QTemporaryDir folder;

    // A project of the given size whose every warp is painted one colour, so that every card
    // turns forward throughout and gathers large twist figures, saved and opened in the window.
    bool openProject(int cards, int holes, int length, int repeats)
    {
        Project source;
        fill(source, cards, holes, length, repeats);
        const QString path = folder.filePath(QStringLiteral("layout.vtd"));
        if (!source.save(path).message().isEmpty())
            return false;
        return window->openProjectFile(path).message().isEmpty();
    }

    static void fill(Project &source, int cards, int holes, int length, int repeats)
    {
        ProjectParams *p = source.params();
        p->setName(QStringLiteral("layout"));
        p->setNbHoles(holes);
        p->setBandWidth(cards);
        p->setNbPatterns(repeats);
        p->setPatternLength(length);
        source.create();
        for (int w = 0; w < cards; ++w) {
            p->setCurrentColor(quint8(w % 3));
            source.band()->colorWarp(w);
        }
    }

  private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(icons);
        usersettings::isolate();
    }

    void init()
    {
        usersettings::clear();
        project = new Project();
        window = new MainWindow(std::unique_ptr<Project>(project));
    }

    void cleanup()
    {
        // Nothing may ask to save on the way out.
        if (window->isProjectOpen())
            window->closeProject();
        window->close();
        delete window;
    }

    void chartsKeepWhatMustBeSeen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("holes");
        QTest::addColumn<bool>("rotationsMode");
        for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
            for (int cards : {8, 24, 60}) {
                for (int holes : {4, 6}) {
                    for (bool rotationsMode : {false, true}) {
                        QTest::addRow("%dx%d, %d cards, %d holes, %s", screen.width(),
                                      screen.height(), cards, holes,
                                      rotationsMode ? "rotations" : "band")
                            << screen << cards << holes << rotationsMode;
                    }
                }
            }
        }
    }
    void chartsKeepWhatMustBeSeen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, cards);
        QFETCH(int, holes);
        QFETCH(bool, rotationsMode);
        // A long pattern, so that the rotations chart has more rows than fit and the twist
        // figures run to three and four characters.
        QVERIFY(openProject(cards, holes, 48, 3));
        window->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (rotationsMode)
            window->findChild<QAction *>("creationModeAct")->trigger();
        // Sized after the switch: a mode switch keeps the window on its screen, and the test
        // platform's screen is smaller than the screens the rows stand for.
        window->resize(screen.width(), screen.height() - desktopChrome);
        QCoreApplication::processEvents();
        DesignWidget *design = window->getDesignWidget();
        QTRY_VERIFY(design->isVisible());

        // The whole threading, every hole and the S/Z row under it, without scrolling.
        ThreadingView *threading = design->getThreadingWidget()->getThreadingView();
        auto *threadingArea =
            qobject_cast<QScrollArea *>(threading->parentWidget()->parentWidget());
        QVERIFY(threadingArea);
        QCOMPARE(threadingArea->verticalScrollBar()->maximum(), 0);
        const QRect threadingShown = threadingArea->viewport()->rect().translated(
            threadingArea->viewport()->mapTo(window, QPoint()));
        const QPoint threadingTop = threading->mapTo(window, QPoint(0, 0));
        QVERIFY2(threadingTop.y() >= threadingShown.top() &&
                     threadingTop.y() + threading->sizeHint().height() <=
                         threadingShown.bottom() + 1,
                 "threading rows or the S/Z row out of sight");
        // Nor is the panel itself pushed below the window's edge.
        const QRect designShown(design->mapTo(window, QPoint()), design->size());
        QVERIFY(QRect(threadingArea->mapTo(window, QPoint()), threadingArea->size()).bottom() <=
                designShown.bottom());

        // The rotations chart keeps a dozen picks in sight where the weaver clicks them.
        ChartArea *movesArea = design->getMovesWidget()->getMovesArea();
        const int rowsShown = movesArea->viewport()->height() / project->params()->moveSize;
        QVERIFY2(rowsShown >= (rotationsMode ? 12 : 4), qPrintable(QString::number(rowsShown)));

        // No widget lies over another.
        const QStringList overlapping = overlaps(window);
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join('\n')));

        // Every twist figure inside its own card's cell, however long it is.
        MovesTwistView *twist = design->getTwistView();
        int longest = 0;
        for (int w = 0; w < cards; ++w) {
            for (auto figure : {MovesTwistView::PatternFigure, MovesTwistView::BandFigure,
                                MovesTwistView::BuildUpFigure}) {
                const QString text = twist->figureText(w, figure);
                longest = qMax(longest, int(text.size()));
                if (text.isEmpty())
                    continue;
                const QRect cell = twist->figureCell(w, figure);
                QVERIFY2(cell.contains(twist->figureBounds(w, figure)),
                         qPrintable(QStringLiteral("card %1: %2").arg(w + 1).arg(text)));
                QVERIFY(twist->rect().contains(cell));
            }
        }
        // The case the weaver met: figures wider than a column at the usual type.
        QVERIFY(longest >= 4);
    }

    void titleFollowsTheUndoHistory()
    {
        QCOMPARE(window->windowTitle(), QString("Velmorante"));
        QVERIFY(openProject(4, 4, 4, 2));
        QCOMPARE(window->windowTitle(), QString("layout[*] — Velmorante"));
        QVERIFY(!window->isWindowModified());

        // A zoom that changes nothing is no change.
        DesignWidget *design = window->getDesignWidget();
        for (int i = 0; i < 10; ++i)
            design->zoom(-1);
        QVERIFY(window->isWindowModified());
        project->undoStack()->setIndex(0);
        QVERIFY(!window->isWindowModified());
        design->zoom(-1);
        design->zoom(-1);
        QVERIFY(window->isWindowModified());
        while (project->undoStack()->canUndo())
            project->undoStack()->undo();
        QVERIFY(!window->isWindowModified());

        // An edit marks the title; undoing it back to the saved state clears the mark. (A
        // colour no warp has: painting a pick its own colour changes nothing.)
        project->params()->setCurrentColor(5);
        project->edit(QStringLiteral("Paint pick"), [&] { project->band()->colorPick(0, 1); });
        QVERIFY(window->isWindowModified());
        project->undoStack()->undo();
        QVERIFY(!window->isWindowModified());

        // A rotation changed and undone in rotations click mode leaves the project unchanged.
        window->findChild<QAction *>("creationModeAct")->trigger();
        const int clean = project->undoStack()->index();
        project->edit(QStringLiteral("Rotation"), [&] {
            project->moves()->movesForS[0][0] ^=
                quint8(MoveCell::backward << MoveCell::directionShift);
        });
        project->undoStack()->setIndex(clean);
        window->findChild<QAction *>("creationModeAct")->trigger();
        project->undoStack()->setIndex(0);
        QVERIFY(!window->isWindowModified());

        // Closing an unchanged project asks nothing.
        ModalAnswerer answerer;
        window->findChild<QAction *>("closeProjectAct")->trigger();
        QVERIFY(!window->isProjectOpen());
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(answerer.unexpected, 0);
        QCOMPARE(window->windowTitle(), QString("Velmorante"));

        // Saving marks the project unmodified again.
        QVERIFY(openProject(4, 4, 4, 2));
        project->params()->setCurrentColor(5);
        project->edit(QStringLiteral("Paint pick"), [&] { project->band()->colorPick(1, 1); });
        QVERIFY(window->isWindowModified());
        QVERIFY(window->saveProjectFile(folder.filePath("saved.vtd")).message().isEmpty());
        QVERIFY(!window->isWindowModified());
    }

    // A rectangle of picks (the selected warps by one pattern) copied onto other warps, in one
    // undoable step that brings the guesses along.
    void copyAndPastePicks()
    {
        QVERIFY(openProject(6, 4, 4, 2));
        BandModel *band = window->bandModel();
        // Two warps of their own pattern: slants flipped on some picks.
        project->edit(QStringLiteral("Shape"), [&] {
            band->twistPick(0, 2);
            band->twistPick(1, 3);
        });
        const QList<quint16> first = band->patternOf(0);
        const QList<quint16> second = band->patternOf(1);
        QVERIFY(first != band->patternOf(3));
        band->selectWarp(0);
        band->selectWarp(1);
        window->findChild<QAction *>("copyPicksAct")->trigger();
        QVERIFY(window->findChild<QAction *>("pastePicksAct")->isEnabled());
        band->selectWarp(0);
        band->selectWarp(1);
        band->selectWarp(3);
        const QList<quint16> thirdBefore = band->warps.at(3);
        const QList<quint16> fourthBefore = band->warps.at(4);
        const int steps = project->undoStack()->count();
        window->findChild<QAction *>("pastePicksAct")->trigger();
        QCOMPARE(project->undoStack()->count(), steps + 1);
        QCOMPARE(project->undoStack()->undoText(), QString("Paste picks on warps 4–5"));
        QCOMPARE(band->patternOf(3), first);
        QCOMPARE(band->patternOf(4), second);
        // Every repeat follows the pasted pattern, and the warps are guessed again.
        for (int pick = 1; pick <= 8; ++pick)
            QCOMPARE(band->warps.at(3).at(pick) & 0xFF, first.at((pick - 1) % 4) & 0xFF);
        QVERIFY(project->params()->warpCompleted.at(3));
        QCOMPARE(project->moves()->movesForS.at(3), project->moves()->movesForS.at(0));
        project->undoStack()->undo();
        QCOMPARE(band->warps.at(3), thirdBefore);
        QCOMPARE(band->warps.at(4), fourthBefore);

        // A pattern of another length does not fit: nothing changes and the weaver is told.
        project->params()->patternLength = 3;
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        window->findChild<QAction *>("pastePicksAct")->trigger();
        QTRY_COMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes.first().title, QString("Cannot paste picks"));
        project->params()->patternLength = 4;
        QCOMPARE(project->undoStack()->count(), steps + 1);

        // Select all takes every warp; in rotations click mode, the band is not pasted on.
        window->findChild<QAction *>("selectAllAct")->trigger();
        QCOMPARE(band->nbSelected(), 6);
        window->findChild<QAction *>("creationModeAct")->trigger();
        QVERIFY(!window->findChild<QAction *>("pastePicksAct")->isEnabled());
        window->findChild<QAction *>("creationModeAct")->trigger();
    }

    // Each click mode keeps the panel sizes the weaver gave it, however often the modes
    // switch: the threading stands beside the rotations in one and under them in the other.
    void panelSizesComeBackAfterModeSwitches()
    {
        // The design area on its own, so that no screen smaller than it moves its splitters.
        Project own;
        fill(own, 24, 4, 16, 2);
        DesignWidget design(&own);
        design.resize(1300, 640);
        design.show();
        QVERIFY(QTest::qWaitForWindowExposed(&design));
        QSplitter *main = design.getMainSplitter();
        QSplitter *right = design.getRightSplitter();
        const auto switchMode = [&] {
            own.toggleCreationMode();
            design.updateForNewCreationMode();
            QCoreApplication::processEvents();
        };
        const auto layoutOf = [&] { return main->sizes() + right->sizes(); };
        // The weaver drags both handles.
        const auto moveHandles = [&] {
            const QList<int> m = main->sizes();
            main->setSizes({m.at(0) + 10, m.at(1) - 10});
            const QList<int> r = right->sizes();
            right->setSizes({r.at(0) + 10, r.at(1) - 10});
            QCoreApplication::processEvents();
        };

        moveHandles();
        const QList<int> bandLayout = layoutOf();
        switchMode();
        const QRect moves = design.getMovesWidget()->geometry();
        const QRect threading = design.getThreadingWidget()->geometry();
        QVERIFY2(threading.left() > moves.right() && threading.top() < moves.bottom(),
                 "the threading does not stand beside the rotations");
        moveHandles();
        const QList<int> rotationsLayout = layoutOf();
        QVERIFY(rotationsLayout != bandLayout);
        for (int round = 0; round < 3; ++round) {
            switchMode();
            QCOMPARE(layoutOf(), bandLayout);
            QVERIFY(design.getThreadingWidget()->geometry().top() >
                    design.getMovesWidget()->geometry().bottom());
            switchMode();
            QCOMPARE(layoutOf(), rotationsLayout);
        }

        // From one run to the next, as the window saves them in band click mode.
        switchMode();
        const QByteArray state = design.saveSplitters();
        design.hide();
        DesignWidget next(&own);
        next.resize(design.size());
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        next.restoreSplitters(state);
        QCoreApplication::processEvents();
        const auto nextLayout = [&] {
            return next.getMainSplitter()->sizes() + next.getRightSplitter()->sizes();
        };
        QCOMPARE(nextLayout(), bandLayout);
        own.toggleCreationMode();
        next.updateForNewCreationMode();
        QCoreApplication::processEvents();
        QCOMPARE(nextLayout(), rotationsLayout);
        own.toggleCreationMode();
    }

    // A maximized window stays maximized when its project closes.
    void closingKeepsTheWindowSize()
    {
        QVERIFY(openProject(8, 4, 8, 2));
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize before = window->size();
        window->closeProject();
        QCoreApplication::processEvents();
        QVERIFY(window->isMaximized());
        QCOMPARE(window->size(), before);
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
