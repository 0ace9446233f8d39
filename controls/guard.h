#pragma once

#include <QString>

#include <exception>
#include <utility>

// The standard error box: how an error that leaves an event handler is shown
// before the program goes on with the next event.
namespace controls {

// The executable's name without its extension.
QString ApplicationTitle();

void ShowStandardError(const std::exception& error);

template <typename Handler>
void Guarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowStandardError(error);
    }
}

} // namespace controls
