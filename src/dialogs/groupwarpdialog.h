#pragma once

#include "dialogs/banddialog.h"

#include <QList>

#include <utility>

class QCheckBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;

// What the copy and swap dialogs share: two blocks of consecutive warps (or rotations) that
// must stay distinct and inside the band while the weaver edits their start and size.
class GroupWarpDialog : public BandDialog
{
    Q_OBJECT

  public:
    // verb starts the sentence ("Copy ") and destination joins the second block to it.
    GroupWarpDialog(const QString &title, const QString &verb, const QString &destination,
                    ProjectParams *params, WarpEdits *edits, QWidget *parent = nullptr);

  protected slots:
    void fromChanged(int val);
    void nbWarpChanged(int val);
    void toChanged(int val);
    void setMessage();

  protected:
    // The summary line with %1 -> %2 for the first block and %3 -> %4 for the second.
    virtual QString messageTemplate(bool bandMode, bool mirror) const = 0;
    // The warp indices the two blocks pair, first block first: in order, or with the second
    // block reversed when mirrored.
    QList<std::pair<int, int>> warpPairs() const;

    QSpinBox *fromSpin;
    QSpinBox *nbWarpSpin;
    QSpinBox *toSpin;
    QLabel *messageLabel;
    QCheckBox *mirrorCheck;
    QVBoxLayout *groupLayout;
    int lastFrom = 1;
    int lastTo = 2;

  private:
    int movedOffCollision(int val, int last) const;
};
