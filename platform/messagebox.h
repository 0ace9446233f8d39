#pragma once

#include <QDialog>
#include <QDialogButtonBox>

class QPlainTextEdit;

namespace platform {

// A message box that shows its text as written (never as markup), wraps long
// lines, anywhere when they have no blanks, and never grows past the work
// area of its screen: a text too long for it scrolls, and the buttons stay
// on the screen.
class MessageBox final : public QDialog {
    Q_OBJECT

public:
    enum class Icon { None, Error, Question };

    MessageBox(QWidget* parent, const QString& title, const QString& text, Icon icon,
               QDialogButtonBox::StandardButtons buttons);

    // The button chosen, or NoButton when the box was closed without one.
    QDialogButtonBox::StandardButton Ask();

    QPlainTextEdit* TextView() const { return text_; }
    QDialogButtonBox* ButtonBox() const { return buttonBox_; }

private:
    void FitTextInto(const QRect& workArea, const QString& text);

    QPlainTextEdit* text_;
    QDialogButtonBox* buttonBox_;
    QDialogButtonBox::StandardButton chosen_ = QDialogButtonBox::NoButton;
};

} // namespace platform
