#include "ui/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/tpl/CTplView.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/UIGlobalState.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "script/CSHelper.h"
#include "script/IScriptEngine.h"
#include "toolkit/Canvas.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIRoot.h"
#include "ui/BaseView.h"
#include "ui/UIDialoguePanel.h"
#include "ui/ViewStack.h"

namespace ui {

namespace sm = foundation::StateMachine;
using script::ScriptValue;

namespace {

// The class-wide values of the view manager, per run.
struct Statics {
    float zoom = 1.0f;
    engine::Ref<engine::Object> root;
};
Statics& statics() {
    return engine::perRun<Statics>();
}

bool isTable(const ScriptValue& v) {
    const auto* t = std::get_if<script::LuaTableRef>(&v);
    return t != nullptr && *t != nullptr;
}
ScriptValue tableOrNone(const ScriptValue& v) {
    return isTable(v) ? v : ScriptValue{};
}
script::LuaTableRef asTable(const ScriptValue& v) {
    return isTable(v) ? std::get<script::LuaTableRef>(v) : nullptr;
}
bool hasKey(const script::LuaTableRef& table, const std::string& key) {
    return table && !std::holds_alternative<std::monostate>(script::CSHelper::GetField(table, key));
}

std::int64_t tickMillis() {
    return static_cast<std::int64_t>(
        std::llround(engine::Runtime::current().time().realtimeSinceStartup() * 1000.0));
}

const char* mainStateName(int status) {
    return status == 1 ? "HideExceptToolbarState" : "HideAllState";
}

std::vector<toolkit::Panel*> panelsByDepth(engine::Object& object) {
    std::vector<toolkit::Panel*> panels = object.getBehavioursInChildren<toolkit::Panel>(true);
    std::stable_sort(
        panels.begin(), panels.end(),
        [](const toolkit::Panel* a, const toolkit::Panel* b) { return a->depth() < b->depth(); });
    return panels;
}

constexpr const char* kItemCellPath = "external_res/ui/prefab/ItemCell/ItemCell";
constexpr const char* kNamePadPath = "external_res/ui/prefab/NamePad/NamePad";
constexpr const char* kComViewPath = "external_res/ui/prefab/ComView/ComView";

}  // namespace

bool CheckViewExpect(const std::string& name) {
    static const char* const kExempt[] = {"MainCityTestView", "NoticeView", "ChatView",
                                          "GMView",           "UIShowView", "PVPThreePBattleView",
                                          "ConnectionView"};
    if (name.empty()) return false;
    return std::none_of(std::begin(kExempt), std::end(kExempt),
                        [&](const char* exempt) { return name == exempt; });
}

// ---- accessors and set-up -------------------------------------------------------------

float UIManager::zoom() {
    return statics().zoom;
}

engine::Transform* UIManager::mTranRoot() {
    engine::Object* root = statics().root.get();
    return root ? &root->transform() : nullptr;
}

UIManager* UIManager::instance() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    if (runtime == nullptr) return nullptr;
    if (AbstractUIManager* manager = current()) return dynamic_cast<UIManager*>(manager);
    return dynamic_cast<UIManager*>(instanceMadeBy(
        [](engine::Object& root) -> AbstractUIManager& { return root.addBehaviour<UIManager>(); }));
}

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

UIManager::Hooks& UIManager::hooks() {
    return engine::perRun<Hooks>();
}

void UIManager::init(engine::Object& uiRoot) {
    statics().root = &uiRoot;
    uiRoot.setSurvivesSceneChange(true);
    if (stateMachine.State() == nullptr) buildStates();
}

void UIManager::buildStates() {
    stateMachine.Owner(this);
    stateMachine.AddState(std::make_shared<sm::UINormalState>());
    stateMachine.AddState(std::make_shared<sm::UILoadingState>());
    stateMachine.AddState(std::make_shared<sm::UIDramaState>());
    stateMachine.AddState(std::make_shared<sm::UIHideUILayerState>());
    stateMachine.ChangeState(sm::UIGlobalState::Normal, 0);
}

bool UIManager::changeState(int state) {
    return stateMachine.ChangeState(state, 0);
}

