#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Ref.h"
#include "foundation/StateMachine.h"
#include "res/UIResourceManager.h"
#include "script/ScriptValue.h"
#include "ui/AbstractUIManager.h"

class AssetBundleLoadAssetOperation;

namespace data {
struct TplView;
}
namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace toolkit {
class Canvas;
}

namespace ui {

class BaseView;

// One request to open a view that had to wait.
struct ViewOpenCacheData {
    std::string name;
    script::ScriptValue data;  // a script table when it is to reach the view
    bool open = false;         // delivered
};

// The owner of every view. Scripts and native code open and close views by name; the
// manager refuses unknown names, re-feeds a view that is open, holds requests while views
// may not open (the loading screen, a drama, a hidden UI layer), loads templates as routines,
// closes the views a new one excludes, keeps views for reuse, numbers depths and render
// queues so later views draw over earlier ones, switches the main camera for full-screen
// views, drives the UI state machine and tells the scripts when the main view must hide.
// Lives on the object tagged "UI Root" for the whole run.
class UIManager : public AbstractUIManager {
public:
    // The reference resolution the UI is laid out for.
    static constexpr int refWidth = 1136;
    static constexpr int refHeight = 640;
    // The screen height over 640, set by UISelfAdaption.
    static float zoom();
    // The UI root's transform; every view object is parented under it.
    static engine::Transform* mTranRoot();

    // The manager seen as a UIManager (made like AbstractUIManager::instance, as a UIManager,
    // when there is none yet); none when the one made is of another class.
    static UIManager* instance();

    UIManager();
    ~UIManager() override;

    foundation::StateMachine::StateMachine<AbstractUIManager> stateMachine;
    // View name -> row, built by PreLoad.
    std::map<std::string, std::shared_ptr<const data::TplView>> viewData;
    // Names whose open routine runs.
    std::vector<std::string> ViewInLoading;
    // Every view open or closed-and-kept, in the order they were made.
    std::vector<std::shared_ptr<BaseView>> DicBaseView;
    // Views in open order; the order of drawing.
    std::vector<std::shared_ptr<BaseView>> ViewList;
    std::vector<ViewOpenCacheData> ViewPandingCache;
    std::set<std::string> tmpCacheDict;
    // Finished template loads kept because the view could not open when they finished.
    std::map<std::string, std::shared_ptr<AssetBundleLoadAssetOperation>> ViewLoadOperation;
    UIResourceManager resourceManager;
    std::shared_ptr<const engine::Atlas> TxtPicAtlas;
    std::shared_ptr<const engine::Atlas> HeadPicAtlas;
    std::shared_ptr<const engine::ObjectTemplate> ItemCellGo;
    std::shared_ptr<const engine::ObjectTemplate> namePad;
    std::shared_ptr<const engine::ObjectTemplate> ComViewGo;
    engine::Ref<engine::Object> LoadingViewGo;
    // Slots only the scripts read and write.
    script::ScriptValue loadingPanel;
    script::ScriptValue flyText;
    script::ScriptValue arrowMark;

    // What the view manager reaches outside the user interface; the owners fill these.
    struct Hooks {
        // Hands the combat atlas to the combat number and bar renderer (CombatSpriteUtils).
        std::function<void(std::shared_ptr<const engine::Atlas>)> initCombatAtlas;
    };
    static Hooks& hooks();

    // ---- AbstractUIManager -------------------------------------------------------------
    void init(engine::Object& uiRoot) override;
    std::shared_ptr<const engine::ObjectTemplate> getItemCellGo() const override {
        return ItemCellGo;
    }
    void CloseAll() override;
    void CloseAllExpect(const std::string& viewName) override;
    void CloseView(const std::string& name) override;
    void DestoryAll() override;
    bool isOpened(const std::string& name) const override;
    void OpenView(const std::string& name, const script::ScriptValue& data) override;
    void OpenViewWithArgs(const std::string& name, const script::ScriptValue& data,
                          const script::ScriptValue& argTable) override;
    engine::Routine PreLoad() override;
    void ReloadAllOpenView() override;
    void SetUIVisible(bool visible) override;
    bool ThereIsAnyPanelOpened() const override;
    void UISelfAdaption() override;
    void UpDataViewLayer() override;
    int GetUIRootActiveHeight() const override;
    glm::vec2 GetScreenSize() const override;
    int getCurrentState() const override;
    void showDialog(int type, const std::string& title, const std::string& content,
                    std::function<void()> onOk, std::function<void()> onCancel) override;
    engine::Routine UnloadLuaBundle() override;
    engine::Routine PreLoadLuaBundle() override;
    void ReInit() override;
    virtual BaseView* GetBaseViewByViewName(const std::string& viewName) const;

    // ---- the rest ----------------------------------------------------------------------
    void CloseAllWithType(int type);
    void DestoryView(const std::string& viewName);
    bool isLoading(const std::string& name) const;
    bool hasViewOpenedWithType(int type) const;
    bool canOpenView() const;
    bool canLoadView() const;
    void checkCurrentUIState(int currentMainState);
    void showPendingView();
    void SetInViewPandingCache(const std::string& name, const script::ScriptValue& data);
    void SetDataViewLayer(BaseView& view, int index);
    void SetMainCamera();
    bool isUIVisible() const;
    // Whether the toolkit's UI camera ray from the screen point hits a widget.
    bool IsPointerOverToolkitObject(const glm::vec3& screenPoint) const;
    // Whether the canvas has a picture under the point that is not tagged "UI_JS".
    static bool IsPointerOverCanvasObject(const toolkit::Canvas& canvas, glm::vec2 screenPoint);
    // A new copy of a small shared template preloaded by the UI resource manager, or none.
    engine::Object* getObjectWithTemplate(const std::string& name) const;
    // Megabytes of memory in use.
    static double getMemory();
    // Numbers the panels of a sub view attached under an open view above the view's own.
    static void numberSubViewPanels(const BaseView& view, engine::Object& subView);

    // The UI camera: the camera on the root's child "Camera", or none.
    engine::Camera* uiCamera() const;
    // Changes the UI state (1 normal, 2 loading, 3 drama, 4 hidden UI layer); false when
    // refused.
    bool changeState(int state);

private:
    std::shared_ptr<BaseView> findView(const std::string& name) const;
    std::vector<std::string> openViewNames(const std::function<bool(const data::TplView&)>& pass);
    engine::Routine OpenViewAs(std::shared_ptr<const data::TplView> row, script::ScriptValue data,
                               script::LuaTableRef argTable);
    void openTail(std::shared_ptr<BaseView> view, const data::TplView& row,
                  const script::ScriptValue& data, const script::LuaTableRef& argTable);
    void removeLoading(const std::string& name);
    engine::Routine preloadTemplate(std::string path);
    void buildStates();

    // Asset path -> preloaded shared template.
    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> templates_;
};

// Whether a bulk close passes the view by (the views every screen keeps).
bool CheckViewExpect(const std::string& name);

}  // namespace ui
