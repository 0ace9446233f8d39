#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>

// The operating-system services the windows use, one interface each. The
// implementation for this system is chosen in one place (services.cpp); tests
// install scripted doubles instead (doubles.h).
namespace platform {

// The file attribute word of a path, as a directory search reports it.
inline constexpr std::uint32_t kAttrReadOnly = 0x1;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;

class FileAttributes {
public:
    virtual ~FileAttributes() = default;
    // Empty when the search finds nothing.
    virtual std::optional<std::uint32_t> AttributeWord(const std::filesystem::path& path) = 0;
};

// Opens a file or folder the way the desktop does. Failures are ignored.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void Open(const std::filesystem::path& target) = 0;
};

// Plays a wave file asynchronously; a new sound replaces one still playing.
// A missing or undecodable file plays nothing and reports nothing.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void Play(const std::filesystem::path& waveFile) = 0;
};

enum class Answer { Yes, No, Cancel };
enum class Buttons { YesNo, YesNoCancel };

struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter; // Qt form: "Text (*.txt);;All (*)"
};

// Message boxes and the common dialogs. Texts are display text.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The standard error box: error icon, OK, titled with the application title.
    virtual void ErrorBox(const QString& title, const QString& message) = 0;
    // A plain notice with an OK button.
    virtual void Notice(const QString& title, const QString& message) = 0;
    // A question; a box closed without a button answers Cancel (or No when
    // there is no Cancel).
    virtual Answer Confirm(const QString& title, const QString& question, Buttons buttons) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    // Colours are COLORREF values (0x00BBGGRR). The custom colours are read
    // and updated so they last as long as the caller keeps them.
    virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t initial, QList<std::uint32_t>& customColors) = 0;
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> InputBox(const QString& title, const QString& prompt, const QString& initial) = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize PrimarySize() = 0;
};

struct Services {
    FileAttributes* attributes = nullptr;
    Shell* shell = nullptr;
    Sound* sound = nullptr;
    Dialogs* dialogs = nullptr;
    Screen* screen = nullptr;
};

// The services in use: this system's, unless a test installed others.
Services& services();

// Replaces the services in use until the returned guard restores the
// previous ones (for tests).
class ServicesOverride {
public:
    explicit ServicesOverride(const Services& replacement);
    ~ServicesOverride();
    ServicesOverride(const ServicesOverride&) = delete;
    ServicesOverride& operator=(const ServicesOverride&) = delete;

private:
    Services previous_;
};

} // namespace platform
