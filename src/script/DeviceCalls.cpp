#include "script/DeviceCalls.h"

#include <utf8.h>

#include <any>
#include <ctime>
#include <glm/geometric.hpp>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "actor/QVActorManager.h"
#include "boot/IPlatform.h"
#include "boot/VersionManager.h"
#include "boot/VersionQueries.h"
#include "data/GameSetting.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"
#include "fx/CameraCtrl.h"
#include "net/Client.h"
#include "net/HttpMaker.h"
#include "net/QVGameContext.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "script/CSHelper.h"
#include "script/LuaHelper.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "ui/ItemCell.h"
#include "ui/LuckyDraw.h"

namespace script {

namespace {

std::string configValue(const std::string& key) {
    const std::shared_ptr<IPlatform> platform = PlatformSlot::current().platform;
    return platform ? platform->getConfigValue(key) : std::string();
}

// The piece at position profession - 1 of the value split at "|", empty pieces dropped.
std::optional<std::string> configPiece(const std::string& key, int32_t profession) {
    const std::vector<std::string> pieces =
        foundation::StringUtils::splitToStr(configValue(key), foundation::StringUtils::SEP_line);
    if (profession < 1 || static_cast<std::size_t>(profession) > pieces.size()) return std::nullopt;
    return pieces[profession - 1];
}

std::string optionalText(const std::optional<std::string>& value) {
    return value ? *value : std::string();
}

// ---- small members of the family, bound as they are ----

std::string deviceModel() {
    return engine::Screen::shared().deviceModel;
}
std::string deviceName() {
    return engine::Screen::shared().deviceName;
}
std::string operatingSystem() {
    return engine::Screen::shared().operatingSystem;
}
int32_t screenWidth() {
    return engine::Screen::shared().width;
}
int32_t screenHeight() {
    return engine::Screen::shared().height;
}
float dpi() {
    return engine::Screen::shared().dpi;
}
int32_t batteryLevel() {
    const std::shared_ptr<IPlatform> platform = PlatformSlot::current().platform;
    return platform ? platform->GetBatteryLevel() : 0;
}
float wifiPercent() {
    return 0.8f;
}
int32_t getIntData(const std::string& key, int32_t defaultValue) {
    return engine::Preferences::current().getInt(key, defaultValue);
}
void saveIntData(const std::string& key, int32_t value) {
    engine::Preferences::current().setInt(key, value);
}
std::string getStringData(const std::string& key, const std::string& defaultValue) {
    return engine::Preferences::current().getString(key, defaultValue);
}
void saveStringData(const std::string& key, const std::string& value) {
    engine::Preferences::current().setString(key, value);
}
// A progress step the scripts report (the game's entry, "10130", among them).
void uploadStepInfo(const std::string& step) {
    net::HttpMaker::GetInstance().UploadStepInfo(step);
}

std::string appVersion() {
    const std::shared_ptr<IPlatform> platform = PlatformSlot::current().platform;
    return platform ? platform->GetAppVersion() : std::string();
}
std::string resourceVersion() {
    return VersionManager::curVersion();
}
std::string appCheckVersion() {
    const auto& query = VersionQueries::current().appCheckVersion;
    return query ? query() : std::string();
}
std::string authUrl() {
    const auto& query = VersionQueries::current().authUrl;
    return query ? query() : std::string();
}
// A field of the loaded server-list document as text (a number as its decimal text); the
// default for an empty text, a missing field or before the document is loaded.
std::string servicesValue(const std::string& key, const std::string& defaultValue) {
    const auto* doc = std::any_cast<nlohmann::json>(&foundation::Global::Instance().servicesData);
    if (doc == nullptr || !doc->is_object()) return defaultValue;
    const auto it = doc->find(key);
    if (it == doc->end() || it->is_null()) return defaultValue;
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    return text.empty() ? defaultValue : text;
}
std::string serverList() {
    return optionalText(foundation::Global::Instance().serverList);
}
std::string servicesUrl() {
    return optionalText(foundation::Global::Instance()._servicesUrl);
}
std::string rechargeChannelUrl() {
    return optionalText(foundation::Global::Instance().rechargeChannelUrl);
}
std::string gameNoticeListUrl() {
    return optionalText(foundation::Global::Instance().gameNoticeListUrl);
}
std::string gameNoticeUrl() {
    return optionalText(foundation::Global::Instance().gameNoticeUrl);
}
std::string authDataJsonStr() {
    return foundation::Global::Instance().authDataJsonStr;
}
std::string platformName() {
    return foundation::CommonUtils::platformName();
}
bool isIOSCheckVer() {
    return foundation::Global::isIosCheckVersion();
}
void openURL(const std::string& url) {
    engine::Application::OpenURL(url);
}
void applicationQuit() {
    engine::Application::Quit();
}
void disconnect() {
    net::Client::Instance().Disconnect();
}

void requestHttp3(const std::optional<std::string>& url, const std::optional<std::string>& method,
                  const LuaFunctionRef& callback) {
    DeviceCalls::RequestHttpAsync(url, method, callback, {});
}

// The live actor of the current scene with that object id, else the dead, else the kept dead
// one (both by the id as text).
std::string bossNameByObjId(int32_t objId) {
    const actor::AOIComponent* aoi = actor::AOIComponent::current();
    actor::Actor* found = aoi ? aoi->getActorByObjId(objId, false) : nullptr;
    const std::string id = std::to_string(objId);
    if (found == nullptr) found = actor::AOIComponent::getDeadActor(id);
    if (found == nullptr) found = actor::AOIComponent::getTmpDeadActor(id);
    return found && found->actorVo ? found->actorVo->name : std::string();
}

void playItemFlyAction(engine::Object* object) {
    if (object == nullptr) return;
    if (auto* fly = object->getBehaviour<ui::ItemFlyAction>()) fly->Play();
}

void setHideOtherPlayerNamepad(int32_t flag) {
    data::GameSetting::SetHideOtherNamePadFlag(flag != 0);
}
void testGC() {
    engine::Application::UnloadUnusedAssets();
    engine::Application::CollectGarbage();
}
void nothing() {}
// The leak reports of the item cells still alive.
void itemCells() {
    ui::ItemCell::ShowICNow();
}
void itemCellsEx() {
    ui::ItemCellEx::ShowICNow();
}

// The voice members take any arguments.
int voiceNothing(lua_State*) {
    return 0;
}
int voiceZero(lua_State* L) {
    lua_pushnumber(L, 0);
    return 1;
}

}  // namespace

std::string DeviceCalls::getDeviceInfo() {
    const engine::Screen& screen = engine::Screen::shared();
    return screen.deviceModel + "|X|" + std::to_string(screen.width) + "x" +
           std::to_string(screen.height) + "|" + screen.operatingSystem;
}

std::string DeviceCalls::GetNetworkType() {
    switch (engine::Application::current().internetReachability) {
        case engine::NetworkReachability::NotReachable:
            return "연결끊김";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "네트워크";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "WIFI";
    }
    return {};
}

int32_t DeviceCalls::GetCurrentWeekDay() {
    const std::time_t now = static_cast<std::time_t>(foundation::TimeManager::Now() / 1000);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local.tm_wday;
}

int32_t DeviceCalls::GetDefaultModelIdFromConfig(int32_t profession) {
    const std::optional<std::string> piece = configPiece("defaultClothModelId", profession);
    if (!piece) return 0;
    int32_t value = 0;
    return foundation::StringUtils::parseInt32(*piece, value) ? value : 0;
}

std::string DeviceCalls::GetDefaultWeaponModelIdFromConfig(int32_t profession) {
    return optionalText(configPiece("defaultWeaponModelId", profession));
}

void DeviceCalls::OnClickCallBack(engine::Object* object) {
    if (object == nullptr) return;
    CSHelper::CallMethod("GameManager", "clickCallBack", {ObjectRef(object)});
}

void DeviceCalls::RequestHttpAsync(const std::optional<std::string>& url,
                                   const std::optional<std::string>& method,
                                   const LuaFunctionRef& callback, const std::string& body) {
    net::HttpMaker::RequestHttpAsync(
        url, method, body, [callback](const std::string& code, const std::string& answer) {
            if (!callback || !callback->alive()) return;
            if (code == "OK")
                callback->Call({200.0, answer});
            else
                callback->Call({std::string("error")});
        });
}

std::string DeviceCalls::StrTrim(const std::string& text) {
    constexpr const char* kWhite = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(kWhite);
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhite);
    std::string out;
    for (std::size_t i = first; i <= last; ++i) {
        if (text[i] != ' ') out += text[i];
    }
    return out;
}

