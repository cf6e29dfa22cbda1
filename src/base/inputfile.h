#pragma once

#include "base/outcome.h"

#include <QCoreApplication>
#include <QString>

// Looks at a file before the program reads it whole: only a regular file of a bounded size
// is read, so that a pipe cannot block the program, and a device or a huge file cannot make
// it read without end. Used by opening a project and importing a GTT file.
class InputFile
{
    Q_DECLARE_TR_FUNCTIONS(InputFile)

  public:
    // Far beyond any project or GTT file (the largest real ones are a few megabytes), far
    // below what reading them whole into memory would make dangerous.
    static constexpr qint64 maxSize = 256 * 1024 * 1024;

    // Fails with why the file is not read. A missing file passes: opening it reports that
    // with the system's reason.
    static Outcome check(const QString &path);
};
