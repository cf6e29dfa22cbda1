// The loom side of the window: packs made, renamed and dissolved from the Warps menu as undo
// steps, the weaving mode driven by its keys and reopened at the same pick after a restart,
// showing the turning list's own words, and the turning cards printed from the menu.
#include "app/filedialogs.h"
#include "app/mainwindow.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "document/weavingposition.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/turninglist.h"
#include "views/designwidget.h"
#include "views/moves/movespackview.h"
#include "views/weavingmodeview.h"

#include "core/recordingdevice.h"
#include "sharedsamples.h"
#include "usersettings.h"

#include <QAction>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString packsSample = QStringLiteral("gttweb-packs-and-twists-16cards.gtt");

class AnsweringDialogs : public FileDialogs
{
  public:
    QString name;    // the answer to the pack's new name
    QString pdfFile; // where the printer writes
    QString askText(QWidget *, const QString &, const QString &, const QString &) override
    {
        return name;
    }
    bool setUpPrinter(QPrinter *printer, const QString &) override
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
        return !pdfFile.isEmpty();
    }
};

} // namespace

class TestLoomMode : public QObject
{
    Q_OBJECT

  private:
    QPointer<Project> project;
    MainWindow *window = nullptr;
    AnsweringDialogs *dialogs = nullptr;
    QTemporaryDir *tmp = nullptr;

    QAction *action(const char *name) const
    {
        auto *act = window->findChild<QAction *>(name);
        if (!act)
            qFatal("no action %s", name);
        return act;
    }
    ProjectParams *params() const { return project->params(); }

    // The packs sample imported and saved, so that it has a file to key the pick on.
    [[nodiscard]] bool openSample(const QString &saveAs = QStringLiteral("band.vtd"))
    {
        if (window->importGttFile(SharedSamples::path(packsSample)).failed())
            return false;
        return window->saveProjectFile(tmp->filePath(saveAs)).message().isEmpty();
    }
    void select(const QList<int> &warps)
    {
        BandModel *band = window->bandModel();
        for (int w = 0; w < params()->bandWidth; ++w)
            if (band->selectedWarps.at(w) != warps.contains(w))
                band->selectWarp(w);
    }
    WeavingModeView *startWeaving()
    {
        action("weaveAct")->trigger();
        return window->findChild<WeavingModeView *>();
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
        tmp = new QTemporaryDir;
        project = new Project();
        window = new MainWindow(std::unique_ptr<Project>(project));
        auto answering = std::make_unique<AnsweringDialogs>();
        dialogs = answering.get();
        window->setFileDialogs(std::move(answering));
        window->show();
    }

    void cleanup()
    {
        if (project)
            project->undoStack()->setClean();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
        delete tmp;
    }

