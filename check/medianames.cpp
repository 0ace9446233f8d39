#include "medianames.h"

#include <unordered_map>

#include "display.h"

namespace check {

void CheckMediumNames(MediumIndex& medium, std::vector<Finding>& findings)
{
    const auto warn = [&](std::string file, std::string message) {
        findings.push_back({std::move(file), 0, Severity::Warning, std::move(message)});
    };
    std::unordered_map<std::string_view, std::string_view> byCaseKey;
    medium.ForEachFolder(
        [&](int folder, const std::vector<NameOnMedium>& names) {
            byCaseKey.clear();
            const auto shown = [&](std::string_view name) {
                const std::string path = medium.ShownFolder(folder);
                return path.empty() ? Printable(name) : path + "\\" + Printable(name);
            };
            for (const NameOnMedium& name : names) {
                if (!name.encodable)
                    warn(shown(name.name),
                         "the name holds characters that Windows-1251 lacks, so no catalog file can name it");
                if (const std::size_t length = CharacterCount(name.name); length > kJolietNameLimit)
                    warn(shown(name.name), "the name is " + std::to_string(length) +
                                               " characters long; a Joliet disc keeps at most " +
                                               std::to_string(kJolietNameLimit));
                const auto [it, added] = byCaseKey.emplace(name.caseKey, name.name);
                if (!added)
                    warn(shown(name.name), "the name differs from \"" + Printable(it->second) +
                                               "\" only in letter case; the two collide on Windows and on a Joliet "
                                               "disc");
            }
        },
        [&](int folder, const std::string& reason) {
            const std::string path = medium.ShownFolder(folder);
            warn(path.empty() ? "." : path, "the folder cannot be read (" + reason + "); its names are not checked");
        });
}

} // namespace check
