#pragma once

struct lua_State;

namespace script {

// The lists, scroll views and trees the scripts drive, one declaration each. Every class
// table has Get(object): the component of that class on the engine object, or nil.
//   QVGridControl, QVTableControl  SetDataSource, SetDelegate, UpdateAll, Reload, Remove,
//                 RemoveAll, UpdateCellAtIndex (the table SetTargetClickIndex);
//                 useContentMode, cellTemplate, _table (the grid useInitUpdateLoad)
//   UIWrapContentHelper  SetDelegate, RetDelegate, ResetScroll, Refresh, CanDragScrollview,
//                 GetActiveChilds; _wrapContent, itemDelegate (a function of cell and index;
//                 write only)
//   QVWidgetContainer  Add, find (the child object), Remove, RemoveAll, SetFinishFunc;
//                 parent, hasInit, ResCount
//   UIPageScrollview  the scrolling operations (Press, Drag, Scroll, OnPan,
//                 RestrictWithinBounds, DisableSpring, UpdateScrollbars, SetDragAmount,
//                 InvalidateBounds, ResetPosition, UpdatePosition, OnScrollBar, MoveRelative,
//                 MoveAbsolute), the pages (AddRequestPageEvent, AddInitItemEvent,
//                 AddSetItemDataEvent, AddPage (a table of records, or nil), ClearItem,
//                 RemoveItem (a record, compared as the script compares values, or an
//                 item), GetNewItemPosition, ShowLoadingText, HideLoadingText,
//                 UpdatePageIndex, CheckRequest, RepositionList); itemWidth, itemHeight,
//                 maxPageCount, itemTemplate, lab_loading, the page indices and isRequesting
//                 (read only), isDragging, canMove..., shouldMove... (read only),
//                 currentMomentum; onRequestPage, onInitItem, onSetItemData (a function set
//                 there is the event's one handler; write only)
//   UIPageScrollviewItem  SetData, GetData, data
//   UIScrollViewEx  ResetPageMark, TrunPage, RestrictWithinView,
//                 RestrictWithinViewByChildIndex; page, offset, count, currentPage,
//                 pageMarkTemplate, laber, PageLaber, autoMove, speed
//   RollScrollView  SetFinishCallBack, Roll, ResetSV; wrapContentHelper, sv, svPanel, grid
//   TurnScrollViewToArcMode  FindCells, GoToCellByIndex, SetCenterCallBack,
//                 SetMovingCallBack; grid, radius, offset, scaleMode (0 Shade, 1 OnlyCenter),
//                 minScale, autoGoToFirstOne
//   UICenterOnClick  LuaUseOnClick
//   UTree, UTreeEx  setData (the table of entries), setScriptClickHandler,
//                 setItemCreateCallback, addItem, removeItem, updateItem, selectItem,
//                 selectItemByIndex; itemSize, childItemSize, uTreeItem, uTreeChildItem (and
//                 uProTreeItem), ExpandAutoSelect
//   UTreeItem     CanBeNone
// Vectors are tables {x, y[, z]}; the toolkit's own components (the layouts, panels, labels)
// are not handed to the scripts here: members holding one read as its object and are set from
// an object.
class ListBinder {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
