#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace controls {

// Lets a window see every key pressed in it before the focused control
// does; the key then goes on to the control unchanged. A key the focused
// control ignores travels on to its parents, and only its first delivery
// counts, so the window hears of each key once. Keys that go to another
// window (a popup menu open over this one, a dialog) are not this window's.
class KeyPreview : public QObject {
public:
    using Handler = std::function<void(const QKeyEvent&)>;

    // Watches the whole application for `window` as long as `window` lives.
    KeyPreview(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Handler handler_;
};

} // namespace controls