int UIManager::getCurrentState() const {
    const auto* state = stateMachine.State();
    return state ? state->StateKey() : 0;
}

// ---- queries --------------------------------------------------------------------------

std::shared_ptr<BaseView> UIManager::findView(const std::string& name) const {
    for (const auto& view : DicBaseView)
        if (view->name() == name) return view;
    return nullptr;
}

BaseView* UIManager::GetBaseViewByViewName(const std::string& viewName) const {
    if (viewName.empty()) return nullptr;
    return findView(viewName).get();
}

bool UIManager::isOpened(const std::string& name) const {
    const auto view = findView(name);
    return view && view->isOpened;
}

bool UIManager::isLoading(const std::string& name) const {
    return std::find(ViewInLoading.begin(), ViewInLoading.end(), name) != ViewInLoading.end();
}

bool UIManager::hasViewOpenedWithType(int type) const {
    return std::any_of(DicBaseView.begin(), DicBaseView.end(), [&](const auto& view) {
        return view->isOpened && view->view->type == type;
    });
}

bool UIManager::ThereIsAnyPanelOpened() const {
    return std::any_of(DicBaseView.begin(), DicBaseView.end(), [](const auto& view) {
        return view->isOpened && view->view->isReSetMainView != 0;
    });
}

bool UIManager::canOpenView() const {
    const int state = getCurrentState();
    if (state == sm::UIGlobalState::Loading || state == sm::UIGlobalState::Drama) return false;
    return isUIVisible();
}

bool UIManager::canLoadView() const {
    return getCurrentState() != sm::UIGlobalState::Loading;
}

void UIManager::SetInViewPandingCache(const std::string& name, const ScriptValue& data) {
    ViewPandingCache.push_back({name, data, false});
}

void UIManager::removeLoading(const std::string& name) {
    std::erase(ViewInLoading, name);
}

// ---- opening --------------------------------------------------------------------------

void UIManager::OpenView(const std::string& name, const ScriptValue& data) {
    OpenViewWithArgs(name, data, {});
}

void UIManager::OpenViewWithArgs(const std::string& name, const ScriptValue& data,
                                 const ScriptValue& argTable) {
    if (isLoading(name)) {
        if (!std::holds_alternative<std::monostate>(data)) SetInViewPandingCache(name, data);
        engine::Log::warn("{}正在加载", name);
        return;
    }
    const auto row = viewData.find(name);
    if (row == viewData.end()) {
        engine::Log::error("打开不存在的面板：{}", name);
        return;
    }
    if (const auto view = findView(name); view && view->isOpened) {
        view->UpdateViewData(tableOrNone(data));
        return;
    }
    if (!canOpenView()) {
        SetInViewPandingCache(name, data);
        return;
    }
    startRoutine(OpenViewAs(row->second, tableOrNone(data), asTable(argTable)));
}

engine::Routine UIManager::OpenViewAs(std::shared_ptr<const data::TplView> row, ScriptValue data,
                                      script::LuaTableRef argTable) {
    const std::string name = row->name;
    if (std::shared_ptr<BaseView> kept = findView(name)) {
        if (hasKey(argTable, "callBackView")) kept->SetCallBackView(argTable);
        std::erase(ViewList, kept);
        openTail(std::move(kept), *row, data, argTable);
        co_return;
    }
    const std::int64_t start = tickMillis();
    ViewInLoading.push_back(name);
    std::shared_ptr<AssetBundleLoadAssetOperation> op;
    if (auto kept = ViewLoadOperation.find(name); kept != ViewLoadOperation.end()) {
        op = kept->second;
        ViewLoadOperation.erase(kept);
    } else {
        op = ResourceManager::LoadAsset(row->path, engine::AssetType::Template);
        if (!op) {
            engine::Log::error("LoadAsset {} Error", row->path);
            co_return;
        }
        co_await op;
    }
    if (!isLoading(name)) {
        // Closed or destroyed meanwhile: the load's package reference goes back.
        ResourceManager::UnLoadAsset(row->path);
        co_return;
    }
    if (!canOpenView()) {
        removeLoading(name);
        SetInViewPandingCache(name, data);
        if (canLoadView())
            ViewLoadOperation[name] = op;
        else
            ResourceManager::UnLoadAsset(row->path);
        co_return;
    }
    std::shared_ptr<BaseView> view;
    if (auto tpl = op->GetAsset<engine::ObjectTemplate>()) {
        engine::Object& copy = engine::instantiateTemplate(tpl->root(), nullptr);
        copy.setName(name);
        copy.setParent(statics().root.get(), false);
        copy.transform().setLocalScale({1.0f, 1.0f, 1.0f});
        copy.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        view = std::make_shared<BaseView>();
        view->ConfigUI(row, copy);
        if (hasKey(argTable, "callBackView")) view->SetCallBackView(argTable);
        DicBaseView.push_back(view);
    }
    ResourceManager::UnLoadAsset(row->path);
    engine::Log::info("加载UI:{}耗时{}", name, tickMillis() - start);
    if (!view) {
        removeLoading(name);
        co_return;
    }
    openTail(std::move(view), *row, data, argTable);
}

