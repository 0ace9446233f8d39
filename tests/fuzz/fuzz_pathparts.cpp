// The path pieces of the editor's fields: each is cut from the text it was
// given, relative paths take the settings file's form, and a plain file name
// can never reach another folder.
#include "catalog/pathparts.h"

#include "fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int depth = provider.ConsumeIntegralInRange(catalog::kMinDepth, catalog::kMaxDepth);
    const std::string folder = provider.ConsumeRandomLengthString(64);
    const std::string text = provider.ConsumeRemainingBytesAsString();

    const std::string name = catalog::NameWithoutExt(text);
    FUZZ_CHECK(text.starts_with(name));
    FUZZ_CHECK(name == text || text[name.size()] == '.');

    const std::string tail = catalog::PathTail(text, depth);
    FUZZ_CHECK(text.ends_with(tail));
    const std::string part = catalog::FolderPart(text, depth);
    FUZZ_CHECK(text.find(part) != std::string::npos);

    const std::string relative = catalog::ProgramRelativePath(folder + text, folder);
    FUZZ_CHECK(relative.find('/') == std::string::npos);

    const int boxDepth = catalog::DepthFromText(folder);
    FUZZ_CHECK(boxDepth >= catalog::kMinDepth && boxDepth <= catalog::kMaxDepth);

    if (catalog::IsPlainFileName(text)) {
        FUZZ_CHECK(std::none_of(text.begin(), text.end(), catalog::IsPathSeparator));
        FUZZ_CHECK(text != "." && text != ".." && !text.empty());
    }
    return 0;
}
