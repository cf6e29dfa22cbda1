#pragma once

#include <QWidget>

class AlignedRow;
class ChartArea;
class Project;
class ProjectParams;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;

// What the band, rotations and threading panels share: a titled box around a chart that
// scrolls inside the window, the rows that scroll sideways with it, and a scroll area that
// asks again for room whenever the band width changes.
class ChartPanel : public QWidget
{
    Q_OBJECT

  public:
    AlignedRow *getLockersArea() const { return lockersRow; }
    AlignedRow *getSelectorsArea() const { return selectorsRow; }
    // Shows or hides the lock and selection rows, which only the click mode that edits
    // this chart uses.
    void showEditRows(bool shown);
    // Keeps the rows shown, answering clicks only when editable (for a chart whose rows hold
    // the card numbers the weaver reads in either mode).
    void showEditRowsReadOnly(bool editable);

  public slots:
    // Lets the scroll area ask again for the room the whole chart needs.
    void resizeScrollArea();

  protected:
    // The panel reads the project's parameters; the project keeps owning them and its models.
    ChartPanel(Project *project, QWidget *parent);

    // The titled box the chart goes into, first in the panel's row; the subclass fills its
    // layout in the order the rows stand.
    QVBoxLayout *addChartBox(const QString &title);
    // Puts the chart in the scroll area: it can shrink down to smallest, keeps the chart in
    // the given corner and takes the vertical room the policy says.
    ChartArea *setChart(QWidget *chart, const QSize &smallest, Qt::Alignment corner,
                        QSizePolicy::Policy vertical);
    // A row view (locks, selection, mount) kept in step with the chart's columns.
    AlignedRow *alignedRow(QWidget *rowView) const;
    // The lock row above the chart and the selection row below it.
    void setEditRows(QWidget *lockers, QWidget *selectors);
    // Adds the chart to the box, between its lock and selection rows where it has them.
    void placeChart(QVBoxLayout *boxLayout);

    QGroupBox *chartBox() const { return box; }
    ChartArea *chartArea() const { return area; }
    QHBoxLayout *panelRow() const { return row; }

    ProjectParams *const params;

  private:
    QHBoxLayout *row;
    QGroupBox *box = nullptr;
    ChartArea *area = nullptr;
    AlignedRow *lockersRow = nullptr;
    AlignedRow *selectorsRow = nullptr;
};
