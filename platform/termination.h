#pragma once

class QWidget;

namespace platform {

// SIGTERM and SIGINT (logout, Ctrl+C) close every window the normal way, so
// their close and destroy handlers run and nothing is lost. `window` is the
// main window, which owns the watch.
void CloseOnTermination(QWidget* window);

} // namespace platform
