#include "script/CoreBinder.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "control/MultiTouch.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplView.h"
#include "engine/Object.h"
#include "foundation/DebugToScreen.h"
#include "foundation/MonoData2.h"
#include "script/CSHelper.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"

namespace script {

namespace {

using foundation::DebugToScreen;
using foundation::GameInfo;

// ---- MonoData2 ----

foundation::MonoData2* monoData2Of(engine::Object* object) {
    return object ? object->getBehaviour<foundation::MonoData2>() : nullptr;
}
foundation::MonoData2* addMonoData2(engine::Object* object) {
    if (object == nullptr) throw lua::ArgError("MonoData2.Add: an object expected");
    return &object->getOrAddBehaviour<foundation::MonoData2>();
}

void bindMonoData2(lua_State* L) {
    using foundation::MonoData2;
    using M = lua::Of<MonoData2>;
    lua::defineObjects<MonoData2>(
        L, "MonoData2", {},
        {M::field<&MonoData2::intData>("intData"), M::field<&MonoData2::floatData>("floatData"),
         M::field<&MonoData2::stringData>("stringData"),
         M::field<&MonoData2::booleanData>("booleanData")});
    lua::defineStatics(L, "MonoData2",
                       {lua::fn<&monoData2Of>("Get"), lua::fn<&addMonoData2>("Add")});
}

// ---- DebugToScreen ----

DebugToScreen* overlay() {
    engine::Object* holder = engine::Object::find("DebugToScreen");
    return holder ? holder->getBehaviour<DebugToScreen>() : nullptr;
}

template <auto Field>
auto overlayField()
    -> std::optional<std::remove_cvref_t<decltype(std::declval<DebugToScreen&>().*Field)>> {
    if (DebugToScreen* o = overlay()) return o->*Field;
    return std::nullopt;
}
template <auto Field, class V>
void setOverlayField(V value) {
    if (DebugToScreen* o = overlay()) o->*Field = value;
}

// The script's message: its text, stack and type (a number of the engine's log types).
int debugLog(lua_State* L) {
    if (!lua_istable(L, 1)) throw lua::ArgError("bad argument #1 (a message table expected)");
    foundation::LogMsg msg;
    lua_getfield(L, 1, "condition");
    if (lua_isstring(L, -1)) msg.condition = lua_tostring(L, -1);
    lua_getfield(L, 1, "stackTrace");
    if (lua_isstring(L, -1)) msg.stackTrace = lua_tostring(L, -1);
    lua_getfield(L, 1, "type");
    if (lua_isnumber(L, -1)) {
        const lua_Integer type = lua_tointeger(L, -1);
        if (type < 0 || type > static_cast<lua_Integer>(engine::LogType::Exception))
            throw lua::ArgError("DebugToScreen.Log: no log type " + std::to_string(type));
        msg.type = static_cast<engine::LogType>(type);
    }
    lua_pop(L, 3);
    DebugToScreen::Log(msg);
    return 0;
}

int gameInfo(lua_State* L) {
    lua::pushRecord(L, DebugToScreen::getGameInfo());
    return 1;
}

void bindDebugToScreen(lua_State* L) {
    using D = DebugToScreen;
    using G = lua::RecordOf<GameInfo>;
    lua::defineRecord<GameInfo>(
        L, "GameInfo",
        {G::field<&GameInfo::graphicsMemorySize>("graphicsMemorySize"),
         G::field<&GameInfo::systemMemorySize>("systemMemorySize"),
         G::field<&GameInfo::totalAllocatedMemory>("totalAllocatedMemory"),
         G::field<&GameInfo::totalReservedMemory>("totalReservedMemory"),
         G::field<&GameInfo::totalUnusedReservedMemory>("totalUnusedReservedMemory"),
         G::field<&GameInfo::runtimeUseMemory>("runtimeUseMemory"),
         G::field<&GameInfo::runtimeHeapMemory>("runtimeHeapMemory"),
         G::field<&GameInfo::fps>("fps"), G::field<&GameInfo::fpsAvg>("fpsAvg"),
         G::field<&GameInfo::drawCall>("drawCall"), G::field<&GameInfo::triangles>("triangles")});
    lua::defineStatics(
        L, "DebugToScreen",
        {lua::fn<&D::Init>("Init"),
         {"Log", &lua::guarded<&debugLog>},
         lua::fn<&D::ShowText>("ShowText"),
         {"getGameInfo", &lua::guarded<&gameInfo>},
         lua::fn<&D::setUpdateGameInfo>("setUpdateGameInfo"),
         lua::fn<&D::startRecord>("startRecord"),
         lua::fn<&D::finishRecord>("finishRecord")},
        {lua::property<&overlayField<&D::updateInterval>,
                       &setOverlayField<&D::updateInterval, float>>("updateInterval"),
         lua::property<&overlayField<&D::_fpsNum>, &setOverlayField<&D::_fpsNum, float>>("_fpsNum"),
         lua::property<&overlayField<&D::_fpsAvg>, &setOverlayField<&D::_fpsAvg, float>>("_fpsAvg"),
         lua::property<&overlayField<&D::showDebugBtn>, &setOverlayField<&D::showDebugBtn, bool>>(
             "showDebugBtn")});
}

// ---- the view table ----

int viewRow(lua_State* L) {
    const auto row = data::CTplView::GetTpl(lua::ArgOf<int32_t>::get(L, 1));
    if (!row) {
        lua_pushnil(L);
        return 1;
    }
    lua::pushRecord(L, *row);
    return 1;
}

void bindViewTable(lua_State* L) {
    using data::TplView;
    using R = lua::RecordOf<TplView>;
    lua::defineRecord<TplView>(
        L, "TplView",
        {R::readOnly<&TplView::id>("id"),
         R::readOnly<&TplView::ABCDEFG>("ABCDEFG"),
         R::readOnly<&TplView::name>("name"),
         R::readOnly<&TplView::path>("path"),
         R::readOnly<&TplView::luaScript>("luaScript"),
         R::readOnly<&TplView::isDestory>("isDestory"),
         R::readOnly<&TplView::mutex>("mutex"),
         R::readOnly<&TplView::type>("type"),
         R::readOnly<&TplView::title>("title"),
         R::readOnly<&TplView::formBgPath>("formBgPath"),
         R::readOnly<&TplView::lv>("lv"),
         R::readOnly<&TplView::layer>("layer"),
         R::readOnly<&TplView::closeMain>("closeMain"),
         R::readOnly<&TplView::isLogin>("isLogin"),
         R::readOnly<&TplView::isReSetMainView>("isReSetMainView"),
         R::readOnly<&TplView::isHandleVisible>("isHandleVisible"),
         R::readOnly<&TplView::isSceneBlur>("isSceneBlur"),
         R::readOnly<&TplView::mainViewDisplayStatus>("mainViewDisplayStatus"),
         R::readOnly<&TplView::showMoneyTop>("showMoneyTop"),
         R::readOnly<&TplView::openSoundEffectId>("openSoundEffectId")});
    lua::defineStatics(L, "CTplView", {{"GetTpl", &lua::guarded<&viewRow>}});
}

// ---- touches and actors ----

control::TouchCheck* touchCheckOf(engine::Object* object) {
    return object ? object->getBehaviour<control::TouchCheck>() : nullptr;
}
void setClickCallBack(control::TouchCheck& check, LuaFunctionRef function) {
    if (!function) {
        check.SetClickCallBack(nullptr);
        return;
    }
    check.SetClickCallBack([function] { CSHelper::CallFunction(function, {}); });
}

void showRange(const std::string& instId, float range) {
    if (actor::Actor* a = actor::AOIComponent::getActor(instId)) a->ShowRange(range);
}

void bindWorldInput(lua_State* L) {
    using control::TouchCheck;
    using T = lua::Of<TouchCheck>;
    lua::defineObjects<TouchCheck>(L, "TouchCheck",
                                   {T::method<&setClickCallBack>("SetClickCallBack")},
                                   {T::readOnly<&TouchCheck::touchMode>("touchMode")});
    lua::defineStatics(L, "TouchCheck", {lua::fn<&touchCheckOf>("Get")});
    lua::defineStatics(L, "Actor", {lua::fn<&showRange>("ShowRange")});
}

// ---- settings and the facade's drama displays ----

void bindSettings(lua_State* L) {
    using S = data::GameSetting;
    lua::defineStatics(L, "GameSetting",
                       {lua::fn<&S::applyGameSetting>("applyGameSetting"),
                        lua::fn<&S::setCameraMode>("setCameraMode"),
                        lua::fn<&S::setAutoSettingConfig>("setAutoSettingConfig"),
                        lua::fn<&S::setAutoGraphicSettingState>("setAutoGraphicSettingState"),
                        lua::fn<&S::SetHideOtherNamePadFlag>("SetHideOtherNamePadFlag")});
    using C = CSHelper;
    lua::defineStatics(
        L, "CSHelper",
        {lua::fn<&C::dramaShowBG>("dramaShowBG"), lua::fn<&C::dramaShowTalk>("dramaShowTalk"),
         lua::fn<&C::dramaShowBossPose>("dramaShowBossPose"),
         lua::fn<&C::dramaShowBossDes>("dramaShowBossDes"),
         lua::fn<&C::dramaShowBlackTran>("dramaShowBlackTran"),
         lua::fn<&C::ShowMarryAnimFinishView>("ShowMarryAnimFinishView")});
}

}  // namespace

void CoreBinder::Bind(lua_State* L) {
    bindMonoData2(L);
    bindDebugToScreen(L);
    bindViewTable(L);
    bindWorldInput(L);
    bindSettings(L);
}

}  // namespace script
