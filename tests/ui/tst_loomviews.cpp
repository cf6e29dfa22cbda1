/*
 * Drives a small woven project through its settings, panels, file dump and exporters, and checks
 * what each says about net turns, home picks and the back of the band. Test projects are built
 * from an open design widget, and cards are set either through the rotation grid or by giving a
 * warp's moves directly. Expected figures follow from one sum: forward counts +1, backward -1,
 * idle 0, taken over a pattern and then over its repeats. Settings live in a temporary directory
 * and are cleared before each test, so option defaults can be relied on. Image checks read single
 * pixels from grabbed widgets, so the layout must be settled first.
 */
#include "app/mainwindow.h"
#include "app/projectdump.h"
#include "app/projectexporter.h"
#include "control/panelwiring.h"
#include "dialogs/preferencesdialog.h"
#include "document/loomsettings.h"
#include "document/projectfile.h"
#include "openproject.h"
#include "paneltestutils.h"
#include "views/alignedrow.h"
#include "views/band/backbandview.h"
#include "views/chartarea.h"
#include "views/homepickmarks.h"
#include "views/loomwatcher.h"
#include "views/moves/movescontrol.h"
#include "views/moves/movestwistview.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// The move sits above the two low bits, which stay zero in these constants. The same shifted form
// goes into the rotation grid and into the vectors given to updateWarpMoves.
constexpr quint8 F = MoveCell::forward << 2;
constexpr quint8 B = MoveCell::backward << 2;
constexpr quint8 I = MoveCell::idle << 2;

// Builds long patterns from short ones: {F} eight times plus {B} eight times gives the 16 moves of
// a chevron. Zero times gives an empty list.
QList<quint8> repeatedMoves(const QList<quint8> &pattern, int times)
{
    QList<quint8> moves;
    for (int i = 0; i < times; ++i)
        moves += pattern;
    return moves;
}

// A project in rotations click mode whose cards are set by rotations and threads, the band
// following through the mediator as it does after clicks.
struct WovenProject : OpenProject
{
    // Builds the project twice: the base class opens it first, then the design widget is taken
    // down and remade around the new hole count. The wiring has to let go of the old widget before
    // it is deleted, or it would hold a dangling pointer.
    WovenProject(int width, int length, int repeats, int holes)
        : OpenProject(width, length, repeats)
    {
        // The models were sized for 4 holes; rebuild the project for the wanted count.
        wiring.clearDesignWidget();
        design.reset();
        // The hole count must be in the parameters before create(), which builds the models from
        // them, and the new widget must come after create() so that it shows the new models.
        params.setNbHoles(holes);
        project.create();
        design = std::make_unique<DesignWidget>(&project);
        wiring.setDesignWidget(design.get());
        // This is a toggle, not a setter: the project starts in band click mode and ends here in
        // rotations click mode. A test that calls it once more is back in band click mode.
        wiring.toggleCreationMode();
    }
    // Sets card w, counted from 0, to the given moves and threads. The moves must fit the pattern
    // length, since the grid is written for as many as are passed; a shorter list leaves the
    // remaining moves as they were. Threads may outnumber the holes: of {1, 2, 3, 4, 5}, a 4-hole
    // card takes the first four.
    void setCard(int w, const QList<quint8> &turns, const QList<quint8> &threads)
    {
        for (int i = 0; i < turns.size(); ++i)
            moves()->moves[w][i] = turns.at(i);
        // Threads beyond the card's holes are dropped rather than written past its end.
        std::vector<quint8> &card = threading()->threading[w].edit();
        for (int h = 0; h < threads.size() && size_t(h) < card.size(); ++h)
            card[h] = threads.at(h);
        // As after a click: the mediator rebuilds the warp from its rotations and threading.
        emit moves()->moveToggled(w, 0);
    }
    LoomWatcher *watcher() const { return design->getLoomWatcher(); }
};

} // namespace

// The temporary directory is a member so that it outlasts all the tests; it is removed with this
// object.
class TestLoomViews : public QObject
{
    Q_OBJECT

