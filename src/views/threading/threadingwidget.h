#pragma once

#include <QWidget>

class ChartArea;
class ProjectParams;
class QGroupBox;
class QLabel;
class QPixmap;
class QRadioButton;
class ThreadingControl;
class ThreadingModel;
class ThreadingView;

// The threading panel: the threading grid and the choices of how holes are lettered.
class ThreadingWidget : public QWidget
{
    Q_OBJECT

  public:
    explicit ThreadingWidget(ProjectParams *params, QWidget *parent = nullptr);
    ~ThreadingWidget() override;

    ThreadingModel *getModel() const { return model; }
    ThreadingView *getThreadingView() const { return threadingView; }
    ChartArea *getThreadingArea() const { return threadingArea; }
    QRadioButton *getClockwiseRadio() const { return clockwiseRadio; }
    QRadioButton *getAntiClockwiseRadio() const { return antiClockwiseRadio; }
    QRadioButton *getAscendingRadio() const { return ascendingRadio; }
    QRadioButton *getDescendingRadio() const { return descendingRadio; }
    QLabel *getMountPicture() const { return mountPicture; }

  signals:
    void letteringTypeChanged();
    void letteringOrderChanged();

  public slots:
    void updateForNewCreationMode();
    void changeLetteringType();
    void changeLetteringOrder();
    void resizeScrollArea();
    void updateForNewSizes();

  private:
    QLayout *buildSettingsRow();

    ProjectParams *params;
    ThreadingModel *model;
    ThreadingView *threadingView;
    ThreadingControl *control;
    ChartArea *threadingArea = nullptr;
    QGroupBox *threadingBox = nullptr;
    QRadioButton *clockwiseRadio = nullptr;
    QRadioButton *antiClockwiseRadio = nullptr;
    QRadioButton *ascendingRadio = nullptr;
    QRadioButton *descendingRadio = nullptr;
    QLabel *mountPicture = nullptr;
    QPixmap *clockwisePixmap;
    QPixmap *antiClockwisePixmap;
};
