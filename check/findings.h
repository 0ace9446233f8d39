#pragma once

#include <string>
#include <vector>

namespace check {

enum class Severity { Error, Warning };

// One fault found on a medium, placed at a file and line where it has one.
struct Finding {
    std::string file; // as the catalog writes it ("Autorun\List.txt"), display text
    int line = 0;     // 1-based; 0 when the finding is about the file as a whole
    Severity severity = Severity::Error;
    std::string message;
    bool operator==(const Finding&) const = default;
};

// "file:line: error: message", the form compilers use so editors can jump
// to it; without the line when there is none.
std::string FormatText(const Finding& finding);

// One JSON object on one line: file, line (null when there is none),
// severity and message.
std::string FormatJson(const Finding& finding);

// "N errors, N warnings" and its JSON form.
std::string SummaryText(int errors, int warnings);
std::string SummaryJson(int errors, int warnings);

} // namespace check
