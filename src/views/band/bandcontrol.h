#pragma once

#include <QList>
#include <QObject>

class BandLockersView;
class BandModel;
class BandSelectorsView;
class BandView;
class Project;
class ProjectParams;

// Turns band clicks into colour or twist operations, by mouse button and click mode; each
// click is one undoable step of the project.
class BandControl : public QObject
{
    Q_OBJECT

  public:
    BandControl(Project *project, BandView *view, BandLockersView *lockers,
                BandSelectorsView *selectors);

    // What a left click on a pick does; the right button does the other.
    enum class PickClick { Paint, FlipSlant };

    PickClick clickMode() const { return mode; }

  public slots:
    void setMode(PickClick _mode);
    void setModel(QList<QList<quint16>> _warps);

  private slots:
    void clickPick(int warpId, int pickId, bool rightButton);

  private:
    void twistUnlessShapeLocked(int warpId, int pickId);

    Project *project;
    ProjectParams *params;
    BandModel *model;
    BandView *bandView;
    BandLockersView *lockersView;
    BandSelectorsView *selectorsView;
    PickClick mode = PickClick::Paint;
};
