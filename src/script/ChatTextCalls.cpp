#include "script/ChatTextCalls.h"

#include <string>
#include <vector>

#include "engine/Object.h"
#include "script/LuaHelper.h"
#include "script/lua/LuaBind.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"

namespace script {

namespace {

using toolkit::Label;
using toolkit::Sprite;

template <class T>
T* widgetOf(engine::Object* object) {
    return object ? object->getBehaviour<T>() : nullptr;
}

template <class T>
T* widgetOf(const ScriptValue& value) {
    const auto* ref = std::get_if<ObjectRef>(&value);
    return ref ? widgetOf<T>(ref->get()) : nullptr;
}

template <class T>
std::vector<T*> widgetsOf(const ScriptArgs& values) {
    std::vector<T*> out;
    out.reserve(values.size());
    for (const ScriptValue& v : values) out.push_back(widgetOf<T>(v));
    return out;
}

ScriptArgs texts(const std::vector<std::string>& list) {
    ScriptArgs out;
    out.reserve(list.size());
    for (const std::string& s : list) out.emplace_back(s);
    return out;
}

std::vector<std::string> textsOf(const ScriptArgs& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const ScriptValue& v : values) {
        const auto* s = std::get_if<std::string>(&v);
        out.push_back(s ? *s : std::string());
    }
    return out;
}

engine::Object* objectOf(Label* label) {
    return label ? &label->object() : nullptr;
}

void sl(engine::Object* label, const std::string& text) {
    LuaHelper::SL(widgetOf<Label>(label), text);
}
ScriptArgs listByChar(const std::string& text) {
    return texts(LuaHelper::PL_GetListByChar(text));
}
ScriptArgs listByPic(const std::string& line) {
    return texts(LuaHelper::PL_GetListByPic(line));
}
void setPic(engine::Object* sprite, const std::string& code, int32_t depth) {
    LuaHelper::PL_SetPic(widgetOf<Sprite>(sprite), code, depth);
}

// (current label, line, template label, labels table, more): the label the next line starts
// in; the labels made are appended to the table.
int addStrToLabel(lua_State* L) {
    Label* current = widgetOf<Label>(lua::ArgOf<engine::Object*>::get(L, 1));
    const std::string line = lua::ArgOf<std::string>::get(L, 2);
    Label* templateLabel = widgetOf<Label>(lua::ArgOf<engine::Object*>::get(L, 3));
    if (!lua_istable(L, 4)) throw lua::ArgError("bad argument #4 (a table of labels expected)");
    const bool more = lua::ArgOf<bool>::get(L, 5);
    std::vector<Label*> labels = widgetsOf<Label>(lua::ArgOf<ScriptArgs>::get(L, 4));
    const std::size_t before = labels.size();
    Label* next = LuaHelper::PL_AddStrToLabel(current, line, templateLabel, labels, more);
    for (std::size_t k = before; k < labels.size(); ++k) {
        lua::push(L, ObjectRef(objectOf(labels[k])));
        lua_rawseti(L, 4, static_cast<int>(k + 1));
    }
    return lua::pushResult(L, objectOf(next));
}

void setPicPoint(const ScriptArgs& labels, const ScriptArgs& sprites,
                 const ScriptArgs& placeholders) {
    LuaHelper::PL_SetPicPoint(widgetsOf<Label>(labels), widgetsOf<Sprite>(sprites),
                              textsOf(placeholders));
}
void checkLblForMart(const ScriptArgs& labels) {
    LuaHelper::PL_CheckLblForMart(widgetsOf<Label>(labels));
}
void readHeadPic(engine::Object* sprite, int32_t profession, int32_t sex, int32_t type,
                 bool pixelPerfect) {
    LuaHelper::ReadHeadPic(widgetOf<Sprite>(sprite), profession, sex, type, pixelPerfect);
}
void setLblExText(engine::Object* label, const std::string& text) {
    LuaHelper::SetlblExText(widgetOf<Label>(label), text);
}

}  // namespace

void ChatTextCalls::Bind(lua_State* L) {
    using H = LuaHelper;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&sl>("SL"),
                        lua::fn<&H::PL_SetParent>("PL_SetParent"),
                        lua::fn<&listByChar>("PL_GetListByChar"),
                        lua::fn<&listByPic>("PL_GetListByPic"),
                        lua::fn<&setPic>("PL_SetPic"),
                        lua::fn<&H::PL_GetPicToStr>("PL_GetPicToStr"),
                        {"PL_AddStrToLabel", &lua::guarded<&addStrToLabel>},
                        lua::fn<&setPicPoint>("PL_SetPicPoint"),
                        lua::fn<&checkLblForMart>("PL_CheckLblForMart"),
                        lua::fn<&readHeadPic>("ReadHeadPic"),
                        lua::fn<&H::FaceNameList>("FaceNameList"),
                        lua::fn<&setLblExText>("SetlblExText")});
}

}  // namespace script
