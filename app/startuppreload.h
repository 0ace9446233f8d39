#pragma once

#include "catalog/catalogtreedata.h"
#include "catalog/filestamp.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace catalog {
class CatalogIni;
}

// On a large medium, reading the settings file and the program list takes
// longer than the rest of the program's start, while the toolkit's own start
// leaves the second core idle. So the program reads both on a second thread
// while the toolkit starts, and the catalog window takes them from here when
// it comes to them. Nothing read ahead hides a change made meanwhile, by the
// window's own start or by anyone: the store looks at its file again on
// every call, and the list is taken only while its file is as it was read.
class StartupPreload {
public:
    // The settings file and the list of the program at `executable`, named
    // as the catalog window names them.
    explicit StartupPreload(const std::filesystem::path& executable);
    ~StartupPreload(); // waits for the reading
    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    const std::filesystem::path& ListPath() const { return listPath_; }

    // The store of `path`: the one read ahead when a preload of that path is
    // running and it is not taken yet; a new one else.
    static std::unique_ptr<catalog::CatalogIni> TakeOrOpenSettings(const std::filesystem::path& path);
    // The list of `path` read ahead, when a preload of it is running, has
    // not given it yet, and the file is still as it was read.
    static std::optional<catalog::CatalogTreeData> TakeList(const std::filesystem::path& path);

private:
    void ReadAhead();
    void WaitForReading();

    static StartupPreload* running_;
    const std::filesystem::path settingsPath_;
    const std::filesystem::path listPath_;
    std::unique_ptr<catalog::CatalogIni> settings_;
    std::optional<catalog::CatalogTreeData> list_;
    catalog::FileStamp listStamp_; // the list file's stamp when read, when it was settled then
    std::thread reader_;
};
