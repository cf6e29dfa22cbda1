#include "views/band/bandview.h"

#include "document/projectparams.h"
#include "models/bandmodel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>

namespace {
constexpr int topMargin = 5;

QFont arial(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}
} // namespace

BandView::BandView(ProjectParams *params, BandModel *model, QWidget *parent)
    : QWidget(parent), params(params), model(model)
{
    w55 = QFontMetrics(arial(10)).horizontalAdvance(QStringLiteral("55"));
    h7 = QFontMetrics(arial(7)).height();
    wA = QFontMetrics(arial(7)).horizontalAdvance(QStringLiteral("A"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    computeGeometry();
    buildAllPaths();
    resize(sizeHint());
    renderAll();

    connect(model, &BandModel::warpChanged, this, &BandView::updateWarp);
    connect(model, &BandModel::letteringChanged, this, &BandView::updateLettering);
    connect(model, &BandModel::allWarpsChanged, this, &BandView::updateView);
}

BandView::~BandView()
{
    freeAllPaths();
}

QSize BandView::sizeHint() const
{
    return QSize(left + pickWidth * params->bandWidth + 10, bottom + 10);
}

QSize BandView::minimumSizeHint() const
{
    return sizeHint();
}

QRect BandView::warpRect(int warpId) const
{
    const int x = left + warpId * pickWidth;
    return QRect(QPoint(x - 2, topMargin), QPoint(x + pickWidth + 1, bottom - 1));
}

const QPainterPath *BandView::pickPath(int warpId, int pickId) const
{
    if (warpId < 0 || warpId >= pickPaths.size())
        return nullptr;
    const QList<QPainterPath *> *paths = pickPaths.at(warpId);
    return pickId >= 0 && pickId < paths->size() ? paths->at(pickId) : nullptr;
}

void BandView::updateView()
{
    params->modified = true;
    computeGeometry();
    freeAllPaths();
    buildAllPaths();
    resize(sizeHint());
    renderAll();
    update();
}

void BandView::updateWarp(int warpId)
{
    if (pickPaths.size() != model->warps.size()) {
        // Warps were inserted or removed without a whole-band signal yet: the cached
        // columns no longer match the model, so rebuild them all.
        updateView();
        return;
    }
    params->modified = true;
    if (warpId < 0 || warpId >= pickPaths.size())
        return;
    freeWarpPaths(warpId);
    buildWarpPaths(warpId);
    renderRect(warpRect(warpId));
    update(warpRect(warpId));
}

void BandView::updateLettering(int warpId)
{
    renderRect(warpRect(warpId));
    update(warpRect(warpId));
}

void BandView::computeGeometry()
{
    pickWidth = params->pickWidth;
    pickBaseLength = params->pickBaseLength;
    pickTotalLength = params->pickTotalLength;
    left = w55 + 15;
    bottom = (params->totalPicks - 1) * pickBaseLength + pickTotalLength + topMargin;
}

void BandView::freeWarpPaths(int warpId)
{
    QList<QPainterPath *> *paths = pickPaths.at(warpId);
    qDeleteAll(*paths);
    paths->clear();
}

void BandView::freeAllPaths()
{
    for (QList<QPainterPath *> *paths : qAsConst(pickPaths)) {
        qDeleteAll(*paths);
        delete paths;
    }
    pickPaths.clear();
}

void BandView::buildAllPaths()
{
    for (int w = 0; w < model->warps.size(); ++w) {
        pickPaths.append(new QList<QPainterPath *>());
        buildWarpPaths(w);
    }
}

void BandView::buildWarpPaths(int warpId)
{
    const QList<quint16> &cells = *model->warps.at(warpId);
    QList<QPainterPath *> *paths = pickPaths.at(warpId);
    paths->reserve(cells.size());
    for (int k = 0; k < cells.size(); ++k)
        paths->append(buildOutline(warpId, k, cells.at(k)));
}

// The strip's distance a runs upward from the bottom edge; side A is the column's left
// edge and side B its right edge.
QPainterPath *BandView::buildOutline(int warpId, int pickId, quint16 cell) const
{
    const int xA = left + warpId * pickWidth;
    const int xB = xA + pickWidth;
    const int base = pickBaseLength;
    const int total = pickTotalLength;
    const int half = total / 2;
    const int o = pickId * base;
    auto at = [this](int x, int a) { return QPointF(x, bottom - a); };
    QPolygonF outline;
    if (pickId == 0) {
        const bool slant = cell & 0x40;
        const int near = slant ? xB : xA;
        const int far = slant ? xA : xB;
        outline << at(near, 0) << at(near, base) << at(far, total) << at(far, 0);
    } else {
        switch ((cell >> 6) & 3) {
        case 0:
            outline << at(xA, o) << at(xA, o + base) << at(xB, o + total)
                    << at(xB, o + total - base);
            break;
        case 1:
            outline << at(xB, o) << at(xB, o + base) << at(xA, o + total)
                    << at(xA, o + total - base);
            break;
        case 2:
            outline << at(xA, o) << at(xA, o + total) << at(xB, o + half);
            break;
        default:
            outline << at(xB, o) << at(xB, o + total) << at(xA, o + half);
            break;
        }
    }
    auto *path = new QPainterPath();
    path->addPolygon(outline);
    path->closeSubpath();
    return path;
}

void BandView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect() & rendered.rect();
    painter.drawImage(dirty, rendered, dirty);
}

void BandView::renderAll()
{
    rendered = QImage(sizeHint(), QImage::Format_RGB32);
    renderRect(rendered.rect());
}

void BandView::renderRect(const QRect &rect)
{
    if (rendered.isNull())
        return;
    QPainter painter(&rendered);
    painter.setClipRect(rect);
    painter.fillRect(rect, palette().color(QPalette::Base));
    paintBand(painter, rect);
}

void BandView::paintBand(QPainter &painter, const QRect &dirty)
{
    const int nbWarps =
        int(qMin(qMin(pickPaths.size(), model->warps.size()), qsizetype(params->bandWidth)));
    const int firstWarp = qMax(0, (dirty.left() - left - 2) / qMax(1, pickWidth));
    const int lastWarp = qMin(nbWarps - 1, (dirty.right() - left + 2) / qMax(1, pickWidth));
    // Pick k covers a from k*base to k*base+total, i.e. y from bottom-k*base-total to
    // bottom-k*base.
    const int base = qMax(1, pickBaseLength);
    const int lastPick = qMin(params->totalPicks - 1, (bottom - dirty.top()) / base + 1);
    const int firstPick = qMax(0, (bottom - dirty.bottom() - pickTotalLength) / base - 1);

    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(arial(10));
    paintPickNumbers(painter, qMax(1, firstPick), lastPick);
    paintCells(painter, firstWarp, lastWarp, firstPick, lastPick);
    paintLetters(painter, firstWarp, lastWarp, qMax(1, firstPick), lastPick);
}

QString BandView::pickNumber(int pickId) const
{
    return QString::number((pickId - 1) % qMax(1, params->patternLength) + 1);
}

void BandView::paintPickNumbers(QPainter &painter, int firstPick, int lastPick)
{
    for (int k = firstPick; k <= lastPick; ++k) {
        const int y = bottom - k * pickBaseLength - (pickBaseLength - h7) / 2;
        painter.drawText(10, y, pickNumber(k));
    }
}

void BandView::paintCells(QPainter &painter, int firstWarp, int lastWarp, int firstPick,
                          int lastPick)
{
    const QBrush undefined(Qt::black, Qt::Dense6Pattern);
    for (int w = firstWarp; w <= lastWarp; ++w) {
        const QList<quint16> &cells = *model->warps.at(w);
        const QList<QPainterPath *> &paths = *pickPaths.at(w);
        const int last = qMin(lastPick, int(qMin(paths.size(), cells.size())) - 1);
        for (int k = firstPick; k <= last; ++k) {
            const int n = cells.at(k) & 0x3F;
            if (n != 0 && n <= params->palette.size())
                painter.setBrush(params->palette.at(n - 1));
            else
                painter.setBrush(undefined);
            painter.drawPath(*paths.at(k));
        }
    }
}

const QStaticText &BandView::letterText(int letter)
{
    if (letterTexts.isEmpty()) {
        for (int i = 0; i < 256; ++i)
            letterTexts.append(QStaticText(QString(QChar('A' + i))));
    }
    return letterTexts.at(letter & 0xFF);
}

void BandView::paintLetters(QPainter &painter, int firstWarp, int lastWarp, int firstPick,
                            int lastPick)
{
    painter.setFont(arial(7));
    // Static texts lay a letter out once; positions below are baselines, static texts are
    // placed by their top.
    const int ascent = painter.fontMetrics().ascent();
    for (int w = firstWarp; w <= lastWarp; ++w) {
        if (w >= params->warpLetterings.size() || !params->warpLetterings.at(w))
            continue;
        const QList<quint16> &cells = *model->warps.at(w);
        const int x = left + w * pickWidth + (pickWidth - wA) / 2;
        const int last = qMin(lastPick, int(cells.size()) - 1);
        for (int k = firstPick; k <= last; ++k) {
            const int y = bottom - k * pickBaseLength - (pickTotalLength - h7) / 2;
            painter.drawStaticText(x, y - ascent, letterText(cells.at(k) >> 8));
        }
    }
}

int BandView::hitPick(int warpId, const QPoint &pos) const
{
    const QList<QPainterPath *> &paths = *pickPaths.at(warpId);
    // Upward from the lowest pick that can reach the point: a point on an edge shared by
    // two picks belongs to the lower one. Picks below that one end under the point.
    const int reach = (bottom - pos.y() - pickTotalLength) / qMax(1, pickBaseLength);
    for (int k = qMax(1, reach); k < paths.size(); ++k) {
        if (paths.at(k)->contains(QPointF(pos)))
            return k;
    }
    return -1;
}

void BandView::mousePressEvent(QMouseEvent *event)
{
    if (params->creationMode != 1)
        return;
    const QPoint pos = event->position().toPoint();
    if (pos.x() < left || pos.x() >= left + pickWidth * params->bandWidth)
        return;
    if (pos.y() < topMargin || pos.y() > bottom)
        return;
    const int w = (pos.x() - left) / pickWidth;
    if (w >= params->bandWidth || w >= pickPaths.size())
        return;
    const int k = hitPick(w, pos);
    if (k < 0 || model->totalLocks.value(w, true))
        return;
    emit pickClicked(w, k, event->button() == Qt::RightButton);
}
