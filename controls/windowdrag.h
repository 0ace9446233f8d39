#pragma once

#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

namespace controls {

// A borderless window moved by dragging one of its panels: a press starts
// the drag, every move while it lasts moves the window by the pointer's
// travel from where it went down, and a release ends it.
//
// Only a press on the panel itself starts a drag. A press on a child that
// the child leaves unhandled (a right press on a read-only text pane, which
// opens the pane's own menu) is handed up to the panel by the toolkit, and
// its release then goes to that menu; taking it as the panel's would leave
// the window following the pointer with no button held. For the same
// reason a move without any button held ends a drag whose release went
// elsewhere.
struct WindowDrag {
    bool Dragging = false;
    int DragOriginX = 0; // where the pointer went down, in the panel
    int DragOriginY = 0;

    // A press at `pos` in `panel`'s coordinates; true when it starts a drag.
    bool Press(const QWidget* panel, QPoint pos);
    // How far the window moves for a move to `pos` in the pressed panel's
    // coordinates with `buttons` held; nothing when no drag is on.
    std::optional<QPoint> Move(QPoint pos, Qt::MouseButtons buttons);
    void Release();
};

} // namespace controls
