#include "platform/termination.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#ifndef _WIN32
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

#ifndef _WIN32
namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the closing.
void NotifyEventLoop(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

void CloseOnTermination(QWidget* window)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        // Every window, not only the main one: the editor stands open while
        // the catalog window is hidden, and its own close keeps the author's
        // work. Closing all windows skips hidden ones, so the main window is
        // closed by name.
        window->close();
        QApplication::closeAllWindows();
    });
    struct sigaction action {};
    action.sa_handler = NotifyEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}
#else
void CloseOnTermination(QWidget*)
{
    // Windows ends a session through the window's own close message.
}
#endif

} // namespace platform
