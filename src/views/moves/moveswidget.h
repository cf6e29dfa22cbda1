#pragma once

#include "views/chartpanel.h"

#include <memory>

class MovesControl;
class MovesLockersView;
class MovesModel;
class MovesSelectorsView;
class MovesSZView;
class MovesView;
class QCheckBox;
class QLayout;
class QPushButton;

// The rotations panel: the rotation grid with its mount and cyclic row, the lock and
// selection rows of rotations click mode, and the guessing options.
class MovesWidget : public ChartPanel
{
    Q_OBJECT

  public:
    // Shows the rotations model of the project, which keeps owning it.
    explicit MovesWidget(Project *project, QWidget *parent = nullptr);
    ~MovesWidget() override;

    MovesModel *getModel() const { return model; }
    MovesView *getMovesView() const { return movesView; }
    MovesLockersView *getLockersView() const { return lockersView; }
    MovesSelectorsView *getSelectorsView() const { return selectorsView; }
    MovesSZView *getSZView() const { return szView; }
    MovesControl *getControl() const { return control.get(); }
    ChartArea *getMovesArea() const { return chartArea(); }
    AlignedRow *getSZArea() const { return szArea; }
    QCheckBox *getGuessCheck() const { return guessCheck; }
    QCheckBox *getAllowCyclicCheck() const { return allowCyclicCheck; }
    QPushButton *getRefreshButton() const { return refreshButton; }

    // Adds a row below the mount row, scrolled with the grid; the panel owns the view.
    // Returns the row's strip.
    AlignedRow *addSideRow(QWidget *view);
    // Adds a row just above the chart (and its lock row), scrolled with the grid.
    AlignedRow *addRowAbove(QWidget *view);

  signals:
    void guessIdleToggled();
    void allowCyclicToggled();
    void refreshClicked();

  public slots:
    void updateForNewCreationMode();
    // Sets the guessing check boxes to the document's options.
    void showOptions();
    void updateForNewSizes();

  private slots:
    void slotUpdateGuessCheck();

  private:
    void keepRowsInSight();
    QLayout *buildTopRow();

    MovesModel *model;
    MovesView *movesView;
    MovesLockersView *lockersView;
    MovesSelectorsView *selectorsView;
    MovesSZView *szView;
    std::unique_ptr<MovesControl> control;
    AlignedRow *szArea = nullptr;
    QPushButton *refreshButton = nullptr;
    QCheckBox *guessCheck = nullptr;
    QCheckBox *allowCyclicCheck = nullptr;
};
