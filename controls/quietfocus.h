#pragma once

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QSignalBlocker>

// A tree view that takes the focus without picking an entry. A view with no
// current entry makes its first entry current when it takes the focus from
// the keyboard; whatever follows the current entry then acts on an entry
// nobody chose, and the first Down moves on to the second entry.
//
// With no current entry the toolkit's view takes every movement key to the
// first entry. Here the first key acts as the key does, as if the cursor
// stood just outside the entries: Down, Home and Page Down start before the
// first entry (Page Down lands a page on), Up, End and Page Up after the
// last one (Up gives the last entry, Page Up a page back from it).
namespace controls {

template <typename View>
class QuietFocusTree : public View {
public:
    using View::View;

protected:
    using CursorAction = typename View::CursorAction;

    void focusInEvent(QFocusEvent* event) override
    {
        const bool hadCurrent = this->currentIndex().isValid();
        View::focusInEvent(event);
        if (!hadCurrent && this->currentIndex().isValid() &&
            !this->selectionModel()->isSelected(this->currentIndex()))
            this->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (this->currentIndex().isValid())
            return View::moveCursor(action, modifiers);
        switch (action) {
        case View::MoveUp:
        case View::MovePrevious:
        case View::MoveEnd:
            return LastVisible();
        case View::MovePageDown:
            return MovedFrom(FirstVisible(), action, modifiers);
        case View::MovePageUp:
            return MovedFrom(LastVisible(), action, modifiers);
        default:
            return View::moveCursor(action, modifiers);
        }
    }

private:
    QModelIndex FirstVisible() const
    {
        return this->model() ? this->model()->index(0, 0, this->rootIndex()) : QModelIndex();
    }

    // The last entry of the last open branch, found down the branches
    // rather than by walking every row.
    QModelIndex LastVisible() const
    {
        const QAbstractItemModel* model = this->model();
        if (!model)
            return {};
        QModelIndex last;
        for (QModelIndex parent = this->rootIndex();; parent = last) {
            const int rows = model->rowCount(parent);
            if (rows == 0)
                return last;
            last = model->index(rows - 1, 0, parent);
            if (!this->isExpanded(last))
                return last;
        }
    }

    // The toolkit's own step, taken from `from` as if it were current; the
    // selection model does not hear of the borrowed cursor.
    QModelIndex MovedFrom(const QModelIndex& from, CursorAction action, Qt::KeyboardModifiers modifiers)
    {
        if (!from.isValid())
            return from;
        const QSignalBlocker quiet(this->selectionModel());
        this->selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
        const QModelIndex moved = View::moveCursor(action, modifiers);
        this->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return moved;
    }
};

} // namespace controls
