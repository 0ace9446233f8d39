#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace catalog::ini {

// The index's table of sections by name, also the checker's of a folder's
// entries: open addressing with linear probing over numbers. Each slot
// keeps the low half of its name's hash beside the number, so probing and
// growing never touch what is numbered; the caller tells whether a number
// found under a hash has the name sought. At most half the slots are used,
// which keeps the probes short.
class SectionTable {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    SectionTable(); // room for the sections of a small file; it doubles as they come

    // The first number under `hash` for which `sameName(number)` is true,
    // or kNone.
    template <typename SameName>
    std::uint32_t Find(std::size_t hash, SameName sameName) const
    {
        const auto low = static_cast<std::uint32_t>(hash);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = low & mask; slots_[slot].number != kNone; slot = (slot + 1) & mask) {
            const Slot& at = slots_[slot];
            if (at.hash == low && sameName(at.number))
                return at.number;
        }
        return kNone;
    }

    // Room for `more` numbers to join without the table growing meanwhile.
    void Reserve(std::size_t more);
    // Fetches the slot a hash starts its probe at ahead of its use: the
    // numbers joining in a batch lie all over a large table.
    void Prefetch(std::size_t hash) const;
    void Insert(std::uint32_t number, std::size_t hash);
    // Takes out a number that is in the table under `hash`.
    void Remove(std::uint32_t number, std::size_t hash);

private:
    struct Slot {
        std::uint32_t number;
        std::uint32_t hash;
    };
    void Resize(std::size_t size);
    void Place(const Slot& entry);

    std::vector<Slot> slots_; // a power of two of them
    std::size_t count_ = 0;
};

} // namespace catalog::ini
