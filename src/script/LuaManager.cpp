#include "script/LuaManager.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "data/Xxtea.h"
#include "data/tpl/CTplView.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "res/ObfuscateAssetsReader.h"
#include "res/ResourceManager.h"
#include "script/LuaBinder.h"
#include "script/LuaExceptionManager.h"
#include "script/ScriptFolders.h"
#include "script/lua/LuaModules.h"

namespace script {

using foundation::CommonUtils;
using foundation::Global;

namespace {

struct Statics {
    engine::Ref<LuaManager> instance;
    bool isInit = false;
    std::string builtFor;  // the script root preLoadLuaAbs was built from
    std::vector<std::string> preLoadLuaAbs;
};

Statics& statics() {
    return engine::perRun<Statics>();
}

constexpr const char* kMixFile = "LuaInterfaceConfig/LuaInterfaceMapConfig";

// The script source directory of a development run: the first search path.
std::string luaSourceDirectory() {
    if (lua::FileReader* reader = lua::FileReader::current())
        if (!reader->searchPaths.empty()) return reader->searchPaths.front();
    return {};
}

std::string textOf(const ScriptValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) {
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 1e15)
            return fmt::format("{}", static_cast<int64_t>(*d));
        return fmt::format("{}", *d);
    }
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return {};
}

}  // namespace

LuaManager::LuaManager() : loader_(std::make_unique<LuaLoader>()) {}

LuaManager::~LuaManager() = default;

LuaManager& LuaManager::instance() {
    Statics& s = statics();
    if (LuaManager* live = s.instance.get()) return *live;
    LuaManager& created = Global::monoObject().addBehaviour<LuaManager>();
    s.instance = &created;
    return created;
}

bool LuaManager::isDestroy() {
    return statics().instance.get() == nullptr;
}

bool LuaManager::Verify() {
    return !isDestroy() && statics().isInit;
}

bool LuaManager::hasInit() const {
    return statics().isInit;
}

const std::vector<std::string>& LuaManager::preLoadLuaAbs() {
    Statics& s = statics();
    const std::string& root = Global::Instance().LuaTempDir;
    if (s.preLoadLuaAbs.empty() || s.builtFor != root) {
        s.preLoadLuaAbs.clear();
        s.preLoadLuaAbs.push_back(root.empty() ? root : root.substr(0, root.size() - 1));
        for (std::string_view f : kScriptFolders) s.preLoadLuaAbs.push_back(root + std::string(f));
        s.builtFor = root;
    }
    return s.preLoadLuaAbs;
}

std::string LuaManager::plainBundleName(const std::string& folder) {
    return scriptPackageName(folder);
}

bool LuaManager::hasLuaDirectory() {
    const std::string dir = luaSourceDirectory();
    return !dir.empty() && engine::Files::exists(dir + "/Common/AIComponent.lua");
}

bool LuaManager::hasLuaDataDirectory() {
    const std::string dir = luaSourceDirectory();
    return !dir.empty() && engine::Files::isDirectory(dir) &&
           engine::Files::isDirectory(dir + "/Data") &&
           engine::Files::isDirectory(dir + "/GameData");
}

engine::Routine LuaManager::Preload() {
    Global& g = Global::Instance();
    if (!runsInsideEditor() || !g.LuaEditorMode) {
        co_await PreLoadLuaBundle();
        co_return;
    }
    if (!hasLuaDirectory()) {
        if (hasLuaDataDirectory())
            g.LuaDataEditorMode = true;
        else
            g.LuaEditorMode = false;
    }
}

engine::Routine LuaManager::PreLoadLuaBundle() {
    const std::vector<std::string> folders = preLoadLuaAbs();
    for (const std::string& folder : folders) {
        const std::string name = CommonUtils::ParseAssetBundleName2(folder);
        auto op = ResourceManager::LoadAssetBundle(name);
        if (!op) continue;
        co_await op;
        if (op->m_Bundle && loader_) loader_->AddBundle(name, op->m_Bundle);
    }
    co_await engine::nextFrame();
}

engine::Routine LuaManager::UnloadLuaBundle() {
    const std::vector<std::string> folders = preLoadLuaAbs();
    for (const std::string& folder : folders) {
        ResourceManager::UnloadAssetBundle(plainBundleName(folder));
        co_await engine::nextFrame();
    }
}

bool LuaManager::Init() {
    if (Global::Instance().showDownloadLog)
        engine::Log::info("start Init----------------------------");
    statics().isInit = false;
    if (LuaLooper* old = dynamic_cast<LuaLooper*>(looper_.get())) {
        old->forget();
        object().removeBehaviour(*old);
    }
    looper_.reset();
    lua_.reset();
    if (!loader_) loader_ = std::make_unique<LuaLoader>();
    isClose_ = false;
    // Every script error goes to the error collection with its stack, to be reported.
    lua::errorSink() = [](std::string message, std::string stackTrace) {
        LuaExceptionManager::addException(std::make_shared<LuaException>(
            LuaException{std::move(message), std::move(stackTrace)}));
    };
    lua_ = openState();
    if (!lua_) return false;
    looper_ = &object().addBehaviour<LuaLooper>(lua_.get());
    if (!runLoadOrder()) return false;
    statics().isInit = true;
    return true;
}

