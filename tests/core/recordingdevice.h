/*
 * A QPainter opened on the device hands each primitive to the engine, which appends one record per
 * text, rectangle, line, path or image, in painting order. Geometry is mapped through the
 * painter's transform at the moment of drawing, and brush and pen are copied along with it. Once
 * painting is done, a test filters the list by kind or reads just the strings. The list is not
 * emptied between painters, so several paintings on one device accumulate.
 */
#pragma once

// A paint device that remembers what was painted on it, in device coordinates, so that tests
// can check which texts, cells and lines a drawing produces and where.

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <QTransform>

// Only the geometry fields that suit the kind are filled, the others keep their defaults: a text
// sets point and font but no bounds, a line sets both line and bounds.
struct RecordedItem
{
    enum Kind { Text, Rect, Line, Path, Image };
    Kind kind = Text;
    QString text;
    QPointF point;        // text baseline start, device coordinates
    QRectF bounds;        // rect, line, path or image bounds, device coordinates
    QLineF line;          // device coordinates
    QPolygonF polygon;    // path outline, device coordinates
    QTransform transform; // painter transform in use
    QBrush brush;
    QPen pen;
    QFont font;
};

class RecordingEngine : public QPaintEngine
{
  public:
    // Claiming all features keeps QPainter from emulating transforms and the like itself, so
    // primitives arrive in logical coordinates and the engine has to map them.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is cached here because current() reads the live painter state for each item.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        RecordedItem item = current(RecordedItem::Text);
        item.text = textItem.text();
        item.point = item.transform.map(p);
        item.font = textItem.font();
        items.append(item);
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawRects(QRectF(rects[i]));
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawRects(rects[i]);
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawLine(QLineF(lines[i]));
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawLine(lines[i]);
    }
    void drawPath(const QPainterPath &path) override
    {
        RecordedItem item = current(RecordedItem::Path);
        // toFillPolygon() joins the subpaths into one polygon, so a path of several pieces still
        // gives one item.
        item.polygon = item.transform.map(path).toFillPolygon();
        item.bounds = item.polygon.boundingRect();
        items.append(item);
    }
    // The draw mode is dropped: filled polygons and open polylines are both recorded as Path
    // items.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        drawPath(path);
    }
    // Only the target rectangle is kept, neither the pixels nor the source rectangle.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        RecordedItem item = current(RecordedItem::Image);
        item.bounds = item.transform.mapRect(r);
        items.append(item);
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        RecordedItem item = current(RecordedItem::Image);
        item.bounds = item.transform.mapRect(r);
        items.append(item);
    }

    QList<RecordedItem> items;

  private:
    // Needs an active painter, since the engine's state pointer is read. The font is left out and
    // taken from the text item instead.
    RecordedItem current(RecordedItem::Kind kind) const
    {
        RecordedItem item;
        item.kind = kind;
        item.transform = state->transform();
        item.brush = state->brush();
        item.pen = state->pen();
        return item;
    }
    void drawRects(const QRectF &rect)
    {
        RecordedItem item = current(RecordedItem::Rect);
        item.bounds = item.transform.mapRect(rect);
        items.append(item);
    }
    void drawLine(const QLineF &line)
    {
        RecordedItem item = current(RecordedItem::Line);
        item.line = item.transform.map(line);
        // A line drawn from (10,5) to (2,5) would give a width of -8; normalizing turns it into
        // left 2, width 8.
        item.bounds = QRectF(item.line.p1(), item.line.p2()).normalized();
        items.append(item);
    }
};

class RecordingDevice : public QPaintDevice
{
  public:
    RecordingDevice(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}
    ~RecordingDevice() override = default;

    QPaintEngine *paintEngine() const override { return &engine; }

    QList<RecordedItem> items(RecordedItem::Kind kind) const
    {
        QList<RecordedItem> found;
        for (const RecordedItem &item : engine.items)
            if (item.kind == kind)
                found.append(item);
        return found;
    }
    QStringList texts() const
    {
        QStringList found;
        for (const RecordedItem &item : items(RecordedItem::Text))
            found.append(item.text);
        return found;
    }

    // Mutable because paintEngine() is const yet must return a pointer through which painting adds
    // items.
    mutable RecordingEngine engine;

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            // Truncated to whole millimetres: 2338 dots at 200 dpi give 296.9, so 296. The dpi
            // must not be zero.
            return int(width_ * 25.4 / dpi_);
        case PdmHeightMM:
            return int(height_ * 25.4 / dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // Logical and physical resolution are the same, so a 7-point font measures about 19
            // dots at 200 dpi.
            return dpi_;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as the ratio multiplied by a fixed scale, so returning the
            // scale itself means a ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

  private:
    int width_;
    int height_;
    int dpi_;
};