void UIManager::openTail(std::shared_ptr<BaseView> view, const data::TplView& row,
                         const ScriptValue& data, const script::LuaTableRef& argTable) {
    const std::string name = row.name;
    ViewStack::Enter(name);
    int type = row.type;
    if (argTable) {
        const ScriptValue given = script::CSHelper::GetField(argTable, "type");
        if (const auto* number = std::get_if<double>(&given)) type = static_cast<int>(*number);
    }
    if (type == 1) CloseAllWithType(row.type);
    view->Open();
    ViewList.push_back(view);
    if (!row.mutex.empty()) {
        std::string_view rest = row.mutex;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const std::string_view part = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            int id = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
            // A part that is not a decimal id names no view.
            if (part.empty() || ec != std::errc() || end != part.data() + part.size()) continue;
            const auto other = data::CTplView::GetTpl(id);
            if (other && findView(other->name)) CloseView(other->name);
        }
    }
    UpDataViewLayer();
    view->AfterOpenView(data);
    removeLoading(name);
    if (row.layer == 1)
        changeState(sm::UIGlobalState::HideUILayer);
    else if (row.layer == 2)
        changeState(sm::UIGlobalState::Drama);
    for (std::size_t i = 0; i < ViewPandingCache.size(); ++i) {
        if (ViewPandingCache[i].name != name || ViewPandingCache[i].open) continue;
        ViewPandingCache[i].open = true;
        const ScriptValue queued = tableOrNone(ViewPandingCache[i].data);
        view->UpdateViewData(queued);
    }
    SetMainCamera();
}

// ---- closing --------------------------------------------------------------------------

void UIManager::CloseView(const std::string& name) {
    engine::Log::info("CloseView:{}", name);
    int layer = 0;
    int status = 0;
    if (std::shared_ptr<BaseView> view = findView(name); view && view->isOpened) {
        const std::shared_ptr<const data::TplView> row = view->view;
        layer = row->layer;
        status = row->mainViewDisplayStatus;
        view->BeforeCloseView();
        view->Close(false);
        if (row->isDestory == 1) {
            std::erase(ViewList, view);
            std::erase(DicBaseView, view);
        }
    }
    if (auto it = std::find_if(ViewPandingCache.begin(), ViewPandingCache.end(),
                               [&](const ViewOpenCacheData& e) { return e.name == name; });
        it != ViewPandingCache.end())
        ViewPandingCache.erase(it);
    removeLoading(name);
    if (auto kept = ViewLoadOperation.find(name); kept != ViewLoadOperation.end()) {
        // The kept load's package reference goes back with it.
        ViewLoadOperation.erase(kept);
        if (const auto row = viewData.find(name); row != viewData.end())
            ResourceManager::UnLoadAsset(row->second->path);
    }
    UpDataViewLayer();
    SetMainCamera();
    if (status != 0 || layer == 1 || layer == 2) {
        checkCurrentUIState(status);
        showPendingView();
    }
    ViewStack::Exit(name);
}

