#pragma once

#include <span>
#include <string>

namespace catalog {

class CatalogIni;

// Gives every entry that has no program section yet an empty one through the
// settings store: the keys "Обзор", "INSTALL" and "DESCRIPTION", each empty.
// `entries` are the entry texts in the tree's depth-first order. Each entry is
// checked just before its writes, so an entry listed twice gets one section.
// A write that fails ends the run with EIniFileException; the sections
// written before it stay.
void GenerateSectionKeys(std::span<const std::string> entries, CatalogIni& ini);

} // namespace catalog
