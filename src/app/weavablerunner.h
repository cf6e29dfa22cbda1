#pragma once

#include "document/makeweavable.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class Project;
class QWidget;

// Make weavable in the window: the cards are solved on every core while the window stays
// responsive, with a progress dialog that appears when the work lasts more than half a second
// and whose Cancel leaves the project as it was.
class WeavableRunner
{
    Q_DECLARE_TR_FUNCTIONS(WeavableRunner)

  public:
    // The work shows a progress dialog only past this many milliseconds.
    static constexpr int progressDelay = 500;

    // True when the band changed; report receives what to tell the weaver.
    static bool run(QWidget *parent, Project *project, const QList<int> &warps,
                    const MakeWeavable::Options &options, QString &report);
    // How many picks differ from the target, and the warps left as they were.
    static QString summary(const MakeWeavable &make);
};
