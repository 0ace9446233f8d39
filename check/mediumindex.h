#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <deque>
#include <unordered_map>
#include <vector>

// The folders of a medium as the checker sees them: each folder is listed
// once, when first needed, and every catalog path is resolved through those
// listings, the way the catalog program resolves it ("\" and "/" separate
// components; a name missing as written is matched without regard to letter
// case).
namespace check {

enum class Kind { Missing, File, Folder, Other };

struct Resolution {
    enum class Outcome { Found, Missing, OutsideMedium } outcome = Outcome::Missing;
    Kind kind = Kind::Missing;
    std::filesystem::path native;
    // Set when some component was found only by ignoring letter case: the
    // path as the medium spells it, "\"-separated, as display text.
    bool caseDiffers = false;
    std::string spelledOnMedium;
};

// A folder whose listing could not be read, with the system's reason.
struct UnreadableFolder {
    std::string shown;
    std::string reason;
};

class MediumIndex {
public:
    explicit MediumIndex(std::filesystem::path root);

    // Resolves a relative catalog path (Windows-1251 bytes) from the
    // medium's root; a leading separator also starts at the root.
    Resolution Resolve(std::string_view cp1251Path);

    // Visits every folder of the medium once, without following symbolic
    // links: `visit(shownFolder, names)` gets the folder's path as display
    // text ("" for the root) and the names it holds, as the system spells
    // them, in byte order. Folders that cannot be listed are reported instead.
    void ForEachFolder(const std::function<void(const std::string&, const std::vector<std::string>&)>& visit,
                       const std::function<void(const UnreadableFolder&)>& unreadable);

private:
    struct Entry {
        std::string name;        // as the system spells it (UTF-8 on Windows)
        std::filesystem::file_type linkType;  // the entry itself
        bool targetKnown = false;
        Kind target = Kind::Missing;  // what it leads to, symbolic links followed
        int folder = -1;         // its listing, once made
    };
    struct Folder {
        std::filesystem::path path;
        std::string shown;
        int parent = -1;
        bool listed = false;
        std::string error;
        std::vector<Entry> entries;
        std::unordered_map<std::string, int> exact;   // decoded name -> entry
        std::unordered_map<std::string, int> folded;  // lower-case Windows-1251 -> entry
    };

    Folder& Listed(int folder);
    int ChildFolder(int folder, int entry);
    Kind TargetKind(int folder, int entry);
    int NewFolder(std::filesystem::path path, std::string shown, int parent);

    std::deque<Folder> folders_;  // stays put as it grows
};

// The name as the system spells it (UTF-8 on Windows, raw bytes elsewhere).
std::string NativeName(const std::filesystem::path& name);

} // namespace check
