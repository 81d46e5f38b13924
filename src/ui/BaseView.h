#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "script/ScriptValue.h"

namespace engine {
class ObjectTemplate;
}
namespace data {
struct TplView;
}

namespace ui {

class QVForm;

// One screen while it exists: the copy of its view-table row's template, made by the view
// manager, with its life cycle forwarded to the script module named after the view
// (ConfigUI, AddListener, AfterOpenView, UpdataViewData, BeforeCloseView, OnDestory, OnVisible,
// Update; a hook the module lacks is skipped). It keeps the script functions of its widgets'
// clicks, presses, drags and long clicks, attaches sub views, adds the money bar, the dark
// background and the sounds its row asks for, tells the scripts "ViewOpen" and "ViewClose",
// and can hand over to another view and be reopened when that one closes.
//
// Owned by the view manager (shared, so a view's own call that closes it finishes safely);
// the scripts hold it weakly.
class BaseView : public engine::Tracked, public std::enable_shared_from_this<BaseView> {
public:
    // A sub view's load finished: the loaded template (none when the load gave none) and the
    // name the copy was given.
    using SubViewLoaded =
        std::function<void(std::shared_ptr<const engine::ObjectTemplate>, const std::string&)>;

    BaseView();
    virtual ~BaseView();
    BaseView(const BaseView&) = delete;
    BaseView& operator=(const BaseView&) = delete;

    std::string pathStr;  // a label the scripts may set, for diagnostics
    // Weak references the scripts keep for diagnostics (ShowNow).
    static std::vector<std::weak_ptr<BaseView>>& wkList();

    engine::Ref<engine::Object> rootObject;  // set once, by ConfigUI
    engine::Transform* transform() const;
    bool isOpened = false;
    std::shared_ptr<const data::TplView> view;
    std::shared_ptr<QVForm> form;  // the last frame found, or none
    // Running sub-view loads by index, and the next index.
    std::map<int, engine::RoutineHandle> subViewLoads;
    int nextSubViewIndex = 0;
    int baseDepth = 0;
    int baseRenderQueue = 0;
    int BaseDepth() const { return baseDepth; }
    int BaseRenderQueue() const { return baseRenderQueue; }
    // Its key "callBackView" names the view to open when this one closes.
    script::LuaTableRef callBackView;
    std::int64_t startTime = 0;  // Unix milliseconds of the last open
    double openDuration = 0.0;   // seconds it was open, at the last close
    // The widgets' script functions: the decimal instance id of the widget's object followed
    // by "OnClick", "OnPress", "OnDrag" or "OnLongClick".
    std::map<std::string, script::LuaFunctionRef> clickEvents;

    // The view's name (its row's), empty before ConfigUI.
    const std::string& name() const;

    // Life cycle, in the order the view manager calls it.
    void ConfigUI(std::shared_ptr<const data::TplView> row, engine::Object& object);
    void Open();
    virtual void AfterOpenView(const script::ScriptValue& data);
    // Nothing for a null data; else the hook "UpdataViewData".
    virtual void UpdateViewData(const script::ScriptValue& data);
    virtual void BeforeCloseView();
    void Close(bool forceDestroy);
    // Asks the view manager to close this view.
    void CloseView();
    void ReloadConfigUI();
    virtual void Update();
    virtual void OnDestory();
    virtual void OnVisible(bool visible);
    void SetCallBackView(const script::ScriptValue& table);
    // Closes this view and registers it to be reopened with `data` when the views opened
    // after it have closed; the second form also opens `otherName` with `otherData` (when
    // that is not null and the name not empty).
    virtual void TurnToOtherView(const script::ScriptValue& data);
    virtual void TurnToOtherView(const script::ScriptValue& data, const std::string& otherName,
                                 const script::ScriptValue& otherData);

    // Widget events: the function is stored for the object (replacing one stored before) and
    // the object's extended listener calls this view's dispatcher.
    void AddOnClickEvent(engine::Object* object, script::LuaFunctionRef function);
    void AddOnPressEvent(engine::Object* object, script::LuaFunctionRef function);
    void AddOnDragEvent(engine::Object* object, script::LuaFunctionRef function);
    void AddOnLongClickEvent(engine::Object* object, script::LuaFunctionRef function);
    // The old form of AddOnClickEvent, logged as such.
    void AddEvent(engine::Object* object, script::LuaFunctionRef function);
    // Forgets the object's four functions, without releasing them.
    void RemoveClickEvent(engine::Object* object);
    // Releases every stored function and forgets them.
    void ClearClick();

    // Attaches a copy of the template at "external_res/ui/prefab/" + templatePath, named
    // `name` (the template's own name when empty), under the view object (or its descendant at
    // `path`), or under the "Sub" holder of the view's active frame; false when it did not
    // start.
    bool AttachSubView(const std::string& templatePath, const std::string& name,
                       SubViewLoaded callback, const std::string& path);
    bool attachTemplate(const std::string& templatePath, const std::string& name,
                        engine::Object* parent, SubViewLoaded callback);

    // Diagnostics: the names from below "UI Root" down to the object, joined by "/".
    static std::string PrintPath(const engine::Object* object);
    static void ShowNow();

private:
    void initFormControl(engine::Object& object);
    void addBlackBg();
    void callHook(const char* hook, const script::ScriptArgs& args = {});
    void addEvent(engine::Object* object, const char* event, script::LuaFunctionRef function);
    script::LuaFunctionRef findEvent(engine::Object* object, const char* event) const;
    void onClickDispatch(engine::Object* object);
    void onPressDispatch(engine::Object* object, bool pressed);
    void onDragDispatch(engine::Object* object, glm::vec2 delta);
    void onLongClickDispatch(engine::Object* object, bool state);
    void stopSubViewLoads();
    static engine::Routine loadSubView(std::weak_ptr<BaseView> self, int index, std::string path,
                                       std::string name, engine::Ref<engine::Object> parent,
                                       SubViewLoaded callback);
};

}  // namespace ui
