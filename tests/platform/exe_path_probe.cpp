// Writes the path the program finds for itself, as raw bytes.
#include "platform/files.h"

#include <cstdio>

int main()
{
    const std::string path = platform::ExecutablePath().string();
    std::fwrite(path.data(), 1, path.size(), stdout);
    return 0;
}
