#pragma once

#include "models/cardturns.h"
#include "models/turninglist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class Project;

// The view for the loom: full screen, light on black, the current pick's turning in large
// type (packs and runs of cards) and the cards to turn over after it, the next two picks
// smaller, where the weaver is in the band and its repeats, a strip of the band around the
// current pick, and whether the cards are home. Space, Page Down and Right (what foot pedals send)
// go to the next pick; Backspace, Page Up and Left go back; Escape leaves. The pick is kept per
// project file in the settings. It reads the project when it opens: the window it covers cannot
// change the project meanwhile.
class WeavingModeView : public QWidget
{
    Q_OBJECT

  public:
    explicit WeavingModeView(Project *project, QWidget *parent = nullptr);
    ~WeavingModeView() override;

    // Band picks, from 1.
    int currentPick() const { return pick; }
    int pickCount() const { return picks; }
    void setCurrentPick(int bandPick);
    void next();
    void previous();

    // What the view shows: the turning of the current pick in large type, the cards turned
    // over after it as the turning list names them (empty when none is), the lines of the
    // next two picks each followed by its flips, where the weaver is, and the word on the
    // cards' position.
    QString currentTurning() const;
    QString currentFlips() const;
    QStringList comingLines() const;
    QString positionText() const;
    QString homeText() const;
    // The cards are home before the current pick is woven.
    bool cardsHome() const;

  signals:
    void pickChanged(int bandPick);
    void left();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    struct ComingLine
    {
        QString text;
        bool flip = false;
    };

    int patternPickOf(int bandPick) const;
    QList<ComingLine> coming() const;
    void paintComing(QPainter &painter, const QRect &area) const;
    void paintStrip(QPainter &painter, const QRect &area) const;
    static void drawFitted(QPainter &painter, const QRect &area, const QString &text,
                           int largestPixels, const QColor &color, int flags);

    QString fileName;
    QString projectName;
    int patternLength = 1;
    int repeats = 1;
    int picks = 1;
    int pick = 1;
    TurningList list;
    CardTurns turns;
    QList<QList<quint16>> band;
    QList<QColor> palette;
};
