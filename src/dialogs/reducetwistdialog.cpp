/*
 * Plans the card flips that lower the twist of the chosen warps and shows the result in a table
 * before the plan is applied. Each change of the bound runs replan, which recomputes the cards and
 * refills the table, so what accept applies is what the table was filled from. Cancelling drops
 * the plan. The table and the summary must exist before the first replan, because fillTable writes
 * to both.
 */
#include "dialogs/reducetwistdialog.h"

#include "base/projectparams.h"
#include "document/loomsettings.h"
#include "document/project.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// ColumnCount stays last so that it equals the number of real columns, here 4. A new column goes
// before it and needs a header label and an item in each row, since the colouring loop in
// fillTable dereferences every cell.
enum Column { CardColumn, NetColumn, BuildUpColumn, FlipsColumn, ColumnCount };
} // namespace

ReduceTwistDialog::ReduceTwistDialog(Project *project, const QList<int> &warps, QWidget *parent)
    : QDialog(parent), project(project), warps(warps)
{
    setWindowTitle(tr("Reduce twist"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    boundBox = new QSpinBox;
    boundBox->setObjectName("boundBox");
    boundBox->setRange(LoomSettings::minimumThresholdRotations,
                       LoomSettings::maximumThresholdRotations);
    boundBox->setValue(LoomSettings::thresholdRotations());
    boundBox->setSuffix(tr(" rotations"));
    form->addRow(tr("Largest twist allowed:"), boundBox);
    layout->addLayout(form);

    table = new QTableWidget(0, ColumnCount);
    table->setObjectName("planTable");
    table->setHorizontalHeaderLabels(
        {tr("Card"), tr("Net turns"), tr("Largest build-up"), tr("Flips")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table);
    summary = new QLabel;
    summary->setObjectName("summary");
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReduceTwistDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReduceTwistDialog::reject);
    layout->addWidget(buttons);

    // Connected after the stored threshold is put in the box, so that setValue does not start a
    // plan; the explicit call that follows makes the first one.
    connect(boundBox, &QSpinBox::valueChanged, this, [this] { replan(); });
    replan();
    resize(520, 420);
}

int ReduceTwistDialog::boundRotations() const
{
    return boundBox->value();
}

void ReduceTwistDialog::setBoundRotations(int rotations)
{
    // The box clamps the number to its range and emits valueChanged only when the value differs,
    // so the replanning follows from here without a direct call.
    boundBox->setValue(rotations);
}

void ReduceTwistDialog::replan()
{
    // The planner takes its bound in turns, not rotations: 2 rotations with 4 holes are 8 turns.
    const int holes = project->params()->nbHoles();
    cards = TwistReduction::plan(*project, warps,
                                 LoomSettings::thresholdTurns(holes, boundBox->value()));
    fillTable();
}

void ReduceTwistDialog::fillTable()
{
    table->setRowCount(0);
    int beyond = 0;
    for (const TwistReduction::Card &card : cards) {
        const TwistReducer::Plan &plan = card.plan;
        // Cards without rotations get no row but stay in the list that accept hands over.
        if (plan.outcome == TwistReducer::Outcome::NoRotations)
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, CardColumn, new QTableWidgetItem(QString::number(card.warpId + 1)));
        table->setItem(
            row, NetColumn,
            new QTableWidgetItem(TwistReduction::change(plan.netTurnsBefore, plan.netTurnsAfter)));
        table->setItem(
            row, BuildUpColumn,
            new QTableWidgetItem(TwistReduction::change(plan.buildUpBefore, plan.buildUpAfter)));
        QString flips = QString::number(plan.flips.size());
        if (plan.outcome == TwistReducer::Outcome::LeftFlipped)
            flips = tr("left as it is: turned over at the end of every pattern");
        else if (plan.outcome == TwistReducer::Outcome::BestEffort)
            flips += tr(" (beyond the bound)");
        table->setItem(row, FlipsColumn, new QTableWidgetItem(flips));
        // Both a card left as it is and a best effort count as beyond the bound, and their whole
        // row turns red.
        if (plan.outcome != TwistReducer::Outcome::Reduced) {
            ++beyond;
            for (int c = 0; c < ColumnCount; ++c)
                table->item(row, c)->setForeground(Qt::darkRed);
        }
    }
    if (table->rowCount() == 0)
        summary->setText(tr("No chosen card has rotations."));
    else if (beyond > 0)
        summary->setText(tr("Cards that cannot be brought within the bound: %1. Each shows the "
                            "smallest build-up it can reach.")
                             .arg(beyond));
    else
        summary->setText(tr("Every card stays within the bound; the band does not change."));
}

void ReduceTwistDialog::accept()
{
    TwistReduction::apply(*project, cards);
    QDialog::accept();
}
