#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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

    std::filesystem::path root() const { return dir_.path().toStdString(); }
    // Where the program would sit on this medium.
    std::filesystem::path executable() const { return root() / "disc-catalog"; }

    void write(const std::filesystem::path& relative, std::string_view bytes) const
    {
        const auto full = root() / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::string read(const std::filesystem::path& relative) const
    {
        std::ifstream in(root() / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(const std::filesystem::path& relative) const
    {
        return std::filesystem::exists(root() / relative);
    }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// UTF-8 source text as the Windows-1251 bytes the catalog files hold.
std::string Cp(std::string_view utf8);
