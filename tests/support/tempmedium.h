#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// UTF-8 text as a path in the system's own form. A plain char string would be
// read in the system's code page on Windows, and "/" kept as written.
inline std::filesystem::path Utf8Path(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).make_preferred();
}

// A path as display text, whatever the system's code page.
inline QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// A throw-away medium folder that is the current folder for the test's
// lifetime, with helpers to put catalog files (as raw bytes) into it.
class TempMedium {
public:
    // In the system's temporary folder, or in `parent` when given.
    explicit TempMedium(const QString& parent = {})
        : previous_(QDir::currentPath())
        , dir_((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/medium-XXXXXX"))
    {
        QDir::setCurrent(dir_.path());
    }
    ~TempMedium() { QDir::setCurrent(previous_); }
    TempMedium(const TempMedium&) = delete;
    TempMedium& operator=(const TempMedium&) = delete;

    // In the system's own form (backslashes on Windows), as the program names paths.
    std::filesystem::path root() const
    {
        return std::filesystem::path(QDir::toNativeSeparators(dir_.path()).toStdU16String());
    }
    // Where the program would sit on this medium, named as this system names programs.
    std::filesystem::path executable() const
    {
#ifdef _WIN32
        return root() / "disc-catalog.exe";
#else
        return root() / "disc-catalog";
#endif
    }

    // Relative names are UTF-8 source text with "/" between folders.
    void write(std::string_view relative, std::string_view bytes) const
    {
        const auto full = root() / Utf8Path(relative);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::string read(std::string_view relative) const
    {
        std::ifstream in(root() / Utf8Path(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(std::string_view relative) const
    {
        return std::filesystem::exists(root() / Utf8Path(relative));
    }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// UTF-8 source text as the Windows-1251 bytes the catalog files hold.
std::string Cp(std::string_view utf8);
