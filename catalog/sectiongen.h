#pragma once

#include <span>
#include <string>
#include <string_view>

namespace catalog {

class CatalogIni;

// False for an entry whose text is empty or only blanks: the settings file
// trims those from a section name, which would leave the part of the file
// before any section, so such an entry never gets a section.
bool NamesASection(std::string_view entry);

// Gives every entry that has no program section yet an empty one through the
// settings store: the keys "Обзор", "INSTALL" and "DESCRIPTION", each empty.
// Entries that name no section are passed over.
// `entries` are the entry texts in the tree's depth-first order. Each entry is
// checked just before its writes, so an entry listed twice gets one section.
// A write that fails ends the run with EIniFileException; the sections
// written before it stay.
void GenerateSectionKeys(std::span<const std::string> entries, CatalogIni& ini);

} // namespace catalog
