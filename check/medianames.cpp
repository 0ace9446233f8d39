/*
 * Walks the medium folder by folder and appends a warning for each name that would cause trouble
 * elsewhere. MediumIndex lists the folders and hands over the names of one at a time, sorted, so
 * the warnings come in a stable order. Each name goes through every check and can earn several
 * warnings. Only the two checks on what Windows refuses skip paths the catalog's checks have
 * already reported.
 */
#include "medianames.h"

#include <algorithm>
#include <unordered_map>

#include "display.h"
#include "windowsnames.h"

namespace check {

void CheckMediumNames(MediumIndex& medium, const std::vector<std::string>& onCatalogPaths,
                      std::vector<Finding>& findings)
{
    const auto reported = [&](const std::string& path) {
        // Compares whole strings, so the paths passed in must be spelled just as `shown` builds
        // them, letter case included.
        return std::find(onCatalogPaths.begin(), onCatalogPaths.end(), path) != onCatalogPaths.end();
    };
    const auto warn = [&](std::string file, std::string message) {
        findings.push_back({std::move(file), 0, Severity::Warning, std::move(message)});
    };
    std::unordered_map<std::string_view, std::string_view> byCaseKey;
    medium.ForEachFolder(
        [&](int folder, const std::vector<NameOnMedium>& names) {
            // Emptied for each folder, since equal names in different folders do not collide.
            byCaseKey.clear();
            const std::string folderPath = medium.ShownFolder(folder);
            const auto shown = [&](std::string_view name) {
                return folderPath.empty() ? Printable(name) : folderPath + "\\" + Printable(name);
            };
            // Characters of the folder's path from the root, with the separator after it.
            const std::size_t folderLength = folderPath.empty() ? 0 : CharacterCount(folderPath) + 1;
            // A path's length is the folder's part plus the name: List.txt in Autorun gives 8 + 8
            // = 16.
            for (const NameOnMedium& name : names) {
                if (const auto why = WindowsRefusesName(name.name); why && !reported(shown(name.name)))
                    warn(shown(name.name), "Windows refuses the name: it " + *why);
                // Reported where the path first grows too long, not for all below.
                if (const std::size_t length = folderLength + CharacterCount(name.name);
                    length > kWindowsPathLimit && folderLength <= kWindowsPathLimit && !reported(shown(name.name)))
                    warn(shown(name.name), "the path is " + std::to_string(length) +
                                               " characters long; Windows takes at most " +
                                               std::to_string(kWindowsPathLimit) + " after the drive");
                if (!name.encodable)
                    warn(shown(name.name),
                         "the name holds characters that Windows-1251 lacks, so no catalog file can name it");
                if (const std::size_t length = CharacterCount(name.name); length > kJolietNameLimit)
                    warn(shown(name.name), "the name is " + std::to_string(length) +
                                               " characters long; a Joliet disc keeps at most " +
                                               std::to_string(kJolietNameLimit));
                // The first name with a key stays in the map, and later ones are reported against
                // it: README, Readme and readme give two warnings, both naming README.
                const auto [it, added] = byCaseKey.emplace(name.caseKey, name.name);
                if (!added)
                    warn(shown(name.name), "the name differs from \"" + Printable(it->second) +
                                               "\" only in letter case; the two collide on Windows and on a Joliet "
                                               "disc");
            }
        },
        [&](int folder, const std::string& reason) {
            // The root's path is empty, so it is shown as "."; the walk then goes on with the
            // other folders.
            const std::string path = medium.ShownFolder(folder);
            warn(path.empty() ? "." : path, "the folder cannot be read (" + reason + "); its names are not checked");
        });
}

} // namespace check
