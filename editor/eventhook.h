#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace editor {

// Lets `handler` see every event of `watched` before `watched` does; a true
// from the handler keeps the event from it. The hook goes with `watched`.
class EventHook final : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> handler)
        : QObject(watched)
        , handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

private:
    std::function<bool(QEvent*)> handler_;
};

} // namespace editor
