/*
 * Turns a table of node ids into stacked, reusable rows and keeps them in step with clicks and
 * single-node edits. setData puts nodes into dataList and under root, and rebuild lays them out
 * through takeRow, linkRow and place; addItem and removeItem change one node and re-stack the
 * existing rows with relayFromRoot. Clicks arrive through the handler that linkRow installs, reach
 * onNodeClicked, open or close rows, and end at the script. Parents at one level share the rows
 * below them by position, so the layout counts on one open parent per level.
 */
#include "ui/UTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/CSHelper.h"
#include "toolkit/Hold.h"
#include "toolkit/ScrollView.h"

namespace ui {

namespace {

constexpr const char* kRootId = "0";

// The rows of a list as they stand (a click may make more while they are gone through).
std::vector<engine::Ref<UTreeItem>> copyOf(const std::vector<engine::Ref<UTreeItem>>& rows) {
    return rows;
}

}  // namespace

UTree::UTree(const UTree& other)
    : engine::Cloneable<UTree>(other),
      itemSize(other.itemSize),
      childItemSize(other.childItemSize),
      uTreeItem(other.uTreeItem),
      uTreeChildItem(other.uTreeChildItem),
      ExpandAutoSelect(other.ExpandAutoSelect) {}

void UTree::remapClone(const engine::CloneMap& map) {
    uTreeItem = map.map(uTreeItem);
    uTreeChildItem = map.map(uTreeChildItem);
}

void UTree::InitTree() {
    root = std::make_shared<UTreeData>(0.0f, kRootId, "", "");
}

void UTree::onDestroyed() {
    for (const auto& node : dataList) node->removeAllChildren();
    dataList.clear();
    if (root) root->removeAllChildren();
    luaClickFunc = nullptr;
    itemCreateCallback = nullptr;
    itemList.clear();
    childItemList.clear();
    uTreeItem = nullptr;
    uTreeChildItem = nullptr;
}

std::vector<engine::Ref<UTreeItem>>& UTree::rowList(int32_t level) {
    return level == 0 ? itemList : childItemList;
}

engine::Ref<UTreeItem>& UTree::rowTemplate(int32_t level) {
    return level == 0 ? uTreeItem : uTreeChildItem;
}

int32_t UTree::levelUnder(const UTreeData& parent) const {
    return &parent == root.get() ? 0 : 1;
}

UTreeData::Ptr UTree::find(const std::string& id) const {
    for (const auto& node : dataList)
        if (node->id == id) return node;
    return nullptr;
}

UTreeItem* UTree::rowOf(const UTreeData& node) const {
    // A row is reused for other nodes while an old node may still point at it, so the link counts
    // only when the row points back. Without this, hiding the rows of one node could hide a row
    // that now shows another.
    UTreeItem* row = node.treeItem.get();
    return row != nullptr && row->treeData.get() == &node ? row : nullptr;
}

bool UTree::hasChildrenInList(const UTreeData& node) const {
    return std::any_of(dataList.begin(), dataList.end(),
                       [&](const auto& n) { return n->parentID == node.id; });
}

bool UTree::inList(const UTreeData& node) const {
    return std::any_of(dataList.begin(), dataList.end(),
                       [&](const auto& n) { return n.get() == &node; });
}

UTreeData::Ptr UTree::makeNode(const std::string& id, const UTreeData::Ptr& parent) {
    auto node = std::make_shared<UTreeData>(0.0f, id, parent->id, "");
    node->level = levelUnder(*parent);
    return node;
}

// ------------------------------------------------------------------ filling

void UTree::setData(const std::optional<std::vector<UTreeEntry>>& table) {
    if (!table) return;
    if (!root) InitTree();
    root->removeAllChildren();
    // After this, a row without a node is one the new table did not claim, which is what the last
    // loop hides; an empty table therefore hides them all.
    for (int32_t level = 0; level < levelCount(); ++level)
        for (const auto& row : rowList(level))
            if (UTreeItem* r = row.get()) r->treeData = nullptr;
    dataList.clear();
    buildNodes(*table);
    rebuild();
    for (int32_t level = 0; level < levelCount(); ++level)
        for (const auto& row : rowList(level))
            if (UTreeItem* r = row.get(); r != nullptr && !r->treeData)
                r->object().setActive(false);
}

UTreeData::Ptr UTree::addNode(const std::string& id, const UTreeData::Ptr& parent) {
    UTreeData::Ptr node = makeNode(id, parent);
    dataList.push_back(node);
    parent->addChild(node);
    return node;
}

void UTree::addChildIds(const UTreeData::Ptr& parent, const std::vector<std::string>& ids) {
    int position = 0;
    for (const std::string& id : ids) {
        ++position;
        // Under parent "5", the ids "a" and "" give the nodes "a" and "5-2": the place counts
        // named entries too.
        addNode(id.empty() ? fmt::format("{}-{}", parent->id, position) : id, parent);
    }
}

void UTree::buildNodes(const std::vector<UTreeEntry>& entries) {
    int position = 0;
    for (const UTreeEntry& entry : entries) {
        ++position;
        // Skipped entries still use up a position: for a table, a non-table and a table, all
        // without ids, the nodes are "1" and "3".
        if (!entry.isTable) continue;
        addChildIds(addNode(entry.id.value_or(std::to_string(position)), root), entry.child);
    }
}

UTreeItem& UTree::takeRow(int32_t position, int32_t level) {
    std::vector<engine::Ref<UTreeItem>>& list = rowList(level);
    const std::size_t at = static_cast<std::size_t>(position - 1);
    // An emptied slot falls through and is filled again in place below, so the later rows keep
    // their positions.
    if (at < list.size() && list[at]) return *list[at];
    const UTreeItem* model = rowTemplate(level).get();
    if (model == nullptr)
        throw std::runtime_error(
            fmt::format("{}: no row template for level {}", object().name(), level));
    engine::Object& copy = engine::Object::instantiate(model->object(), &object());
    copy.transform().setLocalScale(glm::vec3(1.0f));
    UTreeItem* row = copy.getBehaviour<UTreeItem>();
    if (at < list.size())
        list[at] = row;
    else
        list.emplace_back(row);
    return *row;
}

ItemClick UTree::clickHandler() {
    // The handler holds a reference and tests it on each call, so a click that finds the tree gone
    // does nothing.
    return [self = engine::Ref<UTree>(this)](const UTreeData::Ptr& node) {
        if (UTree* tree = self.get(); tree != nullptr && node) tree->onNodeClicked(node);
    };
}

void UTree::linkRow(UTreeItem& row, const UTreeData::Ptr& node) {
    row.object().setActive(true);
    // Tested before ChangeData gives the row its new node; the other way round the script would
    // not be asked to fill a reused row. When the node is the same the fill is skipped, so changed
    // contents need updateItem.
    if (row.treeData != node && itemCreateCallback) {
        const toolkit::Hold hold;
        script::CSHelper::CallFunction(itemCreateCallback,
                                       {static_cast<int64_t>(node->level), node->id,
                                        engine::Ref<engine::Object>(&row.object())});
    }
    row.ChangeData(node, clickHandler());
}

// y is the height used so far, counted downwards. With itemSize (200, 60) and childItemSize (180,
// 40), a first top row lands at (100, -30), its child at (90, -80) and the next top row at y =
// -130. In the three-level tree the second and third levels both take childItemSize. The row is
// also noted in placed_, which deactivateUnplaced goes by.
void UTree::place(UTreeItem& row, int32_t level, float& y) {
    const glm::vec2 size = level == 0 ? itemSize : childItemSize;
    row.transform().setLocalPosition({size.x / 2.0f, -y - size.y / 2.0f, 0.0f});
    y += size.y;
    placed_.push_back(&row);
}

// Walks depth first: a node's row is placed, then the rows below it if it is open, and the y
// returned is where the next sibling begins. Positions start again at 1 under each parent, so two
// open parents at one level would claim the same rows; the click handlers close the others before
// a rebuild.
float UTree::layout(const UTreeData& parent, float y) {
    // A copy, since linkRow calls the script, which may add or remove nodes while the loop runs.
    const std::vector<UTreeData::Ptr> children = parent.getChildren();
    int32_t position = 0;
    for (const UTreeData::Ptr& child : children) {
        ++position;
        const int32_t level = levelUnder(parent);
        child->level = level;
        UTreeItem& row = takeRow(position, level);
        linkRow(row, child);
        place(row, level, y);
        row.canBeNone = hasChildrenInList(*child);
        if (row.canBeNone && child->expand) y = layout(*child, y);
    }
    return y;
}

// Moves rows that already show their nodes and neither makes nor fills any, so the script is not
// called. A node without a row is passed over together with everything below it and takes up no
// height.
float UTree::relay(const UTreeData& parent, float y) {
    const std::vector<UTreeData::Ptr> children = parent.getChildren();
    for (const UTreeData::Ptr& child : children) {
        UTreeItem* row = rowOf(*child);
        if (row == nullptr) continue;
        place(*row, child->level, y);
        row->canBeNone = hasChildrenInList(*child);
        if (row->canBeNone && child->expand) y = relay(*child, y);
    }
    return y;
}

void UTree::deactivateUnplaced() {
    for (int32_t level = 0; level < levelCount(); ++level) {
        for (const auto& row : rowList(level)) {
            UTreeItem* r = row.get();
            if (r == nullptr || !r->object().activeSelf()) continue;
            if (std::find(placed_.begin(), placed_.end(), r) == placed_.end())
                r->object().setActive(false);
        }
    }
}

void UTree::rebuild() {
    if (!root) InitTree();
    placed_.clear();
    treeHeight = layout(*root, 0.0f);
    deactivateUnplaced();
    // Comes last, so that an override finds the new treeHeight and the final set of visible rows.
    ChangeTreeHeight();
}

void UTree::relayFromRoot() {
    placed_.clear();
    relay(*root, 0.0f);
    deactivateUnplaced();
}

// ------------------------------------------------------------------ clicks

void UTree::hideBelow(const UTreeData& node) {
    for (const UTreeData::Ptr& child : node.getChildren()) {
        if (UTreeItem* row = rowOf(*child)) {
            row->setExpand(false, false);
            row->object().setActive(false);
        }
    }
}

void UTree::showChildren(const UTreeData& node) {
    for (const UTreeData::Ptr& child : node.getChildren()) {
        if (UTreeItem* row = rowOf(*child)) {
            row->setExpand(false, false);
            row->object().setActive(true);
        }
    }
}

void UTree::reportClick(const UTreeData& node) {
    if (luaClickFunc)
        script::CSHelper::CallFunction(luaClickFunc, {static_cast<int64_t>(node.level), node.id});
}

void UTree::replaceScrollView() {
    if (toolkit::ScrollView* sv = object().getBehaviourInParent<toolkit::ScrollView>())
        sv->updatePosition();
}

// node->expand is read as the state the click has just set: true opens the node and closes others,
// false closes it. setExpand gets false as its second argument here, where the select methods pass
// true to act as a click. A node no longer in the list, such as one replaced by setData, changes
// no rows but is still reported.
void UTree::onNodeClicked(const UTreeData::Ptr& node) {
    const toolkit::Hold hold;
    if (inList(*node)) {
        if (node->level == 1) {
            // One second-level row selected at a time.
            if (node->expand)
                for (const auto& row : copyOf(childItemList))
                    if (UTreeItem* r = row.get();
                        r != nullptr && r->object().activeInHierarchy() && r->treeData != node)
                        r->setExpand(false, false);
        } else if (node->level == 0) {
            // Remembers a closed neighbour that had children: a click on a childless node must
            // rebuild too when that neighbour's rows go away, or their gap would stay.
            bool closedHadChildren = false;
            if (node->expand) {
                for (const auto& row : copyOf(itemList)) {
                    UTreeItem* r = row.get();
                    if (r == nullptr || !r->object().activeInHierarchy() || !r->treeData ||
                        r->treeData == node || !r->treeData->expand)
                        continue;
                    const UTreeData::Ptr sibling = r->treeData;
                    closedHadChildren = closedHadChildren || hasChildrenInList(*sibling);
                    r->setExpand(false, false);
                    hideBelow(*sibling);
                }
                if (UTreeItem* r = rowOf(*node)) r->setExpand(true, false);
                showChildren(*node);
            } else {
                if (UTreeItem* r = rowOf(*node)) r->setExpand(false, false);
                hideBelow(*node);
            }
            if (hasChildrenInList(*node) || closedHadChildren) {
                rebuild();
                replaceScrollView();
            }
        }
    }
    reportClick(*node);
}

// ------------------------------------------------------------------ single nodes

void UTree::addItem(const std::string& parentId, const std::string& id, int32_t index) {
    if (!root) InitTree();
    if (parentId.empty() || parentId == kRootId) {
        if (find(id)) return;
        UTreeData::Ptr node = makeNode(id, root);
        dataList.push_back(node);
        root->addChildWithIndex(node, index);
        // The new node takes the row at the new child count, not at its index: with three top
        // nodes and index 0 it gets the fourth row, and relayFromRoot, which follows node order,
        // puts it first on screen.
        linkRow(takeRow(root->getChildCount(), 0), node);
        relayFromRoot();
        return;
    }
    UTreeData::Ptr parent = find(parentId);
    if (!parent) return;
    UTreeData::Ptr node = makeNode(id, parent);
    dataList.push_back(node);
    parent->addChildWithIndex(node, index);
    // Under a closed parent only the node is stored; its row is taken when the parent opens and
    // layout runs.
    if (!parent->expand) return;
    linkRow(takeRow(parent->getChildCount(), node->level), node);
    relayFromRoot();
}

void UTree::removeItem(const std::string& id) {
    if (!root) return;
    UTreeData::Ptr node = find(id);
    if (!node || node == root) return;
    // A top-level node's parent is the root.
    UTreeData::Ptr parent = node->parentID == root->id ? root : find(node->parentID);
    if (!parent) return;
    UTreeItem* row = rowOf(*node);
    if (node->level >= 1 && row != nullptr && parent->expand) {
        row->setExpand(false, false);
        row->object().setActive(false);
        parent->removeChild(node.get());
        relayFromRoot();
    } else if (node->level == 0 && row != nullptr) {
        // The node's own row is not deactivated here: once the node has left the root,
        // relayFromRoot does not place that row and deactivateUnplaced hides it.
        row->setExpand(false, false);
        hideBelow(*node);
        parent->removeChild(node.get());
        relayFromRoot();
    } else {
        parent->removeChild(node.get());
    }
}

void UTree::updateItem(const std::string& id) {
    if (!itemCreateCallback) return;
    const UTreeData::Ptr node = find(id);
    if (!node) return;
    for (int32_t level = 0; level < levelCount(); ++level) {
        for (const auto& row : rowList(level)) {
            if (UTreeItem* r = row.get(); r != nullptr && r->treeData == node) {
                script::CSHelper::CallFunction(itemCreateCallback,
                                               {static_cast<int64_t>(node->level), node->id,
                                                engine::Ref<engine::Object>(&r->object())});
                return;
            }
        }
    }
}

namespace {

// Selects the node among the rows of a list, as a click would; rows without a node are
// passed over.
void selectAmong(const std::vector<engine::Ref<UTreeItem>>& rows, const UTreeData& node) {
    for (const auto& row : rows) {
        UTreeItem* r = row.get();
        if (r == nullptr || !r->treeData) continue;
        if (r->treeData.get() == &node) {
            r->setExpand(true, true);
            return;
        }
    }
}

}  // namespace

void UTree::selectItem(const std::string& id) {
    const UTreeData::Ptr node = find(id);
    if (!node) return;
    const bool parentStep = node->parentID != kRootId;
    if (parentStep)
        if (const UTreeData::Ptr parent = find(node->parentID))
            selectAmong(copyOf(rowList(0)), *parent);
    // This copy is taken after the parent's click, so it holds the rows that click made; an
    // earlier one could miss the node's row.
    selectAmong(copyOf(rowList(parentStep ? 1 : 0)), *node);
}

void UTree::selectItemByIndex(int32_t level, int32_t index) {
    const int32_t deepest = levelCount() - 1;
    if (level < 0 || level > deepest || index < 0) return;
    const std::vector<engine::Ref<UTreeItem>> rows = copyOf(rowList(level));
    if (static_cast<std::size_t>(index) >= rows.size()) return;
    const engine::Ref<UTreeItem> row = rows[static_cast<std::size_t>(index)];
    if (!row || !row->treeData) return;
    if (level == deepest) {
        // The parent opens first when it is closed.
        const UTreeData::Ptr parent = find(row->treeData->parentID);
        if (UTreeItem* above = parent ? rowOf(*parent) : nullptr;
            above != nullptr && !parent->expand)
            above->setExpand(true, true);
    }
    // Tested again, as opening the parent runs the click path and the row may have gone meanwhile.
    if (row) row->setExpand(true, true);
}

// ------------------------------------------------------------------ three levels

UTreeEx::UTreeEx(const UTreeEx& other)
    : engine::Cloneable<UTreeEx, UTree>(other), uProTreeItem(other.uProTreeItem) {}

void UTreeEx::remapClone(const engine::CloneMap& map) {
    UTree::remapClone(map);
    uProTreeItem = map.map(uProTreeItem);
}

void UTreeEx::onDestroyed() {
    UTree::onDestroyed();
    proitemList.clear();
    uProTreeItem = nullptr;
}

std::vector<engine::Ref<UTreeItem>>& UTreeEx::rowList(int32_t level) {
    // The inherited lists move down a level: itemList holds top rows in UTree but second-level
    // rows here. Shared code therefore has to go through rowList and rowTemplate rather than name
    // a list.
    return level == 0 ? proitemList : level == 1 ? itemList : childItemList;
}

engine::Ref<UTreeItem>& UTreeEx::rowTemplate(int32_t level) {
    return level == 0 ? uProTreeItem : level == 1 ? uTreeItem : uTreeChildItem;
}

int32_t UTreeEx::levelUnder(const UTreeData& parent) const {
    if (&parent == root.get()) return 0;
    // Works from the parent's level, which must be set before its children are made or laid out;
    // makeNode and layout set it from the top down.
    return parent.level == 0 ? 1 : 2;
}

void UTreeEx::buildNodes(const std::vector<UTreeEntry>& entries) {
    int position = 0;
    for (const UTreeEntry& entry : entries) {
        ++position;
        if (!entry.isTable) continue;
        const UTreeData::Ptr top = addNode(entry.id.value_or(std::to_string(position)), root);
        // Second-level ids always count their place under the top node.
        int j = 0;
        for (const UTreeEntry& second : entry.child1) {
            // Top node "7" gets "7-1" and "7-2", and an empty id placed first under "7-2" becomes
            // "7-2-1". An entry that is not a table still makes its node and uses up a place, only
            // without children.
            const UTreeData::Ptr middle = addNode(fmt::format("{}-{}", top->id, ++j), top);
            if (second.isTable) addChildIds(middle, second.child);
        }
    }
}

void UTreeEx::hideBelow(const UTreeData& node) {
    for (const UTreeData::Ptr& child : node.getChildren()) {
        if (UTreeItem* row = rowOf(*child)) {
            row->setExpand(false, false);
            row->object().setActive(false);
        }
        // Outside the test, so rows further down are reached even when this child has no row of
        // its own.
        hideBelow(*child);
    }
}

void UTreeEx::replaceScrollView() {
    if (toolkit::ScrollView* sv = object().getBehaviourInParent<toolkit::ScrollView>())
        sv->resetPosition();
}

// The first two levels share one branch, and rows are compared only within the clicked node's own
// level, so opening a second-level node leaves its top node open. hideBelow goes to any depth
// here, so closing a top node also hides the third-level rows under it. Third-level clicks only
// change the selection and lay nothing out again.
void UTreeEx::onNodeClicked(const UTreeData::Ptr& node) {
    const toolkit::Hold hold;
    if (inList(*node)) {
        if (node->level <= 1) {
            // An accordion within the level's rows.
            if (node->expand) {
                for (const auto& row : copyOf(rowList(node->level))) {
                    UTreeItem* r = row.get();
                    if (r == nullptr || !r->object().activeInHierarchy() || !r->treeData ||
                        r->treeData == node || !r->treeData->expand)
                        continue;
                    const UTreeData::Ptr other = r->treeData;
                    r->setExpand(false, false);
                    hideBelow(*other);
                }
                if (UTreeItem* r = rowOf(*node)) r->setExpand(true, false);
                showChildren(*node);
            } else {
                if (UTreeItem* r = rowOf(*node)) r->setExpand(false, false);
                hideBelow(*node);
            }
            if (hasChildrenInList(*node)) {
                rebuild();
                replaceScrollView();
            }
        } else if (node->expand) {
            // One third-level row selected at a time.
            for (const auto& row : copyOf(childItemList))
                if (UTreeItem* r = row.get();
                    r != nullptr && r->object().activeInHierarchy() && r->treeData != node)
                    r->setExpand(false, false);
        }
    }
    reportClick(*node);
}

}  // namespace ui
