/*
 * Reads and writes the loom preferences through a short-lived QSettings on each call, with no
 * cached copy.
 */
#include "document/loomsettings.h"

#include <QSettings>

namespace {
// Renaming a key makes values already stored under the old name fall back to their defaults.
const char *const thresholdKey = "loom/twistThresholdRotations";
const char *const backPageKey = "loom/printBackOfBand";
} // namespace

int LoomSettings::thresholdRotations()
{
    bool ok = false;
    const int value = QSettings().value(thresholdKey, defaultThresholdRotations).toInt(&ok);
    // A settings file edited by hand may hold anything: fall back to the default.
    if (!ok || value < minimumThresholdRotations || value > maximumThresholdRotations)
        return defaultThresholdRotations;
    return value;
}

void LoomSettings::setThresholdRotations(int rotations)
{
    // Clamping on writing keeps the value acceptable to the reader: 120 is stored as 99, where an
    // unclamped 120 would be read back as the default 2.
    QSettings().setValue(thresholdKey,
                         qBound(minimumThresholdRotations, rotations, maximumThresholdRotations));
}

bool LoomSettings::printBackOfBand()
{
    return QSettings().value(backPageKey, false).toBool();
}

void LoomSettings::setPrintBackOfBand(bool on)
{
    QSettings().setValue(backPageKey, on);
}