std::vector<std::string> UIManager::openViewNames(
    const std::function<bool(const data::TplView&)>& pass) {
    std::vector<std::string> names;
    for (const auto& view : DicBaseView) {
        if (!view->isOpened || !CheckViewExpect(view->name())) continue;
        if (pass(*view->view)) names.push_back(view->name());
    }
    return names;
}

void UIManager::CloseAll() {
    for (const std::string& name : openViewNames([](const data::TplView&) { return true; }))
        CloseView(name);
}

void UIManager::CloseAllExpect(const std::string& viewName) {
    for (const std::string& name :
         openViewNames([&](const data::TplView& row) { return row.name != viewName; }))
        CloseView(name);
}

void UIManager::CloseAllWithType(int type) {
    for (const std::string& name :
         openViewNames([&](const data::TplView& row) { return row.type == type; }))
        CloseView(name);
}

void UIManager::DestoryView(const std::string& viewName) {
    std::shared_ptr<BaseView> view = findView(viewName);
    if (!view) return;
    view->BeforeCloseView();
    view->Close(false);
    std::erase(ViewList, view);
    std::erase(DicBaseView, view);
}

void UIManager::DestoryAll() {
    const auto views = DicBaseView;
    for (const auto& view : views)
        if (view->isOpened) view->Close(true);
    DicBaseView.clear();
    ViewInLoading.clear();
    for (const auto& [name, op] : ViewLoadOperation) {
        if (const auto row = viewData.find(name); row != viewData.end())
            ResourceManager::UnLoadAsset(row->second->path);
    }
    ViewLoadOperation.clear();
    tmpCacheDict.clear();
    ViewStack::Clear();
}

void UIManager::ReloadAllOpenView() {
    const auto views = DicBaseView;
    for (const auto& view : views) view->ReloadConfigUI();
}

// ---- UI state and pending opens -------------------------------------------------------

void UIManager::checkCurrentUIState(int currentMainState) {
    bool layerSearch = true;
    bool mainSearch = true;
    const auto views = DicBaseView;
    for (const auto& view : views) {
        if (!view->isOpened) continue;
        const data::TplView& row = *view->view;
        if (layerSearch) {
            if (row.layer == 1) {
                changeState(sm::UIGlobalState::HideUILayer);
                layerSearch = false;
            } else if (row.layer == 2) {
                changeState(sm::UIGlobalState::Drama);
                layerSearch = false;
            }
        }
        if (mainSearch && (row.mainViewDisplayStatus == 1 || row.mainViewDisplayStatus == 2)) {
            script::CSHelper::BrocastEvent2Lua(
                "MainViewStateEnter", {std::string(mainStateName(row.mainViewDisplayStatus))});
            mainSearch = false;
        }
        if (!layerSearch && !mainSearch) break;
    }
    if (layerSearch && getCurrentState() != sm::UIGlobalState::Normal)
        changeState(sm::UIGlobalState::Normal);
    if (mainSearch && (currentMainState == 1 || currentMainState == 2))
        script::CSHelper::BrocastEvent2Lua("MainViewStateExit",
                                           {std::string(mainStateName(currentMainState))});
}

void UIManager::showPendingView() {
    if (getCurrentState() != sm::UIGlobalState::Normal) return;
    tmpCacheDict.clear();
    while (!ViewPandingCache.empty()) {
        bool repeat = false;
        // Entries appended during the walk are walked too.
        for (std::size_t i = 0; i < ViewPandingCache.size(); ++i) {
            const std::string name = ViewPandingCache[i].name;
            if (tmpCacheDict.count(name) != 0) {
                repeat = true;
                continue;
            }
            tmpCacheDict.insert(name);
            ViewPandingCache[i].open = true;
            const ScriptValue data = ViewPandingCache[i].data;
            OpenView(name, data);
        }
        if (repeat) break;
    }
    std::erase_if(ViewPandingCache, [](const ViewOpenCacheData& e) { return e.open; });
}

// ---- layers, cameras and screen fit ---------------------------------------------------

void UIManager::UpDataViewLayer() {
    const auto views = ViewList;
    int index = 0;
    for (const auto& view : views)
        if (view->isOpened) SetDataViewLayer(*view, index++);
}

