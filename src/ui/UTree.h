#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"
#include "ui/UTreeData.h"
#include "ui/UTreeItem.h"

namespace ui {

// An expandable tree list of two levels (categories and their entries) that a screen's
// script fills with a table of node ids. The tree keeps its nodes, makes a row per visible
// node from the row template of its level, reuses rows by level and position, stacks the
// visible rows from the top (a row of size (w, h) at (w / 2, −y − h / 2) below the rows
// above it), and works like an accordion: opening a top-level node closes the other open
// one, and one second-level row at a time is selected. The script fills a row whenever it
// comes to show another node (level, id, row object) and hears every click (level, id).
//
// Rows the layout does not place (those of a removed node, or left over when the nodes
// shrank) are deactivated after every layout.
class UTree : public engine::Cloneable<UTree> {
public:
    UTree() = default;
    // A copy has the same sizes and templates and no nodes.
    UTree(const UTree& other);

    glm::vec2 itemSize{0.0f};
    glm::vec2 childItemSize{0.0f};
    std::vector<UTreeData::Ptr> dataList;
    UTreeData::Ptr root;
    std::vector<engine::Ref<UTreeItem>> itemList;
    std::vector<engine::Ref<UTreeItem>> childItemList;
    float treeHeight = 0.0f;
    engine::Ref<UTreeItem> uTreeItem;
    engine::Ref<UTreeItem> uTreeChildItem;
    bool ExpandAutoSelect = false;
    script::LuaFunctionRef luaClickFunc;
    script::LuaFunctionRef itemCreateCallback;

    // Replaces every node and lays the rows out; nothing without a table.
    void setData(const std::optional<std::vector<UTreeEntry>>& table);
    void setScriptClickHandler(script::LuaFunctionRef function) {
        luaClickFunc = std::move(function);
    }
    void setItemCreateCallback(script::LuaFunctionRef function) {
        itemCreateCallback = std::move(function);
    }
    // A node under the parent (a top-level one for "" or "0") at the index (-1: the end).
    void addItem(const std::string& parentId, const std::string& id, int32_t index);
    // The node leaves its parent (it stays in the node list); top-level nodes too.
    void removeItem(const std::string& id);
    void updateItem(const std::string& id);
    // Opens the node's parent and selects the node, as clicks would.
    void selectItem(const std::string& id);
    void selectItemByIndex(int32_t level, int32_t index);

    // The first node of the list with that id; none when missing.
    UTreeData::Ptr find(const std::string& id) const;
    // The row showing the node now; none when no row does.
    UTreeItem* rowOf(const UTreeData& node) const;
    int32_t levels() const { return levelCount(); }
    std::vector<engine::Ref<UTreeItem>>& rowsOf(int32_t level) { return rowList(level); }

    virtual void InitTree();
    virtual void ChangeTreeHeight() {}

protected:
    void onCreated() override { InitTree(); }
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

    // What the two- and three-level trees do differently.
    virtual int32_t levelCount() const { return 2; }
    virtual std::vector<engine::Ref<UTreeItem>>& rowList(int32_t level);
    virtual engine::Ref<UTreeItem>& rowTemplate(int32_t level);
    // The level of a node laid out under this parent.
    virtual int32_t levelUnder(const UTreeData& parent) const;
    virtual void buildNodes(const std::vector<UTreeEntry>& entries);
    virtual void onNodeClicked(const UTreeData::Ptr& node);
    // Hides (deselects and deactivates) the rows below a node: its children's (UTree), or
    // every row below at any depth (UTreeEx).
    virtual void hideBelow(const UTreeData& node);

    UTreeData::Ptr makeNode(const std::string& id, const UTreeData::Ptr& parent);
    // A node made under the parent and added to the node list.
    UTreeData::Ptr addNode(const std::string& id, const UTreeData::Ptr& parent);
    // Nodes under the parent for the ids of a "child" array; an empty id is the parent's id, a
    // hyphen and the place from 1.
    void addChildIds(const UTreeData::Ptr& parent, const std::vector<std::string>& ids);
    // The row at that position (from 1) of a level's list, made from the level's template
    // when there is none yet; a missing template is an error of the screen's set-up
    // (std::runtime_error).
    UTreeItem& takeRow(int32_t position, int32_t level);
    // Shows the node in the row: activated, filled when it showed another node, linked.
    void linkRow(UTreeItem& row, const UTreeData::Ptr& node);
    void rebuild();
    void relayFromRoot();
    // Shows (deselected and activated) the rows of the node's children.
    void showChildren(const UTreeData& node);
    void deactivateUnplaced();
    bool hasChildrenInList(const UTreeData& node) const;
    bool inList(const UTreeData& node) const;
    void reportClick(const UTreeData& node);
    // The scroll view among the tree's parents, after a rebuild by a click.
    virtual void replaceScrollView();

private:
    float layout(const UTreeData& parent, float y);
    float relay(const UTreeData& parent, float y);
    void place(UTreeItem& row, int32_t level, float& y);
    ItemClick clickHandler();

    std::vector<const UTreeItem*> placed_;
};

// The three-level member of the family: top-level nodes (uProTreeItem rows, proitemList),
// second-level ones (uTreeItem, itemList) and third-level ones (uTreeChildItem,
// childItemList). Each of the first two levels is an accordion of its own; one third-level
// row is selected at a time; hiding a node hides every row below it.
class UTreeEx : public engine::Cloneable<UTreeEx, UTree> {
public:
    UTreeEx() = default;
    UTreeEx(const UTreeEx& other);

    engine::Ref<UTreeItem> uProTreeItem;
    std::vector<engine::Ref<UTreeItem>> proitemList;

protected:
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;
    int32_t levelCount() const override { return 3; }
    std::vector<engine::Ref<UTreeItem>>& rowList(int32_t level) override;
    engine::Ref<UTreeItem>& rowTemplate(int32_t level) override;
    int32_t levelUnder(const UTreeData& parent) const override;
    void buildNodes(const std::vector<UTreeEntry>& entries) override;
    void onNodeClicked(const UTreeData::Ptr& node) override;
    void hideBelow(const UTreeData& node) override;
    void replaceScrollView() override;
};

}  // namespace ui
