#include "controls/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

namespace controls {

namespace {

// Follows the parent's size by the change since the last resize rather than
// by stored distances, so a child that the program moves or resizes in
// between keeps its new distances, and a parent resized while hidden (whose
// resize events arrive only when it is shown) still ends up right.
class AnchorKeeper final : public QObject {
public:
    AnchorKeeper(QWidget* child, Anchors anchors)
        : QObject(child)
        , child_(child)
        , anchors_(anchors)
        , parentSize_(child->parentWidget()->size())
    {
        child->parentWidget()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == child_->parentWidget())
            Follow(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

private:
    void Follow(const QSize& parentSize)
    {
        const int dx = parentSize.width() - parentSize_.width();
        const int dy = parentSize.height() - parentSize_.height();
        parentSize_ = parentSize;
        QRect r = child_->geometry();
        if (anchors_.testFlag(Anchor::Right)) {
            if (anchors_.testFlag(Anchor::Left))
                r.setWidth(r.width() + dx);
            else
                r.translate(dx, 0);
        }
        if (anchors_.testFlag(Anchor::Bottom)) {
            if (anchors_.testFlag(Anchor::Top))
                r.setHeight(r.height() + dy);
            else
                r.translate(0, dy);
        }
        child_->setGeometry(r);
    }

    QWidget* child_;
    Anchors anchors_;
    QSize parentSize_;
};

} // namespace

void SetAnchors(QWidget* child, Anchors anchors)
{
    new AnchorKeeper(child, anchors);
}

} // namespace controls
