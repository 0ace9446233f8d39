/*
 * Keeps one process-wide table of service pointers, filled on first use with static objects for
 * the build's system and swapped by copying the whole struct while a guard lives.
 */
#include "platform/services.h"

#include "platform/desktop.h"

#ifdef _WIN32
#include "platform/win32services.h"
#endif

namespace platform {

namespace {

Services SystemServices()
{
#ifdef _WIN32
    static Win32FileAttributes attributes;
    static Win32Shell shell;
    static Win32Sound sound;
#else
    static PosixFileAttributes attributes;
    static DesktopShell shell;
    static QtSound sound;
#endif
    static QtDialogs dialogs;
    static QtScreen screen;
    return Services{&attributes, &shell, &sound, &dialogs, &screen};
}

} // namespace

Services& services()
{
    static Services current = SystemServices();
    return current;
}

ServicesOverride::ServicesOverride(const Services& replacement)
    : previous_(services())
{
    services() = replacement;
}

ServicesOverride::~ServicesOverride()
{
    // Nested guards must end in reverse order of creation, since each puts back the table it
    // found.
    services() = previous_;
}

} // namespace platform
