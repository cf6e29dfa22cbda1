#include "app/windowplacement.h"

#include "views/designwidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {
const char geometryKey[] = "window/geometry";
const char splittersKey[] = "window/splitters";
// Share of the available area a first opening may take, leaving the desktop visible.
constexpr double comfortableShare = 0.9;

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Room the window manager's frame takes around the client area.
QSize frameExtra(const QWidget *window)
{
    return window->frameGeometry().size() - window->geometry().size();
}
} // namespace

void WindowPlacement::placeForDesign(QWidget *window, DesignWidget *design)
{
    const QSettings settings;
    const QByteArray splitters = settings.value(splittersKey).toByteArray();
    if (!splitters.isEmpty())
        design->restoreSplitters(splitters);
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    // A window the weaver maximized stays so from one project to the next.
    if (window->isMaximized() || window->isFullScreen())
        return;
    if (geometry.isEmpty() || !window->restoreGeometry(geometry)) {
        // The charts use all the room they get: a first opening takes most of the screen, and
        // all of it when even that is less than the project asks for.
        const QRect area = availableArea(window);
        QSize size = window->sizeHint();
        if (area.isValid()) {
            const QSize comfortable(int(area.width() * comfortableShare),
                                    int(area.height() * comfortableShare));
            if (size.width() > comfortable.width() || size.height() > comfortable.height()) {
                // Without a window manager to maximize it, the window still fills the area.
                window->resize(area.size() - frameExtra(window));
                window->move(area.topLeft());
                window->setWindowState(window->windowState() | Qt::WindowMaximized);
                return;
            }
            size = comfortable.expandedTo(window->minimumSizeHint());
        }
        window->resize(size);
        if (area.isValid()) {
            QRect placed(QPoint(), size + frameExtra(window));
            placed.moveCenter(area.center());
            window->move(placed.topLeft());
        }
    }
    keepOnScreen(window);
}

void WindowPlacement::remember(const QWidget *window, const DesignWidget *design)
{
    QSettings settings;
    settings.setValue(geometryKey, window->saveGeometry());
    settings.setValue(splittersKey, design->saveSplitters());
}

void WindowPlacement::keepOnScreen(QWidget *window)
{
    const QRect area = availableArea(window);
    if (!area.isValid())
        return;
    const QSize extra = frameExtra(window);
    const QSize largest = area.size() - extra;
    if (window->width() > largest.width() || window->height() > largest.height())
        window->resize(window->size().boundedTo(largest));
    QRect frame(window->pos(), window->size() + extra);
    if (area.contains(frame))
        return;
    frame.moveRight(qMin(frame.right(), area.right()));
    frame.moveBottom(qMin(frame.bottom(), area.bottom()));
    frame.moveLeft(qMax(frame.left(), area.left()));
    frame.moveTop(qMax(frame.top(), area.top()));
    window->move(frame.topLeft());
}
