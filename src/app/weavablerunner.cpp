/*
 * Runs one MakeWeavable job behind a window-modal progress dialog and puts its outcome into words.
 * A refusal or an empty set of cards ends the run before any dialog is made. Otherwise the solving
 * goes on in the background while a local event loop keeps the dialog alive, and the band is
 * changed only afterwards, back in the calling thread.
 */
#include "app/weavablerunner.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QStringList>

bool WeavableRunner::run(QWidget *parent, Project *project, const QList<int> &warps,
                         const MakeWeavable::Options &options, QString &report)
{
    report = MakeWeavable::refusal(project).message();
    if (!report.isEmpty())
        return false;
    MakeWeavable make(project, warps, options);
    if (make.cardCount() == 0) {
        report = tr("Every chosen warp is already woven.");
        return false;
    }
    QProgressDialog progress(tr("Making the band weavable..."), tr("Cancel"), 0, make.cardCount(),
                             parent);
    progress.setObjectName("weavableProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelay);
    // Without this the dialog would reset itself on reaching its maximum; reset() is called below
    // instead, once the work has ended.
    progress.setAutoReset(false);
    progress.setValue(0);
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::progressValueChanged, &progress,
                     &QProgressDialog::setValue);
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    // Both are told: the watcher cancels the future, while the code below asks make whether the
    // run was cancelled.
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&make, &watcher] {
        make.cancel();
        watcher.cancel();
    });
    watcher.setFuture(make.solveInBackground());
    if (!watcher.isFinished())
        loop.exec();
    // After a cancel, work already started may still be running, and it must end before make is
    // read or destroyed.
    watcher.waitForFinished();
    progress.reset();
    if (make.isCancelled()) {
        report = tr("Make weavable was cancelled: nothing changed.");
        return false;
    }
    const bool changed = make.apply();
    report = summary(make);
    return changed;
}

QString WeavableRunner::summary(const MakeWeavable &make)
{
    QStringList lines;
    lines << tr("Picks that differ from the target: %1.").arg(make.differingPicks());
    QStringList unsolved;
    // Warps count from 0 in the code and from 1 for the weaver: index 4 is listed as 5.
    for (int w : make.unsolvedWarps())
        unsolved << QString::number(w + 1);
    if (!unsolved.isEmpty())
        lines << tr("No card weaves warps %1: they are left as they were.")
                     .arg(unsolved.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}
