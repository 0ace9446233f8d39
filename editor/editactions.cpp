/*
 * Creates the edit actions and keeps their enabled states in step with the focused control. Focus,
 * clipboard and watched-control signals lead to Update, which finds the target and sets every
 * state from it. A trigger goes through Run, which repeats Update before handing the target to the
 * operation. The target is looked up afresh each time and not stored.
 */
#include "editor/editactions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace editor {

QString ShortHint(const QString& hint)
{
    // A hint without a bar comes back whole.
    return hint.section(QLatin1Char('|'), 0, 0);
}

// The focus may have moved without a notice (inside an inactive window), so
// the rules are checked again before the action acts.
template <typename Operation>
void TEditActions::Run(QAction* action, Operation operation)
{
    connect(action, &QAction::triggered, this, [this, action, operation] {
        Update();
        // Update enables an action only when there is a target, so an operation may use t.text
        // without a check whenever t.line is null.
        if (action->isEnabled())
            operation(FocusedTarget());
    });
}

TEditActions::TEditActions(QWidget* window)
    : QObject(window)
    , window_(window)
{
    EditCopy1 = MakeAction(QStringLiteral("&Copy"),
                           QStringLiteral("Copy|Copies the selection and puts it on the Clipboard"),
                           Qt::CTRL | Qt::Key_C);
    EditPaste1 = MakeAction(QStringLiteral("&Paste"), QStringLiteral("Paste|Inserts Clipboard contents"),
                            Qt::CTRL | Qt::Key_V);
    EditUndo1 = MakeAction(QStringLiteral("&Undo"), QStringLiteral("Undo|Reverts the last action"),
                           Qt::CTRL | Qt::Key_Z);
    EditDelete1 = MakeAction(QStringLiteral("&Delete"), QStringLiteral("Delete|Erases the selection"),
                             Qt::Key_Delete);
    EditSelectAll1 = MakeAction(QStringLiteral("Select &All"),
                                QStringLiteral("Select All|Selects the entire document"), Qt::CTRL | Qt::Key_A);
    Run(EditCopy1, [](Target t) { t.line ? t.line->copy() : t.text->copy(); });
    Run(EditPaste1, [](Target t) { t.line ? t.line->paste() : t.text->paste(); });
    Run(EditUndo1, [](Target t) { t.line ? t.line->undo() : t.text->undo(); });
    // The cursor is a copy, but removing through it edits the editor's document. QLineEdit::del()
    // would erase the next character if nothing were selected; the enabled state rules that out.
    Run(EditDelete1, [](Target t) { t.line ? t.line->del() : t.text->textCursor().removeSelectedText(); });
    Run(EditSelectAll1, [](Target t) { t.line ? t.line->selectAll() : t.text->selectAll(); });

    connect(qApp, &QApplication::focusChanged, this, &TEditActions::Update);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TEditActions::Update);
    // Update touches all the actions, so it can run only after each has been made.
    Update();
}

QAction* TEditActions::MakeAction(const QString& caption, const QString& hint, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setToolTip(ShortHint(hint));
    // Takes everything after the first bar, later bars included; empty when there is none.
    action->setStatusTip(hint.section(QLatin1Char('|'), 1));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once the action belongs to a widget; no menu or button is needed for
    // it.
    window_->addAction(action);
    return action;
}

void TEditActions::Watch(QLineEdit* edit)
{
    connect(edit, &QLineEdit::selectionChanged, this, &TEditActions::Update);
    // QLineEdit has no signal for undo, so a text change stands in for it.
    connect(edit, &QLineEdit::textChanged, this, &TEditActions::Update);
}

void TEditActions::Watch(QPlainTextEdit* editor)
{
    connect(editor, &QPlainTextEdit::selectionChanged, this, &TEditActions::Update);
    connect(editor, &QPlainTextEdit::textChanged, this, &TEditActions::Update);
    connect(editor, &QPlainTextEdit::undoAvailable, this, &TEditActions::Update);
}

// The window's own focus widget, so the actions also find their target
// while another window is active.
TEditActions::Target TEditActions::FocusedTarget() const
{
    QWidget* focused = window_->focusWidget();
    // The cast gives null for other classes and for no focus at all, so at most one member is set.
    return {qobject_cast<QLineEdit*>(focused), qobject_cast<QPlainTextEdit*>(focused)};
}

// QAction::trigger() does nothing on a disabled action, so code that moves the focus and then
// triggers one calls this in between.
void TEditActions::Update()
{
    const Target target = FocusedTarget();
    bool selection = false;
    bool undo = false;
    bool text = false;
    if (target.line) {
        selection = target.line->hasSelectedText();
        undo = target.line->isUndoAvailable();
        text = !target.line->text().isEmpty();
    } else if (target.text) {
        selection = target.text->textCursor().hasSelection();
        undo = target.text->document()->isUndoAvailable();
        text = !target.text->document()->isEmpty();
    }
    EditCopy1->setEnabled(selection);
    EditDelete1->setEnabled(selection);
    EditUndo1->setEnabled(undo);
    EditSelectAll1->setEnabled(text);
    EditPaste1->setEnabled(target && !QGuiApplication::clipboard()->text().isEmpty());
}

} // namespace editor
