#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace script {

// LuaHelper's widget family: script functions hooked to the toolkit's events (click, toggle,
// input, pop-up list, spring finish, scroll bar, slider, drag and hover), copies of
// templates, button and sprite looks, UI sounds and script tables kept on objects. A hook
// holds its function for as long as the widget keeps the hook; a null object or a nil
// function makes a hook do nothing.
class WidgetCalls {
public:
    // What the toolkit's event lists call: the stored value when it is a live script
    // function, with no arguments.
    static void EventCallBack(const ScriptValue& function);

    static void AddOnClickEvent(engine::Object* object, const LuaFunctionRef& function);
    static void AddToggleChangeEvent(engine::Object* toggle, const LuaFunctionRef& function);
    static void AddInputChangeEvent(engine::Object* field, const LuaFunctionRef& function);
    static void AddPopListChangeEvent(engine::Object* list, const LuaFunctionRef& function);
    static void setScrollViewExOnFinishHandle(engine::Object* object,
                                              const LuaFunctionRef& function);
    static void ChangeScrollBar(engine::Object* object, const LuaFunctionRef& function);
    static void ChangeUISlider(engine::Object* object, const LuaFunctionRef& function);
    static void AddDragEvent(engine::Object* object, const LuaFunctionRef& function);
    static void ClearDragEvent(engine::Object* object);
    // function(object, true when the touch left for another object)
    static void AddDragOutEvent(engine::Object* object, const LuaFunctionRef& function);
    static void AddDragOverEvent(engine::Object* object, const LuaFunctionRef& function);
    static void AddDragStartEvent(engine::Object* object, const LuaFunctionRef& function);
    static void AddDragEndEvent(engine::Object* object, const LuaFunctionRef& function);
    static void AddHoverEvent(engine::Object* object, const LuaFunctionRef& function);

    // A copy of the template under the parent, at its origin, unrotated, unscaled, on the
    // parent's layer.
    static engine::Object* AddChild(engine::Object* parent, engine::Object* original);
    // "Normal", "Hover", "Pressed" or "Disabled"; any other name is a script error.
    static void SetButtonState(const std::string& state, bool immediate, engine::Object* object);
    static void SetSpriteEnbled(engine::Object* object, bool enabled);
    static void SetBtnExEnble(engine::Object* object, bool enabled);
    static void changeUIDrawLineColor(engine::Object* object, float r, float g, float b, float a);
    static void PlaySoundById(int32_t id);
    // The last touch's world position in the transform's local space.
    static glm::vec3 GetClickRelativePos(engine::Transform* transform);
    // The texture at the path as a sprite (bottom centre pivot) of the parent's sprite
    // renderer, added when missing; the function is not called.
    static void AddSprite(const std::string& path, engine::Object* parent,
                          const LuaFunctionRef& function);
    // The sound at the path becomes the audio source's clip, played when `play`.
    static void ResetAudioClip(const std::string& path, engine::Object* source, bool play);
    static void AddMonoData(engine::Object* object, const LuaTableRef& table);
    // Moves a horizontal scroll view so that the grid's item of that name comes to its left
    // edge, no further than the content's end allows. The grid defaults to the scroll view's
    // first child; nothing for a view that does not move horizontally, empty content or an
    // item that is not there.
    static void JumpDragPosition(engine::Object* scrollView, engine::Transform* grid,
                                 const std::string& itemName);

    static void Bind(lua_State* L);
};

}  // namespace script