int32_t DeviceCalls::GetStringLength(const std::string& text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    int32_t length = 0;
    for (auto it = valid.begin(); it != valid.end();) {
        const uint32_t c = utf8::unchecked::next(it);
        // Characters outside the basic plane are two code units, as the scripts count.
        length += (c >= 0x4E00 && c <= 0x9FA5) || c > 0xFFFF ? 2 : 1;
    }
    return length;
}

bool DeviceCalls::isInDisRange(float targetX, float targetY, float targetZ, float x, float y,
                               float z, int32_t range) {
    return glm::distance(glm::vec3(targetX, targetY, targetZ), glm::vec3(x, y, z)) <=
           static_cast<float>(range);
}

bool DeviceCalls::HitSth(float startX, float startY, float startZ, float endX, float endY,
                         float endZ, int32_t layerMask) {
    return engine::Physics::linecast({startX, startY, startZ}, {endX, endY, endZ}, layerMask);
}

void DeviceCalls::testInt64(const LuaFunctionRef& callback, const std::string& text) {
    if (!callback || !callback->alive()) return;
    int64_t value = 0;
    if (!foundation::StringUtils::parseInt64(text, value))
        throw lua::ArgError("testInt64: not a 64-bit integer: " + text);
    engine::ScriptLog::info("Int64");
    callback->Call({static_cast<double>(value)});
}

