#include "checker.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "catalog/catalogini_form.h"
#include "catalog/cataloglist.h"
#include "catalog/errors.h"
#include "catalog/fileio.h"
#include "catalog/names.h"
#include "catalog/textrules.h"
#include "catalog/paths.h"
#include "autoruninf.h"
#include "display.h"
#include "medianames.h"
#include "mediumindex.h"
#include "panetext.h"
#include "settingslayout.h"
#include "windowsnames.h"

namespace check {
namespace fs = std::filesystem;

namespace {

// The store hands out at most this many bytes of a value.
using catalog::ini::kMaxValueBytes;

class CannotCheck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a path value must name for its button or pane to work.
enum class Wanted { File, Folder, Text };

// An entry of the list, shown in the tree or lost after a list-level error.
struct ListEntry {
    std::string_view text;
    int line;
    bool group; // it opens to sub-entries and needs no installer
};

std::string Quoted(std::string_view cp1251)
{
    return std::string("\"").append(ShownCatalogText(cp1251)).append("\"");
}

std::string Plural(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool IsAbsolute(std::string_view path)
{
    const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter || path.starts_with('/') || path.starts_with("\\\\");
}

bool IsRiffWave(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    const std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
    return bytes.size() == 12 && bytes.starts_with("RIFF") && bytes.substr(8) == "WAVE";
}

// A path value's key and the entry or section that holds it.
struct PathSetting {
    std::string_view key;
    std::string_view owner;
    bool ownerIsSection;
    int line;

    // "INSTALL of "Архиватор"", "Открывать of [При запуске]".
    std::string Described() const
    {
        std::string text = ShownCatalogText(key);
        if (ownerIsSection)
            return text.append(" of [").append(ShownCatalogText(owner)).append("]");
        return text.append(" of ").append(Quoted(owner));
    }
};

class Checker {
public:
    explicit Checker(const fs::path& root)
        : root_(root)
        , medium_(root)
    {
    }

    std::vector<Finding> Run()
    {
        std::error_code ec;
        if (!fs::is_directory(root_, ec))
            throw CannotCheck(catalog::DisplayPath(root_) + " is not a folder");
        const Resolution autorun = medium_.Resolve(catalog::kAutorunFolder, MediumIndex::NativePath::Make);
        if (autorun.kind != Kind::Folder)
            throw CannotCheck("there is no Autorun folder in " + catalog::DisplayPath(root_));
        // Without its listing every catalog file would look missing.
        fs::directory_iterator(autorun.native, ec);
        if (ec)
            throw CannotCheck("the Autorun folder cannot be read: " + ec.message());

        ReadSettings();
        ReadList();
        CheckStartText();
        CheckEntries();
        CheckSections();
        CheckSound(catalog::kStartSound);
        CheckSound(catalog::kInstallSound);
        CheckAutorunInf(medium_, findings_);
        CheckMediumNames(medium_, refusedOnCatalogPaths_, findings_);
        AddPaneTextFaults(judging_.Faults());

        std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
            return a.file != b.file ? a.file < b.file : a.line < b.line;
        });
        return std::move(findings_);
    }

private:
    void Add(std::string_view cp1251File, int line, Severity severity, std::string message)
    {
        findings_.push_back({ShownCatalogText(cp1251File), line, severity, std::move(message)});
    }

    // A catalog file's bytes, or nothing when it does not exist.
    std::optional<std::string> ReadCatalogFile(std::string_view name, const char* what)
    {
        const Resolution found = medium_.Resolve(name, MediumIndex::NativePath::Make);
        if (found.outcome != Resolution::Outcome::Found)
            return std::nullopt;
        if (found.kind != Kind::File) {
            Add(name, 0, Severity::Error, std::string("is not a file, so the catalog has no ") + what);
            return std::nullopt;
        }
        if (found.caseDiffers)
            Add(name, 0, Severity::Warning, "is " + found.spelledOnMedium + " on the medium (letter case differs)");
        try {
            std::string bytes = catalog::ReadFileBytes(found.native);
            CheckByteOrderMark(name, bytes);
            return bytes;
        } catch (const catalog::EFOpenError& error) {
            throw CannotCheck(std::string("cannot read the ") + what + ": " + error.what());
        }
    }

