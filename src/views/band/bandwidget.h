/*
 * Declares the panel that joins the band's model, view, side rows and control with the palette
 * widgets, on top of the scroll area and edit rows that ChartPanel holds. Its getters hand out the
 * panel's own pointers so that the enclosing design area can wire them to its loom watcher and
 * zoom. After a change of click mode or of sizes, that owner calls the matching update slot first
 * and only then settles which side of the band shows.
 */
#pragma once

#include "views/chartpanel.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>

#include <chrono>
#include <memory>

class BandControl;
class BandLockersView;
class BandModel;
class BandSelectorsView;
class BandView;
class QDialog;
class QGroupBox;
class QLineEdit;
class QLayout;
class QLabel;
class QProgressDialog;
class QPushButton;
class QRadioButton;

// The band panel: the band between its lock and selection rows, the palette and the
// choice of what a click on a pick changes.
class BandWidget : public ChartPanel
{
    Q_OBJECT

  public:
    static constexpr int paletteSize = 16;

    // Shows the band model of the project, which keeps owning it.
    explicit BandWidget(Project *project, QWidget *parent = nullptr);
    // Must be defined where BandControl is a complete type: the unique_ptr below cannot delete a
    // class that is only forward-declared here.
    ~BandWidget() override;

    BandModel *getModel() const { return model; }
    BandView *getBandView() const { return bandView; }
    BandLockersView *getLockersView() const { return lockersView; }
    BandSelectorsView *getSelectorsView() const { return selectorsView; }
    BandControl *getControl() const { return control.get(); }
    QLabel *getWarningIcon() const { return warningIcon; }
    QLabel *getWarningLabel() const { return warningLabel; }
    // Null until setChart has made the area.
    ChartArea *getBandArea() const { return chartArea(); }
    QRadioButton *getColorRadio() const { return colorRadio; }
    QRadioButton *getTwistRadio() const { return twistRadio; }
    QLabel *getColorSwatch() const { return colorSwatch; }
    // The index starts at 0 and is not checked here, so it must be below the number of buttons in
    // the list.
    QPushButton *getPaletteButton(int colorId) const { return paletteButtons[colorId]; }

  signals:
    void currentColorChanged(quint8 numCol);
    void paletteChanged(quint8 numCol, QColor c);
    void colourNamed(quint8 numCol, const QString &name);

  public slots:
    void setMode();
    void updatePalette(int colorId);
    void updateForNewCreationMode();
    void updateForNewSizes();
    void chooseColor(quint8 numCol);
    void changeColor(quint8 numCol);
    static QLineEdit *addNameField(QDialog *dialog, const QString &name);

  private slots:
    void slotProgressStarted(const QString &label, int maximum);
    void slotProgressChanged(int value);
    void slotProgressFinished();

  private:
    void buildBandBox();
    QLayout *buildRightColumn();
    void buildPaletteButtons(QGroupBox *box);
    void fillSwatch(const QColor &color);

    // Unlike the label pointers below, the four raw pointers here have no initialiser, so the
    // constructor must set them before a getter reads them.
    BandModel *model;
    BandView *bandView;
    BandLockersView *lockersView;
    BandSelectorsView *selectorsView;
    std::unique_ptr<BandControl> control;
    QLabel *warningIcon = nullptr;
    QLabel *warningLabel = nullptr;
    QRadioButton *colorRadio = nullptr;
    QRadioButton *twistRadio = nullptr;
    QLabel *colorSwatch = nullptr;
    QList<QPushButton *> paletteButtons;
    QProgressDialog *progress = nullptr;
    QElapsedTimer progressShown;
    static constexpr std::chrono::milliseconds progressInterval{100};
};
