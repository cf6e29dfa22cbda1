/*
 * Clicks through a real threading panel and checks which hole a press reports, which colours the
 * grid shows and what is drawn beneath it. One project lives for the whole run, while init() and
 * cleanup() build and destroy a panel around each test. Tests write to the project's parameters or
 * the panel's model, then read the view, signal spies or grabbed pixels.
 */
#include "base/projectparams.h"
#include "models/threadingmodel.h"
#include "paneltestutils.h"
#include "views/threading/threadingview.h"
#include "views/threading/threadingwidget.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using paneltest::setUpProject;

class TestThreadingPanel : public QObject
{
    Q_OBJECT

  private:
    Project project;
    // Bound while the test object is constructed, so project must stay declared above it.
    ProjectParams &params = *project.params();
    ThreadingWidget *panel = nullptr;
    ThreadingView *view() const { return panel->getThreadingView(); }
    // With a thread size of 20, card 1 in row 0 lies 20 + 10 = 30 right of the margin and 10 below
    // the top edge.
    QPoint cellCentre(int card, int row) const
    {
        const int size = params.threadSize();
        return QPoint(view()->leftMargin() + card * size + size / 2,
                      view()->gridTopEdge() + row * size + size / 2);
    }

  private slots:
    void initTestCase() { loadIconResources(); }
    void init()
    {
        setUpProject(project, 3, 4, 4, 3);
        panel = new ThreadingWidget(&project);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }
    void cleanup()
    {
        delete panel;
        panel = nullptr;
    }

