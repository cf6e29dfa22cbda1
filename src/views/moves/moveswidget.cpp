#include "views/moves/moveswidget.h"

#include "document/projectparams.h"
#include "models/movesmodel.h"
#include "views/moves/movescontrol.h"
#include "views/moves/moveslockersview.h"
#include "views/moves/movesselectorsview.h"
#include "views/moves/movesszview.h"
#include "views/moves/movesview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

MovesWidget::MovesWidget(ProjectParams *params, QWidget *parent) : QWidget(parent), params(params)
{
    model = new MovesModel(params);
    movesView = new MovesView(params, model);
    lockersView = new MovesLockersView(params, model);
    selectorsView = new MovesSelectorsView(params, model);
    szView = new MovesSZView(params, model);
    control = new MovesControl(params, model, movesView, selectorsView, lockersView, szView);

    movesArea = new QScrollArea();
    movesArea->setWidget(movesView);
    movesArea->setBackgroundRole(QPalette::Dark);
    movesArea->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    movesArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    resizeScrollArea();
    lockersArea = buildSideArea(lockersView);
    selectorsArea = buildSideArea(selectorsView);
    szArea = buildSideArea(szView);
    lockersArea->hide();
    selectorsArea->hide();

    rotationsBox = new QGroupBox(tr("Rotations"));
    auto *boxLayout = new QVBoxLayout(rotationsBox);
    boxLayout->addLayout(buildTopRow());
    boxLayout->addWidget(lockersArea);
    boxLayout->addWidget(movesArea);
    boxLayout->addWidget(selectorsArea);
    boxLayout->addWidget(szArea);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(rotationsBox);

    connect(guessCheck, &QCheckBox::clicked, this, &MovesWidget::guessIdleToggled);
    connect(allowCyclicCheck, &QCheckBox::clicked, this, &MovesWidget::allowCyclicToggled);
    connect(refreshButton, &QPushButton::clicked, this, &MovesWidget::refreshClicked);
    connect(params, &ProjectParams::bandWidthChanged, this, &MovesWidget::resizeScrollArea);
    connect(params, &ProjectParams::guessWithIdlesSet, this, &MovesWidget::slotUpdateGuessCheck);
    connect(movesArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &MovesWidget::slotUpdateScrollAreas);
}

MovesWidget::~MovesWidget()
{
    model->deleteLater();
    control->deleteLater();
}

QScrollArea *MovesWidget::buildSideArea(QWidget *view)
{
    auto *area = new QScrollArea();
    area->setWidget(view);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    area->setFixedHeight(view->sizeHint().height() + 4);
    return area;
}

QScrollArea *MovesWidget::addSideRow(QWidget *view)
{
    QScrollArea *area = buildSideArea(view);
    extraAreas.append(area);
    rotationsBox->layout()->addWidget(area);
    return area;
}

QLayout *MovesWidget::buildTopRow()
{
    guessCheck = new QCheckBox(tr("guess with idles"));
    allowCyclicCheck =
        new QCheckBox(tr("allow to have different card positions for start/end of sequences"));
    allowCyclicCheck->setChecked(params->allowNoCyclic);
    refreshButton = new QPushButton(tr("Refresh"));
    slotUpdateGuessCheck();

    auto *checks = new QVBoxLayout();
    checks->addWidget(guessCheck);
    checks->addWidget(allowCyclicCheck);
    auto *row = new QHBoxLayout();
    row->addLayout(checks);
    row->addStretch();
    row->addWidget(refreshButton);
    return row;
}

void MovesWidget::updateForNewCreationMode()
{
    model->updateForNewCreationMode();
    const bool movesMode = params->creationMode == 2;
    guessCheck->setVisible(!movesMode);
    allowCyclicCheck->setVisible(!movesMode);
    refreshButton->setVisible(!movesMode);
    lockersArea->setVisible(movesMode);
    selectorsArea->setVisible(movesMode);
    szView->update();
}

void MovesWidget::resizeScrollArea()
{
    const QSize hint = movesView->sizeHint();
    movesArea->setMinimumWidth(hint.width() < 500 ? hint.width() + 25 : hint.width() / 2);
    movesArea->setMaximumWidth(hint.width() + 25);
    movesArea->setMinimumHeight(hint.height() / 4);
    movesArea->setMaximumHeight(hint.height() + 25);
}

void MovesWidget::slotUpdateScrollAreas(int dx)
{
    const int maximum = movesArea->horizontalScrollBar()->maximum();
    for (QScrollArea *area : QList<QScrollArea *>{lockersArea, selectorsArea, szArea} + extraAreas) {
        QScrollBar *bar = area->horizontalScrollBar();
        if (bar->maximum() != maximum)
            bar->setMaximum(maximum);
        bar->setValue(dx);
    }
}

void MovesWidget::slotUpdateGuessCheck()
{
    guessCheck->setEnabled(params->guessIdles);
    guessCheck->setChecked(params->guessIdles);
}
