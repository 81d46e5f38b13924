#include "script/WidgetCalls.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "engine/Asset.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "foundation/MonoData.h"
#include "fx/SoundFxManager.h"
#include "res/ResourceManager.h"
#include "script/DeviceCalls.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"
#include "toolkit/Button.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/EventListener.h"
#include "toolkit/InputField.h"
#include "toolkit/Panel.h"
#include "toolkit/Pivot.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "toolkit/Sprite.h"
#include "toolkit/Toggle.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"
#include "ui/ButtonEx.h"
#include "ui/SmallWidgets.h"
#include "ui/ToolkitDelegateUtils.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UIManager.h"

namespace script {

namespace {

using toolkit::EventListener;

bool usable(engine::Object* object, const LuaFunctionRef& function) {
    return object != nullptr && function != nullptr;
}

template <class... A>
void callIfAlive(const LuaFunctionRef& function, A&&... args) {
    if (function && function->alive()) function->Call({ScriptValue(std::forward<A>(args))...});
}

template <class Sig, class F>
engine::Delegate<Sig> handler(F&& f) {
    return engine::Delegate<Sig>::fromCallable(std::forward<F>(f));
}

// Adds an entry calling `f` to a toolkit event list.
template <class F>
void addToList(toolkit::EventDelegateList& list, F&& f) {
    toolkit::EventDelegate::add(list, toolkit::EventDelegate(std::forward<F>(f)));
}

ObjectRef objectOf(engine::Object* object) {
    return ObjectRef(object);
}

// ---- bound as they are ----

int32_t pivotByInt(int32_t number) {
    return number;
}

void addToToggled(engine::Object* holder, engine::Object* object, bool activate) {
    if (holder == nullptr) return;
    auto* toggled = holder->getBehaviour<toolkit::ToggledObjects>();
    if (toggled == nullptr) return;
    (activate ? toggled->activate : toggled->deactivate).emplace_back(object);
}
void addActivate(engine::Object* holder, engine::Object* object) {
    addToToggled(holder, object, true);
}
void addDeactivate(engine::Object* holder, engine::Object* object) {
    addToToggled(holder, object, false);
}

engine::Object* objectWithTemplate(const std::string& name) {
    ui::UIManager* manager = ui::UIManager::instance();
    return manager ? manager->getObjectWithTemplate(name) : nullptr;
}

// (centre x, centre y, size x, size y) of the widgets under the transform.
glm::vec4 trSize(engine::Transform* transform) {
    if (transform == nullptr) return glm::vec4(0.0f);
    const toolkit::Bounds b = toolkit::Widget::relativeBounds(*transform);
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    const glm::vec3 size = b.max - b.min;
    return {centre.x, centre.y, size.x, size.y};
}

foundation::MonoData* monoData(engine::Object* object) {
    return object ? object->getBehaviour<foundation::MonoData>() : nullptr;
}

ScriptValue dataOf(foundation::MonoData& holder) {
    if (const auto* table = std::any_cast<LuaTableRef>(&holder.data)) return *table;
    return {};
}
void setDataOf(foundation::MonoData& holder, LuaTableRef table) {
    holder.data = std::move(table);
}

}  // namespace

namespace lua {
template <>
struct Push<glm::vec4> {
    static void push(lua_State* L, const glm::vec4& v) {
        lua_createtable(L, 0, 4);
        const std::pair<const char*, float> parts[] = {
            {"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
        for (const auto& [name, value] : parts) {
            lua_pushnumber(L, value);
            lua_setfield(L, -2, name);
        }
    }
};
}  // namespace lua

void WidgetCalls::EventCallBack(const ScriptValue& function) {
    if (const auto* f = std::get_if<LuaFunctionRef>(&function)) callIfAlive(*f);
}

void WidgetCalls::AddOnClickEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::replace(ui::UIEventListenerEx::GetEx(*object).onClick,
                           handler<void(engine::Object*)>([function](engine::Object* clicked) {
                               callIfAlive(function, objectOf(clicked));
                               DeviceCalls::OnClickCallBack(clicked);
                           }));
}

void WidgetCalls::AddToggleChangeEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    auto* toggle = object->getBehaviour<toolkit::Toggle>();
    if (toggle == nullptr) return;
    engine::Ref<toolkit::Toggle> ref(toggle);
    addToList(toggle->onChange, [function, ref] {
        if (ref) callIfAlive(function, objectOf(&ref->object()), ref->value());
    });
}

void WidgetCalls::AddInputChangeEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    auto* field = object->getBehaviour<toolkit::InputField>();
    if (field == nullptr) return;
    engine::Ref<toolkit::InputField> ref(field);
    addToList(field->onChange, [function, ref] {
        if (ref) callIfAlive(function, ref->value());
    });
}

