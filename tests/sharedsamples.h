#pragma once

// The real GTT files of the shared sample folder. On a developer's machine a test that needs
// them is skipped when they are missing; under continuous integration (CI set in the
// environment) it fails instead, so that a green run never checked less than it claims to.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

namespace SharedSamples {

// The shared folder beside the source tree, or the one VELMORANTE_SHARED_DIR names (for a
// tree checked out elsewhere).
inline QString folder()
{
    const QString chosen = qEnvironmentVariable("VELMORANTE_SHARED_DIR");
    if (!chosen.isEmpty())
        return chosen + QStringLiteral("/gtt-samples");
    return QStringLiteral(VELMORANTE_SHARED_DIR "/gtt-samples");
}

inline QString path(const QString &name)
{
    return folder() + QLatin1Char('/') + name;
}

inline QStringList names()
{
    return QDir(folder()).entryList({QStringLiteral("*.gtt"), QStringLiteral("*.GTT")}, QDir::Files,
                                    QDir::Name);
}

// A sample file is there, or a sample folder holds at least one GTT file.
inline bool isPresent(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return !QDir(path)
                    .entryList({QStringLiteral("*.gtt"), QStringLiteral("*.GTT")}, QDir::Files)
                    .isEmpty();
    return info.isFile();
}

inline bool mustBePresent()
{
    return qEnvironmentVariableIsSet("CI");
}

inline QByteArray absence(const QString &path)
{
    return QStringLiteral("shared GTT sample not found: %1").arg(path).toLocal8Bit();
}

} // namespace SharedSamples

// Ends the current test when `path` (a sample or the sample folder) is missing: skipped
// locally, failed under CI.
#define REQUIRE_SHARED_SAMPLE(path)                                                                \
    do {                                                                                           \
        const QString requiredSample = (path);                                                     \
        if (!SharedSamples::isPresent(requiredSample)) {                                           \
            if (SharedSamples::mustBePresent())                                                    \
                QFAIL(SharedSamples::absence(requiredSample).constData());                         \
            QSKIP(SharedSamples::absence(requiredSample).constData());                             \
        }                                                                                          \
    } while (false)
