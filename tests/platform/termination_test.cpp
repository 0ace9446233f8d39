/*
 * Raises real signals in the test process and expects one close event per window, shown or not.
 */
#include "platform/termination.h"

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class CloseCounter : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

TEST(Termination, SignalsCloseEveryWindowThroughItsCloseHandler)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Never shown, so its count covers closing a window that is not visible.
        CloseCounter hiddenMain;
        CloseCounter editor;
        editor.show();
        platform::CloseOnTermination(&hiddenMain);

        std::raise(signal);

        // Waiting runs the event loop, so the close may come after raise() returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.closes == 1; }));
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(hiddenMain.closes, 1);
    }
}

} // namespace
