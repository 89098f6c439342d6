/*
 * For each system case in turn, walks its candidate script names in list order and takes the first
 * one the medium holds as a file, grouping systems under the stored name they choose. Afterwards
 * it reports files whose name, compared in lower case, matches some candidate of some system but
 * which no system chose. The candidate set is filled in the same pass as the choice, so the final
 * scan sees every name of every list.
 */
#include "checker/variant_choice.h"

#include <cstdint>
#include <set>

#include "base/text.h"
#include "device/script_candidates.h"

namespace qvcheck {

namespace {

struct SystemCase {
    const char* name;
    uint16_t architecture;
    unsigned versionCode;
};

// The order of this table decides the order of `variants`, since each variant is listed when the
// first system choosing it is reached.
constexpr SystemCase kSystems[] = {
    {"Windows 95", quorvex::kArchitectureX86, 200},
    {"Windows 98", quorvex::kArchitectureX86, 210},
    {"Windows Me", quorvex::kArchitectureX86, 290},
    {"Windows NT 4.0", quorvex::kArchitectureX86, 400},
    {"Windows 2000", quorvex::kArchitectureX86, 500},
    {"Windows XP", quorvex::kArchitectureX86, 501},
    {"Windows Server 2003", quorvex::kArchitectureX86, 502},
    {"Windows Vista", quorvex::kArchitectureX86, 600},
    {"Windows 7 and later", quorvex::kArchitectureX86, 601},
    {"x64 Windows XP", quorvex::kArchitectureX64, 501},
    {"x64 Windows Server 2003", quorvex::kArchitectureX64, 502},
    {"x64 Windows Vista", quorvex::kArchitectureX64, 600},
    {"x64 Windows 7 and later", quorvex::kArchitectureX64, 601},
    {"Itanium Windows XP", quorvex::kArchitectureItanium, 501},
    {"Itanium Windows Server 2003", quorvex::kArchitectureItanium, 502},
    {"Itanium Windows Vista", quorvex::kArchitectureItanium, 600},
    {"Itanium Windows 7 and later", quorvex::kArchitectureItanium, 601},
};

}  // namespace

VariantChoice ChooseVariants(const MediumFolder& medium)
{
    VariantChoice choice;
    std::set<std::string> candidates;  // every name of every list, lower case
    for (const SystemCase& system : kSystems) {
        bool found = false;
        for (const char* candidate : quorvex::CandidateScriptNames(system.architecture, system.versionCode)) {
            candidates.insert(quorvex::LowerCaseKey(candidate));
            std::string stored;
            bool isFolder = false;
            // After a match, `found` stops further matching, but the loop still runs so the later
            // names of the list still reach `candidates`. A folder bearing a candidate's name is
            // skipped and the search goes on.
            if (!found && medium.Find(candidate, stored, isFolder) && !isFolder) {
                // Systems that choose the same stored file add it to `variants` once: Windows 95
                // and Windows 98 finding one file give one variant with two systems.
                if (choice.systemsOf.count(stored) == 0)
                    choice.variants.push_back(stored);
                choice.systemsOf[stored].push_back(system.name);
                found = true;
            }
        }
        if (!found)
            choice.systemsWithout.push_back(system.name);
    }
    for (const std::string& name : medium.FilesIn("")) {
        // Candidates match case-insensitively, but `systemsOf` is keyed by the stored name
        // exactly.
        if (candidates.count(quorvex::LowerCaseKey(name)) != 0 && choice.systemsOf.count(name) == 0)
            choice.neverChosen.push_back(name);
    }
    return choice;
}

}  // namespace qvcheck
