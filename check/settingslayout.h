#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where things stand in a settings file: the line of each section header and
// of each key, read by the same line, header and key rules as the settings
// store, so that a finding can name the line an editor jumps to. The values
// themselves are taken from the store.
namespace check {

struct SettingsKey {
    std::string_view name;
    std::string_view value;  // as read, before the store's length limit
    int line = 0;
};

struct SettingsSection {
    std::string_view name;
    int line = 0;  // 0 for the lines before the first header
    // Its keys in file order, a repeated key only the first time.
    std::vector<SettingsKey> keys;
    // Set on a later section of a name that an earlier one already has;
    // the store reads only the first.
    int repeatsLine = -1;

    const SettingsKey* Find(std::string_view key) const;
};

class SettingsLayout {
public:
    explicit SettingsLayout(std::string_view bytes);

    // Every section in file order, the lines before the first header first.
    const std::vector<SettingsSection>& sections() const { return sections_; }
    // The section the store reads for that name, if any.
    const SettingsSection* Find(std::string_view name) const;

private:
    std::vector<SettingsSection> sections_;
    std::unordered_map<std::string, std::size_t> first_;  // folded name -> section
};

// A section or key name as the store compares it: without blanks around
// it, ASCII letters in lower case.
std::string FoldedName(std::string_view name);

} // namespace check
