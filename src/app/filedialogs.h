#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Asks the weaver for a file, a folder or a printer on behalf of the main window's commands.
// The window owns one and the tests give it another that answers without any dialog, so a
// command can be driven to its end without a blocking native dialog.
class FileDialogs
{
  public:
    virtual ~FileDialogs() = default;

    // Each returns an empty name when the weaver cancels.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &proposed,
                                 const QString &filter);
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);
    // One of items, the first proposed; empty when the weaver cancels.
    virtual QString chooseItem(QWidget *parent, const QString &caption, const QString &label,
                               const QStringList &items);
    // A line of text, proposed first; empty when the weaver cancels.
    virtual QString askText(QWidget *parent, const QString &caption, const QString &label,
                            const QString &proposed);
    // Lets the weaver choose and set up the printer; false when the printing is cancelled.
    virtual bool setUpPrinter(QPrinter *printer, const QString &caption);
};
