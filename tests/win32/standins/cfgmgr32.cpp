// Stand-in for the platform's device configuration manager: serves a device
// tree described by "devices.txt" in the stand-ins' data folder
// (standin_files.h) and appends each call to "cfgmgr.log" there.
//
// devices.txt: one node per line, its depth given by two blanks per level
// (the first node is the root); a node written as "?id" has an id that
// cannot be read. Lines "locate=N", "reenumerate=N" give the return codes
// of those calls (default 0), "lasterror=N" the thread's last error after a
// failing call. Built once more without CM_Get_Sibling (CFGMGR_WITHOUT_SIBLING).
#include <cstdlib>
#include <string>
#include <vector>

#include "standin_files.h"

namespace {

HMODULE g_module = nullptr;

struct Node {
    std::string id;
    bool readable = true;
    int depth = 0;
};

struct Tree {
    std::vector<Node> nodes;
    std::vector<std::string> lines;
};

Tree ReadTree()
{
    Tree tree;
    tree.lines = standin::ReadLines(standin::DataFile(g_module, "devices.txt"));
    for (const std::string& line : tree.lines) {
        // Settings have an "=", which device ids never have.
        if (line.empty() || line[0] == '#' || line.find('=') != std::string::npos)
            continue;
        size_t blanks = line.find_first_not_of(' ');
        if (blanks == std::string::npos)
            continue;
        Node node;
        node.depth = static_cast<int>(blanks / 2);
        node.id = line.substr(blanks);
        if (node.id[0] == '?') {
            node.readable = false;
            node.id.erase(0, 1);
        }
        tree.nodes.push_back(node);
    }
    return tree;
}

void Log(const std::string& text)
{
    standin::AppendLine(standin::DataFile(g_module, "cfgmgr.log"), text);
}

// Device instances are node positions + 1.
bool Valid(const Tree& tree, DWORD node)
{
    return node >= 1 && node <= tree.nodes.size();
}

DWORD Fail(const Tree& tree, DWORD code)
{
    SetLastError(static_cast<DWORD>(standin::Setting(tree.lines, "lasterror", 0)));
    return code;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) DWORD WINAPI CM_Locate_DevNodeA(DWORD* node, const char* id, ULONG flags)
{
    Tree tree = ReadTree();
    Log("locate " + std::string(id ? id : "(root)") + " " + std::to_string(flags));
    DWORD code = standin::Setting(tree.lines, "locate", 0);
    if (code != 0)
        return Fail(tree, code);
    if (tree.nodes.empty())
        return Fail(tree, 0x0D);  // no such device node
    *node = 1;
    return 0;
}

extern "C" __declspec(dllexport) DWORD WINAPI CM_Get_Child(DWORD* child, DWORD node, ULONG)
{
    Tree tree = ReadTree();
    if (!Valid(tree, node))
        return 0x05;  // an invalid node
    size_t at = node - 1;
    if (at + 1 < tree.nodes.size() && tree.nodes[at + 1].depth == tree.nodes[at].depth + 1) {
        *child = static_cast<DWORD>(at + 2);
        return 0;
    }
    return 0x0D;
}

#ifndef CFGMGR_WITHOUT_SIBLING
extern "C" __declspec(dllexport) DWORD WINAPI CM_Get_Sibling(DWORD* sibling, DWORD node, ULONG)
{
    Tree tree = ReadTree();
    if (!Valid(tree, node))
        return 0x05;
    size_t at = node - 1;
    for (size_t next = at + 1; next < tree.nodes.size(); ++next) {
        if (tree.nodes[next].depth < tree.nodes[at].depth)
            break;
        if (tree.nodes[next].depth == tree.nodes[at].depth) {
            *sibling = static_cast<DWORD>(next + 1);
            return 0;
        }
    }
    return 0x0D;
}
#endif

extern "C" __declspec(dllexport) DWORD WINAPI CM_Get_Device_IDA(DWORD node, char* buffer, ULONG length, ULONG)
{
    Tree tree = ReadTree();
    if (!Valid(tree, node))
        return 0x05;
    const Node& found = tree.nodes[node - 1];
    Log("id " + found.id + " " + std::to_string(length));
    if (!found.readable)
        return 0x1A;  // the registry could not be read
    if (found.id.size() + 1 > length)
        return 0x1A;
    std::strcpy(buffer, found.id.c_str());
    return 0;
}

extern "C" __declspec(dllexport) DWORD WINAPI CM_Reenumerate_DevNode(DWORD node, ULONG flags)
{
    Tree tree = ReadTree();
    Log("reenumerate " + std::to_string(node) + " " + std::to_string(flags));
    DWORD code = standin::Setting(tree.lines, "reenumerate", 0);
    return code != 0 ? Fail(tree, code) : 0;
}