void WidgetCalls::AddPopListChangeEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    auto* list = object->getBehaviour<toolkit::PopupList>();
    if (list == nullptr) return;
    engine::Ref<toolkit::PopupList> ref(list);
    addToList(list->onChange, [function, ref] {
        if (ref) callIfAlive(function, ref->value());
    });
}

void WidgetCalls::setScrollViewExOnFinishHandle(engine::Object* object,
                                                const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    auto* spring = object->getBehaviour<toolkit::SpringPanel>();
    if (spring == nullptr) return;
    spring->onFinished = [function] { callIfAlive(function); };
}

void WidgetCalls::ChangeScrollBar(engine::Object* object, const LuaFunctionRef& function) {
    if (object == nullptr) return;
    auto* bar = object->getBehaviour<toolkit::ScrollBar>();
    if (bar == nullptr) return;
    ui::ToolkitDelegateUtils::add(*object, bar->onChange, &WidgetCalls::EventCallBack,
                                  ScriptValue(function), false);
}

void WidgetCalls::ChangeUISlider(engine::Object* object, const LuaFunctionRef& function) {
    if (object == nullptr) return;
    auto* slider = object->getBehaviour<toolkit::Slider>();
    if (slider == nullptr) return;
    ui::ToolkitDelegateUtils::add(*object, slider->onChange, &WidgetCalls::EventCallBack,
                                  ScriptValue(function), false);
}

void WidgetCalls::AddDragEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::get(*object).onDrag.add(handler<void(engine::Object*, glm::vec2)>(
        [function](engine::Object*, glm::vec2 delta) { callIfAlive(function, delta); }));
}

void WidgetCalls::ClearDragEvent(engine::Object* object) {
    if (object == nullptr) return;
    EventListener::get(*object).onDrag.clear();
}

void WidgetCalls::AddDragOutEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::get(*object).onDragOut.add(handler<void(engine::Object*, engine::Object*)>(
        [function](engine::Object* self, engine::Object*) {
            const toolkit::UICamera::Touch* touch = toolkit::UICamera::currentTouch();
            const engine::Object* under = touch ? touch->current.get() : nullptr;
            const std::string underName = under ? under->name() : std::string();
            callIfAlive(function, objectOf(self), self->name() != underName);
        }));
}

void WidgetCalls::AddDragOverEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::get(*object).onDragOver.add(handler<void(engine::Object*, engine::Object*)>(
        [function](engine::Object* self, engine::Object*) {
            callIfAlive(function, objectOf(self));
        }));
}

void WidgetCalls::AddDragStartEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::get(*object).onDragStart.add(handler<void(engine::Object*)>(
        [function](engine::Object* self) { callIfAlive(function, objectOf(self)); }));
}

void WidgetCalls::AddDragEndEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::get(*object).onDragEnd.add(handler<void(engine::Object*)>(
        [function](engine::Object* self) { callIfAlive(function, objectOf(self)); }));
}

void WidgetCalls::AddHoverEvent(engine::Object* object, const LuaFunctionRef& function) {
    if (!usable(object, function)) return;
    EventListener::get(*object).onHover.add(
        handler<void(engine::Object*, bool)>([function](engine::Object* self, bool over) {
            callIfAlive(function, objectOf(self), over);
        }));
}