void UIManager::SetDataViewLayer(BaseView& view, int index) {
    const int lv = view.view->lv;
    view.baseDepth = lv * 500 + index * 30 + 30;
    view.baseRenderQueue = lv * 2000 + index * 300 + 3300;
    engine::Object* object = view.rootObject.get();
    if (object == nullptr) return;
    const std::vector<toolkit::Panel*> panels = panelsByDepth(*object);
    const int count = static_cast<int>(panels.size());
    for (int p = 0; p < count; ++p) {
        toolkit::Panel& panel = *panels[static_cast<std::size_t>(p)];
        if (panel.object().tag() == "MaunlPanel") continue;
        panel.setDepth(view.baseDepth + p + 1);
        panel.renderQueue = toolkit::Panel::RenderQueue::StartAt;
        panel.startingRenderQueue = view.baseRenderQueue + 10 * p + 1;
    }
    view.baseDepth += count + 1;
    view.baseRenderQueue += 10 * count + 1;
}

void UIManager::numberSubViewPanels(const BaseView& view, engine::Object& subView) {
    const std::vector<toolkit::Panel*> panels = panelsByDepth(subView);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        toolkit::Panel& panel = *panels[i];
        const int k = static_cast<int>(i);
        panel.setDepth(view.baseDepth + k + 1);
        panel.renderQueue = toolkit::Panel::RenderQueue::StartAt;
        panel.startingRenderQueue = view.baseRenderQueue + 1 + 10 * k;
    }
}

namespace {
engine::Camera* mainCamera(const char* byName) {
    if (engine::Camera* main = engine::Camera::main()) return main;
    engine::Object* object =
        byName ? engine::Object::find(byName) : engine::Object::findWithTag("MainCamera");
    return object ? object->getBehaviour<engine::Camera>() : nullptr;
}
}  // namespace

