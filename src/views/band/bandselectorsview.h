#pragma once

#include "views/selectionstrip.h"

class BandModel;

// The row of selection boxes below the band.
class BandSelectorsView : public SelectionStrip
{
    Q_OBJECT

  public:
    BandSelectorsView(ProjectParams *params, BandModel *model, QWidget *parent = nullptr);
};
