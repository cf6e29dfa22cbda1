#pragma once

// An open project as the main window builds it: the project with its models and guesser, the
// wiring and a design area showing them. The dialogs act on it through the project's real
// warp edits, and the tests read the outcome from the document and the models.

#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "document/project.h"
#include "document/warpedits.h"
#include "guess/patternguesser.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "views/band/bandview.h"
#include "views/band/bandwidget.h"
#include "views/designwidget.h"
#include "views/moves/movesview.h"
#include "views/moves/moveswidget.h"
#include "views/threading/threadingview.h"
#include "views/threading/threadingwidget.h"

#include <memory>

struct OpenProject
{
    Project project;
    ProjectParams &params = *project.params();
    PanelWiring wiring{&project};
    WarpEdits &edits = *project.warpEdits();
    std::unique_ptr<DesignWidget> design;

    explicit OpenProject(int width, int length = 8, int repeats = 2, int mode = 1)
    {
        params.setName("test");
        params.setNbHoles(4);
        params.setBandWidth(width);
        params.setNbPatterns(repeats);
        params.setPatternLength(length);
        project.create();
        design = std::make_unique<DesignWidget>(&project);
        wiring.setDesignWidget(design.get());
        if (mode == 2)
            wiring.toggleCreationMode();
    }
    ~OpenProject()
    {
        wiring.clearDesignWidget();
        design.reset();
    }

    BandModel *band() const { return project.band(); }
    MovesModel *moves() const { return project.moves(); }
    ThreadingModel *threading() const { return project.threading(); }

    // Paints every pick of a warp with palette entry color - 1, so that the warp can be
    // recognised after it moved.
    void paintWarp(int warpId, int color)
    {
        params.setCurrentColor(quint8(color - 1));
        band()->colorWarp(warpId);
    }
    // Colour code of pick 1 of a warp (0 for an unpainted warp).
    int colorOf(int warpId) const { return band()->warps[warpId].at(1) & PickCell::colorMask; }
    QList<int> colors() const
    {
        QList<int> list;
        for (int w = 0; w < params.bandWidth(); ++w)
            list << colorOf(w);
        return list;
    }
    bool slantOf(int warpId, int pick) const
    {
        return band()->warps[warpId].at(pick) & PickCell::slantMask;
    }
};