void UIManager::SetMainCamera() {
    engine::GL::clear(false, true, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const bool render = std::none_of(ViewList.begin(), ViewList.end(), [](const auto& view) {
        return view->isOpened && view->view->closeMain == 1;
    });
    if (engine::Camera* main = mainCamera(nullptr)) main->setEnabled(render);
}

engine::Camera* UIManager::uiCamera() const {
    engine::Object* root = statics().root.get();
    if (root == nullptr) root = engine::Object::findWithTag("UI Root");
    engine::Object* child = root ? root->findChild("Camera") : nullptr;
    return child ? child->getBehaviour<engine::Camera>() : nullptr;
}

void UIManager::SetUIVisible(bool visible) {
    engine::Camera* camera = uiCamera();
    const engine::Layers& layers = engine::Layers::shared();
    if (visible) {
        if (camera) camera->cullingMask = layers.getMask({"UI", "_UI"});
        return;
    }
    if (camera) camera->cullingMask = layers.getMask({"UI"});
    if (engine::Camera* main = mainCamera("Main Camera")) main->setEnabled(true);
}

bool UIManager::isUIVisible() const {
    const engine::Camera* camera = uiCamera();
    return camera == nullptr || camera->cullingMask != engine::Layers::shared().getMask({"_UI"});
}

void UIManager::UISelfAdaption() {
    const engine::Screen& screen = engine::Screen::shared();
    const int width = screen.width;
    const int height = screen.height;
    engine::Log::info("开始适配");
    engine::Log::info("当前机器分辨率为：{}X{}", width, height);
    if (width > 0 && height > 0 && width * 640 / height < refWidth) {
        engine::Log::info("需要重新计算高度");
        const int h = height * refWidth / width;
        engine::Log::info("设置高度为：{}", h);
        engine::Object* root = statics().root.get();
        if (toolkit::UIRoot* uiRoot = root ? root->getBehaviour<toolkit::UIRoot>() : nullptr) {
            uiRoot->manualHeight = h;
            uiRoot->minimumHeight = h;
            uiRoot->maximumHeight = h;
        }
    } else {
        engine::Log::info("不需要适配");
    }
    if (height > 0) statics().zoom = static_cast<float>(height) / 640.0f;
}

int UIManager::GetUIRootActiveHeight() const {
    engine::Object* root = statics().root.get();
    const toolkit::UIRoot* uiRoot = root ? root->getBehaviour<toolkit::UIRoot>() : nullptr;
    return uiRoot ? uiRoot->activeHeight() : 1;
}

glm::vec2 UIManager::GetScreenSize() const {
    const engine::Screen& screen = engine::Screen::shared();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

bool UIManager::IsPointerOverToolkitObject(const glm::vec3& screenPoint) const {
    return toolkit::UICamera::isOverUI({screenPoint.x, screenPoint.y});
}

bool UIManager::IsPointerOverCanvasObject(const toolkit::Canvas& canvas, glm::vec2 screenPoint) {
    const std::vector<engine::Object*> hits = canvas.raycast(screenPoint);
    return std::any_of(hits.begin(), hits.end(),
                       [](const engine::Object* hit) { return hit->tag() != "UI_JS"; });
}

// ---- shared templates and services ----------------------------------------------------

engine::Routine UIManager::PreLoad() {
    viewData.clear();
    for (const std::int32_t id : data::CTplView::mRowOrder) {
        const auto row = data::CTplView::GetTpl(id);
        if (!row) continue;
        if (viewData.count(row->name) != 0) {
            engine::Log::error("定义了重复面板名：{}", row->name);
            continue;
        }
        viewData.emplace(row->name, row);
    }
    co_await resourceManager.PreLoad();
    if (!ItemCellGo) {
        co_await preloadTemplate(kItemCellPath);
        ItemCellGo = templates_[kItemCellPath];
    }
    if (!namePad) {
        co_await preloadTemplate(kNamePadPath);
        namePad = templates_[kNamePadPath];
    }
    if (!ComViewGo) {
        co_await preloadTemplate(kComViewPath);
        ComViewGo = templates_[kComViewPath];
    }
    engine::Object* root = statics().root.get();
    if (!LoadingViewGo && root) LoadingViewGo = root->findChild("Loading");
    if (ComViewGo) {
        // The atlases are those of the template's sprites: read from a copy of it.
        engine::Object& copy = engine::instantiateTemplate(ComViewGo->root(), nullptr);
        copy.setActive(false);
        auto atlasOf = [&](const char* child) -> std::shared_ptr<const engine::Atlas> {
            engine::Object* o = copy.findChild(child);
            const auto* sprite = o ? o->getBehaviour<toolkit::Sprite>() : nullptr;
            return sprite ? sprite->atlas() : nullptr;
        };
        TxtPicAtlas = atlasOf("TxtPicAtlas");
        HeadPicAtlas = atlasOf("HeadPicAtlas");
        if (hooks().initCombatAtlas) hooks().initCombatAtlas(atlasOf("CombatAtlas"));
        engine::Object::destroyImmediate(&copy);
    }
}

engine::Routine UIManager::preloadTemplate(std::string path) {
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
    if (!op) {
        engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    templates_[path] = op->GetAsset<engine::ObjectTemplate>();
    ResourceManager::UnLoadAsset(path);
}

engine::Object* UIManager::getObjectWithTemplate(const std::string& name) const {
    return resourceManager.getEngineObjectWithTemplate(name);
}

double UIManager::getMemory() {
    return static_cast<double>(engine::Application::totalAllocatedMemory()) / 1000000.0;
}

void UIManager::showDialog(int type, const std::string& title, const std::string& content,
                           std::function<void()> onOk, std::function<void()> onCancel) {
    if (UIDialoguePanel* panel = UIDialoguePanel::instance())
        panel->Show(type, title, content, std::move(onOk), std::move(onCancel));
}

namespace {
script::IScriptEngine* scriptEngine() {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context ? context->ScriptEngine().get() : nullptr;
}
}  // namespace

engine::Routine UIManager::UnloadLuaBundle() {
    if (script::IScriptEngine* engine = scriptEngine()) co_await engine->UnloadLuaBundle();
}

engine::Routine UIManager::PreLoadLuaBundle() {
    if (script::IScriptEngine* engine = scriptEngine()) co_await engine->PreLoadLuaBundle();
}

void UIManager::ReInit() {
    if (script::IScriptEngine* engine = scriptEngine()) engine->ReInit();
}

}  // namespace ui
