#include "platform/win32services.h"

#include "platform/win32.h"

#include <QApplication>
#include <QWidget>

namespace platform {

std::optional<std::uint32_t> Win32FileAttributes::AttributeWord(const std::filesystem::path& path)
{
    return win32::FindAttributeWord(path);
}

void Win32Shell::Open(const std::filesystem::path& target)
{
    QWidget* owner = QApplication::activeWindow();
    win32::ShellOpen(owner ? reinterpret_cast<void*>(owner->winId()) : nullptr, target);
}

void Win32Sound::Play(const std::filesystem::path& waveFile)
{
    win32::PlayWave(waveFile);
}

} // namespace platform
