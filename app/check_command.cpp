/*
 * Runs the command-line mission check. run_check learns unit types once through scan_unit_types.
 * It then expands each target into files, sending a folder through check_folder and anything else
 * through check_file, and collects the results in argument order before writing any of them.
 * Output is either text lines or one JSON report. A file or folder that cannot be read becomes a
 * CheckedFile with readable false rather than stopping the run, so the remaining targets are still
 * checked and the exit status reflects both failures and findings.
 */
#include "app/check_command.hpp"

#include "app/check_report.hpp"
#include "checks/mission_checks.hpp"
#include "storage/mission_file.hpp"
#include "storage/path_text.hpp"

#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// Builds the entry for a file or folder that gave no findings because it could not be read. The
// failure text is shown as it stands, so callers pass a whole sentence.
CheckedFile unreadable(fs::path file, std::string failure) {
    CheckedFile checked;
    checked.file = std::move(file);
    checked.readable = false;
    checked.failure = std::move(failure);
    return checked;
}

CheckedFile check_file(const fs::path& file, const UnitTypeCatalogue& catalogue) {
    MissionFile mission;
    if (Status loaded = mission.load_file(file); !loaded.ok())
        return unreadable(file, loaded.message());
    // The known types are taken from the catalogue for this particular file. check_mission
    // receives them by address, so they must stay alive until it returns.
    const KnownUnitTypes known = catalogue.known_apart_from(file);
    CheckedFile checked;
    checked.file = file;
    checked.findings = check_mission(mission.document(), &known);
    return checked;
}

// The missions a folder holds, or why it gives none.
void check_folder(const fs::path& folder, const UnitTypeCatalogue& catalogue,
                  std::vector<CheckedFile>& checked) {
    std::error_code error;
    const std::vector<fs::path> files = mission_files_in(folder, error);
    // A folder that cannot be listed yields a single unreadable entry named after the folder, and
    // none of its files are tried.
    if (error) {
        checked.push_back(unreadable(folder, "Cannot read the folder \"" + path_text(folder) +
                                                 "\": " + error.message() + "."));
        return;
    }
    // An empty folder also counts as unreadable, so a target with nothing to check still makes
    // run_check return 2; the loop below then adds nothing.
    if (files.empty())
        checked.push_back(unreadable(folder, "The folder \"" + path_text(folder) +
                                                 "\" holds no mission files (*.ota)."));
    for (const fs::path& file : files)
        checked.push_back(check_file(file, catalogue));
}

std::string types_not_checked(const UnitTypeSources& sources) {
    std::string places;
    if (!sources.mission_folder.empty())
        places = "the missions of \"" + path_text(sources.mission_folder) + "\"";
    if (!sources.user_list.empty())
        places += (places.empty() ? "" : " or ") + ("\"" + path_text(sources.user_list) + "\"");
    // With both sources set the note reads: no types were found in the missions of "M" or "U".
    // With neither set, it ends right after "found".
    return "unit types are not checked: no types were found" +
           (places.empty() ? std::string{} : " in " + places) + ".";
}

} // namespace

int run_check(const std::vector<fs::path>& targets, bool json, const UnitTypeSources& sources,
              std::ostream& out, std::ostream& errors) {
    const UnitTypeScan scan = scan_unit_types(sources);
    std::vector<CheckedFile> checked;
    for (const fs::path& target : targets) {
        std::error_code error;
        // is_directory reports false when the path cannot be examined, so such a target goes to
        // check_file, whose load failure then describes it.
        if (fs::is_directory(target, error))
            check_folder(target, scan.catalogue, checked);
        else
            checked.push_back(check_file(target, scan.catalogue));
    }

    bool any_unreadable = false;
    bool any_found = false;
    for (const CheckedFile& file : checked) {
        any_unreadable = any_unreadable || !file.readable;
        any_found = any_found || !file.findings.empty();
    }
    // In JSON mode the notes and failures go inside the report on out, and nothing is written to
    // errors.
    if (json) {
        out << json_report(checked,
                           {scan.catalogue.size(), sources.mission_folder, sources.user_list},
                           scan.notes);
    } else {
        for (const std::string& note : scan.notes)
            errors << "kestrel: note: " << note << '\n';
        if (scan.catalogue.empty())
            errors << "kestrel: note: " << types_not_checked(sources) << '\n';
        for (const CheckedFile& file : checked) {
            if (!file.readable)
                errors << "kestrel: " << file.failure << '\n';
            for (const Finding& finding : file.findings)
                out << finding_line(file.file, finding) << '\n';
        }
    }
    out.flush();
    // An unreadable target outranks findings: one unreadable folder among files with warnings
    // still gives 2.
    return any_unreadable ? 2 : any_found ? 1 : 0;
}

} // namespace kestrel
