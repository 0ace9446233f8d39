/*
 * Reads a settings file once, in the constructor, into a list of sections and one flat list of
 * keys, each with its line number. The names and values view the layout's own text and each
 * section's span views the flat list, so neither may change once the constructor is done. Looking
 * up a section goes through a table of hashes; looking up a key scans the section's span.
 */
#include "settingslayout.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "catalog/catalogini_form.h"
#include "catalog/cp1251.h"

namespace check {
namespace ini = catalog::ini;

namespace {

std::optional<SettingsKey> KeyLine(std::string_view bytes, const ini::Line& line, int number)
{
    const auto key = ini::ParseKeyLine(bytes, line);
    if (!key)
        return std::nullopt;
    return SettingsKey{key->name, ini::UnquotedValue(key->value), number};
}

} // namespace

// Repeated keys were left out when the layout was built, so the first match is the only one. The
// pointer is good for as long as the layout lives.
const SettingsKey* SettingsSection::Find(std::string_view key) const
{
    key = ini::Trim(key);
    for (const SettingsKey& candidate : keys)
        if (catalog::EqualsIgnoreAsciiCase(candidate.name, key))
            return &candidate;
    return nullptr;
}

namespace {

std::string ParsedText(std::string fileBytes)
{
    // The form is settled before the bytes are moved from. Text that is already in the ANSI form
    // is passed on without a copy.
    const ini::FileForm form = ini::FormOf(fileBytes);
    return form == ini::FileForm::Ansi ? std::move(fileBytes) : ini::ParsedText(form, fileBytes);
}

} // namespace

SettingsLayout::SettingsLayout(std::string fileBytes)
    : text_(ParsedText(std::move(fileBytes)))
{
    // Taken from the member, since the parameter has been moved from by now.
    const std::string_view bytes = text_;
    // A header is a line that holds a "[", and a key one that holds a "=",
    // so the fewer of each and the lines bound their counts.
    const auto count = [&](char c) { return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), c)); };
    // A "\r\n" counts twice, which only makes the bound larger: "a=1\r\nb=2" gives 3 for two
    // lines.
    const std::size_t lines = count('\r') + count('\n') + 1;
    sections_.reserve(std::min(count('['), lines) + 1);
    first_.Reserve(sections_.capacity());
    keys_.reserve(std::min(count('='), lines));
    sections_.push_back({});
    // Section 0 has an empty name and goes into the table too, so looking up an empty name finds
    // the lines before the first header.
    first_.Insert(0, ini::AsciiCaseHash()(std::string_view()));
    // A repeated key is found by a scan of the few keys a section has, and
    // through a set once a section has many.
    constexpr std::size_t kScanned = 8;
    std::unordered_set<std::string_view, ini::AsciiCaseHash, ini::AsciiCaseEqual> manyKeys;
    const auto repeated = [&](std::string_view name) {
        const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(sections_.back().firstKey);
        // The ninth key of a section still meets eight and is scanned for; the tenth meets nine,
        // which fill the set first.
        if (keys_.end() - begin <= static_cast<std::ptrdiff_t>(kScanned))
            return std::any_of(begin, keys_.end(),
                               [&](const SettingsKey& key) { return ini::AsciiCaseEqual()(key.name, name); });
        if (manyKeys.empty())
            for (auto it = begin; it != keys_.end(); ++it)
                manyKeys.insert(it->name);
        // This also records the name, so a new key must be added to the list right after the call.
        return !manyKeys.insert(name).second;
    };
    int number = 0;
    ini::ForEachLineSpan(bytes, [&](const ini::Line& line) {
        ++number;
        if (const auto name = ini::HeaderName(line.Content(bytes))) {
            if (!manyKeys.empty())
                manyKeys = {};
            const std::size_t hash = ini::AsciiCaseHash()(*name);
            const std::uint32_t first = FirstSection(*name, hash);
            SettingsSection& section = sections_.emplace_back();
            // A section without keys shares this index with the next one and so gets an empty
            // span.
            section.firstKey = keys_.size();
            section.name = *name;
            section.line = number;
            // Only the first section of a name enters the table, so a third one also points back
            // to the first one's line.
            if (first == ini::SectionTable::kNone)
                first_.Insert(static_cast<std::uint32_t>(sections_.size() - 1), hash);
            else
                section.repeatsLine = sections_[first].line;
        } else if (const auto key = KeyLine(bytes, line, number)) {
            if (!repeated(key->name))
                keys_.push_back(*key);
        }
    });
    // The list of keys stands now, so the sections can view their parts of it.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        // With starts at 0, 2 and 2 and five keys in all, the sections get 2, 0 and 3 keys.
        const std::size_t end = i + 1 < sections_.size() ? sections_[i + 1].firstKey : keys_.size();
        sections_[i].keys = std::span<const SettingsKey>(keys_).subspan(sections_[i].firstKey,
                                                                        end - sections_[i].firstKey);
    }
}

// The table is searched by hash and yields section indices, so the names are compared here. The
// hash must come from AsciiCaseHash, as it did on insertion.
std::uint32_t SettingsLayout::FirstSection(std::string_view name, std::size_t hash) const
{
    return first_.Find(hash, [&](std::uint32_t section) { return ini::AsciiCaseEqual()(sections_[section].name, name); });
}

const SettingsSection* SettingsLayout::Find(std::string_view name) const
{
    // Trimmed before hashing, since blanks around the name would change the hash.
    name = ini::Trim(name);
    const std::uint32_t first = FirstSection(name, ini::AsciiCaseHash()(name));
    return first == ini::SectionTable::kNone ? nullptr : &sections_[first];
}

} // namespace check
