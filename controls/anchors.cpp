#include "controls/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

namespace controls {

namespace {

class AnchorKeeper final : public QObject {
public:
    AnchorKeeper(QWidget* child, Anchors anchors)
        : QObject(child), child_(child), anchors_(anchors)
    {
        const QRect r = child->geometry();
        const QSize parentSize = child->parentWidget()->size();
        right_ = parentSize.width() - (r.x() + r.width());
        bottom_ = parentSize.height() - (r.y() + r.height());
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
        QRect r = child_->geometry();
        if (anchors_.testFlag(Anchor::Right)) {
            if (anchors_.testFlag(Anchor::Left))
                r.setWidth(parentSize.width() - right_ - r.x());
            else
                r.moveLeft(parentSize.width() - right_ - r.width());
        }
        if (anchors_.testFlag(Anchor::Bottom)) {
            if (anchors_.testFlag(Anchor::Top))
                r.setHeight(parentSize.height() - bottom_ - r.y());
            else
                r.moveTop(parentSize.height() - bottom_ - r.height());
        }
        child_->setGeometry(r);
    }

    QWidget* child_;
    Anchors anchors_;
    int right_ = 0;
    int bottom_ = 0;
};

} // namespace

void SetAnchors(QWidget* child, Anchors anchors)
{
    new AnchorKeeper(child, anchors);
}

} // namespace controls
