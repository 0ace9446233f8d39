#include "app/startuppreload.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "catalog/paths.h"
#include "platform/files.h"

StartupPreload* StartupPreload::running_ = nullptr;

StartupPreload::StartupPreload(const std::filesystem::path& executable)
    : settingsPath_(catalog::ResolveCatalogPath(catalog::kSettingsFile, executable.parent_path() / ""))
    , listPath_(catalog::ResolveCatalogPath(catalog::kListFile, {}, platform::MediumRoot(executable)))
    , settings_(std::make_unique<catalog::CatalogIni>(settingsPath_))
{
    reader_ = std::thread([this] { ReadAhead(); });
    running_ = this;
}

StartupPreload::~StartupPreload()
{
    WaitForReading();
    if (running_ == this)
        running_ = nullptr;
}

// A reading that fails here is only a reading not done ahead: the window's
// own reading meets the failure again and reports it.
void StartupPreload::ReadAhead()
{
    try {
        // The sections start-up reads first; the store keeps what it found.
        settings_->ReadText(catalog::kSectionForm, catalog::kKeyColorWindows, "");
        settings_->ReadText(catalog::kSectionStart, catalog::kKeyOpenAtStart, "");
    } catch (...) {
    }
    try {
        // The stamp before the reading, so a change during it shows. A file
        // changed too lately for its stamp to show a further change is left
        // for the window to read.
        const catalog::FileStamp stamp = catalog::StampOf(listPath_);
        if (!stamp.exists || !catalog::IsSettled(stamp, listPath_))
            return;
        list_ = catalog::CatalogTreeData::Read(listPath_);
        listStamp_ = stamp;
    } catch (...) {
        list_.reset();
    }
}

void StartupPreload::WaitForReading()
{
    if (reader_.joinable())
        reader_.join();
}

std::unique_ptr<catalog::CatalogIni> StartupPreload::TakeOrOpenSettings(const std::filesystem::path& path)
{
    if (running_ && running_->settingsPath_ == path) {
        running_->WaitForReading();
        if (running_->settings_)
            return std::move(running_->settings_);
    }
    return std::make_unique<catalog::CatalogIni>(path);
}

std::optional<catalog::CatalogTreeData> StartupPreload::TakeList(const std::filesystem::path& path)
{
    if (!running_ || running_->listPath_ != path)
        return std::nullopt;
    running_->WaitForReading();
    std::optional<catalog::CatalogTreeData> list = std::move(running_->list_);
    running_->list_.reset();
    if (list && !catalog::StillIs(catalog::StampOf(path), running_->listStamp_))
        return std::nullopt;
    return list;
}
