/*
 * Declares a dialog made of a visual page and a printing page, each built by its own private
 * function. The widgets stay as members so that the slots can read them after construction.
 * ProjectParams and PanelWiring are only forward-declared, so a source that uses them must include
 * their headers.
 */
#pragma once

#include <QDialog>

class PanelWiring;
class ProjectParams;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// On-screen sizes of picks, rotation and threading cells, and the printing of vertical
// separators.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

  public:
    PreferencesDialog(ProjectParams *params, PanelWiring *wiring, QWidget *parent = nullptr);

  private slots:
    void setVerticalSepLocation();
    void checkBeforeAccept();

  private:
    QWidget *createVisualPage();
    QWidget *createPrintingPage();

    PanelWiring *wiring;
    ProjectParams *params;
    QTabWidget *tabWidget;
    QPushButton *okButton;
    QPushButton *cancelButton;
    QWidget *visualPage;
    QWidget *printingPage;
    QSpinBox *pickWidthSpin;
    QSpinBox *pickBaseLengthSpin;
    QSpinBox *pickTotalLengthSpin;
    QSpinBox *moveSizeSpin;
    QSpinBox *threadSizeSpin;
    QSpinBox *twistThresholdSpin;
    QCheckBox *printVertSepsCheck;
    QCheckBox *printBackCheck;
    QPushButton *separatorsButton;
};
