#pragma once

#include <QFocusEvent>
#include <QItemSelectionModel>

// A tree view that takes the focus without picking an entry. A view with no
// current entry makes its first entry current when it takes the focus from
// the keyboard; whatever follows the current entry then acts on an entry
// nobody chose, and the first Down moves on to the second entry. With no
// current entry Down goes to the first.
namespace editor {

template <typename View>
class QuietFocusTree : public View {
public:
    using View::View;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const bool hadCurrent = this->currentIndex().isValid();
        View::focusInEvent(event);
        if (!hadCurrent && this->currentIndex().isValid() && !this->selectionModel()->isSelected(this->currentIndex()))
            this->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
};

} // namespace editor
