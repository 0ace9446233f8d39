/*
 * Installs an item delegate that steps in only on tooltip requests. It rebuilds the item's style
 * option, measures the text against the space the style gives it, and leaves the request to the
 * base delegate when the text fits.
 */
#include "controls/wholenametips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace controls {
namespace {

class WholeNameTips final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (!Cut(item, view))
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Passing the item's rectangle makes the tip vanish once the pointer leaves that item.
        QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
        return true;
    }

private:
    // Whether the text does not fit where the style draws it, or runs past
    // the view's right edge.
    static bool Cut(const QStyleOptionViewItem& item, const QAbstractItemView* view)
    {
        const QStyle* style = view->style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        const int right = std::min(textRect.right(), view->viewport()->rect().right());
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // QRect::right() is the last pixel inside, hence the + 1. With left 20, right 119 and
        // margin 3 the room is 94, so a text 95 wide counts as cut.
        const int room = right - textRect.left() + 1 - 2 * margin;
        return item.fontMetrics.horizontalAdvance(item.text) > room;
    }
};

} // namespace

void ShowWholeNamesInTips(QAbstractItemView* view)
{
    // A view does not own its delegate; the parent ties their lifetimes.
    view->setItemDelegate(new WholeNameTips(view));
}

} // namespace controls
