/*
 * Filters the application's events and calls the handler for a key press at its first receiver in
 * the window.
 */
#include "controls/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace controls {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window)
    , window_(window)
    , handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Qt also sends the press to the native QWindow, which is no widget and drops out here.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    QWidget* const focus = QApplication::focusWidget();
    QWidget* const firstReceiver = focus && focus->window() == window_ ? focus : window_;
    if (widget == firstReceiver)
        handler_(*static_cast<QKeyEvent*>(event));
    // False lets the key travel on.
    return false;
}

} // namespace controls
