#include "app/settingspreload.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"

SettingsPreload* SettingsPreload::running_ = nullptr;

SettingsPreload::SettingsPreload(std::filesystem::path settingsPath)
    : path_(std::move(settingsPath))
    , store_(std::make_unique<catalog::CatalogIni>(path_))
{
    running_ = this;
    reader_ = std::thread([store = store_.get()] {
        // The sections start-up reads first; the store keeps what it found.
        try {
            store->ReadText(catalog::kSectionForm, catalog::kKeyColorWindows, "");
            store->ReadText(catalog::kSectionStart, catalog::kKeyOpenAtStart, "");
        } catch (...) {
            // A reading that failed here is only a reading not done ahead:
            // the window's own calls meet the failure again and report it.
        }
    });
}

SettingsPreload::~SettingsPreload()
{
    if (reader_.joinable())
        reader_.join();
    if (running_ == this)
        running_ = nullptr;
}

std::unique_ptr<catalog::CatalogIni> SettingsPreload::Take()
{
    if (reader_.joinable())
        reader_.join();
    return std::move(store_);
}

std::unique_ptr<catalog::CatalogIni> SettingsPreload::TakeOrOpen(const std::filesystem::path& path)
{
    if (running_ && running_->path_ == path) {
        if (auto store = running_->Take())
            return store;
    }
    return std::make_unique<catalog::CatalogIni>(path);
}
