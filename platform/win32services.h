#pragma once

#include "platform/services.h"

// This system's attribute, shell and sound services on Windows (the dialogs
// and the screen are Qt's on every system).
namespace platform {

class Win32FileAttributes final : public FileAttributes {
public:
    std::optional<std::uint32_t> AttributeWord(const std::filesystem::path& path) override;
};

class Win32Shell final : public Shell {
public:
    // Owned by the active window, so the shell's own messages sit on top of it.
    void Open(const std::filesystem::path& target) override;
};

class Win32Sound final : public Sound {
public:
    void Play(const std::filesystem::path& waveFile) override;
};

} // namespace platform
