#pragma once

class QWidget;

namespace platform {

// SIGTERM and SIGINT (logout, Ctrl+C) close the window the normal way, so its
// close and destroy handlers run and nothing is lost.
void CloseOnTermination(QWidget* window);

} // namespace platform
