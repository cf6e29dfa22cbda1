#pragma once

#include "document/projectparams.h"

#include <QApplication>
#include <QDialog>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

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

} // namespace paneltest
