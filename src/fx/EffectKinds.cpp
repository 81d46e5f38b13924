/*
 * Registers the effect components with a component registry, giving each a type name, the fields
 * that can be filled from data and, where needed, a step to run on the new component. Most entries
 * are plain field lists. The others have to restart or look again after their fields are set,
 * either at once or, through toolkit::whenBuilt, when the whole tree exists. EffectPost goes
 * through a wrapped builder, because it needs to know the node's state from before it was
 * attached.
 */
#include "fx/EffectKinds.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "fx/EffectGenRipple.h"
#include "fx/EffectLink.h"
#include "fx/EffectMountTool.h"
#include "fx/EffectTool.h"
#include "fx/EffectUse.h"
#include "fx/ProcessCam.h"
#include "fx/ScrollUV.h"
#include "toolkit/Kinds.h"

namespace fx {

namespace {

namespace kind = engine::kind;
using engine::ComponentFields;
using engine::FieldWriter;
using engine::KindField;
using engine::Object;

// A type name that is already registered is left as it is, so the first registration wins and
// registering twice does no harm. `built` may be empty; otherwise it gets the new component and
// the fields it was built from.
template <class T>
void declare(engine::ComponentRegistry& kinds, const char* type, engine::KindFields<T> fields,
             std::function<void(T&, const ComponentFields&)> built = nullptr) {
    if (kinds.contains(type)) return;
    kinds.declare<T>(type, std::move(fields), std::move(built));
}

// Takes the EffectTool base, so any tool derived from it can use this. The active test sits inside
// the callback because the state that counts is the one when the tree is complete, not the one at
// attachment.
void restartWhenBuilt(EffectTool& c, const ComponentFields& f) {
    toolkit::whenBuilt<EffectTool>(c, f, [](EffectTool& tool) {
        if (tool.isActiveAndEnabled()) tool.restart();
    });
}

// EffectPost is attached with its post flag off, so its first restart hides an active node;
// with the flag on, the kind shows the node again (which restarts it with the request). Whether
// the node was active is known only before the component is attached, so the declared
// builder is wrapped by one that looks first.
void declarePost(engine::ComponentRegistry& kinds) {
    // The same guard as in declare(), needed here because this path declares, removes and adds the
    // kind itself; running it twice would wrap the builder a second time.
    if (kinds.contains("EffectPost")) return;
    kinds.declare<EffectPost>("EffectPost", {kind::field<&EffectPost::activePostFX>("activePostFX"),
                                             kind::field<&EffectPost::_key>("_key")});
    // Taken by value: the entry is removed on the next line, and a pointer into the registry could
    // not be relied on after that. Removing it first frees the name for the wrapped kind.
    engine::ComponentRegistry::Kind post = *kinds.find("EffectPost");
    kinds.remove("EffectPost");
    // The declared builder is moved into the lambda before the lambda is assigned over it, so the
    // new builder owns the old one and can call it.
    post.build = [declared = std::move(post.build)](
                     Object& o, const ComponentFields& f) -> engine::Behaviour& {
        // Must be read before declared() runs, since attaching the component can hide the node and
        // the answer would then be false.
        const bool wasActive = o.activeSelf();
        auto& c = static_cast<EffectPost&>(declared(o, f));
        // Needs both conditions: a node that was inactive from the start stays hidden even with
        // the flag on.
        if (c.activePostFX && wasActive) c.refreshPostState(true);
        return c;
    };
    kinds.addKind(std::move(post));
}

}  // namespace

// The quoted names are the keys that data is matched against, separate from the C++ names beside
// them. Renaming a member changes only the member pointer; changing the string as well would leave
// existing data unmatched.
void registerEffectKinds(engine::ComponentRegistry& kinds) {
    declare<ProcessCam>(kinds, "ProcessCam",
                        {kind::field<&ProcessCam::isHdrMode>("isHdrMode"),
                         kind::object<&ProcessCam::modelPoint>("modelPoint")});
    // A child made later than the component is hidden by the first restart only when the tree
    // is whole: the delay starts its count again once it is.
    declare<EffectDelay>(kinds, "EffectDelay", {kind::field<&EffectDelay::delayTime>("delayTime")},
                         [](EffectDelay& c, const ComponentFields& f) { restartWhenBuilt(c, f); });
    declare<EffectDetailCtrl>(kinds, "EffectDetailCtrl",
                              {kind::objects<&EffectDetailCtrl::detailParts>("detailParts")},
                              [](EffectDetailCtrl& c, const ComponentFields&) {
                                  // Restarts right away, without waiting for the rest of the tree
                                  // as EffectDelay does. An inactive or disabled component is left
                                  // alone.
                                  if (c.isActiveAndEnabled()) c.restart();
                              });
    declare<EffectUV>(kinds, "EffectUV",
                      {kind::field<&EffectUV::scrollStartX>("scrollStartX"),
                       kind::field<&EffectUV::scrollStartY>("scrollStartY"),
                       kind::field<&EffectUV::scrollSpeedX>("scrollSpeedX"),
                       kind::field<&EffectUV::scrollSpeedY>("scrollSpeedY")},
                      [](EffectUV& c, const ComponentFields& f) {
                          // The renderer and its material may come later in the tree: it looks
                          // again once the tree is whole (unless the template switched it off).
                          if (!f.flag("enabled", true)) return;
                          // An earlier look without a material may have left the component
                          // disabled, so it is enabled before it checks again. That is also why
                          // the flag is tested first: enabling here would otherwise override a
                          // template that says off.
                          toolkit::whenBuilt<EffectUV>(c, f, [](EffectUV& uv) {
                              uv.setEnabled(true);
                              uv.checkMaterial();
                          });
                      });
    declare<EffectTS>(kinds, "EffectTS",
                      {kind::field<&EffectTS::uvAnimationTileX>("uvAnimationTileX"),
                       kind::field<&EffectTS::uvAnimationTileY>("uvAnimationTileY"),
                       kind::field<&EffectTS::isFixed>("isFixed"),
                       kind::field<&EffectTS::row>("row"), kind::field<&EffectTS::from>("from"),
                       kind::field<&EffectTS::to>("to"), kind::field<&EffectTS::time>("time")});
    declare<EffectMove>(kinds, "EffectMove",
                        {kind::field<&EffectMove::worldSpace>("worldSpace"),
                         kind::field<&EffectMove::translationValue>("translationValue")});
    declare<EffectRotation>(kinds, "EffectRotation",
                            {kind::field<&EffectRotation::worldSpace>("worldSpace"),
                             kind::field<&EffectRotation::rotationValue>("rotationValue")});
    // psList holds a list of behaviours, so it goes through the toolkit's own field helper; the
    // remaining fields are plain values.
    declare<EffectParticleCtrl>(kinds, "EffectParticleCtrl",
                                {toolkit::behavioursField("psList", &EffectParticleCtrl::psList),
                                 kind::field<&EffectParticleCtrl::activeTime>("activeTime"),
                                 kind::field<&EffectParticleCtrl::deactiveTime>("deactiveTime"),
                                 kind::field<&EffectParticleCtrl::randomRange>("randomRange")});
    declarePost(kinds);
    declare<EffectLink>(
        kinds, "EffectLink",
        {kind::object<&EffectLink::target>("target"), kind::object<&EffectLink::start>("start"),
         kind::field<&EffectLink::detail>("detail"),
         kind::field<&EffectLink::displacement>("displacement"),
         kind::field<&EffectLink::yOffset>("yOffset")});
    declare<EffectGenRipple>(kinds, "EffectGenRipple",
                             {kind::field<&EffectGenRipple::width>("width"),
                              kind::field<&EffectGenRipple::height>("height"),
                              kind::field<&EffectGenRipple::frequency>("frequency"),
                              kind::field<&EffectGenRipple::scale>("scale"),
                              kind::field<&EffectGenRipple::power>("power"),
                              kind::field<&EffectGenRipple::centralized>("centralized"),
                              kind::field<&EffectGenRipple::falloff>("falloff"),
                              kind::field<&EffectGenRipple::RT_SIZE>("RT_SIZE"),
                              kind::component<&EffectGenRipple::waterRenderer>("waterRenderer"),
                              kind::field<&EffectGenRipple::demo>("demo")},
                             [](EffectGenRipple& c, const ComponentFields& f) {
                                 // The texture made by the first restart goes to the water once it
                                 // is known.
                                 toolkit::whenBuilt<EffectGenRipple>(
                                     c, f, [](EffectGenRipple& ripple) {
                                         // An inactive generator is skipped, so no texture is made
                                         // for it at this point.
                                         if (!ripple.isActiveAndEnabled()) return;
                                         // end() has to come first: restart() hands the texture to
                                         // the water only when it makes a new one, so with the old
                                         // texture still held it would skip that step. The new
                                         // texture also takes its size from RT_SIZE as it stands
                                         // now.
                                         ripple.end();
                                         ripple.restart();
                                     });
                             });
    declare<EffectMateriaCtrl>(kinds, "EffectMateriaCtrl",
                               {kind::field<&EffectMateriaCtrl::editMaterials>("editMaterials")});
    declare<EffectTimer>(kinds, "EffectTimer", {kind::field<&EffectTimer::timer>("timer")});
    declare<EffectUse>(kinds, "EffectUse", {kind::field<&EffectUse::Life>("Life")});
    declare<ScrollUV>(kinds, "ScrollUV",
                      {kind::field<&ScrollUV::MscrollSpeed_X>("MscrollSpeed_X"),
                       kind::field<&ScrollUV::MscrollSpeed_Y>("MscrollSpeed_Y")});
    declare<SelfRotate>(kinds, "SelfRotate",
                        {kind::field<&SelfRotate::x>("x"), kind::field<&SelfRotate::y>("y"),
                         kind::field<&SelfRotate::z>("z")});
    declare<Wiggle>(kinds, "Wiggle",
                    {kind::field<&Wiggle::fre>("fre"), kind::field<&Wiggle::power>("power")});
    // The list refers to nodes, so it is declared with kind::objects, while output is a plain
    // value.
    declare<EffectMountTool>(kinds, "EffectMountTool",
                             {kind::objects<&EffectMountTool::list>("list"),
                              kind::field<&EffectMountTool::output>("output")});
}

}  // namespace fx
