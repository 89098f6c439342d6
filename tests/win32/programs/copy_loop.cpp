// The plain copy loop that scripts/bench-install compares a whole silent
// installation with (not run by the tests):
//   copy_loop <source folder> <destination folder> <list file>
// Each line of the list names a source file and its destination name,
// separated by a tab. The destination folder is made, then every file is
// copied with CopyFileA, or expanded with LZCopy when its source name ends
// in "_" (stored compressed). Exits with the number of files that failed.
#include <windows.h>
#include <lzexpand.h>

#include <fstream>
#include <string>

namespace {

bool CopyPlain(const std::string& from, const std::string& to)
{
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool CopyExpanded(std::string from, std::string to)
{
    OFSTRUCT inInfo{}, outInfo{};
    INT in = LZOpenFileA(&from[0], &inInfo, OF_READ);
    INT out = LZOpenFileA(&to[0], &outInfo, OF_CREATE | OF_WRITE);
    bool copied = in >= 0 && out >= 0 && LZCopy(in, out) >= 0;
    if (in >= 0)
        LZClose(in);
    if (out >= 0)
        LZClose(out);
    return copied;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 255;
    const std::string source = argv[1];
    const std::string destination = argv[2];
    std::ifstream list(argv[3]);
    if (!list)
        return 255;
    CreateDirectoryA(destination.c_str(), nullptr);
    int failed = 0;
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string name = line.substr(0, tab);
        std::string from = source + "\\" + name;
        std::string to = destination + "\\" + line.substr(tab + 1);
        bool copied = name.back() == '_' ? CopyExpanded(from, to) : CopyPlain(from, to);
        failed += copied ? 0 : 1;
    }
    return failed;
}