    void CheckByteOrderMark(std::string_view file, std::string_view bytes)
    {
        // The settings store reads a file with the little-endian mark as
        // UTF-16; the list is read as Windows-1251 whatever its start, and
        // judged as a whole in ReadList.
        const bool readAsUtf16 = file == catalog::kSettingsFile &&
                                 catalog::ini::FormOf(bytes) == catalog::ini::FileForm::Utf16;
        if (file == catalog::kListFile && IsUtf16(bytes))
            return;
        if (bytes.starts_with("\xEF\xBB\xBF"))
            Add(file, 1, Severity::Warning,
                "starts with a UTF-8 byte-order mark, which the catalog reads as part of the first line");
        else if (!readAsUtf16 && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
            Add(file, 1, Severity::Warning,
                "starts with a UTF-16 byte-order mark; the catalog reads Windows-1251 text only");
    }

    void ReadSettings()
    {
        auto bytes = ReadCatalogFile(catalog::kSettingsFile, "settings file");
        const bool read = bytes.has_value();
        // Anything but a file (a folder, a pipe) reads as no file at all.
        layout_.emplace(std::move(bytes).value_or(std::string()));
        used_.assign(layout_->sections().size(), false);
        if (!read && medium_.Resolve(catalog::kSettingsFile).outcome != Resolution::Outcome::Found)
            Add(catalog::kSettingsFile, 0, Severity::Warning,
                "does not exist, so no entry has a description, an INSTALL or an \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80");
    }

    void ReadList()
    {
        const auto bytes = ReadCatalogFile(catalog::kListFile, "program list");
        if (!bytes) {
            if (medium_.Resolve(catalog::kListFile).outcome != Resolution::Outcome::Found)
                Add(catalog::kListFile, 0, Severity::Error, "does not exist, so the catalog shows no entries");
            return;
        }
        listBytes_ = *bytes;
        if (IsUtf16(listBytes_))
            return ReadUtf16List();
        const auto error = catalog::VisitCatalogList(listBytes_, [&](std::string_view text, int, int parent) {
            entries_.push_back({text, static_cast<int>(entries_.size()) + 1, false});
            if (parent >= 0)
                entries_[static_cast<std::size_t>(parent)].group = true;
        });
        if (!error)
            return;
        const std::vector<std::string_view> lines = catalog::SplitLines(listBytes_);
        const std::size_t failing = entries_.size();
        const std::string_view text = lines[failing].substr(
            static_cast<std::size_t>(catalog::LineLevel(lines[failing])));
        Add(catalog::kListFile, static_cast<int>(failing) + 1, Severity::Error,
            "invalid level (" + std::to_string(catalog::LineLevel(lines[failing])) + ") for entry " + Quoted(text) +
                "; the catalog stops loading here, so " + Plural(lines.size() - failing, "entry is", "entries are") +
                " lost");
        AddLostEntries(lines, failing);
    }

    static bool IsUtf16(std::string_view bytes)
    {
        return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    }

    // The tree takes UTF-16 as Windows-1251 bytes and shows one garbage
    // entry, so every entry is lost; the ones a little-endian file spells in
    // Windows-1251 are still checked, so that saving the list right leaves
    // no fault behind.
    void ReadUtf16List()
    {
        const bool littleEndian = catalog::ini::FormOf(listBytes_) == catalog::ini::FileForm::Utf16;
        Add(catalog::kListFile, 1, Severity::Error,
            std::string("is UTF-16 text, which the catalog reads as Windows-1251, so its tree shows garbage; "
                        "save it as Windows-1251 (ANSI)") +
                (littleEndian ? "" : "; its entries are not checked"));
        if (!littleEndian)
            return;
        listBytes_ = catalog::ini::ParsedText(catalog::ini::FileForm::Utf16, listBytes_);
        AddLostEntries(catalog::SplitLines(listBytes_), 0);
    }

    // Lines from `first` on, which the tree does not show: their sections
    // are checked all the same, so one fault does not hide the others.
    void AddLostEntries(const std::vector<std::string_view>& lines, std::size_t first)
    {
        for (std::size_t i = first; i < lines.size(); ++i) {
            const int level = catalog::LineLevel(lines[i]);
            const bool group = i + 1 < lines.size() && catalog::LineLevel(lines[i + 1]) > level;
            entries_.push_back({lines[i].substr(static_cast<std::size_t>(level)), static_cast<int>(i) + 1, group});
        }
    }

    // The line of a key in the settings file, or of its section's header,
    // or 0 when neither is there.
    int SettingsLine(const SettingsSection* section, std::string_view key) const
    {
        if (!section)
            return 0;
        const SettingsKey* found = section->Find(key);
        return found ? found->line : section->line;
    }

    // The value as the settings store reads it, empty when absent.
    std::string_view Value(const SettingsSection* section, std::string_view key) const
    {
        const SettingsKey* found = section ? section->Find(key) : nullptr;
        return found ? found->value.substr(0, kMaxValueBytes) : std::string_view();
    }

    void CheckStartText()
    {
        const std::string_view value = Value(layout_->Find(catalog::kSectionStart), catalog::kKeyOpenAtStart);
        const int line = SettingsLine(layout_->Find(catalog::kSectionStart), catalog::kKeyOpenAtStart);
        if (!value.empty())
            CheckPath({catalog::kKeyOpenAtStart, catalog::kSectionStart, true, line}, value, Wanted::Text);
        // Shown at start or for an entry without a description of its own.
        Resolution readme = medium_.Resolve(catalog::kReadme, MediumIndex::NativePath::Make);
        if (readme.kind == Kind::File)
            JudgePaneText(std::move(readme.native), std::nullopt, {});
    }

    void MarkUsed(const SettingsSection* section)
    {
        if (section)
            used_[static_cast<std::size_t>(section - layout_->sections().data())] = true;
    }

    void CheckEntries()
    {
        // The list line of each section's first entry; entries without a
        // section are few, so they alone need a map of their names.
        std::vector<int> firstLine(layout_->sections().size(), 0);
        FoldedNameMap<int> firstWithoutSection;
        for (const ListEntry& entry : entries_) {
            const SettingsSection* section = layout_->Find(entry.text);
            int& first = section ? firstLine[static_cast<std::size_t>(section - layout_->sections().data())]
                                 : firstWithoutSection.try_emplace(catalog::ini::Trim(entry.text), 0).first->second;
            if (first) {
                Add(catalog::kListFile, entry.line, Severity::Warning,
                    "entry " + Quoted(entry.text) + " repeats the entry on line " + std::to_string(first) +
                        "; both share one section");
                continue;
            }
            first = entry.line;
            CheckEntry(entry, section);
        }
    }

    void CheckEntry(const ListEntry& entry, const SettingsSection* section)
    {
        const std::string_view text = entry.text;
        MarkUsed(section);
        struct Key {
            std::string_view key;
            Wanted wanted;
        };
        bool installs = false;
        for (const Key& key : {Key{catalog::kKeyInstall, Wanted::File}, Key{catalog::kKeyBrowse, Wanted::Folder},
                               Key{catalog::kKeyDescription, Wanted::Text}}) {
            const std::string_view value = Value(section, key.key);
            if (value.empty())
                continue;
            installs = installs || key.wanted == Wanted::File;
            CheckPath({key.key, text, false, SettingsLine(section, key.key)}, value, key.wanted);
        }
        // A group opens to its sub-entries and needs no installer.
        if (entry.group || installs)
            return;
        if (section && section->Find(catalog::kKeyInstall))
            Add(catalog::kSettingsFile, SettingsLine(section, catalog::kKeyInstall), Severity::Warning,
                "INSTALL of " + Quoted(text) + " is empty, so its INSTALL button does nothing");
        else
            Add(catalog::kListFile, entry.line, Severity::Warning,
                "entry " + Quoted(text) + " has no INSTALL, so its INSTALL button does nothing");
    }

    void CheckPath(const PathSetting& setting, std::string_view value, Wanted wanted)
    {
        // Messages are made only for findings: most paths have none.
        const auto error = [&](std::string_view what) {
            Add(catalog::kSettingsFile, setting.line, Severity::Error,
                setting.Described() + " names " + ShownCatalogText(value) + std::string(what));
        };
        if (IsAbsolute(value))
            return error(", an absolute path that will not exist on another computer");
        if (const auto refused = RefusedByWindows(value))
            return error(*refused);
        const Resolution found = medium_.Resolve(value, wanted == Wanted::Text ? MediumIndex::NativePath::Make
                                                                               : MediumIndex::NativePath::Skip);
        if (found.outcome == Resolution::Outcome::OutsideMedium)
            return error(", which lies outside the medium");
        if (found.outcome == Resolution::Outcome::Missing)
            return error(", which does not exist");
        if (found.kind == Kind::Folder && wanted != Wanted::Folder)
            return error(", which is a folder, not a file");
        if (found.kind != Kind::Folder && wanted == Wanted::Folder)
            return error(", which is a file, not a folder");
        // Reading a pipe or a device could wait for ever.
        if (found.kind == Kind::Other)
            return error(", which is not a regular file");
        if (found.caseDiffers)
            Add(catalog::kSettingsFile, setting.line, Severity::Warning,
                setting.Described() + " is " + found.spelledOnMedium + " on the medium (letter case differs)");
        if (wanted == Wanted::Text)
            JudgePaneText(std::move(found.native), setting, value);
    }

    // Why Windows cannot open a catalog path (Windows-1251), if it cannot:
    // a name it refuses, or a path longer than it takes. The names are kept
    // so that the check of the medium's names does not report them again.
    std::optional<std::string> RefusedByWindows(std::string_view value)
    {
        catalog::SplitPathComponents(value, components_);
        std::size_t characters = 0;
        std::optional<std::string> refused;
        std::size_t at = 0;
        for (; at < components_.size() && !refused; ++at) {
            // Windows-1251 has one byte for each character.
            characters += components_[at].size() + (at ? 1 : 0);
            if (const auto why = WindowsRefusesName(components_[at]))
                refused = ", a name Windows refuses: " + ShownCatalogText(components_[at]) + " " + *why;
            else if (characters > kWindowsPathLimit)
                refused = ", a path of more than " + std::to_string(kWindowsPathLimit) +
                          " characters, which Windows takes at most after the drive";
        }
        if (refused) {
            std::string shown;
            for (std::size_t i = 0; i < at; ++i)
                shown.append(i ? "\\" : "").append(ShownCatalogText(components_[i]));
            refusedOnCatalogPaths_.push_back(std::move(shown));
        }
        return refused;
    }

    // A text the description pane must take, named by `setting` as `value`
    // (the readme when there is none). It is judged meanwhile, with the
    // others; the findings are put in order of their lines at the end.
    void JudgePaneText(fs::path::string_type file, std::optional<PathSetting> setting, std::string_view value)
    {
        judging_.Add(std::move(file));
        paneTexts_.push_back({setting, value});
    }

    void AddPaneTextFaults(std::vector<std::optional<std::string>> faults)
    {
        for (std::size_t i = 0; i < paneTexts_.size(); ++i) {
            if (!faults[i])
                continue;
            const PaneText& text = paneTexts_[i];
            if (!text.setting)
                Add(catalog::kReadme, 0, Severity::Error, std::move(*faults[i]));
            else
                Add(catalog::kSettingsFile, text.setting->line, Severity::Error,
                    text.setting->Described() + " names " + ShownCatalogText(text.value) + ", which " + *faults[i]);
        }
    }

    void CheckSections()
    {
        const auto& sections = layout_->sections();
        MarkUsed(layout_->Find(catalog::kSectionForm));
        MarkUsed(layout_->Find(catalog::kSectionStart));
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const SettingsSection& section = sections[i];
            const auto name = [&] { return std::string("[").append(ShownCatalogText(section.name)).append("]"); };
            if (section.repeatsLine >= 0) {
                Add(catalog::kSettingsFile, section.line, Severity::Warning,
                    "section " + name() + " repeats the one on line " + std::to_string(section.repeatsLine) +
                        "; the catalog reads only the first");
                continue;
            }
            if (i > 0 && !used_[i])
                Add(catalog::kSettingsFile, section.line, Severity::Warning,
                    "section " + name() + " is used by no entry");
            for (const SettingsKey& key : section.keys)
                if (key.value.size() > kMaxValueBytes)
                    Add(catalog::kSettingsFile, key.line, Severity::Error,
                        "value of " + ShownCatalogText(key.name) + " in " + name() + " is " +
                            std::to_string(key.value.size()) + " bytes long; the catalog reads only its first " +
                            std::to_string(kMaxValueBytes));
        }
    }

