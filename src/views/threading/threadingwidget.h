#pragma once

#include "views/chartpanel.h"

#include <QPixmap>

#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QRadioButton;
class ThreadingControl;
class ThreadingModel;
class ThreadingView;

// The threading panel: the threading grid and the choices of how holes are lettered.
class ThreadingWidget : public ChartPanel
{
    Q_OBJECT

  public:
    // Shows the threading model of the project, which keeps owning it.
    explicit ThreadingWidget(Project *project, QWidget *parent = nullptr);
    ~ThreadingWidget() override;

    ThreadingModel *getModel() const { return model; }
    ThreadingView *getThreadingView() const { return threadingView; }
    ChartArea *getThreadingArea() const { return chartArea(); }
    QRadioButton *getClockwiseRadio() const { return clockwiseRadio; }
    QRadioButton *getAntiClockwiseRadio() const { return antiClockwiseRadio; }
    QRadioButton *getAscendingRadio() const { return ascendingRadio; }
    QRadioButton *getDescendingRadio() const { return descendingRadio; }
    QLabel *getMountPicture() const { return mountPicture; }
    // The lettering choices on two lines, for a narrow panel, or on one above the chart.
    void setSettingsOnTwoLines(bool twoLines);

  signals:
    void letteringTypeChanged();
    void letteringOrderChanged();

  public slots:
    void updateForNewCreationMode();
    // Sets the lettering choices to the document's.
    void showLettering();
    void changeLetteringType();
    void changeLetteringOrder();
    void updateForNewSizes();

  private:
    QLayout *buildSettingsRow();

    QBoxLayout *settingsLayout = nullptr;
    QHBoxLayout *topRow = nullptr;
    QHBoxLayout *chartRow = nullptr;

    ThreadingModel *model;
    const QPixmap clockwisePixmap;
    const QPixmap antiClockwisePixmap;
    ThreadingView *threadingView;
    std::unique_ptr<ThreadingControl> control;
    QRadioButton *clockwiseRadio = nullptr;
    QRadioButton *antiClockwiseRadio = nullptr;
    QRadioButton *ascendingRadio = nullptr;
    QRadioButton *descendingRadio = nullptr;
    QLabel *mountPicture = nullptr;
};