engine::Object* WidgetCalls::AddChild(engine::Object* parent, engine::Object* original) {
    if (original == nullptr) return nullptr;
    engine::Object& copy = engine::Object::instantiate(*original, parent);
    if (parent != nullptr) {
        engine::Transform& t = copy.transform();
        t.setLocalPosition(glm::vec3(0.0f));
        t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.setLocalScale(glm::vec3(1.0f));
        copy.setLayer(parent->layer());
    }
    return &copy;
}

void WidgetCalls::SetButtonState(const std::string& state, bool immediate, engine::Object* object) {
    using State = toolkit::Button::State;
    static const std::pair<const char*, State> kStates[] = {
        {"Normal", State::Normal},
        {"Hover", State::Hover},
        {"Pressed", State::Pressed},
        {"Disabled", State::Disabled},
    };
    const auto* found = std::find_if(std::begin(kStates), std::end(kStates),
                                     [&](const auto& s) { return state == s.first; });
    if (found == std::end(kStates)) throw lua::ArgError("no button state named " + state);
    if (object == nullptr) return;
    if (auto* button = object->getBehaviour<toolkit::Button>())
        button->setState(found->second, immediate);
}

void WidgetCalls::SetSpriteEnbled(engine::Object* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* sprite = object->getBehaviour<toolkit::Sprite>())
        sprite->setColor(enabled ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void WidgetCalls::SetBtnExEnble(engine::Object* object, bool enabled) {
    if (object != nullptr) ui::ButtonEx::SetBtnExEnble(*object, enabled);
}

void WidgetCalls::changeUIDrawLineColor(engine::Object* object, float r, float g, float b,
                                        float a) {
    if (object == nullptr) return;
    if (auto* line = object->getBehaviour<ui::UIDrawLine>()) line->changeColor({r, g, b, a});
}

void WidgetCalls::PlaySoundById(int32_t id) {
    fx::SoundFxManager::PlaySoundById(id, 2, nullptr);
}

glm::vec3 WidgetCalls::GetClickRelativePos(engine::Transform* transform) {
    if (transform == nullptr) return glm::vec3(0.0f);
    return transform->inverseTransformPoint(toolkit::UICamera::lastWorldPosition());
}

void WidgetCalls::AddSprite(const std::string& path, engine::Object* parent,
                            const LuaFunctionRef&) {
    engine::Ref<engine::Object> target(parent);
    ResourceManager::LoadAsset<engine::Texture>(
        path,
        [target](std::shared_ptr<const engine::Texture> texture, std::any) {
            if (!texture || !target) return false;
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = texture->name();
            sprite->texture = texture;
            sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width()),
                            static_cast<float>(texture->height())};
            sprite->pivot = {0.5f, 0.0f};
            target->getOrAddBehaviour<engine::SpriteRenderer>().sprite = std::move(sprite);
            return true;
        },
        {});
}

void WidgetCalls::ResetAudioClip(const std::string& path, engine::Object* sourceObject, bool play) {
    if (path.empty() || sourceObject == nullptr) return;
    auto* source = sourceObject->getBehaviour<engine::AudioSource>();
    if (source == nullptr) return;
    engine::Ref<engine::AudioSource> target(source);
    ResourceManager::LoadAsset<engine::AudioClip>(
        path,
        [target, play](std::shared_ptr<const engine::AudioClip> clip, std::any) {
            if (!clip || !target) return false;
            target->clip = std::move(clip);
            if (play) target->Play();
            return true;
        },
        {});
}

void WidgetCalls::AddMonoData(engine::Object* object, const LuaTableRef& table) {
    if (object == nullptr) return;
    object->getOrAddBehaviour<foundation::MonoData>().data = table;
}

