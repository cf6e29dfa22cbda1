#pragma once

#include <QColor>
#include <QWidget>

class BandControl;
class BandLockersView;
class BandModel;
class BandSelectorsView;
class BandView;
class ProjectParams;
class QGroupBox;
class QLayout;
class QLabel;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The band panel: the band between its lock and selection rows, the palette and the
// choice of what a click on a pick changes.
class BandWidget : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int paletteSize = 16;

    explicit BandWidget(ProjectParams *params, QWidget *parent = nullptr);
    ~BandWidget() override;

    BandModel *getModel() const { return model; }
    BandView *getBandView() const { return bandView; }
    BandLockersView *getLockersView() const { return lockersView; }
    BandSelectorsView *getSelectorsView() const { return selectorsView; }
    BandControl *getControl() const { return control; }
    QLabel *getWarningIcon() const { return warningIcon; }
    QLabel *getWarningLabel() const { return warningLabel; }
    QScrollArea *getBandArea() const { return bandArea; }
    QScrollArea *getLockersArea() const { return lockersArea; }
    QScrollArea *getSelectorsArea() const { return selectorsArea; }
    QRadioButton *getColorRadio() const { return colorRadio; }
    QRadioButton *getTwistRadio() const { return twistRadio; }
    QLabel *getColorSwatch() const { return colorSwatch; }
    QPushButton *getPaletteButton(int colorId) const { return paletteButtons[colorId]; }

  signals:
    void currentColorChanged(quint8 numCol);
    void paletteChanged(quint8 numCol, QColor c);

  public slots:
    void setMode();
    void updatePalette(int colorId);
    void updateForNewCreationMode();
    void resizeScrollArea();
    void chooseColor(quint8 numCol);
    void changeColor(quint8 numCol);
    void updateScrollAreas(int dx);

  private slots:
    void slotProgressStarted(const QString &label, int maximum);
    void slotProgressChanged(int value);
    void slotProgressFinished();

  private:
    QWidget *buildBandBox();
    QLayout *buildRightColumn();
    QScrollArea *buildSideArea(QWidget *view);
    void buildPaletteButtons(QGroupBox *box);
    void fillSwatch(const QColor &color);
    void connectScrollSync(bool on);

    ProjectParams *params;
    BandModel *model;
    BandView *bandView;
    BandLockersView *lockersView;
    BandSelectorsView *selectorsView;
    BandControl *control;
    QLabel *warningIcon = nullptr;
    QLabel *warningLabel = nullptr;
    QScrollArea *bandArea = nullptr;
    QScrollArea *lockersArea = nullptr;
    QScrollArea *selectorsArea = nullptr;
    QGroupBox *bandBox = nullptr;
    QGroupBox *changePicksBox = nullptr;
    QGroupBox *paletteBox = nullptr;
    QRadioButton *colorRadio = nullptr;
    QRadioButton *twistRadio = nullptr;
    QLabel *colorSwatch = nullptr;
    QPushButton **paletteButtons;
    QProgressDialog *progress = nullptr;
};
