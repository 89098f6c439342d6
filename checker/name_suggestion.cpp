/*
 * Suggests a known name for a misspelt one: ClosestName scores every candidate by edit distance
 * without regard to case and keeps the best. It returns that name only when its distance is within
 * a limit set by the name's length. DidYouMean turns the result into a parenthesised hint, or into
 * nothing.
 */
#include "checker/name_suggestion.h"

#include <algorithm>

namespace qvcheck {

std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    std::string best;
    size_t bestDistance = std::string::npos;
    for (std::string_view candidate : known) {
        // Edit distance without regard to case.
        std::vector<size_t> row(candidate.size() + 1);
        for (size_t j = 0; j <= candidate.size(); ++j)
            row[j] = j;
        for (size_t i = 1; i <= name.size(); ++i) {
            size_t diagonal = row[0];
            row[0] = i;
            for (size_t j = 1; j <= candidate.size(); ++j) {
                size_t above = row[j];
                size_t cost = lower(name[i - 1]) == lower(candidate[j - 1]) ? 0 : 1;
                // row[j] + 1 drops a character of name, row[j - 1] + 1 adds one of candidate, and
                // diagonal + cost swaps one, so "Progrm" against "program" ends at 1.
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
                diagonal = above;
            }
        }
        size_t distance = row[candidate.size()];
        // The strict less-than keeps the earliest candidate when two share the lowest distance.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::string(candidate);
        }
    }
    // Two edits are always allowed, and longer names get a third of their length, so a
    // 12-character name accepts up to 4.
    size_t limit = std::max<size_t>(2, name.size() / 3);
    return bestDistance <= limit ? best : std::string();
}

std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& known, std::string_view mark)
{
    std::string closest = ClosestName(name, known);
    if (closest.empty())
        return std::string();
    return " (did you mean " + std::string(mark) + closest + std::string(mark) + "?)";
}

}  // namespace qvcheck