    void packCommandsAreUndoSteps()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(packsSample));
        QVERIFY(openSample());
        // The sample brings its two packs.
        QCOMPARE(params()->packs.count(), 2);
        select({0});
        action("dissolvePackAct")->trigger();
        QCOMPARE(params()->packs.count(), 1);
        QCOMPARE(params()->packs.at(0).name, QString("Inner"));

        select({0, 1, 2});
        action("makePackAct")->trigger();
        QCOMPARE(params()->packs.count(), 2);
        QCOMPARE(params()->packs.at(1).cards, QList<int>({0, 1, 2}));
        QCOMPARE(params()->packs.at(1).name, QString("A"));
        dialogs->name = QStringLiteral("Border");
        action("renamePackAct")->trigger();
        QCOMPARE(params()->packs.at(1).name, QString("Border"));
        // The row above the rotations shows the pack's letter.
        QVERIFY(window->getDesignWidget()->getPackView()->isVisible());

        project->undoStack()->undo();
        QCOMPARE(params()->packs.at(1).name, QString("A"));
        project->undoStack()->undo();
        QCOMPARE(params()->packs.count(), 1);
        project->undoStack()->undo();
        QCOMPARE(params()->packs.count(), 2);
        QCOMPARE(params()->packs.at(0).name, QString("Outer"));
        project->undoStack()->redo();
        QCOMPARE(params()->packs.count(), 1);
    }

    void packsAreSavedAndReadBack()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(packsSample));
        QVERIFY(openSample());
        select({3, 6});
        action("makePackAct")->trigger();
        const CardPacks made = params()->packs;
        const QString path = tmp->filePath("packs.vtd");
        QVERIFY(window->saveProjectFile(path).message().isEmpty());
        window->closeProject();
        QVERIFY(window->openProjectFile(path).message().isEmpty());
        QCOMPARE(params()->packs, made);
    }

    void keysMoveThePick()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(packsSample));
        QVERIFY(openSample());
        WeavingModeView *view = startWeaving();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->currentPick(), 1);
        const int picks = params()->patternLength * params()->nbPatterns;
        QCOMPARE(view->pickCount(), picks);
        const QList<std::pair<Qt::Key, int>> steps = {
            {Qt::Key_Space, 2},  {Qt::Key_PageDown, 3},  {Qt::Key_Right, 4},    {Qt::Key_Left, 3},
            {Qt::Key_PageUp, 2}, {Qt::Key_Backspace, 1}, {Qt::Key_Backspace, 1}};
        for (const auto &[key, pick] : steps) {
            QTest::keyClick(view, key);
            QCOMPARE(view->currentPick(), pick);
        }
        for (int i = 0; i < picks + 5; ++i)
            QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(view->currentPick(), picks);
        QPointer<WeavingModeView> watched = view;
        QTest::keyClick(view, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!watched);
    }

    void pickSurvivesARestart()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(packsSample));
        QVERIFY(openSample());
        // Kept apart from the folder that the restart below removes.
        QTemporaryDir kept;
        const QString path = kept.filePath("kept.vtd");
        QVERIFY(window->saveProjectFile(path).message().isEmpty());
        QCOMPARE(window->currentFileName(), path);
        WeavingModeView *view = startWeaving();
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->currentPick(), 7);
        view->close();
        // A new run: a new window, project and settings object read the same file.
        cleanup();
        init();
        QVERIFY(window->openProjectFile(path).message().isEmpty());
        view = startWeaving();
        QCOMPARE(view->currentPick(), 7);
        view->close();
        // Another file starts at the first pick.
        window->closeProject();
        QVERIFY(openSample(QStringLiteral("other.vtd")));
        view = startWeaving();
        QCOMPARE(view->currentPick(), 1);
        // A kept pick beyond a band that has shrunk since is not used.
        view->close();
        WeavingPosition::save(window->currentFileName(), 100000);
        view = startWeaving();
        QCOMPARE(view->currentPick(), 1);
    }

    // In every pick of the band the view shows the turning list's words for its pattern
    // pick and the cards turned over after it, and the lines of the next two picks, each
    // followed by its flips; the large text painted is the same. The sample turns cards 8
    // and 9 over after pick 16 of its pattern.
    void shownTurningIsTheTurningList()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(packsSample));
        QVERIFY(openSample());
        // Three border cards that the file turns alike at every pick.
        select({0, 1, 2});
        action("makePackAct")->trigger();
        const TurningList list(params(), window->movesModel()->movesForS,
                               window->movesModel()->movesForZ, window->movesModel()->flips);
        WeavingModeView *view = startWeaving();
        const int length = params()->patternLength;
        QVERIFY(list.line(0).contains(QStringLiteral("pack A ")));
        int flipped = 0;
        for (int pick = 1; pick <= view->pickCount(); ++pick) {
            view->setCurrentPick(pick);
            QCOMPARE(view->currentTurning(), list.turning((pick - 1) % length));
            QCOMPARE(view->currentFlips(), list.flipLine((pick - 1) % length));
            flipped += view->currentFlips().isEmpty() ? 0 : 1;
            QStringList coming;
            for (int next = pick + 1; next <= qMin(view->pickCount(), pick + 2); ++next) {
                coming << list.line((next - 1) % length);
                if (!list.flipLine((next - 1) % length).isEmpty())
                    coming << list.flipLine((next - 1) % length);
            }
            QCOMPARE(view->comingLines(), coming);
        }
        QCOMPARE(flipped, params()->nbPatterns);
        // The flips after the current pick are painted with it.
        view->setCurrentPick(length);
        view->resize(1366, 768);
        {
            RecordingDevice device(1366, 768, 96);
            QPainter painter(&device);
            view->render(&painter);
            painter.end();
            QVERIFY(!device.texts().filter(QStringLiteral("flip 8–9")).isEmpty());
        }
        view->setCurrentPick(3);
        view->resize(1366, 768);
        RecordingDevice device(1366, 768, 96);
        {
            QPainter painter(&device);
            view->render(&painter);
        }
        QStringList large;
        for (const RecordedItem &text : device.items(RecordedItem::Text))
            if (text.pen.color() == QColor(255, 221, 0))
                large << text.text.trimmed();
        QCOMPARE(large.join(QLatin1Char(' ')), list.turning(2));
        QVERIFY(device.texts().contains(view->positionText()));
        QCOMPARE(device.texts().filter(view->comingLines().first()).size(), 1);
    }

    void turningCardsPrintFromTheMenu()
    {
        REQUIRE_SHARED_SAMPLE(SharedSamples::path(packsSample));
        QVERIFY(openSample());
        dialogs->pdfFile = tmp->filePath("cards.pdf");
        action("printCardsAct")->trigger();
        QFile pdf(dialogs->pdfFile);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-"));
    }
};

QTEST_MAIN(TestLoomMode)
#include "tst_loommode.moc"
