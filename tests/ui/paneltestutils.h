#pragma once

#include "base/projectparams.h"
#include "document/project.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The icons are compiled into the UI library; a test program registers them itself.
// (Outside the namespace: the macro declares the registration function where it stands.)
inline void loadIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace paneltest {

// A project as the creation dialog leaves it.
inline void setUpProject(ProjectParams &params, int width, int holes, int length, int repeats)
{
    params.resetParams();
    params.setBandWidth(width);
    params.setNbHoles(holes);
    params.setNbPatterns(repeats);
    params.setPatternLength(length);
}

// The same, with the project's empty models built on it.
inline void setUpProject(Project &project, int width, int holes, int length, int repeats)
{
    setUpProject(*project.params(), width, holes, length, repeats);
    project.create();
}

// Answers the next modal box as soon as it shows, so a test never blocks on exec().
inline void answerNextModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// Clicks a check box or radio button on its indicator, which is where it takes clicks.
inline void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

} // namespace paneltest