    QTemporaryDir settingsDir;

  private slots:
    // Qt Test runs this once, ahead of the first init(), so the redirection is in place before a
    // test touches the settings.
    void initTestCase()
    {
        loadIconResources();
        // The weaver's own settings are never read or written by the tests.
        QVERIFY(settingsDir.isValid());
        // Both calls are needed: the path below is set for the INI format only, and a plain
        // QSettings() uses that format only once it is the default.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    // Runs before each test and each data row, so a threshold or print option stored by one cannot
    // change the figures of the next.
    void init() { QSettings().clear(); }

    // The View menu and toolbar hold the toggle; it needs an open project of 4 or 6 holes.
    void toggleFollowsTheHoleCount_data()
    {
        // The 5-hole row lies between the two accepted counts, so a plain range check from 4 to 6
        // would fail it.
        QTest::addColumn<int>("holes");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("3 holes") << 3 << false;
        QTest::newRow("4 holes") << 4 << true;
        QTest::newRow("5 holes") << 5 << false;
        QTest::newRow("6 holes") << 6 << true;
    }
    // Saves a project with the wanted hole count, then opens that file in a main window, so the
    // toggle reacts to what was loaded. The inner scope destroys the saving project before the
    // window exists.
    void toggleFollowsTheHoleCount()
    {
        QFETCH(int, holes);
        QFETCH(bool, enabled);
        QTemporaryDir dir;
        const QString path = dir.filePath("band.vtd");
        {
            WovenProject project(3, 4, 2, holes);
            QCOMPARE(ProjectFile::save(path, project.params, *project.band(), *project.moves(),
                                       *project.threading())
                         .message(),
                     QString());
        }
        auto *project = new Project();
        // The window takes ownership of the project, so it must not be deleted here.
        auto window = std::make_unique<MainWindow>(std::unique_ptr<Project>(project));

        auto *toggle = window->findChild<QAction *>("backOfBandAct");
        QVERIFY(toggle);
        QVERIFY(toggle->isCheckable());
        QVERIFY(window->findChild<QMenu *>("viewMenu")->actions().contains(toggle));
        QVERIFY(window->findChild<QToolBar *>("viewToolBar")->actions().contains(toggle));
        QVERIFY(!toggle->isEnabled());

        QCOMPARE(window->openProjectFile(path).message(), QString());
        QCOMPARE(toggle->isEnabled(), enabled);
        // The tool tip gives the condition only while it is not met, that is for 3 and 5 holes.
        QCOMPARE(toggle->toolTip().contains("4 or 6 holes"), !enabled);
        // Triggering a disabled toggle must change nothing, so for 3 and 5 holes both the view and
        // the check mark stay off.
        toggle->trigger();
        DesignWidget *design = window->getDesignWidget();
        QCOMPARE(design->isBackShown(), enabled);
        QCOMPARE(toggle->isChecked(), enabled);

        window->closeProject();
        // With 4 or 6 holes the toggle was checked a moment ago, so closing has to clear the check
        // as well as disable the action.
        QVERIFY(!toggle->isChecked());
        QVERIFY(!toggle->isEnabled());
        window->close();
    }

    // The status bar tells whether the pattern repeats cleanly and is twist-neutral.
    void statusTellsRepeatAndTwist_data()
    {
        QTest::addColumn<QList<quint8>>("first");
        QTest::addColumn<QList<quint8>>("second");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("toolTip");
        // An empty list leaves the card unset. With no card turning there is nothing to judge, so
        // both texts are empty rather than "neutral".
        QTest::newRow("nothing turns yet")
            << QList<quint8>() << QList<quint8>() << QString() << QString();
        // Four turns one way and four back sum to 0 on both cards: home at the end and without
        // twist.
        QTest::newRow("chevron") << QList<quint8>{F, F, F, F, B, B, B, B}
                                 << QList<quint8>{B, B, B, B, F, F, F, F}
                                 << "Repeats cleanly, twist-neutral"
                                 << "The pattern repeats cleanly: every card is home at its end; "
                                    "twist-neutral.";
        // Eight and four forward turns are two and one full rotations of a 4-hole card, so both
        // end at home, yet their sums of +8 and +4 leave twist behind.
        QTest::newRow("full turns forward")
            << QList<quint8>{F, F, F, F, F, F, F, F} << QList<quint8>{F, F, F, F, I, I, I, I}
            << "Repeats cleanly, twists up"
            << "The pattern repeats cleanly: every card is home at its end; not "
               "twist-neutral: some warps twist up.";
        // The first card sums to 2 - 1 + 0 + 4 = +5, one quarter turn past home on 4 holes. The
        // second card is left unset and does not affect the verdict.
        QTest::newRow("never home") << QList<quint8>{F, F, B, I, F, F, F, F} << QList<quint8>{}
                                    << "Does not repeat cleanly, twists up"
                                    << "The pattern does not repeat cleanly: some cards are not "
                                       "home at its end; not twist-neutral: some warps twist up.";
    }
    void statusTellsRepeatAndTwist()
    {
        QFETCH(QList<quint8>, first);
        QFETCH(QList<quint8>, second);
        QFETCH(QString, status);
        QFETCH(QString, toolTip);
        WovenProject project(2, 8, 2, 4);
        if (!first.isEmpty())
            project.setCard(0, first, {1, 2, 3, 4});
        if (!second.isEmpty())
            project.setCard(1, second, {1, 2, 3, 4});
        // The texts are built straight from the watcher's turns, so no main window or status bar
        // is needed.
        QCOMPARE(LoomWatcher::statusText(project.watcher()->turns()), status);
        QCOMPARE(LoomWatcher::statusToolTip(project.watcher()->turns()), toolTip);
    }

    // Under each card: net turns per pattern and per band, highlighted beyond the threshold
    // of the options (2 full rotations unless the weaver set another).
    void twistRowShowsNetTurns()
    {
        // Three cards, a pattern of 4 moves, 3 repeats. The third card is left unset on purpose,
        // to check its blank figures.
        WovenProject project(3, 4, 3, 4);
        // 1 + 1 - 1 + 0 gives +1 per pattern and +3 over three repeats; the next card gives +4 and
        // +12.
        project.setCard(0, {F, F, B, I}, {1, 2, 3, 4});
        project.setCard(1, {F, F, F, F}, {1, 2, 3, 4});
        MovesTwistView *row = project.design->getTwistView();
        QCOMPARE(row->patternText(0), QString("+1"));
        QCOMPARE(row->bandText(0), QString("+3"));
        QCOMPARE(row->bandText(1), QString("+12"));
        // Card 1 climbs to 2 within each pattern, one more each repeat: 4 at its highest.
        QCOMPARE(row->buildUpText(0), QString("4"));
        // This card only ever climbs, so its highest point equals its net sum of 12.
        QCOMPARE(row->buildUpText(1), QString("12"));
        // An unset card shows blanks, not zeros, and is not highlighted.
        QCOMPARE(row->buildUpText(2), QString());
        QCOMPARE(row->patternText(2), QString());
        QCOMPARE(QList<bool>({row->isHighlighted(0), row->isHighlighted(1), row->isHighlighted(2)}),
                 QList<bool>({false, true, false}));

        // Three rotations of a 4-hole card are 12 quarter turns, exactly what the second card
        // reaches. Reaching the threshold is not enough, it has to be passed; at the default of 2
        // rotations, 12 was beyond 8.
        LoomSettings::setThresholdRotations(3);
        QVERIFY(!row->isHighlighted(1));
        // With a threshold of 0 even the first card's small twist is highlighted. The pixel checks
        // below rely on this setting still being in force.
        LoomSettings::setThresholdRotations(0);
        QVERIFY(row->isHighlighted(0));

        // The highlight is painted under the card's figures.
        row->resize(row->sizeHint());
        const QImage image = row->grab().toImage();
        const int size = project.params.moveSize;
        // The card columns are located from the right end of the row, counting back three columns
        // of moveSize pixels, so this holds for a project of exactly three cards.
        const int left = row->sizeHint().width() - 10 - 3 * size;
        auto highlightedPixels = [&](int w) {
            int count = 0;
            // The first and last pixel of the column are left out, so a neighbour's highlight
            // cannot be counted for this card.
            for (int x = left + w * size + 1; x < left + (w + 1) * size - 1; ++x) {
                count += image.pixelColor(x, 2) == MovesTwistView::highlightColor() ? 1 : 0;
            }
            return count;
        };
        QVERIFY(highlightedPixels(0) > 0);
        // A card without twist stays plain even at threshold 0.
        QCOMPARE(highlightedPixels(2), 0);

        // Rotating a card is followed without any refresh.
        project.moves()->toggleMove(0, 3);
        // The idle fourth move became a forward one: 1 + 1 - 1 + 1 = +2 per pattern, +6 over three
        // repeats.
        QCOMPARE(row->bandText(0), QString("+6"));
    }

    // A card's figures follow its mount in band click mode.
    void twistFollowsTheMount()
    {
        OpenProject project(1, 4, 3);
        // The two move sets mirror each other, +1 against -1 per pattern, so the sign of the band
        // figure tells which one the mount selects.
        const std::vector<quint8> s = {F, F, B, I};
        const std::vector<quint8> z = {B, B, F, I};
        project.moves()->updateWarpMoves(0, s, z);
        MovesTwistView *row = project.design->getTwistView();
        QCOMPARE(row->bandText(0), QString("+3"));
        // Emitting the control's signal stands for a click on the first card's mount; the row must
        // then switch to the other set without being refreshed.
        emit project.design->getMovesWidget()->getControl()->mountClicked(0);
        QCOMPARE(row->bandText(0), QString("-3"));
    }

    void thresholdIsSetInTheOptions()
    {
        OpenProject project(2, 4, 2);
        // This holds because init() has just cleared the settings.
        QCOMPARE(LoomSettings::thresholdRotations(), LoomSettings::defaultThresholdRotations);
        PreferencesDialog dialog(&project.params, &project.wiring);
        auto *spin = dialog.findChild<QSpinBox *>("twistThresholdSpin");
        // The literal 2 pins the default itself, which the comparison with the constant above does
        // not.
        QCOMPARE(spin->value(), 2);
        spin->setValue(5);
        dialog.findChild<QCheckBox *>("printBackCheck")->setChecked(true);
        // The OK button is found by its text. Were there no such button, nothing would be
        // confirmed and the checks below would fail.
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == "OK")
                button->click();
        }
        QCOMPARE(LoomSettings::thresholdRotations(), 5);
        QVERIFY(LoomSettings::printBackOfBand());
        // A hand-edited settings file cannot set a threshold out of range.
        QSettings().setValue("loom/twistThresholdRotations", "lots");
        // The stored text is not a number, so the default is returned rather than the 0 that a
        // failed conversion gives.
        QCOMPARE(LoomSettings::thresholdRotations(), LoomSettings::defaultThresholdRotations);
    }

    // Marks beside the pick numbers: every home pick of the band, those of the first
    // pattern on the rotation grid.
    void homePicksAreMarked()
    {
        // A pattern of 16 moves woven twice, so the band has 32 picks while the rotation grid has
        // 16.
        WovenProject project(2, 16, 2, 4);
        const QList<quint8> chevron = repeatedMoves({F}, 8) + repeatedMoves({B}, 8);
        project.setCard(0, chevron, {1, 2, 3, 4});
        // The second card turns the opposite way, yet both are home at the same picks, since a
        // full turn in either direction ends at home.
        project.setCard(1, repeatedMoves({B}, 8) + repeatedMoves({F}, 8), {1, 2, 3, 4});
        QCOMPARE(project.design->getBandHomeMarks()->markedPicks(),
                 QList<int>({4, 8, 12, 16, 20, 24, 28, 32}));
        QCOMPARE(project.design->getMovesHomeMarks()->markedPicks(), QList<int>({4, 8, 12, 16}));

        // A card one turn behind the other, drifting back a turn per pattern, is never home
        // when the first one is.
        project.setCard(1, QList<quint8>{I} + repeatedMoves({F}, 7) + repeatedMoves({B}, 8),
                        {1, 2, 3, 4});
        // A pick counts only when all cards are home. The first card is home at every fourth pick;
        // there the second stands at 3, 7, 3, -1 in the first pattern and 2, 6, 2, -2 in the
        // second, none a multiple of 4.
        QVERIFY(project.design->getBandHomeMarks()->markedPicks().isEmpty());
    }

    void homeMarksArePaintedBesideThePickNumbers()
    {
        // One card turning forward four times is home at pick 4 alone; at pick 3 it is still a
        // quarter turn short.
        WovenProject project(1, 4, 1, 4);
        project.setCard(0, {F, F, F, F}, {1, 2, 3, 4});
        project.design->resize(800, 600);
        project.design->show();
        QVERIFY(QTest::qWaitForWindowExposed(project.design.get()));
        // Exposure alone does not mean the pending layout and paint events are done; this short
        // wait lets them run before the grab.
        QTest::qWait(20);
        BandView *view = project.design->getBandWidget()->getBandView();
        const QImage image = view->grab().toImage();
        // At the height of the pick's number, as on the rotation grid.
        auto markAt = [&](int pick) {
            const int y = view->pickCentreY(pick);
            return image.pixelColor(HomePickMarks::stripWidth - 3, y) == HomePickMarks::markColor();
        };
        QVERIFY(markAt(4));
        QVERIFY(!markAt(3));
    }

    // The band panel shows the back in place of the front, read-only, and the front again.
    void backReplacesTheFrontInThePanel()
    {
        WovenProject project(2, 4, 1, 4);
        // The cards use separate threads, 1 to 4 and 5 to 8, so a column drawn from the wrong card
        // would show in its colours.
        project.setCard(0, {F, F, F, F}, {1, 2, 3, 4});
        project.setCard(1, {B, B, B, B}, {5, 6, 7, 8});
        // The constructor left rotations click mode on; this second toggle goes back to band click
        // mode for the click tried below.
        project.wiring.toggleCreationMode();
        BandWidget *panel = project.design->getBandWidget();
        project.design->show();
        QVERIFY(QTest::qWaitForWindowExposed(project.design.get()));

        project.design->showBackOfBand(true);
        BackBandView *back = project.design->getBackView();
        QVERIFY(back);
        QVERIFY(back->isVisible());
        QVERIFY(!panel->getBandArea()->isVisible());
        QVERIFY(!panel->getLockersArea()->isVisible());
        QVERIFY(!panel->getSelectorsArea()->isVisible());
        // Seen from behind, the cards run from right to left, so column 0 is card 2 and column 1
        // is card 1.
        QCOMPARE(back->face().cardNumbers(), QList<int>({2, 1}));

        // A click on the back paints nothing.
        const QList<quint16> before = project.band()->warps.at(1);
        // Column 0 of the back belongs to card 2, whose picks are warps.at(1), the list copied
        // above and compared after the click.
        const QPainterPath pick = back->pickPath(0, 2, back->face().column(0).at(2));
        QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier,
                          pick.boundingRect().center().toPoint());
        QCOMPARE(project.band()->warps.at(1), before);

        // Card 1's back, in the right-hand column, shows B, A, D, C of threads 1..4.
        QImage image = back->grab().toImage();
        const QList<quint16> &column = back->face().column(1);
        // Picks are counted from 1 here. Thread numbers also start at 1 but palette entries at 0,
        // hence the two subtractions: pick 1 expects thread 2, which is palette entry 1.
        for (int p = 1; p <= 4; ++p) {
            const QPointF centre = back->pickPath(1, p, column.at(p)).boundingRect().center();
            QCOMPARE(image.pixelColor(centre.toPoint()),
                     project.params.palette.at(QList<int>({2, 1, 4, 3}).at(p - 1) - 1));
        }

        project.design->showBackOfBand(false);
        // The back view is hidden but has to stay alive, as this pointer to it is still used.
        QVERIFY(!back->isVisible());
        QVERIFY(panel->getBandArea()->isVisible());
        QVERIFY(panel->getLockersArea()->isVisible());
    }

    void dumpCarriesNetTurns()
    {
        OpenProject project(3, 4, 3);
        // The first card sums to +1 per pattern. The second set sums to -3, and over three repeats
        // the two give +3 and -9.
        const std::vector<quint8> s = {F, F, B, I};
        const std::vector<quint8> z = {B, B, B, I};
        project.moves()->updateWarpMoves(0, s, {});
        project.moves()->updateWarpMoves(1, {}, z);
        // Each card was given moves for one mount only, so the second needs this mount for its
        // moves to be the ones counted.
        project.params.warpMounts[1] = 1;
        const QJsonArray warps =
            ProjectDump(&project.params, project.band(), project.moves(), project.threading())
                .toJson()
                .value("warps")
                .toArray();
        QCOMPARE(warps.at(0)["netTurnsPattern"].toInt(), 1);
        QCOMPARE(warps.at(0)["netTurnsBand"].toInt(), 3);
        QCOMPARE(warps.at(1)["netTurnsPattern"].toInt(), -3);
        QCOMPARE(warps.at(1)["netTurnsBand"].toInt(), -9);
        // A card without moves is dumped as null, so it cannot be taken for a neutral card with 0.
        // A missing key would fail too, because an undefined JSON value is not null.
        QVERIFY(warps.at(2)["netTurnsPattern"].isNull());
        QVERIFY(warps.at(2)["netTurnsBand"].isNull());
    }

    // With the option on, the back is one more image and one more page; never for odd holes.
    void backIsPrintedAndExported_data()
    {
        // The option and the expected back are separate columns because they differ for 5 holes,
        // where the option is on and still no back appears.
        QTest::addColumn<int>("holes");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("back");
        QTest::newRow("4 holes, option on") << 4 << true << true;
        QTest::newRow("4 holes, option off") << 4 << false << false;
        QTest::newRow("5 holes, option on") << 5 << true << false;
    }
    void backIsPrintedAndExported()
    {
        QFETCH(int, holes);
        QFETCH(bool, option);
        QFETCH(bool, back);
        WovenProject project(3, 4, 2, holes);
        project.params.setName("band1");
        project.setCard(0, repeatedMoves({F}, 4), {1, 2, 3, 4, 5});
        project.wiring.toggleCreationMode();
        ProjectExporter exporter(&project.params, project.threading(), project.moves(),
                                 project.band());
        // The option is handed to the exporter directly, so the stored setting plays no part here.
        exporter.setIncludeBack(option);

        QTemporaryDir dir;
        QCOMPARE(exporter.exportImages(dir.path()).message(), QString());
        // The names are in the sorted order of the listing, and "back" sorts before "band", which
        // is why it is prepended. Comparing the whole list also catches stray files.
        QStringList expected{"band1-band.jpg", "band1-moves.jpg", "band1-threading.jpg",
                             "band1-turning.jpg"};
        if (back)
            expected.prepend("band1-back.jpg");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);

        // The PDF goes into the same directory, so it must be written after the listing has been
        // compared.
        const QString pdf = dir.filePath("band1.pdf");
        std::unique_ptr<QPrinter> printer = ProjectExporter::createPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        QCOMPARE(exporter.print(printer.get()).message(), QString());
        // Pages are counted in the raw PDF text. The line break in the searched string keeps the
        // "/Type /Pages" entry of the page tree out of the count.
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Threading, rotations, band and turning list, then the back.
        QCOMPARE(file.readAll().count("/Type /Page\n"), back ? 5 : 4);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it,
// below.
QTEST_MAIN(TestLoomViews)
#include "tst_loomviews.moc"
