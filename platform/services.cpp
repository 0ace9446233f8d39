#include "platform/services.h"

#include "platform/desktop.h"

namespace platform {

namespace {

Services SystemServices()
{
    static PosixFileAttributes attributes;
    static DesktopShell shell;
    static QtSound sound;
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
    services() = previous_;
}

} // namespace platform
