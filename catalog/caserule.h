#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which entry of a folder a catalog name means, as a Windows medium finds
// it: the entry named exactly as written, else the first by name among those
// that match without regard to letter case. The catalog window, the editor
// and the checker all choose by this rule, so they agree on every name.
// Letter case is that of Windows-1251: ASCII and every Cyrillic letter of
// the code page, Ё/ё and Ў/ў, Ґ/ґ and the other Ukrainian and Serbian ones
// included.
namespace catalog {

// The name as a case-blind comparison sees it (Windows-1251 bytes).
std::string CaseKey(std::string_view cp1251);

// Of two entries that match alike, the one that wins, by their spellings.
inline bool FirstByName(std::string_view spelling, std::string_view other)
{
    return spelling < other;
}

// Offered a folder's entries one by one, keeps the one the rule chooses.
class NameChoice {
public:
    // `wanted`: Windows-1251 bytes.
    explicit NameChoice(std::string_view wanted);

    // Offers an entry by its spelling (see SpellingOf); true when it is the
    // choice from now on.
    bool Offer(std::string_view spelling);

    bool Found() const { return rank_ != Rank::None; }
    // Whether the choice is named exactly as written.
    bool Exact() const { return rank_ == Rank::Exact; }
    const std::string& Spelling() const { return spelling_; }

private:
    enum class Rank { None, CaseBlind, Exact };

    std::string wanted_;
    std::string wantedKey_;
    Rank rank_ = Rank::None;
    std::string spelling_;
};

} // namespace catalog
