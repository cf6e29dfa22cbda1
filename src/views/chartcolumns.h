#pragma once

// The horizontal layout shared by a chart and the rows drawn in step with its columns (locks,
// selection, mount letters): all of them must agree on where column 0 starts, whatever the
// sizes chosen in Options or by zooming.
class ChartColumns
{
  public:
    // Where row numbers start, from the widget's left edge.
    static constexpr int numberX = 10;

    // Left edge of column 0 for cells of `cellSize` pixels beside numbers up to
    // `largestNumber`. The margin holds the widest number and, in the side rows, the
    // select-all box and the twist icon, which are about a cell wide.
    static int leftMargin(int cellSize, int largestNumber);
};
