#pragma once

#include <filesystem>
#include <memory>
#include <thread>

namespace catalog {
class CatalogIni;
}

// The settings file of a large medium takes longer to read than the rest of
// the program's start, and the toolkit's own start leaves the second core
// idle: so the program reads it on a second thread while the toolkit starts,
// and the catalog window takes the store with its file already read. The
// store looks at the file again on every call, so a change made meanwhile,
// by the window's own start or by anyone, is still seen.
class SettingsPreload {
public:
    explicit SettingsPreload(std::filesystem::path settingsPath);
    ~SettingsPreload();  // waits for the reading
    SettingsPreload(const SettingsPreload&) = delete;
    SettingsPreload& operator=(const SettingsPreload&) = delete;

    // The store of `path`: the preloaded one when a preload of that path is
    // running and not taken yet, waiting for its reading; a new one else.
    static std::unique_ptr<catalog::CatalogIni> TakeOrOpen(const std::filesystem::path& path);

private:
    std::unique_ptr<catalog::CatalogIni> Take();

    static SettingsPreload* running_;
    const std::filesystem::path path_;
    std::unique_ptr<catalog::CatalogIni> store_;
    std::thread reader_;
};
