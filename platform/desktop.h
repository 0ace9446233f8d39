#pragma once

#include "platform/services.h"

#ifndef _WIN32
#include <QPointer>
#include <QSoundEffect>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#endif

// This system's services, built on Qt and POSIX; on Windows only the dialogs
// and the screen come from here (win32services.h has the rest).
namespace platform {

#ifndef _WIN32
class PosixFileAttributes final : public FileAttributes {
public:
    // Read-only when no one may write the file or its mount is read-only, a
    // folder for a folder, otherwise archive: a normal build therefore runs
    // in authoring mode and a file without write bits in read-only mode.
    std::optional<std::uint32_t> AttributeWord(const std::filesystem::path& path) override;
};

enum class ShellAction { StartProgram, OpenWithDesktop };

// An executable regular file is started; anything else is the desktop's.
// A file counts as executable when it may be run and is a program this
// system runs (an ELF binary or a script with "#!"): media from Windows are
// often mounted with every file executable, and a document or a Windows
// program there must still go to the desktop.
ShellAction ClassifyShellTarget(const std::filesystem::path& target);

class DesktopShell final : public Shell {
public:
    // Never through a command line: the target is one argument-less program
    // or one file handed to the desktop's opener.
    void Open(const std::filesystem::path& target) override;
};

class QtSound final : public Sound {
public:
    void Play(const std::filesystem::path& waveFile) override;

private:
    QString ReadableName(const std::filesystem::path& file);

    // Owned by the application object, so it goes before the audio system does.
    QPointer<QSoundEffect> effect_;
    // Links to the wave files whose names Qt cannot represent, by file.
    std::unique_ptr<QTemporaryDir> links_;
    std::map<std::string, QString> linkNames_;
};
#endif

class QtDialogs final : public Dialogs {
public:
    void ErrorBox(const QString& title, const QString& message) override;
    void Notice(const QString& title, const QString& message) override;
    Answer Confirm(const QString& title, const QString& question, Buttons buttons) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    std::optional<std::uint32_t> ChooseColor(std::uint32_t initial, QList<std::uint32_t>& customColors) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QString> InputBox(const QString& title, const QString& prompt, const QString& initial) override;
};

class QtScreen final : public Screen {
public:
    QSize PrimarySize() override;
};

} // namespace platform
