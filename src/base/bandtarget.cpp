/*
 * Holds one list of wished cells per warp, compares them with the band's cells and carries them to
 * and from bytes. A warp without a wish has an empty list, and a target without any wish may have
 * no lists at all, so lookups check the index against the lists and not against the band. Cells
 * are masked to colour and slant on their way in through setWarp, and fromBytes refuses any other
 * bit, which lets differs compare them directly.
 */
#include "base/bandtarget.h"

#include "base/encodings.h"

#include <QIODevice>

#include <algorithm>

namespace {

constexpr quint16 keptBits = PickCell::colorMask | PickCell::slantMask;
// The palette has 16 colours; a wish never names another.
constexpr int paletteColours = 16;

} // namespace

bool BandTarget::isEmpty() const
{
    // True both without any lists and when every warp's list is empty, as after forgetWarp on the
    // last wish.
    return std::all_of(warps.begin(), warps.end(),
                       [](const QList<quint16> &cells) { return cells.isEmpty(); });
}

bool BandTarget::hasWarp(int warpId) const
{
    return warpId >= 0 && warpId < warps.size() && !warps.at(warpId).isEmpty();
}

const QList<quint16> &BandTarget::warp(int warpId) const
{
    // The result is a reference, so an index outside the lists needs an empty list that outlives
    // the call.
    static const QList<quint16> none;
    return warpId >= 0 && warpId < warps.size() ? warps.at(warpId) : none;
}

void BandTarget::setWarp(int warpId, const QList<quint16> &cells, int bandWidth)
{
    // Lists made for another band width are all dropped, not resized: with 20 lists and a
    // bandWidth of 22, the 20 wishes go and 22 empty lists take their place. This happens even
    // when warpId is then found out of range.
    if (warps.size() != bandWidth)
        warps = QList<QList<quint16>>(bandWidth);
    if (warpId < 0 || warpId >= bandWidth)
        return;
    QList<quint16> kept;
    kept.reserve(cells.size());
    for (quint16 cell : cells)
        kept.append(cell & keptBits);
    warps[warpId] = std::move(kept);
}

void BandTarget::forgetWarp(int warpId)
{
    if (warpId >= 0 && warpId < warps.size())
        warps[warpId].clear();
}

void BandTarget::clear()
{
    warps.clear();
    coloursOnly = false;
}

void BandTarget::insertWarp(int warpId)
{
    // Without lists there is nothing to shift, and adding one would leave a single list for a
    // whole band. An index equal to the size appends.
    if (!warps.isEmpty() && warpId >= 0 && warpId <= warps.size())
        warps.insert(warpId, QList<quint16>());
}

void BandTarget::removeWarp(int warpId)
{
    if (warpId >= 0 && warpId < warps.size())
        warps.removeAt(warpId);
}

void BandTarget::swapWarps(int warpId1, int warpId2)
{
    if (warpId1 >= 0 && warpId2 >= 0 && warpId1 < warps.size() && warpId2 < warps.size())
        warps.swapItemsAt(warpId1, warpId2);
}

bool BandTarget::differs(int warpId, int pick, quint16 bandCell) const
{
    // The wish list has no cell 0, so pick 1 is at index 0 and the last valid pick equals the
    // list's size.
    if (!hasWarp(warpId) || pick < 1 || pick > warps.at(warpId).size())
        return false;
    const quint16 wish = warps.at(warpId).at(pick - 1);
    if ((wish & PickCell::colorMask) == 0)
        return false;
    // With the same colour but another slant, the cells differ when keptBits is compared and agree
    // when coloursOnly narrows the mask to the colour.
    const quint16 compared = coloursOnly ? PickCell::colorMask : keptBits;
    return (wish & compared) != (bandCell & compared);
}

int BandTarget::differingPicks(int warpId, const QList<quint16> &band) const
{
    int count = 0;
    // Cell 0 of the band is skipped because picks start at 1; here the index is the pick number
    // itself.
    for (int p = 1; p < band.size(); ++p)
        count += differs(warpId, p, band.at(p)) ? 1 : 0;
    return count;
}

QByteArray BandTarget::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << *this;
    return bytes;
}

// Every warp is listed, with no picks or with one per band pick, every colour in the palette.
bool BandTarget::fromBytes(const QByteArray &bytes, int bandWidth, int picks, BandTarget &target)
{
    QDataStream in(bytes);
    quint8 coloursOnly = 0;
    quint32 count = 0;
    in >> coloursOnly >> count;
    if (in.status() != QDataStream::Ok || coloursOnly > 1 || count != quint32(bandWidth))
        return false;
    BandTarget read;
    read.coloursOnly = coloursOnly != 0;
    for (quint32 w = 0; w < count; ++w) {
        quint32 size = 0;
        in >> size;
        // Checked before the list is allocated, so a damaged size cannot ask for more than `picks`
        // cells.
        if (in.status() != QDataStream::Ok || (size != 0 && size != quint32(picks)))
            return false;
        QList<quint16> cells(qsizetype(size), 0);
        for (quint16 &cell : cells) {
            in >> cell;
            // A read past the end gives 0, which passes this test; the stream keeps its failed
            // status, and the next size check or the one after the loop catches it.
            if ((cell & ~keptBits) != 0 || (cell & PickCell::colorMask) > paletteColours)
                return false;
        }
        read.warps.append(std::move(cells));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    // Assigned only once everything has been read and checked, so a failure leaves target as it
    // was.
    target = std::move(read);
    return true;
}

QDataStream &operator<<(QDataStream &out, const BandTarget &target)
{
    out << quint8(target.coloursOnly ? 1 : 0) << quint32(target.warps.size());
    for (const QList<quint16> &cells : target.warps) {
        out << quint32(cells.size());
        for (quint16 cell : cells)
            out << cell;
    }
    return out;
}

QDataStream &operator>>(QDataStream &in, BandTarget &target)
{
    quint8 coloursOnly = 0;
    quint32 count = 0;
    in >> coloursOnly >> count;
    target.coloursOnly = coloursOnly != 0;
    target.warps.clear();
    // The status is looked at before each read and the lists grow as cells arrive, so a large
    // count in a short stream ends the loops early instead of reserving room.
    for (quint32 w = 0; w < count && in.status() == QDataStream::Ok; ++w) {
        quint32 size = 0;
        in >> size;
        QList<quint16> cells;
        for (quint32 p = 0; p < size && in.status() == QDataStream::Ok; ++p) {
            quint16 cell = 0;
            in >> cell;
            cells.append(cell);
        }
        target.warps.append(std::move(cells));
    }
    return in;
}

qsizetype BandTarget::byteSize() const
{
    // Counts list headers and cells in use, not spare capacity: two warps of 10 cells give two
    // headers plus 40 bytes.
    qsizetype bytes = warps.size() * qsizetype(sizeof(QList<quint16>));
    for (const QList<quint16> &warp : warps)
        bytes += warp.size() * qsizetype(sizeof(quint16));
    return bytes;
}