void WidgetCalls::JumpDragPosition(engine::Object* scrollView, engine::Transform* grid,
                                   const std::string& itemName) {
    if (scrollView == nullptr) return;
    auto* view = scrollView->getBehaviour<toolkit::ScrollView>();
    if (view == nullptr || view->movement != toolkit::ScrollView::Movement::Horizontal) return;
    const float contentWidth = view->bounds().size().x;
    if (contentWidth == 0.0f) return;
    engine::Object* gridObject = grid ? &grid->object() : scrollView->child(0);
    engine::Object* item = gridObject ? gridObject->findChild(itemName) : nullptr;
    if (item == nullptr) return;
    // Where the view stands undragged: a drag moves the object and the clip offset apart.
    const toolkit::Panel* panel = view->panel();
    const float dragged = panel ? panel->clipOffset().x : 0.0f;
    const float rest = view->transform().localPosition().x + dragged;
    float x = rest + item->transform().localPosition().x;
    const float clipWidth = panel ? panel->finalClipRegion().z : 0.0f;
    x = std::min(x, std::max(contentWidth - clipWidth, 0.0f));
    // Moved as a drag would move it: the object one way, the panel's clip the other.
    view->disableSpring();
    view->moveRelative({-x - view->transform().localPosition().x, 0.0f, 0.0f});
}

void WidgetCalls::Bind(lua_State* L) {
    using W = WidgetCalls;
    constexpr auto callBack = &W::EventCallBack;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&W::AddOnClickEvent>("AddOnClickEvent"),
                        lua::fn<&W::AddToggleChangeEvent>("AddToggleChangeEvent"),
                        lua::fn<&W::AddInputChangeEvent>("AddInputChangeEvent"),
                        lua::fn<&W::AddPopListChangeEvent>("AddPopListChangeEvent"),
                        lua::fn<&W::setScrollViewExOnFinishHandle>("setScrollViewExOnFinishHandle"),
                        lua::fn<&W::ChangeScrollBar>("ChangeScrollBar"),
                        lua::fn<&W::ChangeUISlider>("ChangeUISlider"),
                        lua::fn<&W::AddDragEvent>("AddDragEvent"),
                        lua::fn<&W::ClearDragEvent>("ClearDragEvent"),
                        lua::fn<&W::AddDragOutEvent>("AddDragOutEvent"),
                        lua::fn<&W::AddDragOverEvent>("AddDragOverEvent"),
                        lua::fn<&W::AddDragStartEvent>("AddDragStartEvent"),
                        lua::fn<&W::AddDragEndEvent>("AddDragEndEvent"),
                        lua::fn<&W::AddHoverEvent>("AddHoverEvent"),
                        lua::fn<callBack>("EventCallBack"),
                        lua::fn<callBack>("TweenScaleCallBack"),
                        lua::fn<callBack>("TweenRotationCallBack"),
                        lua::fn<callBack>("EventPopupListCallBack"),
                        lua::fn<callBack>("ScrollBarCallBack"),
                        lua::fn<callBack>("OnChangeUISlider"),
                        lua::fn<&W::AddChild>("AddChild"),
                        lua::fn<&pivotByInt>("GetPivotByInt"),
                        lua::fn<&addActivate>("AddActivateToUIToggledObjects"),
                        lua::fn<&addDeactivate>("AddDeativateToUIToggledObjects"),
                        lua::fn<&objectWithTemplate>("getObjectWithTemplate"),
                        lua::fn<&W::SetButtonState>("SetButtonState"),
                        lua::fn<&W::SetSpriteEnbled>("SetSpriteEnbled"),
                        lua::fn<&W::SetBtnExEnble>("SetBtnExEnble"),
                        lua::fn<&W::changeUIDrawLineColor>("changeUIDrawLineColor"),
                        lua::fn<&W::PlaySoundById>("PlaySoundById"),
                        lua::fn<&W::GetClickRelativePos>("GetClickRelativePos"),
                        lua::fn<&trSize>("GetTrSize"),
                        lua::fn<&W::AddSprite>("AddSprite"),
                        lua::fn<&W::ResetAudioClip>("ResetAudioClip"),
                        lua::fn<&W::AddMonoData>("AddMonoData"),
                        lua::fn<&W::JumpDragPosition>("JumpDragPosition"),
                        lua::fn<&monoData>("GetMonoData")});
    using M = lua::Of<foundation::MonoData>;
    lua::defineObjects<foundation::MonoData>(L, "MonoData", {},
                                             {M::property<&dataOf, &setDataOf>("data")});
}

}  // namespace script
