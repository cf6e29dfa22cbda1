/*
 * Builds the frame and the OK/Cancel row; a derived constructor then fills the group box through
 * setDialogLayout() or setSentence(). OK goes through the virtual checkBeforeAccept(), which
 * closes the dialog by calling accept().
 */
#include "dialogs/customdialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CustomDialog::CustomDialog(const QString &title, const QString &groupTitle, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // Window managers cut a title wider than the window: the dialog is at least as wide as
    // its title, with room for the frame's buttons.
    constexpr int titleBarButtons = 140;
    QFont titleFont = font();
    titleFont.setBold(true);
    // Measured in bold, the wider case: a title 200 pixels long gives a minimum width of 340.
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(title) + titleBarButtons);
    groupBox = new QGroupBox(groupTitle);
    okButton = new QPushButton(tr("OK"));
    cancelButton = new QPushButton(tr("Cancel"));
    // Enter in a field runs the same checks as a click on OK.
    okButton->setDefault(true);
    buttonsLayout = new QHBoxLayout;
    buttonsLayout->addStretch();
    buttonsLayout->addWidget(okButton);
    buttonsLayout->addWidget(cancelButton);
    // The slot is virtual, so a click runs the derived class's override even though the base class
    // is named here.
    connect(okButton, &QPushButton::clicked, this, &CustomDialog::checkBeforeAccept);
    connect(cancelButton, &QPushButton::clicked, this, &CustomDialog::reject);
}

void CustomDialog::checkBeforeAccept()
{
    accept();
}

// Any answer but OK counts as a refusal, and the caller can then return without accept() to stay
// open.
bool CustomDialog::confirmAccept()
{
    const auto answer =
        QMessageBox::question(nullptr, tr("Confirmation"), tr("Are you sure?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    return answer == QMessageBox::Ok;
}

// Call it once per dialog: a widget that already has a layout does not take a second one. The
// layouts and their widgets become owned by the dialog here.
void CustomDialog::setDialogLayout(QLayout *layout)
{
    groupBox->setLayout(layout);
    auto *mainLayout = new QVBoxLayout;
    mainLayout->addWidget(groupBox);
    mainLayout->addLayout(buttonsLayout);
    setLayout(mainLayout);
}

void CustomDialog::addLabelled(QHBoxLayout *row, const QString &text, QWidget *widget)
{
    auto *label = new QLabel(text);
    label->setBuddy(widget);
    row->addWidget(label);
    row->addWidget(widget);
}

QGroupBox *CustomDialog::choiceBox(QRadioButton *first, QRadioButton *second)
{
    auto *box = new QGroupBox;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

// Ends in setDialogLayout(), so a dialog uses one or the other.
void CustomDialog::setSentence(std::initializer_list<QWidget *> words)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *word : words)
        layout->addWidget(word);
    setDialogLayout(layout);
}
