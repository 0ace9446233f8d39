// The catalog checker over any list and settings file: it never fails to
// check a medium that has both files, everything it prints is clean UTF-8,
// every line it names lies in its file, and its reading of the settings file
// agrees with the settings store's.
#include "catalog/catalogini.h"
#include "catalog/textrules.h"
#include "check/checker.h"
#include "check/display.h"
#include "check/settingslayout.h"

#include "fuzzcheck.h"
#include "scratchfile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

// One medium per fuzzing process, with a few files for paths to find.
const fs::path& ScratchMedium()
{
    static const fs::path root = [] {
        fs::path folder = ScratchFile().parent_path() / (ScratchFile().stem().string() + "-medium");
        fs::create_directories(folder / "Autorun");
        fs::create_directories(folder / "Soft" / "Sub");
        std::ofstream(folder / "Soft" / "a.exe") << "x";
        std::ofstream(folder / "readme.txt") << "x";
        return folder;
    }();
    return root;
}

void Write(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The layout's keys and values are the store's.
void AgreesWithStore(std::string_view settings)
{
    WriteScratch(settings);
    const catalog::CatalogIni ini(ScratchFile());
    const check::SettingsLayout layout{std::string(settings)};
    const std::string absent("\0absent", 7);
    for (const check::SettingsSection& section : layout.sections()) {
        if (section.repeatsLine >= 0)
            continue;
        const std::vector<std::string> names = ini.SectionKeys(section.name);
        FUZZ_CHECK(names.size() == section.keys.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            FUZZ_CHECK(names[i] == section.keys[i].name);
            FUZZ_CHECK(ini.ReadText(section.name, names[i], absent) == section.keys[i].value.substr(0, 2047));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string list = provider.ConsumeRandomLengthString(4096);
    const std::string settings = provider.ConsumeRemainingBytesAsString();

    AgreesWithStore(settings);

    const fs::path& root = ScratchMedium();
    Write(root / "Autorun" / "List.txt", list);
    Write(root / "Autorun" / "setting.ini", settings);
    const check::CheckReport report = check::CheckMedium(root);
    FUZZ_CHECK(!report.cannotCheck);

    for (const check::Finding& finding : report.findings) {
        FUZZ_CHECK(check::Printable(finding.file) == finding.file);
        FUZZ_CHECK(check::Printable(finding.message) == finding.message);
        if (finding.file == "Autorun\\List.txt")
            FUZZ_CHECK(std::size_t(finding.line) <= catalog::SplitLines(list).size());
        if (finding.file == "Autorun\\setting.ini")
            FUZZ_CHECK(std::size_t(finding.line) <= settings.size() + 1);
    }
    return 0;
}
