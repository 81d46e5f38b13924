#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace ui {

class UTreeItem;

// One node of a tree list: its id, its parent's id ("0" for a top-level node: the root's id),
// its depth and whether it is open (a node with children) or selected (a leaf), its children
// and the row that last showed it.
class UTreeData {
public:
    using Ptr = std::shared_ptr<UTreeData>;

    UTreeData(float indent, std::string nodeId, std::string parent, std::string text,
              script::ScriptValue value = {})
        : offset(indent),
          id(std::move(nodeId)),
          parentID(std::move(parent)),
          name(std::move(text)),
          data(std::move(value)) {}

    float offset = 0.0f;
    std::string id;
    std::string parentID;
    int32_t level = 0;
    std::string name;
    script::ScriptValue data;
    bool expand = false;
    // Made on first need.
    std::optional<std::vector<Ptr>> childData;
    int32_t mIndex = 0;
    engine::Ref<UTreeItem> treeItem;

    void addChild(Ptr child) {
        if (!child) return;
        children().push_back(std::move(child));
    }
    // Inserts at the index (at the end when beyond it), appends for a negative index, and
    // makes this node the child's parent.
    void addChildWithIndex(Ptr child, int32_t index) {
        if (!child) return;
        child->parentID = id;
        std::vector<Ptr>& list = children();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            list.push_back(std::move(child));
        else
            list.insert(list.begin() + index, std::move(child));
    }
    int32_t getChildCount() const {
        return childData ? static_cast<int32_t>(childData->size()) : 0;
    }
    const std::vector<Ptr>& getChildren() const {
        static const std::vector<Ptr> none;
        return childData ? *childData : none;
    }
    Ptr getChildWithId(const std::string& childId) const {
        for (const Ptr& c : getChildren())
            if (c->id == childId) return c;
        return nullptr;
    }
    void removeChildWithId(const std::string& childId) {
        if (!childData) return;
        for (auto it = childData->begin(); it != childData->end(); ++it) {
            if ((*it)->id == childId) {
                childData->erase(it);
                return;
            }
        }
    }
    Ptr getChildWithIndex(int32_t index) const {
        if (index < 0 || index >= getChildCount()) return nullptr;
        return (*childData)[static_cast<std::size_t>(index)];
    }
    void removeChildWithIndex(int32_t index) {
        if (index < 0 || index >= getChildCount()) return;
        childData->erase(childData->begin() + index);
    }
    void removeAllChildren() {
        if (childData) childData->clear();
    }
    // Takes this very node out of the children.
    void removeChild(const UTreeData* child) {
        if (!childData) return;
        for (auto it = childData->begin(); it != childData->end(); ++it) {
            if (it->get() == child) {
                childData->erase(it);
                return;
            }
        }
    }

private:
    std::vector<Ptr>& children() {
        if (!childData) childData.emplace();
        return *childData;
    }
};

// One entry of the table a tree is filled from, as the scripts give it. Entries that are not
// tables are skipped but still count for the positions.
struct UTreeEntry {
    bool isTable = false;
    // The text form of "id" (UTree) or "proId" (UTreeEx); none when missing.
    std::optional<std::string> id;
    // The text forms of the "child" array.
    std::vector<std::string> child;
    // UTreeEx: the "child1" array of second-level entries (their "child" arrays are read).
    std::vector<UTreeEntry> child1;
};

}  // namespace ui
