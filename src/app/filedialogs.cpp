/*
 * Puts questions to the weaver through Qt's own modal dialogs and hands back the plain answer. No
 * state is kept between calls, so the caller supplies the starting folder or name and checks for
 * an empty or false result.
 */
#include "app/filedialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>

QString FileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                                  const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString FileDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QString FileDialogs::chooseItem(QWidget *parent, const QString &caption, const QString &label,
                                const QStringList &items)
{
    bool ok = false;
    // A cancelled getItem() still returns the proposed item, here the one at index 0, so only ok
    // tells a choice from a cancel.
    const QString item = QInputDialog::getItem(parent, caption, label, items, 0, false, &ok);
    return ok ? item : QString();
}

QString FileDialogs::askText(QWidget *parent, const QString &caption, const QString &label,
                             const QString &proposed)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, label, QLineEdit::Normal, proposed, &ok);
    // Accepting an emptied line gives the same answer as cancelling.
    return ok ? text : QString();
}

bool FileDialogs::setUpPrinter(QPrinter *printer, const QString &caption)
{
    // The dialog works on the caller's printer, so accepted settings are already in it on return.
    QPrintDialog dialog(printer, nullptr);
    dialog.setWindowTitle(caption);
    return dialog.exec() == QDialog::Accepted;
}