std::unique_ptr<lua::State> LuaManager::openState() {
    auto state = std::make_unique<lua::State>();
    LuaBinder::Bind(*state);
    if (!lua::openNativeModules(state->L())) return nullptr;
    state->Start();
    return state;
}

bool LuaManager::runLoadOrder() {
    LoadMixToLua();
    if (!DoFile("Logic/Network")) return false;
    if (!DoFile("Logic/GameManager")) return false;
    if (!DoFile("Data/LuaDataList")) return false;
    if (LuaTableRef table = lua_ ? lua_->GetTable("LuaDataTable") : nullptr) {
        const auto entries = table->pairs();
        table->Dispose();
        for (const auto& [key, value] : entries)
            if (!DoFile(textOf(value))) return false;
    }
    // In the table's row order, which the views' ids need not follow.
    for (const std::int32_t id : data::CTplView::mRowOrder) {
        const auto row = data::CTplView::GetTpl(id);
        if (!row) continue;
        const std::string file = (row->isLogin == 1 ? "Login/" : "View/") + row->luaScript;
        if (!DoFile(file)) return false;
    }
    return true;
}

void LuaManager::LoadMixToLua() {
    if (isClose_ || !lua_) return;
    const std::string path = ObfuscateAssetsReader::Instance().GetObuscateFilePath(kMixFile, true);
    engine::ScriptLog::info("LoadMixToLua path = {}", path);
    if (!engine::Files::exists(path)) {
        engine::ScriptLog::info("{} not exist", path);
        return;
    }
    const std::string key = data::PackageCipherSettings::key();
    std::optional<std::string> text = engine::Files::readAllText(path);
    if (!text) return;
    std::u16string units = CommonUtils::toUtf16(*text);
    std::optional<std::string> plain = CommonUtils::XorDecrypt(units, key);
    if (!plain) return;
    lua_->DoString(*plain, "LuaInterfaceMapConfig");
}

bool LuaManager::DoFile(const std::string& fileName) {
    if (isClose_ || !lua_) return false;
    return lua_->DoFile(fileName);
}

bool LuaManager::Require(const std::string& moduleName) {
    if (isClose_ || !lua_) return false;
    return lua_->Require(moduleName);
}

std::optional<ScriptArgs> LuaManager::CallFunction(std::string_view funcName,
                                                   const ScriptArgs& args) {
    if (isClose_ || !lua_) return std::nullopt;
    return lua_->CallFunction(funcName, args);
}

bool LuaManager::Invoke(std::string_view funcName, std::span<const ScriptValue> args,
                        std::span<ScriptValue> out) {
    if (isClose_ || !lua_) return false;
    return lua_->Invoke(funcName, args, out);
}

void LuaManager::LuaGC() {
    if (isClose_ || !lua_) return;
    lua_->FullGC();
}

bool LuaManager::ReInit() {
    if (!instance().DoFile("Logic/CleanPackageLoaded")) return false;
    return runLoadOrder();
}

void LuaManager::Close() {
    if (LuaLooper* looper = dynamic_cast<LuaLooper*>(looper_.get())) {
        looper->forget();
        object().removeBehaviour(*looper);
    }
    looper_.reset();
    if (lua_) {
        lua_->FullGC();
        lua_.reset();
    }
    if (loader_) {
        loader_->Dispose();
        loader_.reset();
    }
    isClose_ = true;
    statics().isInit = false;
}

void LuaManager::Release() {
    Statics& s = statics();
    LuaManager* live = s.instance.get();
    if (live == nullptr) return;
    live->Close();
    s.instance.reset();
    live->object().removeBehaviour(*live);
}

void LuaManager::requestRelease() {
    if (LuaManager* live = statics().instance.get()) live->releaseRequested_ = true;
}

void LuaManager::onUpdate() {
    if (releaseRequested_) {
        Release();
        return;
    }
    if (closeRequested_) {
        closeRequested_ = false;
        Close();
    }
    if (initRequested_) {
        initRequested_ = false;
        Init();
    }
}

void LuaManager::onDestroyed() {
    Close();
    Statics& s = statics();
    if (s.instance.get() == this) s.instance.reset();
}

void LuaLooper::onUpdate() {
    if (state_ == nullptr || state_->closed()) return;
    const engine::Time& time = engine::Runtime::current().time();
    const ScriptValue args[] = {static_cast<double>(time.deltaTime()),
                                static_cast<double>(time.unscaledDeltaTime())};
    state_->Invoke("FrameUpdate", args, {}, false);
}

void LuaLooper::onLateUpdate() {
    if (state_ == nullptr || state_->closed()) return;
    state_->Invoke("FrameLateUpdate", {}, {}, false);
}

}  // namespace script
