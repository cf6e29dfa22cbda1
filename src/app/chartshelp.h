#pragma once

#include <QDialog>

class QTextBrowser;

// "How to read the charts": one illustrated page on the band, the rotations and the
// threading, with the legend the charts and the printed sheets share.
class ChartsHelp : public QDialog
{
    Q_OBJECT

  public:
    explicit ChartsHelp(QWidget *parent = nullptr);
    // Opens the page beside the window, without blocking it.
    static void show(QWidget *parent);
    // The page itself, in the interface's language.
    static QString pageHtml();

  private:
    QTextBrowser *browser;
};
