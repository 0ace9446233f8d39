#include "medianames.h"

#include <unordered_map>

#include "catalog/cp1251.h"
#include "display.h"

namespace check {
namespace {

// The name as a case-insensitive system compares it: Windows-1251 letters
// folded where the name has a spelling there, ASCII letters otherwise.
std::string CaseKey(const std::string& name, const catalog::EncodeResult& encoded)
{
    if (encoded.ok())
        return catalog::LowerCp1251(encoded.bytes);
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    return key;
}

} // namespace

void CheckMediumNames(MediumIndex& medium, std::vector<Finding>& findings)
{
    const auto warn = [&](std::string file, std::string message) {
        findings.push_back({std::move(file), 0, Severity::Warning, std::move(message)});
    };
    std::unordered_map<std::string, std::string> byCaseKey;
    medium.ForEachFolder(
        [&](const std::string& folder, const std::vector<std::string>& names) {
            byCaseKey.clear();
            for (const std::string& name : names) {
                const std::string shown = folder.empty() ? Printable(name) : folder + "\\" + Printable(name);
                const catalog::EncodeResult encoded = catalog::EncodeCp1251(name);
                if (!encoded.ok())
                    warn(shown, "the name holds characters that Windows-1251 lacks, so no catalog file can name it");
                if (const std::size_t length = CharacterCount(name); length > kJolietNameLimit)
                    warn(shown, "the name is " + std::to_string(length) + " characters long; a Joliet disc keeps at most " +
                                    std::to_string(kJolietNameLimit));
                const auto [it, added] = byCaseKey.emplace(CaseKey(name, encoded), name);
                if (!added)
                    warn(shown, "the name differs from \"" + Printable(it->second) +
                                    "\" only in letter case; the two collide on Windows and on a Joliet disc");
            }
        },
        [&](const UnreadableFolder& folder) {
            warn(folder.shown.empty() ? "." : folder.shown,
                 "the folder cannot be read (" + folder.reason + "); its names are not checked");
        });
}

} // namespace check
