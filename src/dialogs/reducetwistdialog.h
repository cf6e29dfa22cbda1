#pragma once

#include "document/twistreduction.h"

#include <QDialog>
#include <QList>

class Project;
class QLabel;
class QSpinBox;
class QTableWidget;

// Pattern → Reduce twist: the bound in full rotations, and for each chosen card its net turns
// and largest build-up before and after, with the flips it takes. Accepting applies the plans
// as one undoable step; the band does not change.
class ReduceTwistDialog : public QDialog
{
    Q_OBJECT

  public:
    ReduceTwistDialog(Project *project, const QList<int> &warps, QWidget *parent = nullptr);

    int boundRotations() const;
    void setBoundRotations(int rotations);
    const QList<TwistReduction::Card> &plans() const { return cards; }

  public slots:
    void accept() override;

  private:
    void replan();
    void fillTable();

    Project *project;
    QList<int> warps;
    QList<TwistReduction::Card> cards;
    QSpinBox *boundBox;
    QTableWidget *table;
    QLabel *summary;
};