    // The press column is the index of the top row's letter: 0 for A, 3 for D. The hole column
    // equals it for anti-clockwise lettering and runs the other way for clockwise, where A on top
    // is hole 3.
    void rowsFollowTheLettering_data()
    {
        QTest::addColumn<int>("letteringType");
        QTest::addColumn<int>("numberingOrder");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("topRowHole");
        QTest::addColumn<int>("topRowPress");
        QTest::newRow("anti-clockwise ascending") << 2 << 2 << "ABCD" << 0 << 0;
        QTest::newRow("anti-clockwise descending") << 2 << 1 << "DCBA" << 3 << 3;
        QTest::newRow("clockwise ascending") << 1 << 2 << "ABCD" << 3 << 0;
        QTest::newRow("clockwise descending") << 1 << 1 << "DCBA" << 0 << 3;
    }
    void rowsFollowTheLettering()
    {
        QFETCH(int, letteringType);
        QFETCH(int, numberingOrder);
        QFETCH(QString, letters);
        QFETCH(int, topRowHole);
        QFETCH(int, topRowPress);
        params.setLetteringType(quint8(letteringType));
        params.setNumberingOrder(quint8(numberingOrder));
        QString shown;
        for (int row = 0; row < params.nbHoles(); ++row)
            shown += view()->letterOfRow(row);
        QCOMPARE(shown, letters);
        QCOMPARE(view()->holeOfRow(0), topRowHole);

        // In the mode the project starts in, a press on a cell emits nothing.
        params.setCreationMode(CreationMode::RotationsClick);
        QSignalSpy spy(view(), &ThreadingView::holeClicked);
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), topRowPress);
    }

    void holeClickRecoloursTheShownCell_data()
    {
        QTest::addColumn<int>("letteringType");
        QTest::addColumn<int>("numberingOrder");
        QTest::newRow("anti-clockwise ascending") << 2 << 2;
        QTest::newRow("clockwise ascending") << 1 << 2;
        QTest::newRow("anti-clockwise descending") << 2 << 1;
        QTest::newRow("clockwise descending") << 1 << 1;
    }
    void holeClickRecoloursTheShownCell()
    {
        QFETCH(int, letteringType);
        QFETCH(int, numberingOrder);
        params.setLetteringType(quint8(letteringType));
        params.setNumberingOrder(quint8(numberingOrder));
        params.setCreationMode(CreationMode::RotationsClick);
        params.setCurrentColor(4);
        QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, cellCentre(2, 1));
        const std::vector<quint8> &holes = view()->shownThreading(2);
        // Row 1 must hold 5, one more than the current colour 4, and the other rows 0. Going
        // through holeOfRow() checks the cell as seen: with clockwise ascending letters, row 0 is
        // hole 3.
        for (int row = 0; row < params.nbHoles(); ++row)
            QCOMPARE(int(holes[view()->holeOfRow(row)]), row == 1 ? 5 : 0);
    }

    void pressesThatSelectNoHole()
    {
        // One spy covers all three presses: on a cell before the mode is switched, 2 pixels left
        // of the grid, and 3 pixels below it.
        QSignalSpy spy(view(), &ThreadingView::holeClicked);
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 0));
        params.setCreationMode(CreationMode::RotationsClick);
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view()->leftMargin() - 2, cellCentre(0, 0).y()));
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(cellCentre(0, 0).x(), view()->gridBottomEdge() + 3));
        QCOMPARE(spy.count(), 0);
    }

    void bandModeShowsTheThreadingOfTheMount()
    {
        ThreadingModel *model = panel->getModel();
        // Different values for the two mounts of card 0 tell which list is shown: 2 before the
        // mount is toggled, 3 after. Rotations click mode shows a third list, the model's
        // threading.
        model->threadingForS[0][0] = 2;
        model->threadingForZ[0][0] = 3;
        QCOMPARE(int(view()->shownThreading(0)[0]), 2);
        params.toggleWarpMount(0);
        QCOMPARE(int(view()->shownThreading(0)[0]), 3);
        params.setCreationMode(CreationMode::RotationsClick);
        QCOMPARE(view()->shownThreading(0), model->threading.at(0));
    }

    void directionChoice()
    {
        QSignalSpy spy(panel, &ThreadingWidget::letteringTypeChanged);
        const QImage antiClockwise = panel->getMountPicture()->pixmap().toImage();
        paneltest::clickButton(panel->getAntiClockwiseRadio());
        QCOMPARE(spy.count(), 0);
        paneltest::clickButton(panel->getClockwiseRadio());
        QCOMPARE(spy.count(), 1);
        QVERIFY(panel->getClockwiseRadio()->isChecked());
        // A null image would differ from a real one and let the next check pass for nothing.
        QVERIFY(!antiClockwise.isNull());
        QVERIFY(panel->getMountPicture()->pixmap().toImage() != antiClockwise);
    }

    void orderChoice()
    {
        QSignalSpy spy(panel, &ThreadingWidget::letteringOrderChanged);
        paneltest::clickButton(panel->getAscendingRadio());
        QCOMPARE(spy.count(), 0);
        paneltest::clickButton(panel->getDescendingRadio());
        // The click unchecks one radio and checks the other, yet the change is announced once.
        QCOMPARE(spy.count(), 1);
    }

    void initialChoicesReflectTheProject()
    {
        // No panel is alive while the parameters change, so the new one has to read them when it
        // is built. cleanup() deletes this replacement.
        delete panel;
        params.setLetteringType(1);
        params.setNumberingOrder(1);
        panel = new ThreadingWidget(&project);
        QVERIFY(panel->getClockwiseRadio()->isChecked());
        QVERIFY(panel->getDescendingRadio()->isChecked());
    }

    // In band mode (1) the letter needs a completed warp and a threaded card; in rotations mode
    // (2) the threading alone decides, even for a warp that is not complete.
    void mountLetterOnlyUnderThreadedCards_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("shown");
        QTest::newRow("band mode, guessed and threaded") << 1 << true << true << true;
        QTest::newRow("band mode, complete, no threading") << 1 << true << false << false;
        QTest::newRow("band mode, not complete") << 1 << false << true << false;
        QTest::newRow("rotations mode, threaded") << 2 << false << true << true;
        QTest::newRow("rotations mode, no threading") << 2 << true << false << false;
    }
    void mountLetterOnlyUnderThreadedCards()
    {
        QFETCH(int, mode);
        QFETCH(bool, completed);
        QFETCH(bool, threaded);
        QFETCH(bool, shown);
        // The strip under card 0 starts 2 pixels below the grid, so that recoloured cells do not
        // change it.
        const QRect letterRow(view()->leftMargin(), view()->gridBottomEdge() + 2,
                              params.threadSize(), view()->height() - view()->gridBottomEdge() - 2);
        const QImage blank = view()->grab(letterRow).toImage();
        params.setCreationMode(CreationMode(mode));
        params.setWarpCompleted(0, completed);
        ThreadingModel *model = panel->getModel();
        // Rotations mode reads the model's threading, band mode the list of the card's mount,
        // which is S here.
        std::vector<quint8> &holes =
            (mode == 2 ? model->threading[0] : model->threadingForS[0]).edit();
        std::fill(holes.begin(), holes.end(), quint8(0));
        if (threaded)
            holes[1] = 3;
        QCOMPARE(view()->showsMount(0), shown);
        // grab() renders the widget again, so the direct write to the model shows without a change
        // signal.
        QCOMPARE(view()->grab(letterRow).toImage() != blank, shown);
    }
};

QTEST_MAIN(TestThreadingPanel)
#include "tst_threadingpanel.moc"
