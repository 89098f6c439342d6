/*
 * Reads setup.inf from the product files and breaks its INI values into candidate words. It keeps
 * each word that Find resolves to a product file that is not a folder. The result starts with
 * setup.inf's stored path and holds each file once, compared by LowerCaseKey.
 */
#include "packer/launcher_files.h"

#include <set>

#include "base/text.h"

namespace qvpack {

namespace {

// Trims blanks, removes one pair of enclosing double quotes, then trims again: `"a b"` gives `a
// b`. A lone `"` stays as it is.
std::string Unquoted(std::string_view word)
{
    word = quorvex::TrimBlanks(word);
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
        word = quorvex::TrimBlanks(word.substr(1, word.size() - 2));
    return std::string(word);
}

}  // namespace

std::vector<std::string> IniValueWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        // A CR or an LF ends a line, so "a\r\nb" yields an empty line between the two, which the
        // check below skips.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = quorvex::TrimBlanks(std::string_view(text).substr(start, end - start));
        start = end + 1;
        size_t equals = line.find('=');
        // Comment lines, section headers and lines without "=" give no words.
        if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string_view::npos)
            continue;
        std::string_view value = line.substr(equals + 1);
        // The whole value is kept too, so "pic.bmp, 1" gives "pic.bmp, 1", "pic.bmp" and "1". Only
        // the words that name existing files survive in LauncherFiles.
        words.push_back(Unquoted(value));
        if (value.find(',') == std::string_view::npos)
            continue;
        size_t from = 0;
        // Using <= pushes the piece after the last comma as well; a trailing comma adds "".
        while (from <= value.size()) {
            size_t comma = value.find(',', from);
            if (comma == std::string_view::npos)
                comma = value.size();
            words.push_back(Unquoted(value.substr(from, comma - from)));
            from = comma + 1;
        }
    }
    return words;
}

std::vector<std::string> LauncherFiles(const qvcheck::MediumFolder& productFiles)
{
    std::vector<std::string> files;
    std::string config;
    bool isFolder = false;
    std::string bytes;
    if (!productFiles.Find("setup.inf", config, isFolder) || isFolder || !productFiles.Read(config, bytes))
        return files;
    files.push_back(config);
    // Seeding the set with setup.inf means a value that names setup.inf does not add it a second
    // time.
    std::set<std::string> seen{quorvex::LowerCaseKey(config)};
    for (const std::string& word : IniValueWords(bytes)) {
        std::string stored;
        if (word.empty() || word == "." || word == "..")
            continue;
        if (productFiles.Find(word, stored, isFolder) && !isFolder && seen.insert(quorvex::LowerCaseKey(stored)).second)
            files.push_back(stored);
    }
    return files;
}

}  // namespace qvpack
