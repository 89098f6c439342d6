/*
 * Gives every node of the script tree its default behaviour: it owns its children, knows its
 * parent, and passes most calls down to its children in order or, for directory lookups and
 * inherited settings, up to its parent. Derived nodes such as ScriptFile answer from their own
 * data and fall back on these defaults. Queries by kind number the matching nodes in pre-order,
 * the node itself first. Install and Remove wrap each pass in progress announcements keyed by
 * depth.
 */
#include "script/script_node.h"

#include "base/files.h"
#include "script/run_journal.h"

namespace quorvex {

ScriptNode& ScriptNode::AppendChild(std::unique_ptr<ScriptNode> child)
{
    // The parent is set while the pointer is still usable; afterwards the child is owned by
    // children_.
    child->parent_ = this;
    return children_.Append(std::move(child));
}

std::unique_ptr<ScriptNode> ScriptNode::TakeChild(size_t index)
{
    std::unique_ptr<ScriptNode> child = children_.Take(index);
    // A detached node no longer reaches its old ancestors for inherited settings or lookups; a
    // caller that drops the result destroys it.
    child->parent_ = nullptr;
    return child;
}

int ScriptNode::Depth() const
{
    // Counts ancestors: the root is 0, a script file under it 1, an item under that 2.
    int depth = 0;
    for (const ScriptNode* node = parent_; node != nullptr; node = node->parent_)
        ++depth;
    return depth;
}

ScriptNode* ScriptNode::Child(size_t index, int kind, ChildPlace* place)
{
    if (kind == kKindDirectChild) {
        if (index >= children_.Size())
            return nullptr;
        if (place != nullptr)
            *place = ChildPlace{index, 0};
        return &children_[index];
    }
    if (kind_ == kind) {
        if (index == 0)
            return this;
        --index;
    }
    // Example: index 2 of kind 3 under a root whose two files hold 2 and 3 items skips the first
    // file (2 is not below 2, so index becomes 0), sets place to {1, 0} and returns the second
    // file's first item; only the top level fills place.
    for (size_t i = 0; i < children_.Size(); ++i) {
        size_t inChild = children_[i].Count(kind);
        if (index < inChild) {
            if (place != nullptr)
                *place = ChildPlace{i, index};
            return children_[i].Child(index, kind, nullptr);
        }
        index -= inChild;
    }
    return nullptr;
}

size_t ScriptNode::Count(int kind) const
{
    if (kind == kKindDirectChild)
        return children_.Size();
    // The node counts itself when its kind matches; ScriptFile answers its table kinds from the
    // tables instead.
    size_t count = kind_ == kind ? 1 : 0;
    for (const ScriptNode& child : children_)
        count += child.Count(kind);
    return count;
}

bool ScriptNode::Install(int kind, RunProgress& progress)
{
    const int depth = Depth();
    // Every pass that was announced is also ended, whether it worked or
    // not: the progress dialog opened at the begin closes at the end.
    bool done = progress.PassBegins(ActionWay::kInstalling, kind, depth) && InstallContent(kind, progress);
    progress.PassEnds(ActionWay::kInstalling, kind, depth);
    return done;
}

bool ScriptNode::Remove(int kind, RunProgress& progress)
{
    const int depth = Depth();
    bool done = progress.PassBegins(ActionWay::kRemoving, kind, depth) && RemoveContent(kind, progress);
    progress.PassEnds(ActionWay::kRemoving, kind, depth);
    return done;
}

bool ScriptNode::InstallContent(int kind, RunProgress& progress)
{
    // Stops at the first child that fails; later siblings are not visited.
    for (ScriptNode& child : children_) {
        if (!child.Install(kind, progress))
            return false;
    }
    return true;
}

bool ScriptNode::RemoveContent(int kind, RunProgress& progress)
{
    for (ScriptNode& child : children_) {
        if (!child.Remove(kind, progress))
            return false;
    }
    return true;
}

SetupScript* ScriptNode::Root()
{
    // With no parent the result here is null.
    return parent_ != nullptr ? parent_->Root() : nullptr;
}

void ScriptNode::Accept(NodeVisitor& visitor)
{
    VisitThis(visitor);
    for (ScriptNode& child : children_)
        child.Accept(visitor);
}

DirectoryEntry* ScriptNode::Disk(int32_t number)
{
    // The question climbs until a node with its own tables, such as a script file, answers; null
    // at the top.
    return parent_ != nullptr ? parent_->Disk(number) : nullptr;
}

DirectoryEntry* ScriptNode::SourceDirectory(int32_t number)
{
    return parent_ != nullptr ? parent_->SourceDirectory(number) : nullptr;
}

DirectoryEntry* ScriptNode::DestinationDirectory(int32_t number)
{
    return parent_ != nullptr ? parent_->DestinationDirectory(number) : nullptr;
}

Text ScriptNode::ScriptFolder() const
{
    // An empty value never overrides: the nearest ancestor with a non-empty one wins, else empty.
    if (!scriptFolder_.IsEmpty())
        return scriptFolder_;
    return parent_ != nullptr ? parent_->ScriptFolder() : Text();
}

Text ScriptNode::InstallationDirectory() const
{
    if (!installationDirectory_.IsEmpty())
        return installationDirectory_;
    return parent_ != nullptr ? parent_->InstallationDirectory() : Text();
}

Text ScriptNode::GroupName() const
{
    if (!groupName_.IsEmpty())
        return groupName_;
    return parent_ != nullptr ? parent_->GroupName() : Text();
}

bool ScriptNode::CommonGroup() const
{
    return parent_ != nullptr && parent_->CommonGroup();
}

bool ScriptNode::RestartAfterInstall() const
{
    for (const ScriptNode& child : children_) {
        if (child.RestartAfterInstall())
            return true;
    }
    return false;
}

bool ScriptNode::RestartAfterRemoval() const
{
    for (const ScriptNode& child : children_) {
        if (child.RestartAfterRemoval())
            return true;
    }
    return false;
}

bool ScriptNode::WriteRegistration(HKEY key)
{
    bool written = true;
    // The call stands before the &&, so every child is asked even after one fails; the result is
    // false if any failed.
    for (ScriptNode& child : children_)
        written = child.WriteRegistration(key) && written;
    return written;
}

void ScriptNode::RemoveRegistration(HKEY key)
{
    for (ScriptNode& child : children_)
        child.RemoveRegistration(key);
}

bool ScriptNode::NothingRemains() const
{
    // A node without children reports that nothing remains.
    for (const ScriptNode& child : children_) {
        if (!child.NothingRemains())
            return false;
    }
    return true;
}

void ScriptNode::AfterActions(int runMode)
{
    for (ScriptNode& child : children_)
        child.AfterActions(runMode);
}

void ScriptNode::BeforeActions(int runMode)
{
    for (ScriptNode& child : children_)
        child.BeforeActions(runMode);
}

void ScriptNode::Resolve()
{
    for (ScriptNode& child : children_)
        child.Resolve();
}

bool ScriptNode::PrepareDirectories()
{
    // The node's own installation folder is made before its children's.
    if (!installationDirectory_.IsEmpty() && !RunJournal(*this)->MakeFolderTree(installationDirectory_))
        return false;
    for (ScriptNode& child : children_) {
        if (!child.PrepareDirectories())
            return false;
    }
    return true;
}

bool ScriptNode::RemoveDirectories()
{
    bool removed = true;
    // Children are pruned first, so folders emptied below can go before this one is pruned; a
    // failure is noted but the others still run.
    for (ScriptNode& child : children_) {
        if (!child.RemoveDirectories())
            removed = false;
    }
    // Only empty folders go: files the user left there stay.
    if (!installationDirectory_.IsEmpty() && !PruneFolderTree(installationDirectory_, PruneFiles::kKeep))
        removed = false;
    return removed;
}

void ScriptNode::WriteRecord(LineSink& sink)
{
    for (ScriptNode& child : children_)
        child.WriteRecord(sink);
}

}  // namespace quorvex
