/*
 * Drives the real modal dialogs without a user. Each test first queues a callback with
 * WhenTheBoxIsUp, then makes the blocking dialog call; the dialog's own event loop runs the
 * callback, which inspects the box and closes it so that the call returns. The tests walk tables
 * of cases and cover layout, plain text, icons and the answer given for each way of closing.
 */
#include "platform/desktop.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MessageBox;

// Runs `act` on the box the system's dialogs show once it is up; a box that
// `act` leaves open is closed with its first button.
void WhenTheBoxIsUp(const std::function<void(MessageBox&)>& act)
{
    // The zero timer cannot fire until an event loop runs, so this must be called before the
    // dialog opens. The callback is copied into the timer, since the caller's temporary is gone by
    // then.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<MessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "not a message box";
            // An unexpected modal window is closed as well, or the blocked call would never
            // return.
            if (modal)
                modal->close();
            return;
        }
        act(*box);
        if (box->isVisible())
            box->ButtonBox()->buttons().front()->click();
    });
}

bool ShowsAnIcon(const MessageBox& box)
{
    // Any label with a pixmap counts as an icon, so the text view has no part in the answer.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            return true;
    }
    return false;
}

// Error boxes and notices show their text as written, wrapped and within the
// screen's work area with the button on it; notices have no icon.
TEST(MessageBoxes, ShowPlainTextWithinTheWorkArea)
{
    using Show = void (platform::QtDialogs::*)(const QString&, const QString&);
    struct Case {
        const char* name;
        Show show;
        QString text;
        bool icon;
    };
    // 3000 lines are far taller than a screen, so the box has to limit its height and still show
    // the button.
    QString manyLines;
    for (int i = 0; i < 3000; ++i)
        manyLines += QStringLiteral("Строка %1 длинного сообщения\n").arg(i);
    const Case cases[] = {
        {"markup stays text", &platform::QtDialogs::ErrorBox, QStringLiteral("<h1>Редактор</h1>"), true},
        {"many lines", &platform::QtDialogs::ErrorBox, manyLines, true},
        {"one long line without blanks", &platform::QtDialogs::Notice, QString(5000, u'Ж'), false},
        {"notice", &platform::QtDialogs::Notice, QStringLiteral("Файл с этим именем уже существует"), false},
    };
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    platform::QtDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set inside the callback and checked after the call, so a box that never came up cannot
        // pass unnoticed.
        bool looked = false;
        WhenTheBoxIsUp([&](MessageBox& box) {
            looked = true;
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Заголовок"));
            EXPECT_EQ(box.TextView()->toPlainText(), c.text);
            EXPECT_EQ(ShowsAnIcon(box), c.icon);
            EXPECT_TRUE(workArea.contains(box.geometry())) << box.geometry().height();
            QAbstractButton* ok = box.ButtonBox()->buttons().front();
            EXPECT_TRUE(ok->isVisible());
            // A button's own position is relative to its parent, so it is mapped to screen
            // coordinates before being compared with the work area.
            EXPECT_TRUE(workArea.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            // A scroll range of 0 means nothing runs past the right edge; the 5000 letters without
            // a blank meet this only if a line may break inside a word.
            EXPECT_EQ(box.TextView()->horizontalScrollBar()->maximum(), 0) << "a line does not wrap";
        });
        (dialogs.*c.show)(QStringLiteral("Заголовок"), c.text);
        EXPECT_TRUE(looked);
    }
}

TEST(MessageBoxes, QuestionsAnswerWithTheButtonChosenAndCancelWhenClosed)
{
    struct Case {
        const char* name;
        platform::Buttons buttons;
        QDialogButtonBox::StandardButton press; // NoButton: closed with Esc
        platform::Answer answer;
    };
    const Case cases[] = {
        {"yes", platform::Buttons::YesNoCancel, QDialogButtonBox::Yes, platform::Answer::Yes},
        {"no", platform::Buttons::YesNoCancel, QDialogButtonBox::No, platform::Answer::No},
        {"cancel", platform::Buttons::YesNoCancel, QDialogButtonBox::Cancel, platform::Answer::Cancel},
        {"closed", platform::Buttons::YesNoCancel, QDialogButtonBox::NoButton, platform::Answer::Cancel},
        {"closed without Cancel", platform::Buttons::YesNo, QDialogButtonBox::NoButton, platform::Answer::No},
    };
    platform::QtDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing the case by reference is fine because Confirm blocks until the callback has
        // closed the box, within the same pass.
        WhenTheBoxIsUp([&c](MessageBox& box) {
            EXPECT_EQ(box.TextView()->toPlainText(), QStringLiteral("Сохранить <b>изменения</b>?"));
            // Esc stands for closing without a choice: it gives Cancel where that button exists
            // and No for a plain yes/no question.
            if (c.press == QDialogButtonBox::NoButton)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.ButtonBox()->button(c.press)->click();
        });
        EXPECT_EQ(
            dialogs.Confirm(QStringLiteral("Каталог"), QStringLiteral("Сохранить <b>изменения</b>?"), c.buttons),
            c.answer);
    }
}

} // namespace
