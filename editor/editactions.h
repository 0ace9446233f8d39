#pragma once

#include <QObject>

class QAction;
class QKeySequence;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace editor {

// The standard edit actions of a window: each works on the window's focused
// single-line edit or text editor. An action with nothing to act on (no
// selection, nothing to undo, no text on the clipboard, an empty text), or
// with the focus on any other control, is disabled, so its key goes to the
// focused control unchanged.
class TEditActions : public QObject {
    Q_OBJECT

public:
    explicit TEditActions(QWidget* window);

    QAction* EditCopy1;
    QAction* EditPaste1;
    QAction* EditUndo1;
    QAction* EditDelete1;
    QAction* EditSelectAll1;

    // Keeps the enabled states current while the control changes.
    void Watch(QLineEdit* edit);
    void Watch(QPlainTextEdit* editor);

    // Recomputes the enabled states for the control that has the focus now.
    void Update();

private:
    struct Target {
        QLineEdit* line = nullptr;
        QPlainTextEdit* text = nullptr;
        explicit operator bool() const { return line || text; }
    };

    QAction* MakeAction(const QString& caption, const QString& hint, const QKeySequence& shortcut);
    Target FocusedTarget() const;
    template <typename Operation>
    void Run(QAction* action, Operation operation);

    QWidget* window_;
};

// A hint of the form short|long: the tooltip shows the short part.
QString ShortHint(const QString& hint);

} // namespace editor
