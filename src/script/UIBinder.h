#pragma once

struct lua_State;

namespace script {

// The user interface classes the scripts may call, one declaration each:
//   UIManager     instance, zoom, refWidth, refHeight (class values); on the manager the
//                 opens, closes and queries, the pending queue, layers, cameras, screen fit,
//                 showDialog (its actions script functions), the template copies and the
//                 slots LoadingViewGo, loadingPanel, flyText, arrowMark; the shared templates
//                 ItemCellGo, namePad, ComViewGo (opaque handles, nil for none); PreLoad
//                 (runs on the manager, then calls the function given, if any); FSM reads the
//                 UI state's key. AbstractUIManager.instance is the same manager.
//   BaseView      widget events, sub views (the callback gets nil and the copy's name), close,
//                 turning to another view and back, pathStr, isOpened, rootObject, form, name,
//                 BaseDepth, BaseRenderQueue, openDuration; PrintPath, ShowNow and wkList (the
//                 live views of the diagnostic list; set from a table of views)
//   QVForm        createInstance (the frame lives while its root does), init, its parts,
//                 closeBtnNavControl, viewName, the backdrop close, closeDelegate (write only)
//   TweenUtils    the tween facade; tweens are handles of their own
//   UILoadingPanel, SpecialLoadingPanel  instance and the show, hide and progress calls
class UIBinder {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
