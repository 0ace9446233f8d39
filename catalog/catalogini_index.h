#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogini_lines.h"
#include "catalogini_table.h"

// The settings text as the store parses it, with an index of the sections
// that is built only as far as the names asked for need, and kept when the
// text changes in one place.
namespace catalog::ini {

// Where the first section of a name lies: its header line, then its body up
// to the next header or the end of the text. The lines before the first
// header are the section with the empty name, which has no header line
// (headerBegin == bodyBegin).
struct SectionSpan {
    std::size_t headerBegin;
    std::size_t bodyBegin;
    std::size_t bodyEnd;
};

// One change to the text: [begin, end) becomes `text`.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

class IniText {
public:
    explicit IniText(std::string bytes);
    // Large, and spans handed out point into it: never copied.
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    const std::string& Bytes() const { return bytes_; }

    // The first section of the name, indexing as far as it takes; valid
    // until the next call that is not const.
    const SectionSpan* FindSection(std::string_view name);

    // Calls `visit` for each key line of the section in text order until it
    // returns true; gives back the line it stopped at.
    template <typename Visit>
    std::optional<KeyLine> ScanKeys(const SectionSpan& span, Visit visit) const
    {
        const std::string_view body = std::string_view(bytes_).substr(0, span.bodyEnd);
        for (std::size_t pos = span.bodyBegin; pos < body.size();) {
            const Line line = LineAt(body, pos);
            if (const auto key = ParseKeyLine(body, line); key && visit(*key))
                return key;
            pos = line.end;
        }
        return std::nullopt;
    }

    std::optional<KeyLine> FindKey(const SectionSpan& span, std::string_view key) const;

    // The change that sets the key in this text; every other byte stays.
    Edit KeyEditFor(std::string_view section, std::string_view key, std::string_view value);

    // Takes in bytes added at the end. The bytes before them end in a line
    // break, or the added ones start with one.
    void Append(std::string_view added);

    // Takes back bytes added at the end: the text becomes its first `size`
    // bytes, as it was before them.
    void TruncateTo(std::size_t size);

    // Makes a change that KeyEditFor gave, in place.
    void Apply(const Edit& edit);

    // Takes a new text whose first `prefix` and last `suffix` bytes are this
    // text's. The index is kept where the change leaves it valid, shifted
    // past the change; it is cut back to the change when a header moved or
    // changed there.
    void Replace(std::string bytes, std::size_t prefix, std::size_t suffix);
    // The same, finding the common ends itself.
    void Replace(std::string bytes);

private:
    // A section as indexed: the lines before the first header (always the
    // first entry), then one per header line in text order.
    struct Section {
        SectionSpan span;
        std::size_t hash; // of the name
        bool first;       // the first of its name, the one a name finds; once tabled
    };
    static constexpr std::uint32_t kNoSection = SectionTable::kNone;

    bool IndexedToEnd() const { return indexedTo_ == bytes_.size(); }
    // Moves to the next header line, or the end, closing the open section there.
    void AdvanceToNextHeader();
    // Indexes the header at indexedTo_ and the body after it; gives where it
    // lies in sections_.
    std::size_t IndexNextSection();
    void CutIndexAt(std::size_t pos);
    void ShiftIndex(std::size_t from, std::ptrdiff_t delta);

    // A section found past the index without indexing up to it, or a name
    // that no section has; valid until the text changes.
    struct Ahead {
        std::string name;
        std::optional<SectionSpan> span;
    };
    const Ahead& SeekAhead(std::string_view name);

    // The name a section has in the current text.
    std::string_view NameOf(std::size_t index) const;
    // The first section tabled under the name, by the table of names.
    template <typename SameName>
    std::size_t Probe(std::size_t hash, SameName sameName) const;
    std::size_t Lookup(std::string_view name, std::size_t hash) const;
    std::size_t Lookup(std::size_t index) const; // an earlier section of its name
    void TableTheRest();

    std::string bytes_;
    std::vector<Section> sections_;
    SectionTable table_;     // the first section of each name, by its index in sections_
    std::size_t tabled_ = 0; // the sections, from the first, whose names the table knows
    // Start-up asks for two sections of a file that may hold 100,000, so the
    // first few names missing from the index are sought past it without
    // indexing; after them the index is built, which pays for many lookups.
    // Each search reads the rest of the text once, about what building the
    // index costs, so four cost at most a few times the index they put off.
    // Four covers the two start-up sections twice: read ahead, then again by
    // the window when the file was read anew meanwhile (a file too recently
    // changed to trust its stamp), which drops what the searches found.
    std::vector<Ahead> ahead_;
    int quickSearchesLeft_ = 4;
    // The start of the first header not indexed yet, or the end of the text;
    // the last section's body runs to here.
    std::size_t indexedTo_ = 0;
};

} // namespace catalog::ini
