/*
 * Turns the console arguments into one call of CheckMedium and prints the report it returns. The
 * arguments are read before the medium is touched, so an unknown option or a second medium ends
 * the run with 2 and no check. After that the report decides both the lines and the exit code;
 * --json only changes how the lines are formatted.
 */
#include "program.h"

#include <filesystem>

#include "catalog/systemnames.h"
#include "checker.h"

namespace check {
namespace {

constexpr const char* kUsage = "usage: disc-catalog-check [--json] [MEDIUM]\n"
                               "Checks the catalog of the medium whose root is MEDIUM (default: the current folder).\n"
                               "  --json  one JSON object per finding and one for the summary\n"
                               "Exit status: 0 no errors, 1 errors found, 2 the medium could not be checked.\n";

} // namespace

int RunCheckProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    bool json = false;
    std::vector<std::string> media;
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            json = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help ends the run at once, whatever follows it; an unknown option standing before it
            // has already returned 2.
            out << kUsage;
            return 0;
        } else if (argument.starts_with("-") && argument != "-") {
            err << "disc-catalog-check: unknown option " << argument << "\n" << kUsage;
            return 2;
        } else {
            // A lone "-" also lands here and is taken as the name of a medium.
            media.push_back(argument);
        }
    }
    if (media.size() > 1) {
        err << "disc-catalog-check: one medium at a time\n" << kUsage;
        return 2;
    }

    const CheckReport report = CheckMedium(media.empty() ? std::filesystem::path(".")
                                                         : catalog::PathOfSpelling(media[0]));
    // With --json too, the reason goes to `err` as plain text and `out` stays empty: no findings
    // and no summary.
    if (report.cannotCheck) {
        err << "disc-catalog-check: cannot check: " << *report.cannotCheck << "\n";
        return report.ExitCode();
    }
    for (const Finding& finding : report.findings)
        out << (json ? FormatJson(finding) : FormatText(finding)) << "\n";
    const int errors = report.Count(Severity::Error);
    const int warnings = report.Count(Severity::Warning);
    out << (json ? SummaryJson(errors, warnings) : SummaryText(errors, warnings)) << "\n";
    return report.ExitCode();
}

} // namespace check
