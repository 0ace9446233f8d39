/*
 * Ranks each offered spelling against the wanted name and keeps the best so far, so the order of
 * offers doesn't affect the final choice.
 */
#include "caserule.h"

#include "cp1251.h"
#include "systemnames.h"

namespace catalog {

std::string CaseKey(std::string_view cp1251)
{
    return LowerCp1251(cp1251);
}

NameChoice::NameChoice(std::string_view wanted)
    : wanted_(wanted)
    , wantedKey_(CaseKey(wanted))
{
}

bool NameChoice::Offer(std::string_view spelling)
{
    const std::optional<std::string> name = CatalogNameOf(spelling);
    if (!name)
        return false;
    Rank rank = Rank::None;
    if (*name == wanted_)
        rank = Rank::Exact;
    else if (CaseKey(*name) == wantedKey_)
        rank = Rank::CaseBlind;
    // A higher rank wins even if it sorts later; at equal rank only a strictly smaller spelling
    // does, so repeating the current choice returns false.
    if (rank == Rank::None || rank < rank_ || (rank == rank_ && !FirstByName(spelling, spelling_)))
        return false;
    rank_ = rank;
    spelling_ = std::string(spelling);
    return true;
}

} // namespace catalog
