#include "platform/win32services.h"

#include "platform/win32.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QWidget>

namespace platform {

namespace {

// The windows ask for "MS Sans Serif". Where a system lacks it (Wine without
// its own fonts), Qt for Windows would take the first font by name, often a
// serif one; these sans fonts stand in, the last as Linux itself chooses.
// Wine's own Tahoma is left out: it draws Cyrillic badly.
void SubstituteSansSerif()
{
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(SubstituteSansSerif)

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
