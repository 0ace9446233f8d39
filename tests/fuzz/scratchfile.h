/*
 * Gives the fuzz targets one file on disk to write input to and read back. The path is worked out
 * on first use and then kept, preferring the /dev/shm folder where it exists.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// One settings file per fuzzing process, rewritten for every input.
inline const std::filesystem::path& ScratchFile()
{
    static const std::filesystem::path path = [] {
        const char* shm = "/dev/shm";
        const std::filesystem::path folder = std::filesystem::is_directory(shm)
                                                 ? shm
                                                 : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's file.
        return folder / ("disc-catalog-fuzz-" + std::to_string(::getpid()) + ".ini");
    }();
    return path;
}

inline void WriteScratch(std::string_view bytes)
{
    // The temporary stream closes as the statement ends, so a later read sees every byte.
    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadScratch()
{
    std::ifstream in(ScratchFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