    void CheckSound(std::string_view name)
    {
        const Resolution found = medium_.Resolve(name, MediumIndex::NativePath::Make);
        if (found.kind != Kind::File)
            return;
        if (found.caseDiffers)
            Add(name, 0, Severity::Warning, "is " + found.spelledOnMedium + " on the medium (letter case differs)");
        if (!IsRiffWave(found.native))
            Add(name, 0, Severity::Warning, "is not a RIFF WAVE file, so it will not play");
    }

    fs::path root_;
    MediumIndex medium_;
    std::vector<Finding> findings_;
    std::string listBytes_;
    std::vector<ListEntry> entries_;
    std::vector<std::string> refusedOnCatalogPaths_; // as display text
    // The texts being judged, and who named them.
    PaneTextJudging judging_;
    struct PaneText {
        std::optional<PathSetting> setting;
        std::string_view value;
    };
    std::vector<PaneText> paneTexts_;
    std::vector<std::string_view> components_;       // scratch space of RefusedByWindows
    std::optional<SettingsLayout> layout_;
    std::vector<bool> used_; // by section: some entry reads it
};

} // namespace

int CheckReport::Count(Severity severity) const
{
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

int CheckReport::ExitCode() const
{
    if (cannotCheck)
        return 2;
    return Count(Severity::Error) > 0 ? 1 : 0;
}

CheckReport CheckMedium(const fs::path& medium)
{
    CheckReport report;
    try {
        report.findings = Checker(medium).Run();
    } catch (const CannotCheck& failure) {
        report.cannotCheck = failure.what();
    }
    return report;
}

} // namespace check
