#pragma once

namespace engine {
class ComponentRegistry;
}

namespace ui {

// The kinds of the lists, scroll views and trees (QVGridControl, QVTableControl,
// UIWrapContentHelper, QVWidgetContainer, UIPageScrollview, UIPageScrollviewItem,
// UIDragPageScrollView, UIScrollViewEx, RollScrollView, TurnScrollViewToArcMode,
// UIDragDropItemEx, UTree, UTreeEx, UTreeItem; docs/packages.md lists their fields), part of
// the user interface framework's kinds.
void registerListKinds(engine::ComponentRegistry& registry);

}  // namespace ui
