/*
 * Turns one finding, or the totals, into a single piece of text or JSON without a newline at the
 * end. The text form joins its parts as they are. The JSON form sends file and message through
 * JsonString, while numbers and severity names need no escaping.
 */
#include "findings.h"

#include <cstdio>

namespace check {
namespace {

const char* SeverityName(Severity severity)
{
    return severity == Severity::Error ? "error" : "warning";
}

std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A JSON string literal, quotes included.
std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        // Unsigned, because where char is signed a UTF-8 byte would be negative and pass for a
        // control character below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json.push_back('\\');
            json.push_back(c);
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json.append(escaped);
        } else {
            // Bytes from 0x80 up pass unchanged, so the result is valid UTF-8 only if the text
            // was.
            json.push_back(c);
        }
    }
    return json.append("\"");
}

} // namespace

std::string FormatText(const Finding& finding)
{
    std::string text = finding.file;
    if (finding.line > 0)
        text.append(":").append(std::to_string(finding.line));
    return text.append(": ").append(SeverityName(finding.severity)).append(": ").append(finding.message);
}

std::string FormatJson(const Finding& finding)
{
    return "{\"file\":" + JsonString(finding.file) +
           ",\"line\":" + (finding.line > 0 ? std::to_string(finding.line) : "null") + ",\"severity\":\"" +
           SeverityName(finding.severity) + "\",\"message\":" + JsonString(finding.message) + "}";
}

std::string SummaryText(int errors, int warnings)
{
    return Counted(errors, "error", "errors") + ", " + Counted(warnings, "warning", "warnings");
}

std::string SummaryJson(int errors, int warnings)
{
    return "{\"errors\":" + std::to_string(errors) + ",\"warnings\":" + std::to_string(warnings) + "}";
}

} // namespace check
