#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalogini_table.h"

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
    // The path as the system takes it, only when asked for: a path object
    // is made only where one is used, as most of these are only opened.
    std::filesystem::path::string_type native;
    // Set when some component was found only by ignoring letter case: the
    // path as the medium spells it, "\"-separated, as display text.
    bool caseDiffers = false;
    std::string spelledOnMedium;
};

// One name of a folder, for the checks of names.
struct NameOnMedium {
    std::string_view name;    // as the system spells it
    std::string_view caseKey; // the name as a case-blind system compares it
    bool encodable;           // Windows-1251 has every character of it
};

class MediumIndex {
public:
    explicit MediumIndex(std::filesystem::path root);

    // Resolves a relative catalog path (Windows-1251 bytes) from the
    // medium's root; a leading separator also starts at the root.
    // Making the native path costs more than the rest; most callers need
    // only the outcome.
    enum class NativePath { Skip, Make };
    Resolution Resolve(std::string_view cp1251Path, NativePath native = NativePath::Skip);

    // Visits every folder of the medium once, without following symbolic
    // links: `visit(folder, names)` gets the folder's number and its names
    // in byte order; `unreadable(folder, reason)` gets a folder that cannot
    // be listed instead.
    void ForEachFolder(const std::function<void(int, const std::vector<NameOnMedium>&)>& visit,
                       const std::function<void(int, const std::string&)>& unreadable);

    // A folder's path from the root as display text, "\"-separated; empty
    // for the root.
    std::string ShownFolder(int folder) const;

private:
    // Where a text stands in its folder's `names`.
    struct TextSpan {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    struct Entry {
        TextSpan name;        // as the system spells it (UTF-8 on Windows)
        TextSpan catalogName; // the catalog's bytes of it, when encodable
        TextSpan caseKey;     // lower-case Windows-1251, or lower-case ASCII when not encodable
        bool encodable = false;
        std::filesystem::file_type linkType; // the entry itself
        bool targetKnown = false;
        Kind target = Kind::Missing; // what it leads to, symbolic links followed
        int folder = -1;             // its listing, once made
    };
    // Entry numbers by name, for a folder of more than kScannedEntries
    // entries: tables of numbers, so a folder of thousands of names costs
    // no allocation for each.
    struct NameTables {
        catalog::ini::SectionTable exact;  // the catalog's bytes of the name
        catalog::ini::SectionTable folded; // lower-case Windows-1251
    };
    // A folder's path as the system takes it; a path object is made only
    // where one is needed, since most folders are only listed.
    using NativeString = std::filesystem::path::string_type;
    struct Folder {
        NativeString path;
        int parent = -1;
        int parentEntry = -1; // its entry in the parent's listing
        bool listed = false;
        std::string error;
        std::vector<Entry> entries;
        // The texts of all its entries in one, as a folder may hold many.
        std::string names;
        std::string_view Text(TextSpan span) const { return std::string_view(names).substr(span.at, span.size); }
        std::string_view Name(const Entry& entry) const { return Text(entry.name); }
        std::unique_ptr<NameTables> tables; // only for folders of more than kScannedEntries entries
    };

    static constexpr std::size_t kScannedEntries = 8;
    static bool FirstByName(const Folder& folder, const Entry& candidate, const Entry& best);
    static TextSpan Append(Folder& folder, std::string_view text);
    // The entry of that name (the catalog's bytes), or of that case key;
    // -1 when there is none. Several alike: the first by name.
    static int FindExact(const Folder& folder, std::string_view name);
    static int FindFolded(const Folder& folder, std::string_view caseKey);
    // The entry whose `key` is `text`, through the table when there is one.
    static int Find(const Folder& folder, const catalog::ini::SectionTable* table, TextSpan Entry::*key,
                    std::string_view text);
    static int FindInTable(const Folder& folder, const catalog::ini::SectionTable& table, TextSpan Entry::*key,
                           std::string_view text, std::size_t hash);
    static void IndexNames(Folder& folder);

    Folder& Listed(int folder);
    int ChildFolder(int folder, int entry);
    Kind TargetKind(int folder, int entry);
    // The names of the steps a resolution took, "\"-separated.
    std::string Spelled() const;

    std::deque<Folder> folders_; // stays put as it grows
    // Scratch space of Resolve, kept to spare allocations.
    std::vector<std::string_view> components_;
    std::vector<std::pair<int, int>> steps_; // folder and entry of each step
};

} // namespace check
