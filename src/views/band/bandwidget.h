#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class AlignedRow;
class BandControl;
class BandLockersView;
class BandModel;
class BandSelectorsView;
class BandView;
class Project;
class ChartArea;
class ProjectParams;
class QGroupBox;
class QLayout;
class QLabel;
class QProgressDialog;
class QPushButton;
class QRadioButton;

// The band panel: the band between its lock and selection rows, the palette and the
// choice of what a click on a pick changes.
class BandWidget : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int paletteSize = 16;

    // Shows the band model of the project, which keeps owning it.
    explicit BandWidget(Project *project, QWidget *parent = nullptr);
    ~BandWidget() override;

    BandModel *getModel() const { return model; }
    BandView *getBandView() const { return bandView; }
    BandLockersView *getLockersView() const { return lockersView; }
    BandSelectorsView *getSelectorsView() const { return selectorsView; }
    BandControl *getControl() const { return control; }
    QLabel *getWarningIcon() const { return warningIcon; }
    QLabel *getWarningLabel() const { return warningLabel; }
    ChartArea *getBandArea() const { return bandArea; }
    AlignedRow *getLockersArea() const { return lockersArea; }
    AlignedRow *getSelectorsArea() const { return selectorsArea; }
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
    void updateForNewSizes();
    void chooseColor(quint8 numCol);
    void changeColor(quint8 numCol);

  private slots:
    void slotProgressStarted(const QString &label, int maximum);
    void slotProgressChanged(int value);
    void slotProgressFinished();

  private:
    QWidget *buildBandBox();
    QLayout *buildRightColumn();
    void buildPaletteButtons(QGroupBox *box);
    void fillSwatch(const QColor &color);

    Project *project;
    ProjectParams *params;
    BandModel *model;
    BandView *bandView;
    BandLockersView *lockersView;
    BandSelectorsView *selectorsView;
    BandControl *control;
    QLabel *warningIcon = nullptr;
    QLabel *warningLabel = nullptr;
    ChartArea *bandArea = nullptr;
    AlignedRow *lockersArea = nullptr;
    AlignedRow *selectorsArea = nullptr;
    QGroupBox *bandBox = nullptr;
    QGroupBox *changePicksBox = nullptr;
    QGroupBox *paletteBox = nullptr;
    QRadioButton *colorRadio = nullptr;
    QRadioButton *twistRadio = nullptr;
    QLabel *colorSwatch = nullptr;
    QList<QPushButton *> paletteButtons;
    QProgressDialog *progress = nullptr;
};
