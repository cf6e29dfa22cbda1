#include "app/projectdump.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"
#include "models/movesmodel.h"
#include "models/threadingmodel.h"
#include "models/weavecheck.h"

#include <QJsonDocument>

namespace {
constexpr quint8 cyclicWarp = 1;
} // namespace

ProjectDump::ProjectDump(const ProjectParams *params, const BandModel *band,
                         const MovesModel *moves, const ThreadingModel *threading)
    : params(params), band(band), moves(moves), threading(threading)
{
}

QByteArray ProjectDump::toText() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

QJsonObject ProjectDump::toJson() const
{
    QJsonArray warps;
    const WeaveCheck check(params, band, moves, threading);
    for (int w = 0; w < params->bandWidth; ++w) {
        QJsonObject entry = warp(w);
        entry.insert("woven", check.isWoven(w));
        warps.append(entry);
    }
    return QJsonObject{{"name", params->name},
                       {"bandWidth", params->bandWidth},
                       {"patternLength", params->patternLength},
                       {"nbPatterns", params->nbPatterns},
                       {"nbHoles", params->nbHoles},
                       {"letteringType", params->letteringType},
                       {"numberingOrder", params->numberingOrder},
                       {"palette", palette()},
                       {"warps", warps}};
}

QJsonArray ProjectDump::palette() const
{
    QJsonArray colors;
    for (const QColor &color : params->palette)
        colors.append(color.name(QColor::HexRgb));
    return colors;
}

QJsonObject ProjectDump::warp(int w) const
{
    return QJsonObject{{"mount", params->warpMounts.at(w) == 0 ? "S" : "Z"},
                       {"cyclic", params->cyclicPatterns.at(w) == cyclicWarp},
                       {"completed", params->warpCompleted.at(w)},
                       {"lettering", params->warpLetterings.at(w)},
                       {"picks", picks(w)},
                       {"movesS", movesText(moves->movesForS.at(w), params->patternLength)},
                       {"movesZ", movesText(moves->movesForZ.at(w), params->patternLength)},
                       {"threadingS", holes(threading->threadingForS.at(w))},
                       {"threadingZ", holes(threading->threadingForZ.at(w))}};
}

QJsonArray ProjectDump::picks(int w) const
{
    // Row 0 only repeats the slant of pick 1; the weaver's picks are rows 1..N.
    QJsonArray result;
    const QList<quint16> &cells = *band->warps.at(w);
    for (int p = 1; p < cells.size(); ++p) {
        const quint16 cell = cells.at(p);
        result.append(
            QJsonObject{{"color", cell & BandModel::colorMask},
                        {"slant", (cell & BandModel::slantMask) ? 1 : 0},
                        {"reversal", (cell & BandModel::reversalMask) != 0},
                        {"letter", (cell & BandModel::letterMask) >> BandModel::letterShift}});
    }
    return result;
}

QJsonValue ProjectDump::movesText(const quint8 *list, int patternLength)
{
    if (!list || list[0] == MovesModel::voidMove)
        return QJsonValue(QJsonValue::Null);
    QString text;
    for (int m = 0; m < patternLength; ++m) {
        switch ((list[m] & MovesModel::directionMask) >> 2) {
        case MovesModel::forward:
            text += QLatin1Char('F');
            break;
        case MovesModel::backward:
            text += QLatin1Char('B');
            break;
        case MovesModel::idle:
            text += QLatin1Char('I');
            break;
        default:
            text += QLatin1Char('?');
        }
    }
    return text;
}

QJsonArray ProjectDump::holes(const quint8 *cells) const
{
    QJsonArray result;
    for (int h = 0; h < params->nbHoles; ++h)
        result.append(cells ? cells[h] : 0);
    return result;
}
