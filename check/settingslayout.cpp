#include "settingslayout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "catalog/cp1251.h"

namespace check {
namespace {

// The same blanks, line ends, headers and key lines as the settings store.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<std::string_view> HeaderName(std::string_view content)
{
    content = TrimLeft(content);
    if (!content.starts_with('['))
        return std::nullopt;
    const std::size_t close = content.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(content.substr(1, close - 1));
}

std::optional<SettingsKey> KeyLine(std::string_view content, int line)
{
    content = Trim(content);
    if (content.empty() || content.front() == ';')
        return std::nullopt;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = Trim(content.substr(0, equals));
    if (name.empty())
        return std::nullopt;
    std::string_view value = Trim(content.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find('\0'));
    return SettingsKey{name, value, line};
}

// Calls `visit(content, lineNumber)` for each line: a line ends at CR LF, a
// lone CR or a lone LF.
template <typename Visit>
void ForEachSettingsLine(std::string_view bytes, Visit visit)
{
    int number = 1;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        visit(bytes.substr(pos, end - pos), number++);
        pos = end;
        if (pos < bytes.size())
            pos += bytes.substr(pos, 2) == "\r\n" ? 2 : 1;
    }
}

} // namespace

std::size_t FoldedNameHash::operator()(std::string_view name) const noexcept
{
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : Trim(name)) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool FoldedNameEqual::operator()(std::string_view a, std::string_view b) const noexcept
{
    return catalog::EqualsIgnoreAsciiCase(Trim(a), Trim(b));
}

const SettingsKey* SettingsSection::Find(std::string_view key) const
{
    key = Trim(key);
    for (const SettingsKey& candidate : keys)
        if (catalog::EqualsIgnoreAsciiCase(candidate.name, key))
            return &candidate;
    return nullptr;
}

SettingsLayout::SettingsLayout(std::string_view bytes)
{
    sections_.push_back({});
    first_.emplace(std::string_view(), 0);
    // A repeated key is found by a scan of the few keys a section has, and
    // through a set once a section has many.
    constexpr std::size_t kScanned = 8;
    std::unordered_set<std::string_view, FoldedNameHash, FoldedNameEqual> manyKeys;
    const auto repeated = [&](std::string_view name) {
        const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(sections_.back().firstKey);
        if (keys_.end() - begin <= static_cast<std::ptrdiff_t>(kScanned))
            return std::any_of(begin, keys_.end(), [&](const SettingsKey& key) { return FoldedNameEqual()(key.name, name); });
        if (manyKeys.empty())
            for (auto it = begin; it != keys_.end(); ++it)
                manyKeys.insert(it->name);
        return !manyKeys.insert(name).second;
    };
    ForEachSettingsLine(bytes, [&](std::string_view content, int line) {
        if (const auto name = HeaderName(content)) {
            if (!manyKeys.empty())
                manyKeys = {};
            SettingsSection& section = sections_.emplace_back();
            section.firstKey = keys_.size();
            section.name = *name;
            section.line = line;
            const auto [it, added] = first_.emplace(*name, sections_.size() - 1);
            if (!added)
                section.repeatsLine = sections_[it->second].line;
        } else if (auto key = KeyLine(content, line)) {
            if (!repeated(key->name))
                keys_.push_back(*key);
        }
    });
    // The list of keys stands now, so the sections can view their parts of it.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const std::size_t end = i + 1 < sections_.size() ? sections_[i + 1].firstKey : keys_.size();
        sections_[i].keys = std::span<const SettingsKey>(keys_).subspan(sections_[i].firstKey, end - sections_[i].firstKey);
    }
}

const SettingsSection* SettingsLayout::Find(std::string_view name) const
{
    const auto it = first_.find(name);
    return it == first_.end() ? nullptr : &sections_[it->second];
}

} // namespace check
