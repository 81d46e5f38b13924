#include "toolkit/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/Object.h"
#include "engine/Screen.h"

namespace toolkit {

glm::vec4 RectTransform::screenRect() const {
    glm::vec4 parent(0.0f, 0.0f, static_cast<float>(engine::Screen::shared().width),
                     static_cast<float>(engine::Screen::shared().height));
    for (const engine::Object* o = object().parent(); o != nullptr; o = o->parent()) {
        if (o->getBehaviour<Canvas>() != nullptr) break;
        if (const RectTransform* r = o->getBehaviour<RectTransform>()) {
            parent = r->screenRect();
            break;
        }
    }
    const glm::vec2 origin(parent.x, parent.y), span(parent.z, parent.w);
    const glm::vec2 lo = origin + span * anchorMin, hi = origin + span * anchorMax;
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 at = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 corner = at - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

std::vector<engine::Object*> Canvas::raycast(glm::vec2 screen) const {
    std::vector<engine::Object*> hits;
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        const RawImage* image = o.getBehaviour<RawImage>();
        const RectTransform* rect = o.getBehaviour<RectTransform>();
        if (image != nullptr && rect != nullptr && image->enabled() && image->raycastTarget) {
            const glm::vec4 r = rect->screenRect();
            if (screen.x >= r.x && screen.x <= r.x + r.z && screen.y >= r.y &&
                screen.y <= r.y + r.w)
                hits.push_back(&o);
        }
        for (engine::Object* c : o.children()) walk(*c);
    };
    for (engine::Object* c : object().children()) walk(*c);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace toolkit
