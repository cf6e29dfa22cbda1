#pragma once

class DesignWidget;
class QWidget;

// Where the main window stands and how large it is while a project is open: within the
// screen's available area whatever the band, at a comfortable size the first time, and as
// the weaver left it (splitters included) on later runs.
class WindowPlacement
{
  public:
    // Gives `window` the geometry remembered from the last project, or a comfortable one.
    static void placeForDesign(QWidget *window, DesignWidget *design);
    // Remembers the geometry of `window` and the splitters of `design` for the next time.
    static void remember(const QWidget *window, const DesignWidget *design);
    // Shrinks and moves `window` as needed so that it lies within the available area.
    static void keepOnScreen(QWidget *window);
};
