#include "ui/ItemCell.h"

#include <charconv>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Scenes.h"
#include "foundation/CommonUtils.h"
#include "foundation/MonoData.h"
#include "script/CSHelper.h"
#include "toolkit/EventListener.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/AbstractUIManager.h"
#include "ui/ScriptTableFields.h"
#include "ui/UIEffectMgr.h"

namespace ui {

namespace {

constexpr const char* kEmptyFrame = "boxbg11_cm";

template <class T>
engine::Ref<T> partAt(engine::Object& cell, const char* path) {
    engine::Object* o = cell.findChild(path);
    return o != nullptr ? engine::Ref<T>(o->getBehaviour<T>()) : engine::Ref<T>();
}

engine::Ref<engine::Object> objectAt(engine::Object& cell, const char* path) {
    return engine::Ref<engine::Object>(cell.findChild(path));
}

template <class T>
void show(const engine::Ref<T>& part, bool on) {
    if (T* p = part.get()) p->object().setActive(on);
}
void show(const engine::Ref<engine::Object>& part, bool on) {
    if (engine::Object* o = part.get()) o->setActive(on);
}

void setSprite(const engine::Ref<toolkit::Sprite>& sprite, const std::string& name) {
    if (toolkit::Sprite* s = sprite.get()) s->setSpriteName(name);
}

void setLayerDeep(engine::Object& object, int layer) {
    object.setLayer(layer);
    for (engine::Object* c : object.children()) setLayerDeep(*c, layer);
}

// The cells made in a run, for the leak report.
template <class Cell>
struct CellList {
    std::vector<engine::Ref<Cell>> cells;
};

// Cells made without a parent have no object to keep them: the run does.
struct ParentlessCells {
    std::vector<std::shared_ptr<ItemCell>> cells;
};

template <class Cell>
void reportCells(std::vector<engine::Ref<Cell>>& list, const char* title) {
    std::vector<engine::Ref<Cell>> live;
    for (const auto& r : list)
        if (r) live.push_back(r);
    list = std::move(live);
    engine::Log::info("{}{}", title, list.size());
    for (const auto& r : list) engine::Log::info("{}", r->pathStr);
}

}  // namespace

// ---- shared parts ----------------------------------------------------------------------

void ItemCellParts::findCommonParts(engine::Object& cell, bool starOptional) {
    Icon = partAt<toolkit::Sprite>(cell, "Icon");
    mask = partAt<toolkit::Sprite>(cell, "Mask");
    Num = partAt<toolkit::Label>(cell, "Num");
    Bind = partAt<toolkit::Sprite>(cell, "Bind");
    select = partAt<toolkit::Sprite>(cell, "Select");
    up = partAt<toolkit::Sprite>(cell, "Up");
    suitBg = partAt<toolkit::Sprite>(cell, "suitBg");
    suit = partAt<toolkit::Sprite>(cell, "suitBg/suit");
    level = partAt<toolkit::Label>(cell, "level");
    effectGO = objectAt(cell, "Effect");
    star = objectAt(cell, "star");
    (void)starOptional;  // both forms work without a star row
}

void ItemCellParts::SetStar(int starLevel) {
    engine::Object* row = star.get();
    if (row == nullptr) return;
    if (starLevel == 0) {
        row->setActive(false);
        return;
    }
    row->setActive(true);
    int i = 1;
    for (engine::Object* s : row->children()) s->setActive(i++ <= starLevel);
}

void ItemCellParts::SetUp(int i) {
    toolkit::Sprite* arrow = up.get();
    if (arrow == nullptr) return;
    arrow->object().setActive(i > 0);
    if (i == 1) arrow->setSpriteName("bg_2_cm");
    if (i == 2) arrow->setSpriteName("bg_3_cm");
    if (i == 3) arrow->setSpriteName("bg_13_cm");
}

void ItemCellParts::SetMask(int n) {
    toolkit::Sprite* m = mask.get();
    if (m == nullptr) return;
    m->object().setActive(true);
    m->setSpriteName("EquipMask_" + std::to_string(n));
}

void ItemCellParts::SetSuit(bool active, const std::string& bgSprite,
                            const std::string& suitSprite) {
    if (!suitBg || !suit) return;
    suitBg->object().setActive(active);
    if (!active) return;
    suitBg->setSpriteName(bgSprite);
    suit->setSpriteName(suitSprite);
}

void ItemCellParts::SetLevel(bool active, const std::string& text) {
    toolkit::Label* l = level.get();
    if (l == nullptr) return;
    l->object().setActive(active);
    if (active) l->setText(text);
}

void ItemCellParts::SetEffectView(const std::string& effectText) {
    engine::Object* parent = effectGO.get();
    if (parent == nullptr) return;
    for (engine::Object* c : parent->children()) c->setActive(false);
    std::size_t start = 0;
    while (start <= effectText.size()) {
        std::size_t end = effectText.find_first_of("|,", start);
        if (end == std::string::npos) end = effectText.size();
        const std::string_view piece(effectText.data() + start, end - start);
        if (!piece.empty()) {
            int id = 0;
            const auto r = std::from_chars(piece.data(), piece.data() + piece.size(), id);
            if (r.ec != std::errc() || r.ptr != piece.data() + piece.size())
                throw std::invalid_argument("SetEffectView: \"" + std::string(piece) +
                                            "\" is not an effect id");
            UIEffectMgr::GetEffectById(10, id, parent);
        }
        start = end + 1;
    }
    parent->setActive(!effectText.empty());
}

void ItemCellParts::setIconParts(const std::optional<std::string>& name, bool showEmpty) {
    toolkit::Sprite* icon = Icon.get();
    if (icon == nullptr) return;
    if (!name) {
        icon->setSpriteName({});
        icon->object().setActive(false);
        return;
    }
    icon->setSpriteName(*name);
    icon->object().setActive(showEmpty || !name->empty());
}

void ItemCellParts::showBorderFor(const std::string* frameName, engine::Object* red,
                                  engine::Object* orange, engine::Object* pink) {
    if (red == nullptr || orange == nullptr || pink == nullptr) return;
    const auto is = [&](const char* name) { return frameName != nullptr && *frameName == name; };
    red->setActive(is("box_17_cm"));
    orange->setActive(is("box_21_cm"));
    pink->setActive(is("box_18_cm"));
}

void ItemCellParts::applyKeys(const script::LuaTableRef& table, bool alwaysShowIcon,
                              const std::function<void(const script::LuaTableRef&)>& require) {
    if (toolkit::Label* num = Num.get()) {
        if (const auto n = tableText(table, "number")) {
            num->setText(*n);
            num->object().setActive(true);
        } else {
            num->object().setActive(false);
        }
    }
    if (const auto b = tableInteger(table, "bindStatus")) show(Bind, *b == 1);
    if (const auto icon = tableText(table, "icon")) setIconParts(*icon, alwaysShowIcon);
    if (const auto bg = tableText(table, "qualityBg")) SetColorBgParts(*bg);
    if (require) require(table);
    if (const auto e = tableText(table, "effectStr")) SetEffectView(*e);
    if (const auto s = tableInteger(table, "starLevel")) SetStar(*s);
    if (const auto p = tableInteger(table, "isPieceItem")) SetFragmentParts(*p == 1);
    const auto bg = tableText(table, "suitBg");
    const auto badge = tableText(table, "suit");
    if (bg && badge) {
        SetSuit(true, *bg, *badge);
    } else {
        SetSuit(false, {}, {});
    }
    if (const auto l = tableText(table, "level")) {
        SetLevel(true, *l);
    } else {
        SetLevel(false, {});
    }
}

std::string ItemCellParts::ToTimeFormatHHMMSS(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return (seconds <= 599 ? "0" : "") + std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") +
           std::to_string(rest);
}

std::string ItemCellParts::PrintPath(const engine::Object* object) {
    return foundation::CommonUtils::PrintPath(object);
}

// ---- ItemCell --------------------------------------------------------------------------

std::vector<engine::Ref<ItemCell>>& ItemCell::wkList() {
    return engine::perRun<CellList<ItemCell>>().cells;
}

ItemCell* ItemCell::Create(engine::Object* parent) {
    std::shared_ptr<ItemCell> cell(new ItemCell());
    if (parent == nullptr) {
        engine::perRun<ParentlessCells>().cells.push_back(cell);
        return cell.get();
    }
    AbstractUIManager* manager = AbstractUIManager::instance();
    auto source = manager != nullptr ? manager->getItemCellGo() : nullptr;
    if (!source) {
        engine::Log::error("ItemCell: the item-cell template is not loaded");
        engine::perRun<ParentlessCells>().cells.push_back(cell);
        return cell.get();
    }
    engine::Object& object = engine::instantiateTemplate(source->root());
    cell->parentGo = parent;
    cell->gameObject = &object;
    cell->build(*parent);
    object.getOrAddBehaviour<foundation::MonoData>().data = cell;
    return cell.get();
}

void ItemCell::build(engine::Object& parent) {
    engine::Object& object = *gameObject;
    setLayerDeep(object, parent.layer());
    toolkit::EventListener::replace(
        toolkit::EventListener::get(object).onClick,
        engine::Delegate<void(engine::Object*)>(this, &ItemCell::OnClickIcon));
    findCommonParts(object, true);
    BG = partAt<toolkit::Sprite>(object, "BG");
    Dark = partAt<toolkit::Sprite>(object, "Dark");
    Fragment = Dark;
    Expired = objectAt(object, "Expired");
    m_tranferMark = objectAt(object, "externalMark/transfer");
    m_redQualityEffect = partAt<toolkit::SpriteAnimation>(object, "AnimBorder/red");
    m_orangeQualityEffect = partAt<toolkit::SpriteAnimation>(object, "AnimBorder/orange");
    m_pinkQualityEffect = partAt<toolkit::SpriteAnimation>(object, "AnimBorder/pink");
    if (toolkit::Label* num = Num.get()) num->setFontSize(14);
    SetParent(&parent);
    pathStr = PrintPath(&object);
    wkList().emplace_back(this);
}

ItemCell::~ItemCell() {
    releaseHandlers();
}

void ItemCell::releaseHandlers() {
    if (engine::Object* o = gameObject.get()) {
        if (auto* listener = o->getBehaviour<toolkit::EventListener>())
            listener->onClick.remove(
                engine::Delegate<void(engine::Object*)>(this, &ItemCell::OnClickIcon));
    }
}

void ItemCell::SetParent(engine::Object* parent) {
    engine::Object* o = gameObject.get();
    engine::Object* p = parentGo.get();
    (void)parent;  // the cell stays under the parent it was made for
    if (o == nullptr || p == nullptr) return;
    o->setParent(p, false);
    o->transform().setLocalPosition(glm::vec3(0.0f));
    o->transform().setLocalScale(glm::vec3(1.0f));
}

void ItemCell::Destroy() {
    // Whoever keeps the cell lets go of it here; it lives to the end of this call.
    std::shared_ptr<ItemCell> self;
    releaseHandlers();
    OnClickGo = nullptr;
    DataLuaTable = nullptr;
    if (engine::Object* o = gameObject.get()) {
        if (auto* data = o->getBehaviour<foundation::MonoData>()) {
            if (auto* held = std::any_cast<std::shared_ptr<ItemCell>>(&data->data)) self = *held;
            data->data.reset();
        }
    }
    auto& parentless = engine::perRun<ParentlessCells>().cells;
    for (auto it = parentless.begin(); it != parentless.end(); ++it) {
        if (it->get() == this) {
            self = *it;
            parentless.erase(it);
            break;
        }
    }
    gameObject.reset();
    parentGo.reset();
}

void ItemCell::SetLuaData(const script::LuaTableRef& table) {
    if (!gameObject) return;
    DataLuaTable = table;
    if (!table) {
        setIconParts(std::nullopt, false);
        if (toolkit::Label* num = Num.get()) num->setText({});
        SetColorBg(normalBG);
        show(Bind, false);
        SetEffectView({});
        if (engine::Object* row = star.get()) row->setActive(false);
        SetFragment(false);
        show(m_tranferMark, false);
        SetSuit(false, {}, {});
        SetLevel(false, {});
        return;
    }
    applyKeys(table, false, nullptr);
}

void ItemCell::SetData(const script::LuaTableRef& table) {
    if (!gameObject) return;
    DataLuaTable = table;
    if (!table) {
        clearDisplay();
        return;
    }
    if (const auto count = tableText(table, "item_count")) {
        if (toolkit::Label* num = Num.get()) num->setText(*count == "1" ? std::string() : *count);
    }
    if (const auto b = tableInteger(table, "item_bind")) show(Bind, *b == 1);
}

void ItemCell::clearDisplay() {
    setSprite(Icon, {});
    if (toolkit::Label* num = Num.get()) num->setText({});
    setSprite(BG, normalBG);
    show(Bind, false);
    show(Expired, false);
    SetEffectView({});
    SetFragment(false);
}

void ItemCell::SetColorBgParts(const std::optional<std::string>& name) {
    if (!gameObject) return;
    if (name) setSprite(BG, *name);
    const std::string* frame = name && BG ? &BG->spriteName() : nullptr;
    auto objectOf = [](const engine::Ref<toolkit::SpriteAnimation>& a) {
        return a ? &a->object() : nullptr;
    };
    showBorderFor(frame, objectOf(m_redQualityEffect), objectOf(m_orangeQualityEffect),
                  objectOf(m_pinkQualityEffect));
}

void ItemCell::SetNumber(int number) {
    toolkit::Label* num = Num.get();
    if (num == nullptr) return;
    if (number < 1) {
        num->setText({});
        num->object().setActive(false);
        return;
    }
    num->setText(std::to_string(number));
    num->object().setActive(true);
}

void ItemCell::SetFragmentParts(bool on) {
    toolkit::Sprite* dark = Dark.get();
    if (dark == nullptr) return;
    dark->object().setActive(on);
    dark->setSpriteName(on ? "icon_14_cm" : "bg_17_cm");
    dark->makePixelPerfect();
    dark->transform().setLocalEulerAngles(on ? glm::vec3(0.0f, -180.0f, 0.0f) : glm::vec3(0.0f));
    dark->transform().setLocalPosition(on ? glm::vec3(22.0f) : glm::vec3(25.0f));
}

void ItemCell::SetSelect(bool flag) {
    show(select, flag);
}

bool ItemCell::IsSelect() const {
    return select && select->object().activeSelf();
}

void ItemCell::SetEBD(int type) {
    EDBType = type;
    if (type == 1 || type == 2) setSprite(BG, normalBG);
    if (type == 3) setSprite(BG, {});
}

void ItemCell::SetDarkVisible(bool flag) {
    show(Dark, flag);
}

void ItemCell::SetExpired(bool flag) {
    show(Expired, flag);
}

void ItemCell::SetTransferMark(bool flag) {
    show(m_tranferMark, flag);
}

void ItemCell::ShowBD() {
    show(BG, true);
}

void ItemCell::OnClickIcon(engine::Object* clicked) {
    if (OnClickGo) {
        script::CSHelper::CallFunction(OnClickGo, {script::ObjectRef(clicked)});
    } else if (isShowTips && DataLuaTable) {
        script::CSHelper::ShowTips(DataLuaTable, clicked, "Info");
    }
}

void ItemCell::ShowICNow() {
    reportCells(wkList(), "ItemCell残留   ");
}

// ---- ItemCellEx ------------------------------------------------------------------------

std::vector<engine::Ref<ItemCellEx>>& ItemCellEx::wkList() {
    return engine::perRun<CellList<ItemCellEx>>().cells;
}

void ItemCellEx::onCreated() {
    engine::Object& cell = object();
    toolkit::EventListener::get(cell).onClick.add(
        engine::Delegate<void(engine::Object*)>(this, &ItemCellEx::OnClickIcon));
    findParts();
    cell.getOrAddBehaviour<foundation::MonoData>().data = engine::Ref<ItemCellEx>(this);
    pathStr = PrintPath(&cell);
    wkList().emplace_back(this);
}

void ItemCellEx::findParts() {
    engine::Object& cell = object();
    findCommonParts(cell, true);
    BD = partAt<toolkit::Sprite>(cell, "BD");
    Dark = objectAt(cell, "Dark");
    Fragment = up;
    if (toolkit::Sprite* s = select.get()) s->makePixelPerfect();
    m_redQualityEffectGo = objectAt(cell, "AnimBorder/red");
    m_orangeQualityEffectGo = objectAt(cell, "AnimBorder/orange");
    m_pinkQualityEffectGo = objectAt(cell, "AnimBorder/pink");
    if (m_redQualityEffectGo && m_orangeQualityEffectGo && m_pinkQualityEffectGo) {
        m_redQualityEffect = m_redQualityEffectGo->getBehaviour<toolkit::SpriteAnimation>();
        m_orangeQualityEffect = m_orangeQualityEffectGo->getBehaviour<toolkit::SpriteAnimation>();
        m_pinkQualityEffect = m_pinkQualityEffectGo->getBehaviour<toolkit::SpriteAnimation>();
    }
}

void ItemCellEx::onDestroyed() {
    if (auto* listener = object().getBehaviour<toolkit::EventListener>()) listener->onClick.clear();
    _onClickDelegate = nullptr;
    OnClickGo = nullptr;
    DataLuaTable = nullptr;
    OnClickLockGo = nullptr;
    if (auto* data = object().getBehaviour<foundation::MonoData>()) data->data.reset();
}

void ItemCellEx::SetLuaData(const script::LuaTableRef& table) {
    DataLuaTable = table;
    if (!table) {
        setIconParts(std::nullopt, true);
        if (toolkit::Label* num = Num.get()) num->setText({});
        setSprite(BD, kEmptyFrame);
        show(Bind, false);
        show(Dark, false);
        SetEffectView({});
        if (engine::Object* row = star.get()) row->setActive(false);
        SetFragment(false);
        show(m_redQualityEffectGo, false);
        show(m_orangeQualityEffectGo, false);
        show(m_pinkQualityEffectGo, false);
        SetSuit(false, {}, {});
        SetLevel(false, {});
        return;
    }
    applyKeys(table, true, [this](const script::LuaTableRef& t) {
        if (const auto n = tableInteger(t, "requireNumber")) {
            setRequireNumber(*n);
        } else {
            SetDarkVisible(false);
        }
    });
}

void ItemCellEx::SetColorBgParts(const std::optional<std::string>& name) {
    toolkit::Sprite* frame = BD.get();
    if (frame == nullptr) return;
    if (name) frame->setSpriteName(*name);
    if (m_redQualityEffect && m_orangeQualityEffect && m_pinkQualityEffect)
        showBorderFor(name ? &frame->spriteName() : nullptr, m_redQualityEffectGo.get(),
                      m_orangeQualityEffectGo.get(), m_pinkQualityEffectGo.get());
    frame->object().setActive(name && !name->empty());
}

void ItemCellEx::SetNumber(int number) {
    toolkit::Label* num = Num.get();
    if (num == nullptr) return;
    num->object().setActive(true);
    if (number < 10000) {
        num->setText(std::to_string(number));
    } else {
        num->setText(std::to_string(static_cast<long long>(number * 0.0001)) + "만");
    }
}

void ItemCellEx::SetNumberColor(const std::string& color) {
    toolkit::Label* num = Num.get();
    if (num == nullptr || color.size() != 6) return;
    num->setText("[" + color + "]" + num->text() + "[-]");
}

void ItemCellEx::SetFragmentParts(bool on) {
    toolkit::Sprite* fragment = Fragment.get();
    if (fragment == nullptr) return;
    fragment->object().setActive(on);
    fragment->setSpriteName(on ? "icon_14_cm" : "bg_17_cm");
    fragment->transform().setLocalEulerAngles(on ? glm::vec3(0.0f, -180.0f, 0.0f)
                                                 : glm::vec3(0.0f));
    fragment->transform().setLocalPosition(glm::vec3(21.0f, 21.0f, 0.0f));
}

void ItemCellEx::SetSelect(bool flag) {
    show(select, flag);
}

bool ItemCellEx::IsSelect() const {
    return select && select->object().activeSelf();
}

void ItemCellEx::SetEBD(int type) {
    EDBType = type;
    if (type == 1 || type == 2) {
        if (auto* own = object().getBehaviour<toolkit::Sprite>())
            own->setSpriteName(type == 1 ? "item_bg" : "equip_bg");
    } else if (type == 3) {
        if (toolkit::Sprite* frame = BD.get()) {
            frame->setSpriteName({});
            frame->object().setActive(false);
        }
    }
}

void ItemCellEx::SetDarkVisible(bool flag) {
    engine::Object* dark = Dark.get();
    if (dark == nullptr) return;
    state = flag ? 1 : 0;
    dark->setActive(flag);
}

void ItemCellEx::setRequireNumber(int n) {
    requireNumber = n;
    SetDarkVisible(n > 0);
}

void ItemCellEx::SetBindIconActive(bool flag) {
    show(Bind, flag);
}

void ItemCellEx::ShowBD() {
    show(BD, true);
}

void ItemCellEx::CleanBG() {
    setSprite(BD, {});
    if (engine::Object* dark = Dark.get()) {
        if (engine::Object* black = dark->findChild("black")) {
            if (auto* s = black->getBehaviour<toolkit::Sprite>()) s->setSpriteName({});
        }
    }
}

void ItemCellEx::OnClickIcon(engine::Object* clicked) {
    const script::LuaTableRef table = DataLuaTable;
    if (OnClickGo) {
        script::CSHelper::CallFunction(OnClickGo, {script::ObjectRef(clicked), table});
    } else if (isShowTips && table) {
        script::CSHelper::ShowTips(table, clicked, state == 1 ? "Source" : "Info");
    }
    if (_onClickDelegate) _onClickDelegate(table);
}

void ItemCellEx::ShowICNow() {
    reportCells(wkList(), "ItemCellEx残留   ");
}

}  // namespace ui
