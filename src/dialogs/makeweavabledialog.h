#pragma once

#include "document/makeweavable.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

// The choices of Make weavable: keep each card's threading or choose it, cards home at the
// end of the pattern or not, idles or not, slants counted or colours only, and the most net
// twist over the band.
class MakeWeavableDialog : public QDialog
{
    Q_OBJECT

  public:
    MakeWeavableDialog(const MakeWeavable::Options &options, int warpCount,
                       QWidget *parent = nullptr);
    MakeWeavable::Options options() const;

  private:
    QCheckBox *keepThreading;
    QCheckBox *cyclic;
    QCheckBox *allowIdles;
    QCheckBox *coloursOnly;
    QCheckBox *boundTwist;
    QSpinBox *twist;
};
