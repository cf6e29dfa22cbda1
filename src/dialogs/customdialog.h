#pragma once

#include <QDialog>

#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QRadioButton;

// Frame shared by the modal dialogs: a titled group box for the dialog's own widgets above
// an OK/Cancel row. OK runs checkBeforeAccept(), so a dialog can refuse and stay open.
class CustomDialog : public QDialog
{
    Q_OBJECT

  public:
    CustomDialog(const QString &title, const QString &groupTitle, QWidget *parent = nullptr);

  protected slots:
    virtual void checkBeforeAccept();
    virtual bool confirmAccept();

  protected:
    void setDialogLayout(QLayout *layout);
    // Adds a label naming the widget (its buddy, for the keyboard) and then the widget.
    static void addLabelled(QHBoxLayout *row, const QString &text, QWidget *widget);
    // Two exclusive choices stacked in a frame, standing as one word of a sentence.
    static QGroupBox *choiceBox(QRadioButton *first, QRadioButton *second);
    // Lays the dialog's widgets out as a sentence read left to right
    // ("Insert [1] [before/after] selected warps").
    void setSentence(std::initializer_list<QWidget *> words);

    QGroupBox *groupBox;
    QPushButton *okButton;
    QPushButton *cancelButton;
    QHBoxLayout *buttonsLayout;
};
