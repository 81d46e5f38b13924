/*
 * Binds one tree row to one node. ChangeData stores the node and the tree's handler, writes the
 * label and lays out icon and text; a click then goes through setExpand to doExpandItem, which
 * writes the state into the node, switches the look and calls the handler. The open state lives in
 * the node, not in the row, so a row can be given another node.
 */
#include "ui/UTreeItem.h"

#include "engine/Delegate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/EventListener.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Toggle.h"
#include "toolkit/Widget.h"

namespace ui {

void UTreeItem::remapClone(const engine::CloneMap& map) {
    icon = map.map(icon);
    text = map.map(text);
}

void UTreeItem::InitAwakeItem() {
    if (const toolkit::Sprite* s = icon.get())
        iconBounds = toolkit::Widget::relativeBounds(s->transform());
}

void UTreeItem::onStarted() {
    // Rows show their state through toggled objects; a toggle would fight the tree.
    if (toolkit::Toggle* toggle = object().getBehaviour<toolkit::Toggle>()) {
        object().removeBehaviour(*toggle);
        engine::Log::error("DO NOT USE TOGGLE WITH TREEITEM!!!");
    }
    toggleObject = object().getBehaviour<toolkit::ToggledObjects>();
    toolkit::EventListener::replace(toolkit::EventListener::get(object()).onClick,
                                    engine::Delegate<void(engine::Object*)>::fromCallable(
                                        [self = engine::Ref<UTreeItem>(this)](engine::Object*) {
                                            if (UTreeItem* row = self.get()) row->click();
                                        }));
    // ChangeData can run before toggleObject is found, and then the look is not switched, so the
    // node's state is applied again here. Passing false keeps the handler silent.
    if (treeData) doExpandItem(treeData->expand, false);
}

void UTreeItem::onDestroyed() {
    itemClick = nullptr;
    toggleObject = nullptr;
}

void UTreeItem::ChangeData(const UTreeData::Ptr& node, ItemClick onClick) {
    // Must be worked out before treeData is replaced, as it compares the old node's state with the
    // new one's.
    const bool sameLook = treeData && node && treeData->expand == node->expand;
    itemClick = std::move(onClick);
    treeData = node;
    if (!node) return;
    node->treeItem = this;
    if (toolkit::Label* label = text.get()) label->setText(node->name);
    TreeItemRender();
    if (!sameLook) doExpandItem(node->expand, false);
}

void UTreeItem::TreeItemRender() {
    toolkit::Sprite* s = icon.get();
    if (s == nullptr || !treeData) return;
    const float indent = treeData->offset * static_cast<float>(treeData->level);
    engine::Transform& it = s->transform();
    it.setLocalPosition({indent, it.localPosition().y, 0.0f});
    if (toolkit::Label* label = text.get()) {
        engine::Transform& lt = label->transform();
        // With an offset of 20, level 2 and an icon 16 wide, the icon sits at x 40 and the label
        // at 40 + 16 + 10 = 66.
        lt.setLocalPosition({indent + iconBounds.size().x + 10.0f, lt.localPosition().y, 0.0f});
    }
}

void UTreeItem::doExpandItem(bool value, bool notify) {
    if (!treeData) return;
    const UTreeData::Ptr node = treeData;
    node->expand = value;
    if (toolkit::ToggledObjects* look = toggleObject.get()) look->setState(value);
    if (notify && itemClick) {
        // Calls a copy, since the handler may give this row a new node and so replace itemClick
        // while it runs.
        const ItemClick handler = itemClick;
        handler(node);
    }
}

void UTreeItem::setExpand(bool value, bool notify) {
    if (!treeData) return;
    if (treeData->expand != value) {
        doExpandItem(value, notify);
    } else if (value && notify && itemClick) {
        const ItemClick handler = itemClick;
        handler(treeData);
    }
}

void UTreeItem::click() {
    if (!treeData) return;
    if (!treeData->expand || canBeNone) setExpand(!treeData->expand, true);
}

}  // namespace ui