void DeviceCalls::PlayMarryAnimation(int32_t dramaPointId, const std::string& model1,
                                     const std::string& model2, const std::string& weapon1,
                                     const std::string& weapon2) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    auto* actors =
        context ? dynamic_cast<actor::QVActorManager*>(&context->getActorManager()) : nullptr;
    if (actors != nullptr) {
        actors->SetAnimPlayerResId(1, model1);
        actors->SetAnimPlayerResId(2, model2);
        actors->SetAnimPlayerResId(3, weapon1);
        actors->SetAnimPlayerResId(4, weapon2);
    }
    scene::playDramaPoint(dramaPointId);
}

void DeviceCalls::SetSysTemActiveCamera(int32_t type) {
    if (fx::CameraCtrl* camera = fx::CameraCtrl::inst()) camera->changeAngleType(type);
}

void DeviceCalls::Bind(lua_State* L) {
    using D = DeviceCalls;
    lua::defineStatics(
        L, "LuaHelper",
        {lua::fn<&deviceModel>("GetDeviceModel"),
         lua::fn<&deviceName>("GetDeviceName"),
         lua::fn<&operatingSystem>("GetOperatingSystem"),
         lua::fn<&screenWidth>("GetScreenWidth"),
         lua::fn<&screenHeight>("GetScreenHeight"),
         lua::fn<&dpi>("GetDPI"),
         lua::fn<&D::getDeviceInfo>("getDeviceInfo"),
         lua::fn<&D::GetNetworkType>("GetNetworkType"),
         lua::fn<&batteryLevel>("GetBatteryLevel"),
         lua::fn<&wifiPercent>("GetWIFIPecent"),
         lua::fn<&D::GetCurrentWeekDay>("GetCurrentWeekDay"),
         lua::fn<&getIntData>("getIntData"),
         lua::fn<&saveIntData>("saveIntData"),
         lua::fn<&getStringData>("getStringData"),
         lua::fn<&saveStringData>("saveStringData"),
         lua::fn<&appVersion>("GetVersion"),
         lua::fn<&resourceVersion>("GetResourceVersion"),
         lua::fn<&appCheckVersion>("GetAppCheckVersion"),
         lua::fn<&authUrl>("GetAuthUrl"),
         lua::fn<&serverList>("GetServerList"),
         lua::fn<&servicesUrl>("GetServicesUrl"),
         lua::fn<&rechargeChannelUrl>("GetRechargeChannelUrl"),
         lua::fn<&gameNoticeListUrl>("GetGameNoticeListUrl"),
         lua::fn<&gameNoticeUrl>("GetGameNoticeUrl"),
         lua::fn<&servicesValue>("GetValueInServicesDataByKey"),
         lua::fn<&authDataJsonStr>("GetAuthDataJsonStr"),
         lua::fn<&platformName>("GetPlatformName"),
         lua::fn<&isIOSCheckVer>("IsIOSCheckVer"),
         lua::fn<&D::GetDefaultModelIdFromConfig>("GetDefaultModelIdFromConfig"),
         lua::fn<&D::GetDefaultWeaponModelIdFromConfig>("GetDefaultWeaponModelIdFromConfig"),
         lua::fn<&openURL>("OpenURL"),
         lua::fn<&applicationQuit>("ApplicationQuit"),
         lua::fn<&LuaHelper::SetisSdkLogout>("SetisSdkLogout"),
         lua::fn<&LuaHelper::SetsdkInitFinish>("SetsdkInitFinish"),
         lua::fn<&disconnect>("Disconnect"),
         lua::fn<&D::OnClickCallBack>("OnClickCallBack"),
         lua::overloads<&requestHttp3, &D::RequestHttpAsync>("RequestHttpAsync"),
         lua::fn<&D::StrTrim>("StrTrim"),
         lua::fn<&D::GetStringLength>("GetStringLength"),
         lua::fn<&D::isInDisRange>("isInDisRange"),
         lua::fn<&D::HitSth>("HitSth"),
         lua::fn<&bossNameByObjId>("GetBossNameByObjId"),
         lua::fn<&playItemFlyAction>("PlayItemFlyAction"),
         lua::fn<&setHideOtherPlayerNamepad>("SetHideOtherPlayerNamepad"),
         lua::fn<&testGC>("TestGC"),
         lua::fn<&nothing>("BV"),
         lua::fn<&itemCells>("IC"),
         lua::fn<&itemCellsEx>("ICEX"),
         lua::fn<&D::PlayMarryAnimation>("PlayMarryAnimation"),
         lua::fn<&D::SetSysTemActiveCamera>("SetSysTemActiveCamera"),
         lua::fn<&D::testInt64>("testInt64"),
         {"InitVoiceService", &voiceNothing},
         {"SetVoiceMode", &voiceNothing},
         {"StartRecord", &voiceNothing},
         {"StopRecord", &voiceNothing},
         {"CancelRecord", &voiceNothing},
         {"PlayRecord", &voiceNothing},
         {"SpeechToText", &voiceNothing},
         {"TestMic", &voiceNothing},
         {"SetMemberVoiceChange", &voiceNothing},
         {"MicAndSpeaker", &voiceZero},
         {"GetFileParam", &voiceZero}});
    lua::defineStatics(L, "HttpMaker", {lua::fn<&uploadStepInfo>("UploadStepInfo")});
}

}  // namespace script
