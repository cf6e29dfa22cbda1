#include "document/weavingposition.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

namespace {
const char *const groupKey = "weaving/pick/";
} // namespace

// A path holds slashes, which settings read as groups, and may be long: its hash is a key
// of fixed size that the settings file keeps as it is.
QString WeavingPosition::keyOf(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    return QLatin1String(groupKey) + QString::fromLatin1(hash.toHex());
}

int WeavingPosition::load(const QString &fileName, int pickCount)
{
    const QString key = keyOf(fileName);
    if (key.isEmpty())
        return 1;
    bool ok = false;
    const int pick = QSettings().value(key, 1).toInt(&ok);
    return ok && pick >= 1 && pick <= pickCount ? pick : 1;
}

void WeavingPosition::save(const QString &fileName, int pick)
{
    const QString key = keyOf(fileName);
    if (!key.isEmpty())
        QSettings().setValue(key, pick);
}

void WeavingPosition::forget(const QString &fileName)
{
    const QString key = keyOf(fileName);
    if (!key.isEmpty())
        QSettings().remove(key);
}
