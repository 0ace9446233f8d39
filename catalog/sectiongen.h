#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

class CatalogIni;

// False for an entry whose text is empty or only blanks: the settings file
// trims those from a section name, which would leave the part of the file
// before any section, so such an entry never gets a section.
bool NamesASection(std::string_view entry);

// The lines text mode appends for an entry, as Windows-1251 bytes: an empty
// line, the header "[" entry "]", and the keys "Обзор", "INSTALL" and
// "DESCRIPTION", each with "=" and no value.
std::array<std::string, 5> SectionLines(std::string_view entry);

// The characters those lines add to the settings text, each line with its
// CR LF, as a text pane's capacity counts them.
std::size_t SectionTextSize(std::string_view entry);

// The entries that get a section, decided before anything is written: those
// that name a section the settings file holds no key of. `entryAt(n)` gives
// entry n of `count`, in the tree's depth-first order. Nothing when their
// sections would add more than `room` characters (see SectionTextSize): the
// search stops there, so a list of millions of entries costs neither the
// time to look at all of them nor memory beyond what the result may hold.
std::optional<std::vector<int>> EntriesWithoutSection(int count, const std::function<std::string(int)>& entryAt,
                                                      const CatalogIni& ini, std::size_t room);

// Gives every entry that has no program section yet an empty one through the
// settings store: the keys "Обзор", "INSTALL" and "DESCRIPTION", each empty.
// Entries that name no section are passed over.
// `entries` are the entry texts in the tree's depth-first order. Each entry is
// checked just before its writes, so an entry listed twice gets one section.
// A write that fails ends the run with EIniFileException; the sections
// written before it stay.
void GenerateSectionKeys(std::span<const std::string> entries, CatalogIni& ini);

} // namespace catalog
