/*
 * Resolves autorun.inf on the medium, reads it and appends problems to the caller's findings. If
 * it is not a file or cannot be opened, one finding is added and the check ends there. Otherwise
 * the text is split into sections, a function per key cuts the file name out of `open` and `icon`,
 * and each name is looked up on the medium. A missing or blank `open` passes through that loop
 * silently and gets its warning at the end.
 */
#include "autoruninf.h"

#include <string>
#include <string_view>

#include "catalog/catalogini_lines.h"
#include "catalog/errors.h"
#include "catalog/fileio.h"
#include "display.h"
#include "settingslayout.h"

namespace check {
namespace {

// The program of an `open` command line: quoted, or up to the first blank.
std::string_view ProgramOf(std::string_view command)
{
    if (command.starts_with('"')) {
        command.remove_prefix(1);
        // Without a closing quote, find gives npos and the whole rest is taken.
        return command.substr(0, command.find('"'));
    }
    return command.substr(0, command.find(' '));
}

std::string_view Unquoted(std::string_view text)
{
    text = catalog::ini::Trim(text);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        return text.substr(1, text.size() - 2);
    return text;
}

// The file of an `icon` value, "file" or "file,index", either quoted.
std::string_view IconFileOf(std::string_view icon)
{
    const std::size_t comma = icon.rfind(',');
    if (comma == std::string_view::npos)
        return Unquoted(icon);
    const std::string_view index = icon.substr(comma + 1);
    // Only a numeric tail is an index: "app.exe,-2" gives app.exe, while "a,b.ico" stays whole.
    const bool numeric = !index.empty() && index.find_first_not_of("-0123456789 ") == std::string_view::npos;
    return Unquoted(numeric ? icon.substr(0, comma) : icon);
}

} // namespace

void CheckAutorunInf(MediumIndex& medium, std::vector<Finding>& findings)
{
    const Resolution found = medium.Resolve(kAutorunInf, MediumIndex::NativePath::Make);
    if (found.kind != Kind::File) {
        findings.push_back({kAutorunInf, 0, Severity::Warning,
                            "does not exist, so the catalog will not start by itself from a disc"});
        return;
    }
    std::string bytes;
    try {
        bytes = catalog::ReadFileBytes(found.native);
    } catch (const catalog::EFOpenError& error) {
        findings.push_back({kAutorunInf, 0, Severity::Error, std::string("cannot be read: ") + error.what()});
        return;
    }
    const SettingsLayout layout(bytes);
    const SettingsSection* autorun = layout.Find("autorun");
    struct Key {
        const char* name;
        std::string_view (*file)(std::string_view);
    };
    for (const Key key : {Key{"open", ProgramOf}, Key{"icon", IconFileOf}}) {
        const SettingsKey* setting = autorun ? autorun->Find(key.name) : nullptr;
        const std::string_view file = setting ? key.file(catalog::ini::Trim(setting->value)) : "";
        // Skipping empty names also guarantees that `setting` is not null below.
        if (file.empty())
            continue;
        const Resolution named = medium.Resolve(file);
        if (named.kind != Kind::File)
            findings.push_back(
                {kAutorunInf, setting->line, Severity::Error,
                 std::string(key.name) + " names " + ShownCatalogText(file) +
                     (named.kind == Kind::Missing ? ", which the medium does not have" : ", which is not a file")});
    }
    const SettingsKey* open = autorun ? autorun->Find("open") : nullptr;
    if (!open || catalog::ini::Trim(open->value).empty())
        findings.push_back({kAutorunInf, autorun ? autorun->line : 0, Severity::Warning,
                            "names no program to open, so the catalog will not start by itself from a disc"});
}

} // namespace check
