#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/catalogini_lines.h"
#include "catalog/catalogini_table.h"

// Where things stand in a settings file: the line of each section header and
// of each key, read by the same line, header and key rules as the settings
// store, so that a finding can name the line an editor jumps to. The values
// themselves are taken from the store.
namespace check {

struct SettingsKey {
    std::string_view name;
    std::string_view value; // as read, before the store's length limit
    int line = 0;
};

struct SettingsSection {
    std::string_view name;
    int line = 0; // 0 for the lines before the first header
    // Its keys in file order, a repeated key only the first time.
    std::span<const SettingsKey> keys;
    std::size_t firstKey = 0; // where `keys` starts in the layout's list
    // Set on a later section of a name that an earlier one already has;
    // the store reads only the first.
    int repeatsLine = -1;

    const SettingsKey* Find(std::string_view key) const;
};

// Names as the store compares them: ASCII letters without regard to case.
// The store cuts the blanks around a name, so the keys are taken trimmed.
template <typename Value>
using FoldedNameMap =
    std::unordered_map<std::string_view, Value, catalog::ini::AsciiCaseHash, catalog::ini::AsciiCaseEqual>;

class SettingsLayout {
public:
    // The file's bytes, read as the store reads them: a file with the
    // UTF-16 mark as its Windows-1251 text, one byte for each unit. The
    // layout keeps them, since its names and values view them.
    explicit SettingsLayout(std::string fileBytes);
    // The sections view the layout's own list of keys.
    SettingsLayout(const SettingsLayout&) = delete;
    SettingsLayout& operator=(const SettingsLayout&) = delete;

    // Every section in file order, the lines before the first header first.
    const std::vector<SettingsSection>& sections() const { return sections_; }
    // The section the store reads for that name, if any.
    const SettingsSection* Find(std::string_view name) const;

private:
    std::string text_; // the names and values view it
    std::vector<SettingsSection> sections_;
    std::vector<SettingsKey> keys_;    // of all sections, section by section
    // The first section of each name, as the store's own index finds it.
    catalog::ini::SectionTable first_;

    std::uint32_t FirstSection(std::string_view name, std::size_t hash) const;
};

} // namespace check
