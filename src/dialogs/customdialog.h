#pragma once

#include <QDialog>

class QGroupBox;
class QHBoxLayout;
class QLayout;
class QPushButton;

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

    QGroupBox *groupBox;
    QPushButton *okButton;
    QPushButton *cancelButton;
    QHBoxLayout *buttonsLayout;
};
