#pragma once

#include "views/selectionstrip.h"

class MovesModel;

// The row of selection boxes below the rotation grid, shown in rotations click mode.
class MovesSelectorsView : public SelectionStrip
{
    Q_OBJECT

  public:
    MovesSelectorsView(ProjectParams *params, MovesModel *model, QWidget *parent = nullptr);
};
