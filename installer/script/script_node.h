#pragma once
// The script tree: every node (root, script file, install item) is a
// ScriptNode with an owned, ordered list of children. The install and
// uninstall walks are its virtual operations; each kind of node replaces the
// ones it has work for.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/lines.h"
#include "base/owning_array.h"
#include "base/text.h"
#include "base/directory_entry.h"
#include "ops/run_progress.h"
#include "script/script_kinds.h"

namespace quorvex {

class InstallItem;
class ScriptFile;
class SetupScript;

// One walk over the tree: every node calls the member of its own type, then
// its children do, depth first in order. A walk replaces the members for the
// nodes it is about; no caller counts or casts by kind.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;
    virtual void VisitRoot(SetupScript&) {}
    virtual void VisitScriptFile(ScriptFile&) {}
    virtual void VisitItem(InstallItem&) {}
};

// Where Child() found a node: the direct child it lies in, and its index
// among the nodes of that kind inside that child.
struct ChildPlace {
    size_t childIndex = 0;
    size_t indexInChild = 0;
};

class ScriptNode {
public:
    explicit ScriptNode(int kind) : kind_(kind) {}
    virtual ~ScriptNode() = default;  // frees the children and entries
    ScriptNode(const ScriptNode&) = delete;
    ScriptNode& operator=(const ScriptNode&) = delete;

    int Kind() const { return kind_; }
    ScriptNode* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.Size(); }
    ScriptNode& ChildAt(size_t index) { return children_[index]; }
    const ScriptNode& ChildAt(size_t index) const { return children_[index]; }
    ScriptNode& AppendChild(std::unique_ptr<ScriptNode> child);
    // Detaches a child; the caller owns it from then on.
    std::unique_ptr<ScriptNode> TakeChild(size_t index);
    // Number of ancestors.
    int Depth() const;
    // The root of the tree; null for a node that is not in one.
    virtual SetupScript* Root();
    const SetupScript* Root() const { return const_cast<ScriptNode*>(this)->Root(); }
    // This node, then its subtree, depth first in order.
    void Accept(NodeVisitor& visitor);

    // The operations of every node, in their historical order.

    // The index-th node of `kind` in this subtree, depth first, this node
    // first if it is of that kind; kKindDirectChild: the direct child of that
    // number. Null when out of range.
    virtual ScriptNode* Child(size_t index, int kind, ChildPlace* place = nullptr);
    // Number of nodes (or entries) of `kind` in this subtree;
    // kKindDirectChild: the number of direct children.
    virtual size_t Count(int kind) const;
    // Reports callback(16, kind, depth) before and (17, kind, depth) after
    // the node's install work (InstallContent); a non-zero answer to the
    // begin, or failed work, stops with failure. The end is reported after
    // every begin, also when the pass failed.
    bool Install(int kind, RunProgress& progress);
    // The same with 18 and 19 and the node's removal work (RemoveContent).
    bool Remove(int kind, RunProgress& progress);
    // The table entries of the nearest script file up the parent chain.
    virtual DirectoryEntry* Disk(int32_t number);
    virtual DirectoryEntry* SourceDirectory(int32_t number);
    virtual DirectoryEntry* DestinationDirectory(int32_t number);
    // Own value when set, else the parent's.
    Text ScriptFolder() const;
    Text InstallationDirectory() const;
    Text GroupName() const;
    virtual bool CommonGroup() const;
    virtual bool RestartAfterInstall() const;
    virtual bool RestartAfterRemoval() const;
    // The uninstall registration under the open key: false when a part of
    // it could not be written (the installation then is not complete).
    [[nodiscard]] virtual bool WriteRegistration(HKEY key);
    virtual void RemoveRegistration(HKEY key);
    virtual bool NothingRemains() const;
    virtual void AfterActions(int runMode);
    virtual void BeforeActions(int runMode);
    virtual void Resolve();
    [[nodiscard]] virtual bool PrepareDirectories();
    [[nodiscard]] virtual bool RemoveDirectories();
    virtual void WriteRecord(LineSink& sink);

    // The node's own values (empty: ask the parent).
    const Text& OwnScriptFolder() const { return scriptFolder_; }
    const Text& OwnInstallationDirectory() const { return installationDirectory_; }
    const Text& OwnGroupName() const { return groupName_; }
    void SetScriptFolder(const Text& folder) { scriptFolder_ = folder; }
    // The sources are in another folder from now on (a disk the user
    // pointed to): the source directories follow it.
    void MoveSources(const Text& folder)
    {
        SetScriptFolder(folder);
        Resolve();
    }
    void SetInstallationDirectory(const Text& folder) { installationDirectory_ = folder; }
    void SetGroupName(const Text& name) { groupName_ = name; }
    Text& GroupNameSetting() { return groupName_; }

protected:
    // Calls the visitor's member for this node's type.
    virtual void VisitThis(NodeVisitor& visitor) {}

    // The work of one pass: the children's install or removal in order,
    // stopping at the first failure. Node kinds with work of their own
    // replace these.
    virtual bool InstallContent(int kind, RunProgress& progress);
    virtual bool RemoveContent(int kind, RunProgress& progress);

private:
    int kind_;
    ScriptNode* parent_ = nullptr;
    OwningArray<ScriptNode> children_;
    Text groupName_;
    Text scriptFolder_;
    Text installationDirectory_;
};

}  // namespace quorvex
