/*
 * Keeps section numbers in one array of slots, probing from a hash's home slot to the first free
 * one; since the size is a power of two, a mask picks the home. Searches stop at a free slot, so
 * removal must close gaps, and growth places the entries anew because the mask changes.
 */
#include "catalogini_table.h"

namespace catalog::ini {

SectionTable::SectionTable()
    : slots_(16, Slot{kNone, 0})
{
}

void SectionTable::Reserve(std::size_t more)
{
    std::size_t size = slots_.size();
    // Sixteen slots take eight numbers; with eight in, asking room for one more gives 18 > 16 and
    // doubles to 32.
    while (2 * (count_ + more) > size)
        size *= 2;
    if (size > slots_.size())
        Resize(size);
}

void SectionTable::Prefetch(std::size_t hash) const
{
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

void SectionTable::Insert(std::uint32_t number, std::size_t hash)
{
    Place(Slot{number, static_cast<std::uint32_t>(hash)});
    ++count_;
}

void SectionTable::Place(const Slot& entry)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = entry.hash & mask;
    while (slots_[slot].number != kNone)
        slot = (slot + 1) & mask;
    slots_[slot] = entry;
}

void SectionTable::Resize(std::size_t size)
{
    std::vector<Slot> previous(size, Slot{kNone, 0});
    previous.swap(slots_);
    for (const Slot& entry : previous)
        if (entry.number != kNone)
            Place(entry);
}

// The entries after the freed slot move back into it where their probe
// passes it, so no search stops short of them.
void SectionTable::Remove(std::uint32_t number, std::size_t hash)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = static_cast<std::uint32_t>(hash) & mask;
    while (slots_[hole].number != number)
        hole = (hole + 1) & mask;
    for (std::size_t slot = (hole + 1) & mask; slots_[slot].number != kNone; slot = (slot + 1) & mask) {
        const std::size_t home = slots_[slot].hash & mask;
        // Whether `home` lies cyclically in (hole, slot]: then it stays.
        const bool stays = hole < slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
        // Past the wrap, with the hole at 14 and the entry at 1 of 16, home 15 stays but home 14
        // moves.
        if (!stays) {
            slots_[hole] = slots_[slot];
            hole = slot;
        }
    }
    slots_[hole].number = kNone;
    --count_;
}

} // namespace catalog::ini
