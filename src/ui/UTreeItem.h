#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "toolkit/Pivot.h"
#include "ui/UTreeData.h"

namespace toolkit {
class Label;
class Sprite;
class ToggledObjects;
}  // namespace toolkit

namespace ui {

// The tree's reaction to a row's click: the node whose state the click changed.
using ItemClick = std::function<void(const UTreeData::Ptr&)>;

// One row of a tree list, showing one node: its label shows the node's name, its toggled
// objects the open or selected look. A click opens or selects the node, or closes an open
// node that has children (canBeNone); an open leaf stays open. The tree hears every click
// that changed the node (or reselected it, through setExpand) by itemClick.
class UTreeItem : public engine::Cloneable<UTreeItem> {
public:
    UTreeItem() = default;
    // A copy shows no node yet and belongs to no tree.
    UTreeItem(const UTreeItem& other)
        : engine::Cloneable<UTreeItem>(other), icon(other.icon), text(other.text) {}

    engine::Ref<toolkit::Sprite> icon;
    engine::Ref<toolkit::Label> text;
    toolkit::Bounds iconBounds;
    UTreeData::Ptr treeData;
    bool canBeNone = false;
    ItemClick itemClick;
    engine::Ref<toolkit::ToggledObjects> toggleObject;

    bool CanBeNone() const { return canBeNone; }
    void setCanBeNone(bool value) { canBeNone = value; }

    // Shows the node, with the tree's click handling.
    void ChangeData(const UTreeData::Ptr& node, ItemClick click);
    // The node's state, the look, and with notify the tree hears it.
    virtual void doExpandItem(bool value, bool notify);
    // A change of state as a click makes it; reselecting a selected row with notify is
    // reported again.
    void setExpand(bool value, bool notify);
    // What a click on the row does.
    void click();
    virtual void InitAwakeItem();
    virtual void TreeItemRender();

protected:
    void onCreated() override { InitAwakeItem(); }
    void onStarted() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;
};

}  // namespace ui
