/*
 * Gives tests a scratch directory tied to an object's lifetime, plus helpers that write and read
 * whole files as raw bytes. The current folder is shared by the whole process, so nested instances
 * must end in reverse order of creation.
 */
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder that is the current
// folder while it lives; removed with all it holds, read-only files too.
class TempFolder {
public:
    TempFolder() : previous_(std::filesystem::current_path())
    {
        static unsigned serial = 0;
        // Process id and counter keep names apart: the second folder made by process 1234 ends in
        // "1234-2".
        path_ = std::filesystem::temp_directory_path() /
                ("disc-catalog-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Windows won't delete a process's current folder, so step out first; the error_code
        // overloads report failures without throwing from the destructor.
        std::filesystem::current_path(previous_, ec);
        // Clears the read-only attribute, which can block deletion.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    // Binary mode keeps "\n" from becoming "\r\n".
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened yields an empty string, just as an empty file does.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
