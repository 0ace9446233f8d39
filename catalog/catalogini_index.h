#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogini_lines.h"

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
    // The index points into itself, so the text never moves.
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    const std::string& Bytes() const { return bytes_; }

    // The first section of the name, indexing as far as it takes. Names are
    // asked for without blanks around them, as the text's names are read.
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
    struct Header {
        std::size_t begin;
        SectionSpan* span;         // null for a later section of a name already met
        const std::string* name;   // the index's key for `span`
    };

    bool IndexedToEnd() const { return indexedTo_ == bytes_.size(); }
    // Moves to the next header line, or the end, closing the open section there.
    void AdvanceToNextHeader();
    // Indexes the header at indexedTo_ and the body after it; gives its span
    // when it is the first of its name.
    const SectionSpan* IndexNextSection();
    void CutIndexAt(std::size_t pos);
    void ShiftIndex(std::size_t from, std::ptrdiff_t delta);

    std::string bytes_;
    std::unordered_map<std::string, SectionSpan, AsciiCaseHash, AsciiCaseEqual> sections_;
    std::vector<Header> headers_;  // every header indexed so far, in text order
    SectionSpan* unnamed_;         // the lines before the first header
    SectionSpan* open_;            // the last section indexed, when the first of its name
    // The start of the first header not indexed yet, or the end of the text;
    // the open section's body runs to here.
    std::size_t indexedTo_ = 0;
};

} // namespace catalog::ini
