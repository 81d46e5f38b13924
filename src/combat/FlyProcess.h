#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Object;
}
namespace toolkit {
class Label;
}

namespace combat {

class CombatSprite;

// The curve every floating number follows, t seconds after it appeared, for a start scale
// S: it swells to 1.5 S while rising 0.23 S in 0.2 s, holds until 0.5 s, then shrinks back,
// rises to 0.4 S and fades out by 1 s.
struct FlyCurve {
    float scale = 1;
    float height = 0;
    // Set only from 0.5 s to 1 s; otherwise the last value stays.
    bool hasAlpha = false;
    float alpha = 1;
    static FlyCurve at(float t, float startScale);
};

// The clock of a floating number of either kind and the curve values it carries between
// frames.
struct FlyTiming {
    float timer = 0;
    float duration = 0;
    float currentHeight = 0;
    float startScale = 1;
    float alpha = 1;
    bool finished = false;

    // Moves the clock on by elapse. At the end of the life the number is finished and nothing
    // is given; otherwise the height and alpha of the new time are taken and its curve given.
    std::optional<FlyCurve> step(float elapse);

protected:
    void restart(float lifeTime);
};

// A floating number made of atlas glyphs on the combat mesh: damage, healing, a miss or a
// template of images and digits, anchored above an actor's head in the user-interface
// camera's space. Pooled.
class FlyProcess : public FlyTiming {
public:
    static constexpr int TYPE_ANCHOR_LEFT = 1;
    static constexpr int TYPE_ANCHOR_CENTER = 2;
    static constexpr int TYPE_ANCHOR_RIGHT = 3;
    // White, red, green.
    static const glm::vec4 colorList[3];

    static FlyProcess* getInstance();
    // Takes every glyph off the renderer and goes back to the pool.
    void dispose();

    // A number from a template ("kind,text,sprite,scale,colour,interval" entries joined by
    // "|", kinds NUM and IMG); false without a main camera.
    bool initCommon(const std::string& data, int anchor, float duration, glm::vec3 originPos,
                    glm::vec3 offset, engine::Object* target, bool front);
    // A hit-point change: a miss, a critical hit, healing or damage, always centred.
    bool initBlood(int64_t hp, bool isCritical, bool isMiss, bool self, bool allyBlood,
                   float duration, glm::vec4 color, glm::vec3 originPos, glm::vec3 offset,
                   engine::Object* target);
    void addSprite(const std::string& str, float scale, glm::vec4 color, float interval,
                   bool front);
    void update(float elapse);

    std::vector<CombatSprite*> list;
    int anchor = TYPE_ANCHOR_CENTER;
    float width = 0;
    engine::Ref<engine::Object> target;
    glm::vec3 offset{0.0f};
    glm::vec3 originPos{0.0f};
    glm::vec3 orthographicPos{0.0f};
    float flash = 0;

private:
    void reset(float lifeTime, glm::vec3 origin, glm::vec3 offsetIn, engine::Object* targetIn);
    void getOrthographicPos();
    void setSpritePos(CombatSprite& sprite, int anchorType, float s) const;
    void placeAll(float s, float brightness);
};

// A floating free text on a pooled copy of the interface's floating-text label.
class FlyProcessToolkit : public FlyTiming {
public:
    static FlyProcessToolkit* getInstance();
    void dispose();

    bool initCommon(const std::string& data, float duration, int fontSize, glm::vec3 originPos,
                    glm::vec3 offset, engine::Object* target);
    void update(float elapse);

    engine::Ref<engine::Object> target;
    glm::vec3 offset{0.0f};
    glm::vec3 originPos{0.0f};
    glm::vec3 orthographicPos{0.0f};
    engine::Ref<engine::Object> labelObject;
    engine::Ref<toolkit::Label> label;

private:
    void getOrthographicPos();
    void place();
};

}  // namespace combat
