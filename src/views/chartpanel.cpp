#include "views/chartpanel.h"

#include "base/projectparams.h"
#include "document/project.h"
#include "views/alignedrow.h"
#include "views/chartarea.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int panelMargin = 2;
} // namespace

ChartPanel::ChartPanel(Project *project, QWidget *parent)
    : QWidget(parent), params(project->params()), row(new QHBoxLayout(this))
{
    // The box's own frame sets the panels apart; a margin around it would only take rows
    // from the charts on a small screen.
    row->setContentsMargins(panelMargin, panelMargin, panelMargin, panelMargin);
    // The chart's size follows the project's dimensions and the sizes of its cells.
    connect(params, &ProjectParams::dimensionsChanged, this, &ChartPanel::resizeScrollArea);
    connect(params, &ProjectParams::displayOptionsChanged, this, &ChartPanel::resizeScrollArea);
}

QVBoxLayout *ChartPanel::addChartBox(const QString &title)
{
    box = new QGroupBox(title);
    row->addWidget(box);
    return new QVBoxLayout(box);
}

ChartArea *ChartPanel::setChart(QWidget *chart, const QSize &smallest, Qt::Alignment corner,
                                QSizePolicy::Policy vertical)
{
    area = new ChartArea(chart, smallest);
    // Room the chart does not fill stays the window's own colour: no grey box around a
    // small chart.
    area->setBackgroundRole(QPalette::Window);
    area->setAlignment(corner);
    area->setSizePolicy(QSizePolicy::Expanding, vertical);
    return area;
}

AlignedRow *ChartPanel::alignedRow(QWidget *rowView) const
{
    return new AlignedRow(rowView, area);
}

void ChartPanel::setEditRows(QWidget *lockers, QWidget *selectors)
{
    lockersRow = alignedRow(lockers);
    selectorsRow = alignedRow(selectors);
}

void ChartPanel::placeChart(QVBoxLayout *boxLayout)
{
    if (lockersRow)
        boxLayout->addWidget(lockersRow);
    boxLayout->addWidget(area);
    if (selectorsRow)
        boxLayout->addWidget(selectorsRow);
}

void ChartPanel::showEditRows(bool shown)
{
    if (!lockersRow)
        return;
    lockersRow->setVisible(shown);
    selectorsRow->setVisible(shown);
}

void ChartPanel::showEditRowsReadOnly(bool editable)
{
    if (!lockersRow)
        return;
    // The rows also carry the card numbers: they stay in sight, and only stop taking clicks.
    lockersRow->setVisible(true);
    selectorsRow->setVisible(true);
    lockersRow->setEnabled(editable);
    selectorsRow->setEnabled(editable);
}

void ChartPanel::resizeScrollArea()
{
    if (area)
        area->updateGeometry();
}
