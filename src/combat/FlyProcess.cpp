/*
 * Runs the numbers and texts that float up over a fight, on two kinds of pooled process that share
 * one clock and one curve. A caller takes a process with getInstance, fills it through an init
 * method, calls update with the time passed until `finished` is set, then calls dispose. Each
 * update moves the clock, finds the followed point again in UI space and places the glyphs or the
 * label there, raised by the curve's height. An update that ends the life places nothing, so the
 * last picture stays until dispose.
 */
#include "combat/FlyProcess.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <glm/common.hpp>
#include <memory>
#include <string_view>

#include "combat/CombatSpriteUtils.h"
#include "combat/CombatUIRoot.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "foundation/StringUtils.h"
#include "toolkit/Label.h"

namespace combat {
namespace {

// The processes of a run: every one made, and those free for reuse.
template <class T>
struct Pool {
    // Owns the processes for as long as the pool lives. The vector may move its pointers as it
    // grows, but the objects stay put, so pointers handed out earlier remain valid.
    std::vector<std::unique_ptr<T>> made;
    // Borrowed pointers into `made`, reused in the order they were given back.
    std::deque<T*> free;
    // A reused process comes back with the values of its last life; the init methods set them
    // anew.
    T* take() {
        if (!free.empty()) {
            T* p = free.front();
            free.pop_front();
            return p;
        }
        made.push_back(std::make_unique<T>());
        return made.back().get();
    }
};

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a,,b" gives
// "a", "" and "b", and an empty text gives one empty part, so field positions never shift.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

float toFloat(std::string_view text) {
    float value = 0;
    foundation::StringUtils::parseFloat(text, value);
    return value;
}

int toInt(std::string_view text) {
    int32_t value = 0;
    foundation::StringUtils::parseInt32(text, value);
    return value;
}

// Where a followed object's point lies in the UI camera's space.
glm::vec3 anchorPoint(const engine::Ref<engine::Object>& target, const glm::vec3& originPos,
                      const glm::vec3& offset, const glm::vec3& last) {
    const engine::Object* followed = target.get();
    // Without a live target the point falls back to the given origin.
    const glm::vec3 world = followed ? followed->transform().position() : originPos;
    glm::vec3 point;
    if (CombatSpriteUtils::toUISpace(world, point) == CombatSpriteUtils::Projection::Missing)
        return last;
    // The offset is added after the projection, so it is in UI units and does not shrink with
    // distance from the camera.
    point += offset;
    point.z = 0;
    return point;
}

}  // namespace

// The pieces meet at their borders. With s = 1, t = 0.1 gives scale 1.25 and height 0.115; t =
// 0.75 gives k = 0.5, so scale 1.25, height 0.315 and alpha 0.5.
FlyCurve FlyCurve::at(float t, float s) {
    FlyCurve c;
    if (t <= 0.2f) {
        c.scale = (1 + 0.5f * t / 0.2f) * s;
        c.height = 0.23f * (t / 0.2f) * s;
    } else if (t <= 0.5f) {
        c.scale = 1.5f * s;
        c.height = 0.23f * s;
    } else if (t <= 1.0f) {
        const float k = 2 * (t - 0.5f);
        c.scale = (1.5f - 0.5f * k) * s;
        c.height = (0.23f + 0.17f * k) * s;
        c.hasAlpha = true;
        c.alpha = 1 - k;
    } else {
        c.scale = s;
        c.height = 0.4f * s;
    }
    return c;
}

// Must run before a number's own start scale is set, since it puts that back to 1.
void FlyTiming::restart(float lifeTime) {
    finished = false;
    timer = 0;
    alpha = 1;
    currentHeight = 0;
    startScale = 1;
    duration = lifeTime;
}

std::optional<FlyCurve> FlyTiming::step(float elapse) {
    timer += elapse;
    // Tested before the curve is read, so height and alpha keep the values of the previous step.
    if (timer >= duration) {
        finished = true;
        return std::nullopt;
    }
    const FlyCurve curve = FlyCurve::at(timer, startScale);
    currentHeight = curve.height;
    if (curve.hasAlpha) alpha = curve.alpha;
    return curve;
}

// --- glyph numbers ---

const glm::vec4 FlyProcess::colorList[3] = {glm::vec4(1, 1, 1, 1), glm::vec4(1, 0, 0, 1),
                                            glm::vec4(0, 1, 0, 1)};

FlyProcess* FlyProcess::getInstance() {
    return engine::perRun<Pool<FlyProcess>>().take();
}

// Call it once for each getInstance: a second call would put the same process in the free list
// twice, and two users would then share it.
void FlyProcess::dispose() {
    if (CombatSpriteUtils* renderer = CombatSpriteUtils::Instance())
        for (CombatSprite* sp : list) renderer->removeSprite(sp);
    list.clear();
    engine::perRun<Pool<FlyProcess>>().free.push_back(this);
}

void FlyProcess::reset(float lifeTime, glm::vec3 origin, glm::vec3 offsetIn,
                       engine::Object* targetIn) {
    // `list` is left alone here, because dispose has already emptied it.
    restart(lifeTime);
    width = 0;
    flash = 0;
    originPos = origin;
    offset = offsetIn;
    target = targetIn;
}

void FlyProcess::addSprite(const std::string& str, float scale, glm::vec4 color, float interval,
                           bool front) {
    CombatSpriteUtils* renderer = CombatSpriteUtils::Instance();
    if (renderer == nullptr) return;
    CombatSprite* sp = renderer->addSprite(str, glm::vec3(0.0f), glm::vec2(scale), color,
                                           CombatSprite::NORMAL_MODE, front);
    // Glyphs are laid out from left to right in unscaled units: each remembers where it starts and
    // how far it reaches, and `width` grows to the full length. A negative interval pulls the next
    // glyph closer.
    const float advance = scale * sp->data.sizeX + interval;
    sp->external_left = width;
    sp->external_width = advance;
    width += advance;
    list.push_back(sp);
}

bool FlyProcess::initCommon(const std::string& data, int anchorType, float lifeTime,
                            glm::vec3 origin, glm::vec3 offsetIn, engine::Object* targetIn,
                            bool front) {
    if (engine::Camera::main() == nullptr) return false;
    reset(lifeTime, origin, offsetIn, targetIn);
    anchor = anchorType;
    for (std::string_view entry : split(data, '|')) {
        const std::vector<std::string_view> f = split(entry, ',');
        // Entries with too few fields are skipped; fields past the sixth are ignored.
        if (f.size() < 6) continue;
        const float scale = toFloat(f[3]);
        const int index = toInt(f[4]);
        const glm::vec4 color = index >= 0 && index < 3 ? colorList[index] : colorList[0];
        const float interval = toFloat(f[5]);
        // "NUM,12,_x,1,1,0" adds number_1_x and number_2_x in red, one glyph for each character.
        // IMG takes the sprite name alone and ignores the text field.
        if (f[0] == "NUM") {
            for (char ch : f[1])
                addSprite("number_" + std::string(1, ch) + std::string(f[2]), scale, color,
                          interval, front);
        } else if (f[0] == "IMG") {
            addSprite(std::string(f[2]), scale, color, interval, front);
        }
    }
    // The point comes first, as placing reads it, and both wait for the last glyph, as centre and
    // right anchors need the full width.
    getOrthographicPos();
    placeAll(startScale, flash);
    return true;
}

bool FlyProcess::initBlood(int64_t hp, bool isCritical, bool isMiss, bool self, bool allyBlood,
                           float lifeTime, glm::vec4 color, glm::vec3 origin, glm::vec3 offsetIn,
                           engine::Object* targetIn) {
    if (engine::Camera::main() == nullptr) return false;
    reset(lifeTime + 0.25f, origin, offsetIn, targetIn);
    anchor = TYPE_ANCHOR_CENTER;
    const glm::vec4 white = colorList[0];
    if (isMiss) {
        startScale = 0.9f;
        addSprite(allyBlood ? "msz_sb1" : "msz_sb", 1, white, 0, true);
    } else {
        // Zero counts as damage and shows the digit 0.
        const bool healing = hp >= 1;
        if (isCritical) {
            flash = self ? 1.0f : 0.0f;
            startScale = 1;
            addSprite(allyBlood ? "attack_bj" : "msz_bj", 1, white, 0, true);
        } else {
            startScale = healing ? 0.7f : 0.9f;
        }
        // A critical heal shows both the critical glyph and this one, but its digits take the
        // critical suffix, which is chosen first.
        if (healing) addSprite("msz_jiaxue", 1, white, 0, true);
        const char* suffix = isCritical  ? (allyBlood ? "_attack" : "_baoji")
                             : healing   ? "_jiaxue"
                             : allyBlood ? "_role"
                                         : "_monster";
        // The magnitude in unsigned arithmetic, so that the lowest value has one too.
        const uint64_t magnitude =
            hp < 0 ? 0 - static_cast<uint64_t>(hp) : static_cast<uint64_t>(hp);
        // For -25 the cast gives 2^64 - 25 and the subtraction wraps round to 25, so no minus sign
        // reaches the glyph names.
        const std::string digits = std::to_string(magnitude);
        for (char ch : digits)
            addSprite("number_" + std::string(1, ch) + suffix, 1, color, 0, true);
    }
    getOrthographicPos();
    placeAll(startScale, flash);
    return true;
}

void FlyProcess::getOrthographicPos() {
    orthographicPos = anchorPoint(target, originPos, offset, orthographicPos);
}

// Two glyphs with advances 10 and 20 have middles 5 and 20 and a width of 30: left anchoring puts
// them at 5 and 20, centre at -10 and 5, right at -25 and -10. Scaling x by s as well makes the
// row swell about its anchor without gaps or overlaps.
void FlyProcess::setSpritePos(CombatSprite& sprite, int anchorType, float s) const {
    sprite.scale = sprite.baseScale * s;
    const float middle = sprite.external_left + sprite.external_width / 2;
    float x = 0;
    switch (anchorType) {
        case TYPE_ANCHOR_LEFT:
            x = middle;
            break;
        case TYPE_ANCHOR_CENTER:
            x = middle - width / 2;
            break;
        case TYPE_ANCHOR_RIGHT:
            x = middle - width;
            break;
        default:
            x = 0;
            break;
    }
    sprite.pos = orthographicPos + glm::vec3(x * s, currentHeight, 0);
}

void FlyProcess::placeAll(float s, float brightness) {
    for (CombatSprite* sp : list) {
        setSpritePos(*sp, anchor, s);
        sp->bright = brightness;
        // The alpha of the clock replaces the one in the base colour.
        sp->color = glm::vec4(sp->colorBase.r, sp->colorBase.g, sp->colorBase.b, alpha);
    }
}

void FlyProcess::update(float elapse) {
    const std::optional<FlyCurve> curve = step(elapse);
    if (!curve) return;
    // The flash fades evenly to nothing in the first half second: from 1 it is 0.5 at 0.25 s.
    const float brightness = glm::mix(flash, 0.0f, timer <= 0.5f ? 2 * timer : 1.0f);
    getOrthographicPos();
    placeAll(curve->scale, brightness);
}

// --- label texts ---

FlyProcessToolkit* FlyProcessToolkit::getInstance() {
    return engine::perRun<Pool<FlyProcessToolkit>>().take();
}

void FlyProcessToolkit::dispose() {
    if (engine::Object* o = labelObject.get()) {
        // The label is only moved out of sight and kept, so the next life of this process can
        // reuse it.
        o->transform().setLocalPosition(CombatUIRoot::hidePos());
    }
    engine::perRun<Pool<FlyProcessToolkit>>().free.push_back(this);
}

bool FlyProcessToolkit::initCommon(const std::string& data, float lifeTime, int fontSize,
                                   glm::vec3 origin, glm::vec3 offsetIn, engine::Object* targetIn) {
    if (engine::Camera::main() == nullptr) return false;
    if (!labelObject) {
        labelObject = CombatUIRoot::makeFlyText();
        engine::Object* o = labelObject.get();
        label = o ? o->getBehaviourInChildren<toolkit::Label>() : nullptr;
    }
    restart(lifeTime);
    originPos = origin;
    offset = offsetIn;
    target = targetIn;
    if (toolkit::Label* l = label.get()) {
        l->setText(data);
        l->setFontSize(fontSize);
        l->setColor(glm::vec4(1, 1, 1, alpha));
    }
    getOrthographicPos();
    place();
    if (engine::Object* o = labelObject.get())
        o->transform().setLocalScale(glm::vec3(startScale, startScale, 1));
    return true;
}

void FlyProcessToolkit::getOrthographicPos() {
    orthographicPos = anchorPoint(target, originPos, offset, orthographicPos);
}

void FlyProcessToolkit::place() {
    if (engine::Object* o = labelObject.get())
        o->transform().setPosition(orthographicPos + glm::vec3(0, currentHeight, 0));
}

void FlyProcessToolkit::update(float elapse) {
    // The curve's scale is dropped: a text keeps the size set at its start, and only rises and
    // fades.
    if (!step(elapse)) return;
    if (toolkit::Label* l = label.get()) l->setColor(glm::vec4(1, 1, 1, alpha));
    getOrthographicPos();
    place();
}

}  // namespace combat
