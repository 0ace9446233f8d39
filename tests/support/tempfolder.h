#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// Throw-away folders for the tests, and the files in them as raw bytes.
// Plain C++, so the suites without the toolkit share them.

// UTF-8 text as a path in the system's own form. A plain char string would be
// read in the system's code page on Windows, and "/" kept as written.
inline std::filesystem::path Utf8Path(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).make_preferred();
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary folder, or under `parent`
// when given; removed with all it holds, read-only parts too.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& parent = {})
    {
        const std::filesystem::path under = parent.empty() ? std::filesystem::temp_directory_path() : parent;
        static std::mt19937_64 random{std::random_device{}()};
        do
            path_ = under / ("catalog-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(path_));
        // The test's user's alone, as a temporary folder is made.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~TempFolder()
    {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            MakeRemovable(*it);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    // Windows refuses to remove what is read-only; POSIX refuses to remove
    // what a read-only folder holds.
    static void MakeRemovable(const std::filesystem::directory_entry& entry)
    {
        std::error_code ec;
        if (!entry.is_symlink(ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }

    std::filesystem::path path_;
};

// A throw-away medium folder that is the current folder for the test's
// lifetime, with helpers to put catalog files (as raw bytes) into it.
class TempMedium : public TempFolder {
public:
    explicit TempMedium(const std::filesystem::path& parent = {})
        : TempFolder(parent)
        , previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path());
    }
    ~TempMedium()
    {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }

    // In the system's own form (backslashes on Windows), as the program names paths.
    const std::filesystem::path& root() const { return path(); }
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
        WriteBytes(full, bytes);
    }
    std::string read(std::string_view relative) const
    {
        return ReadBytes(root() / Utf8Path(relative));
    }
    bool exists(std::string_view relative) const
    {
        return std::filesystem::exists(root() / Utf8Path(relative));
    }
    void folder(std::string_view relative) const
    {
        std::filesystem::create_directories(root() / Utf8Path(relative));
    }

private:
    std::filesystem::path previous_;
};
