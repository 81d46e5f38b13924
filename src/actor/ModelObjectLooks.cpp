// The material side of a model: how each part's material is made, its keywords and shader
// constants for the light model and the device's actor shader level, and the timed looks.

#include <cmath>
#include <string_view>

#include "actor/ModelObject.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SkinningPlayer.h"
#include "foundation/StringUtils.h"
#include "fx/ShaderUtils.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneLightingData.h"

namespace actor {

namespace {

using foundation::StringUtils;

constexpr std::string_view kAlphaTest = "_ALPHATEST_ON";
constexpr std::string_view kDoubleSidedKey = "_DOUBLESIDED_ON";
constexpr std::string_view kReflection = "_REFLECTION_ON";
constexpr std::string_view kNormalMap = "_NORMALMAP";
constexpr std::string_view kLightMask = "_USE_LIGHTMASK";
constexpr std::string_view kFlowOverlay = "_FLOWOVERLAY_ADD";
// Keywords are matched by their exact text, so this spelling and the next one's may only change
// together with the shaders that declare them.
constexpr std::string_view kSinEmissive = "_Emissve_SIN_ON";
constexpr std::string_view kFloatEmissive = "_Emissve_Float_ON";
constexpr std::string_view kGpu = "_GPU_ON";

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kFixedTint{0.94117f, 0.94117f, 0.94117f, 1.0f};
constexpr glm::vec4 kFixedLightColor{0.749019f, 0.9921568f, 1.0f, 1.0f};
// The rim without a scene lighting record, and under fixed lighting.
constexpr float kRimIntensity = 0.5f;
constexpr float kRimSharp = 0.45f;

// Read from the settings at each call, so a changed level shows in the next material made or the
// next resetFancyKeyword. Here level 1 is the least for reflection and level 2 the least for
// normal maps.
int actorShaderLevel() {
    return data::GameSetting::Instance().actor_shader_level;
}

// Model 4 counts as scene-lit here, but resetFancyKeyword singles out model 0 alone, so the two
// tests are not interchangeable.
bool sceneLit(int lightModel) {
    return lightModel == 0 || lightModel == 4;
}

void setKeyword(engine::Material& mt, std::string_view keyword, bool on) {
    if (on)
        mt.enableKeyword(keyword);
    else
        mt.disableKeyword(keyword);
}

// Takes three numbers in a row as a colour with alpha 1. The indexing is unchecked, so the caller
// tests the length first: at = 19 reads n[19] to n[21].
glm::vec4 rgb(const std::vector<float>& n, std::size_t at) {
    return {n[at], n[at + 1], n[at + 2], 1.0f};
}

// The built-in textures of the cloak and the flow and freeze looks, read once per run.
struct LookTextures {
    bool loaded = false;
    std::shared_ptr<const engine::Texture> cloak;
    std::shared_ptr<const engine::Texture> flow;
};

LookTextures& lookTextures() {
    LookTextures& t = engine::perRun<LookTextures>();
    if (!t.loaded) {
        // Set before the loads, so a texture that comes back empty stays empty for the rest of the
        // run and is not asked for again by each look.
        t.loaded = true;
        t.cloak = std::dynamic_pointer_cast<const engine::Texture>(
            engine::Resources::LoadAsync(ModelObject::CLOAK_TEXTURE)->asset());
        t.flow = std::dynamic_pointer_cast<const engine::Texture>(
            engine::Resources::LoadAsync(ModelObject::FLOW_TEXTURE)->asset());
    }
    return t;
}

}  // namespace

// --- materials ---

engine::MaterialPtr ModelObject::createSharedMt(const std::string& shader, bool alpha,
                                                bool doubleSided, bool reflect, bool normalMap) {
    // The row alone decides between the two paths. With a shader level, the passed shader name and
    // the four flags are all replaced; without one, the caller's choices hold as far as the device
    // level allows. _lightModel picks the shader variant, so it has to be set before materials are
    // made.
    const bool pbr = _tpl && _tpl->shader_level != 0;
    const int level = actorShaderLevel();
    std::string_view name = shader;
    if (pbr) {
        name = sceneLit(_lightModel) ? SHADER_PBR : SHADER_PBR_STATIC;
        alpha = doubleSided = reflect = normalMap = true;
    } else {
        reflect = reflect && level > 0;
        normalMap = normalMap && level > 1;
    }
    // A missing shader is logged and replaced by the fallback. When that is missing too the result
    // is null, which is why the code that walks the parts tests part.mat before using it.
    std::shared_ptr<const engine::Shader> found = fx::ShaderUtils::getShader(name);
    if (!found) {
        engine::Log::error("No such shader: {}", name);
        found = fx::ShaderUtils::getShader(SHADER_FALLBACK);
        // A run without even the fallback draws the part with what its renderer has.
        if (!found) return nullptr;
    }
    auto mt = std::make_shared<engine::Material>(std::move(found), std::string(name));
    setMatKeyword(*mt, alpha, doubleSided, reflect, normalMap, true);
    return mt;
}

// Derives the flags from the part's names: a mask name asks for reflection, a normal map name for
// normal mapping. The markers are looked for anywhere in the texture name, so "body_a_2s" gives
// both alpha test and double-sided.
void ModelObject::makeMaterial(ModelPart& part) {
    const bool alpha = part.texStr.find("_a") != std::string::npos;
    const bool doubleSided = part.texStr.find("_2s") != std::string::npos;
    part.mat = createSharedMt(part.shader, alpha, doubleSided, !part.texStrMask.empty(),
                              !part.texStrNormal.empty());
    // The material carries the part's shader name even when createSharedMt took the physically
    // based pair or the fallback, so the name does not tell which shader really draws it.
    if (part.mat) part.mat->setName(part.shader);
}

void ModelObject::setMatKeyword(engine::Material& mt, bool alpha, bool doubleSided, bool reflect,
                                bool normalMap, bool mask) {
    setKeyword(mt, kAlphaTest, alpha);
    // The cutoff goes with the keyword: 0.5 with the alpha test on, 0 with it off, so a material
    // switched back keeps no old threshold.
    mt.setFloat("_CutOff", alpha ? 0.5f : 0.0f);
    setMtDoubleSided(mt, doubleSided);
    setKeyword(mt, kReflection, reflect);
    setKeyword(mt, kNormalMap, normalMap);
    setKeyword(mt, kLightMask, mask);
}

// The float runs against the flag, 0 for double-sided and 2 for single-sided. Float and keyword
// are written together here so that they cannot disagree; change them through this method.
void ModelObject::setMtDoubleSided(engine::Material& mt, bool value) {
    mt.setFloat("_DoubleSided", value ? 0.0f : 2.0f);
    setKeyword(mt, kDoubleSidedKey, value);
}

// Stores the light model and switches two keywords on the existing materials. It neither picks
// another shader nor writes constants: initCharacterShaderConst does the latter and reads the
// _lightModel stored here, so it has to come after. Both keywords go off under model 0, also on
// physically based materials, which createSharedMt made with them on.
void ModelObject::resetFancyKeyword(int lightModel) {
    _lightModel = lightModel;
    const int level = actorShaderLevel();
    for (const ModelPart& part : modelSets) {
        if (!part.mat) continue;
        setKeyword(*part.mat, kReflection,
                   !part.texStrMask.empty() && level >= 1 && lightModel != 0);
        setKeyword(*part.mat, kNormalMap,
                   !part.texStrNormal.empty() && level >= 2 && lightModel != 0);
    }
}

void ModelObject::initCharacterShaderConst(const std::string& argu) {
    // A light model outside 0 to 4 leaves every material as it was.
    if (_lightModel < 0 || _lightModel > 4) return;
    const bool lit = sceneLit(_lightModel);
    // Power 0 takes away a flash left on the materials. The timer is untouched, so a flash that is
    // still running writes its power again at its next step.
    setShaderFlash(kWhite, 0, false);
    const scene::QVSceneProxy3DComponent::Statics& scene =
        scene::QVSceneProxy3DComponent::statics();
    if (lit) {
        // The rim is passed as the new base in each of these branches. This releases a rim lock
        // and sets the values endRimFade goes back to, so a rim locked before this call does not
        // survive it.
        if (const auto& data = scene.currentLitData)
            setShaderRim(data->rimColor, data->rimInten, data->rimSharp, false, true, false);
        else
            setShaderRim(kBlack, kRimIntensity, kRimSharp, false, true, false);
    } else {
        setShaderRim(kWhite, kRimIntensity, kRimSharp, false, true, false);
        // Only fixed lighting writes the tint and its base; a scene-lit model keeps the tint its
        // materials already have.
        setShaderTint(kFixedTint, false, true);
    }
    const bool pbr = _tpl && _tpl->shader_level != 0;
    const int32_t rowId = getModelId();
    const bool gpu = lit && gpuSkinned();
    for (ModelPart& part : modelSets) {
        if (!part.mat) continue;
        engine::Material& mt = *part.mat;
        mt.setTexture("_SpeTex", scene.reflection);
        mt.setTexture("_MaskTex", part.texMask);
        mt.setTexture("_NormalTex", part.texNM);
        // A given argu replaces the own numbers of every part; an empty one lets each part use its
        // flowArgu. The numbers are separated by semicolons.
        const std::vector<float> n = StringUtils::splitToFloat(argu.empty() ? part.flowArgu : argu,
                                                               StringUtils::SEP_semicolon);
        if (pbr) {
            // Layout of the 28 numbers: 0 to 11 are four colours, 12 and 13 the intensities, 14 to
            // 18 the sine emission, 19 to 24 the moving emission, 25 the smoothness, 26 and 27 the
            // emissive texture's scale. A shorter list is logged and none of it is written;
            // numbers past the 28th are ignored.
            if (n.size() >= 28) {
                mt.setColor("_Spec", rgb(n, 0));
                mt.setColor("_Ref", rgb(n, 3));
                if (!lit) {
                    mt.setColor("_LightColor", rgb(n, 6));
                    mt.setColor("_BackLightColor", rgb(n, 9));
                }
                mt.setFloat("_Intensity1", n[12]);
                mt.setFloat("_Intensity2", n[13]);
                // The first colour number doubles as the switch: a negative n[14] turns the sine
                // emission off and its constants are left alone. n[19] does the same for the
                // moving emission below.
                setKeyword(mt, kSinEmissive, n[14] >= 0);
                if (n[14] >= 0) {
                    mt.setTexture("_SinEmissiveMask", part.texFlowMask);
                    mt.setColor("_SinEmissiveColor", rgb(n, 14));
                    mt.setFloat("_SinEmissiveStrength", n[17]);
                    mt.setFloat("_SinEmissiveFrequent", n[18]);
                }
                setKeyword(mt, kFloatEmissive, n[19] >= 0);
                if (n[19] >= 0) {
                    mt.setTexture("_EmissiveTex", part.texFlow);
                    mt.setColor("_EmissiveColor", rgb(n, 19));
                    mt.setFloat("_EmissiveOffsetX", n[22]);
                    mt.setFloat("_EmissiveOffsetY", n[23]);
                    mt.setFloat("_EmissiveStrength", n[24]);
                    mt.setTextureScale("_EmissiveTex", {n[26], n[27]});
                }
                mt.setFloat("_Smoothness", n[25]);
            } else {
                engine::ScriptLog::error("error ShaderConst:{} cData Length:{}, should be 28",
                                         rowId, n.size());
            }
        } else {
            // The two light constants are overwritten only under fixed lighting; a scene-lit
            // material is left without them here.
            if (!lit) {
                mt.setColor("_LightColor", kFixedLightColor);
                mt.setVector("_LightDir", glm::vec4(0.0f));
            }
            if (part.texFlow) {
                // Here the count must be exactly 7, unlike the minimum of 28 above, and it is only
                // checked for a part that has a flow texture. The colour comes in 0 to 255:
                // 255;51;0 becomes 1, 0.2, 0. The other four numbers are used as they are.
                if (n.size() == 7) {
                    mt.enableKeyword(kFlowOverlay);
                    mt.setTexture("_FlowTex", part.texFlow);
                    mt.setColor("_FlowColor", {n[0] / 255.0f, n[1] / 255.0f, n[2] / 255.0f, 1.0f});
                    mt.setFloat("_Flowoverlay", n[3]);
                    mt.setFloat("_FlowExposure", n[4]);
                    mt.setFloat("_FlowxSpeed", n[5]);
                    mt.setFloat("_FlowySpeed", n[6]);
                    mt.setFloat("_HLIntensity", 1.5f);
                    mt.setFloat("_HLSharp", 20);
                } else {
                    engine::ScriptLog::error("error ShaderConst:{} cData Length:{}, should be 7",
                                             rowId, n.size());
                }
            }
        }
        // Runs for each part that has a material, so after this call they are all double-sided,
        // whatever makeMaterial read from the texture name.
        setMtDoubleSided(mt, true);
        if (gpu) {
            // The part's object may be gone or have no skinning player; such a part keeps its
            // material without the GPU keyword. The player is given the material before its Init
            // runs.
            engine::Object* o = part.model.get();
            if (auto* player = o ? o->getBehaviour<engine::SkinningPlayer>() : nullptr) {
                player->setMaterial(part.mat);
                mt.enableKeyword(kGpu);
                player->Init();
            }
        }
    }
}

// --- setters ---

template <class F>
void ModelObject::eachMat(F&& f) {
    // Reaches the parts' own materials only. A burn, cloak, flow or freeze material standing in is
    // not touched, so a flash, rim or tint written meanwhile shows once the own material is drawn
    // again.
    for (ModelPart& part : modelSets)
        if (part.mat) f(*part.mat);
}

void ModelObject::setShaderFlash(const glm::vec4& color, float power, bool origin) {
    eachMat([&](engine::Material& mt) {
        mt.setColor("_FlashColor", color);
        mt.setFloat("_FlashColorPower", origin ? 0.0f : power);
    });
}

void ModelObject::setShaderTrans(float value, bool origin) {
    eachMat([&](engine::Material& mt) { mt.setFloat("_Alpha", origin ? 1.0f : value); });
}

// Writes to burn materials that exist already, so setBurnFade has to make them before it sets the
// start value. The cloak's setter works the same way.
void ModelObject::setShaderBurn(float value) {
    for (ModelPart& part : modelSets)
        if (part.burnMat) part.burnMat->setFloat("_Amount", value);
}

void ModelObject::setShaderCloak(float value) {
    for (ModelPart& part : modelSets)
        if (part.cloakMat) part.cloakMat->setFloat("_Amt", value);
}

void ModelObject::writeRim(const glm::vec4& color, float intensity, float sharp) {
    eachMat([&](engine::Material& mt) {
        mt.setColor("_RimColor", color);
        mt.setFloat("_RimIntensity", intensity);
        mt.setFloat("_RimSharp", sharp);
    });
}

void ModelObject::setShaderRim(const glm::vec4& color, float intensity, float sharp, bool origin,
                               bool asOrigin, bool lockRim) {
    // Going back to the base rim, or setting a new base, releases a lock.
    if (origin || asOrigin) _rimLock = false;
    // The base is stored before the lock test, and since asOrigin has just released the lock, a
    // new base is also written to the materials at once.
    if (asOrigin) {
        _originRimColor = color;
        _originRimIntensity = intensity;
        _originRimSharp = sharp;
    }
    // While locked, only a call that locks again gets through. Example: after a locking call, a
    // plain call returns here and changes nothing; a call with origin releases the lock above,
    // passes, and writes the base rim.
    if (_rimLock && !lockRim) return;
    _rimLock = lockRim;
    if (origin)
        writeRim(_originRimColor, _originRimIntensity, _originRimSharp);
    else
        writeRim(color, intensity, sharp);
}

void ModelObject::setShaderTint(const glm::vec4& color, bool origin, bool asOrigin) {
    if (asOrigin) _originTintColor = color;
    // Going back uses the colour of the last call with asOrigin; a plain call changes the
    // materials but not that base.
    const glm::vec4 value = origin ? _originTintColor : color;
    eachMat([&](engine::Material& mt) { mt.setColor("_AmbientColor", value); });
}

void ModelObject::setShaderLight(const glm::vec4& color, const glm::vec4& dirPower) {
    eachMat([&](engine::Material& mt) {
        mt.setColor("_LightColor", color);
        mt.setVector("_LightDir", dirPower);
    });
}

// --- timed looks ---

void ModelObject::startFlashFade(float fadeTime, const glm::vec4& color, float power) {
    _flashFadeColor = color;
    _flashFadePower = power;
    _flashFadeTime = fadeTime;
    // The timer counts down from fadeTime to 0 and the look runs while it is above 0. With a
    // fadeTime of 0 or less no step is ever taken, so the start values stay until something else
    // writes them. The other timed looks start the same way.
    _flashFadeTimer = fadeTime;
    markFading();
    setShaderFlash(color, power, false);
}

void ModelObject::endFlashFade() {
    _flashFadeTimer = 0;
    setShaderFlash(kBlack, 0, false);
}

void ModelObject::startAlphaFade(float fadeTime, float startValue, float endValue) {
    _alphaFadeTime = fadeTime;
    _alphaFadeTimer = fadeTime;
    markFading();
    _alphaFadeValueStart = startValue;
    _alphaFadeValueEnd = endValue;
    setShaderTrans(startValue, false);
}

void ModelObject::endAlphaFade(float value) {
    _alphaFadeTimer = 0;
    setShaderTrans(value, true);
}

engine::MaterialPtr ModelObject::effectMaterial(ModelPart& part,
                                                engine::MaterialPtr ModelPart::*slot,
                                                const char* shader) {
    engine::MaterialPtr& made = part.*slot;
    if (!made) {
        auto found = fx::ShaderUtils::getShader(shader);
        if (!found) {
            engine::Log::error("No such shader: {}", shader);
            return nullptr;
        }
        made = std::make_shared<engine::Material>(std::move(found), shader);
        made->setMainTexture(part.tex);
    }
    // Clears the flash on the part's own material before it is swapped out, so that it does not
    // return with a leftover flash.
    if (part.mat) part.mat->setFloat("_FlashColorPower", 0);
    part.show(made);
    return made;
}

void ModelObject::setBurnFade(float fadeTime, float startValue, float endValue,
                              const glm::vec4& color) {
    for (ModelPart& part : modelSets) {
        if (!part.model) continue;
        // Has to be read before effectMaterial, which fills the slot. It limits the one-time
        // set-up to a newly made material, while the colour is written at every start because it
        // can differ.
        const bool fresh = !part.burnMat;
        if (engine::MaterialPtr burn = effectMaterial(part, &ModelPart::burnMat, SHADER_BURN)) {
            if (fresh) burn->setTexture("_DissolveText", part.tex);
            burn->setColor("_AddColor", color);
        }
    }
    _burnFadeTime = fadeTime;
    _burnFadeTimer = fadeTime;
    markFading();
    _burnFadeValueStart = startValue;
    _burnFadeValueEnd = endValue;
    setShaderBurn(startValue);
}

void ModelObject::endBurnFade() {
    _burnFadeTimer = 0;
    // The same reset ends the cloak, flow and freeze looks, and it does not ask which of them
    // stands in. Ending one look therefore takes off another that is showing.
    for (const ModelPart& part : modelSets) part.reset();
}

void ModelObject::setCloakFade(float fadeTime, float startValue, float endValue,
                               const glm::vec4& /*color*/, bool autoDel) {
    for (ModelPart& part : modelSets) {
        if (!part.model) continue;
        const bool fresh = !part.cloakMat;
        if (engine::MaterialPtr cloak = effectMaterial(part, &ModelPart::cloakMat, SHADER_CLOAK))
            if (fresh) cloak->setTexture("_NoiseTex", lookTextures().cloak);
    }
    _cloakFadeTime = fadeTime;
    _cloakFadeTimer = fadeTime;
    markFading();
    _cloakFadeValueStart = startValue;
    _cloakFadeValueEnd = endValue;
    // Read when the timer runs out: if true, stepFades takes the cloak off by itself; if false,
    // the cloak stays at its end value until endCloakFade.
    _cloakAutoDel = autoDel;
    setShaderCloak(startValue);
}

void ModelObject::endCloakFade() {
    _cloakFadeTimer = 0;
    for (const ModelPart& part : modelSets) part.reset();
}

// Has no timer and does not mark the model as fading: the look stays until endFlow or another
// look's end resets the parts. Freeze works the same way.
void ModelObject::setShaderFlow() {
    for (ModelPart& part : modelSets) {
        if (!part.model) continue;
        const bool fresh = !part.flowMat;
        if (engine::MaterialPtr flow = effectMaterial(part, &ModelPart::flowMat, SHADER_FLOW))
            if (fresh) flow->setTexture("_FlowTex", lookTextures().flow);
    }
}

void ModelObject::endFlow() {
    for (const ModelPart& part : modelSets) part.reset();
}

void ModelObject::setShaderFreeze() {
    for (ModelPart& part : modelSets) {
        if (!part.model) continue;
        const bool fresh = !part.freezeMat;
        engine::MaterialPtr freeze = effectMaterial(part, &ModelPart::freezeMat, SHADER_FREEZE);
        // Either there is no shader, or the material was set up by an earlier freeze and still has
        // its textures and constants.
        if (!freeze || !fresh) continue;
        freeze->setTexture("_AddTex", lookTextures().flow);
        freeze->setTextureScale("_AddTex", {0.5f, 0.5f});
        freeze->setTextureScale("_MainTex", {0.5f, 0.5f});
        freeze->setFloat("_RefIntensity", 1.19f);
    }
}

void ModelObject::endFreeze() {
    for (const ModelPart& part : modelSets) part.reset();
}

void ModelObject::startRimFade(float fadeTime, const glm::vec4& color, float intensity) {
    _RimFadeTime = fadeTime;
    _RimFadeTimer = fadeTime;
    markFading();
    _RimFadeColor = color;
    _RimFadeIntensity = intensity;
    // A locked rim stays as it was set.
    if (!_rimLock) writeRim(color, intensity, _originRimSharp);
}

void ModelObject::endRimFade() {
    _RimFadeTimer = 0;
    if (!_rimLock) writeRim(_originRimColor, _originRimIntensity, _originRimSharp);
}

void ModelObject::stopAllFade() {
    _flashFadeTimer = _cloakFadeTimer = _RimFadeTimer = _alphaFadeTimer = _burnFadeTimer = 0;
}

// The fades are independent and can run in the same frame. update calls this only for a shown
// model, so a hidden one's timers stand still and go on from there when it is shown. Each division
// by a fade time is reached only while its timer is above 0, which means the fade time was above 0
// too.
void ModelObject::stepFades(float deltaTime) {
    if (_flashFadeTimer > 0) {
        _flashFadeTimer -= deltaTime;
        if (_flashFadeTimer <= 0)
            endFlashFade();
        else
            setShaderFlash(_flashFadeColor, _flashFadePower * _flashFadeTimer / _flashFadeTime,
                           false);
    }
    if (_alphaFadeTimer > 0) {
        _alphaFadeTimer -= deltaTime;
        if (_alphaFadeTimer <= 0) {
            _alphaFadeTimer = 0;
            // A frame longer than the time left would overshoot, so the end value is written
            // exactly. It stays on the materials after the fade.
            setShaderTrans(_alphaFadeValueEnd, false);
        } else {
            // Linear from start to end: from 1 to 0 over 2 seconds, after half a second t is 1 -
            // 1.5 / 2 = 0.25 and the alpha 0.75.
            const float t = 1 - _alphaFadeTimer / _alphaFadeTime;
            setShaderTrans(_alphaFadeValueStart + t * (_alphaFadeValueEnd - _alphaFadeValueStart),
                           false);
        }
    }
    if (_burnFadeTimer > 0) {
        _burnFadeTimer -= deltaTime;
        if (_burnFadeTimer <= 0) {
            _burnFadeTimer = 0;
            setShaderBurn(1);
        } else {
            // The square root makes the burn start slowly and speed up: with a quarter of the time
            // left, t is 1 - 0.5 = 0.5, so half of the change falls in the last quarter. The cloak
            // follows the same curve.
            const float t = 1 - std::sqrt(_burnFadeTimer / _burnFadeTime);
            setShaderBurn(_burnFadeValueStart + t * (_burnFadeValueEnd - _burnFadeValueStart));
        }
    }
    if (_cloakFadeTimer > 0) {
        _cloakFadeTimer -= deltaTime;
        if (_cloakFadeTimer <= 0) {
            _cloakFadeTimer = 0;
            setShaderCloak(_cloakFadeValueEnd);
            // Comes after the end value is written, since endCloakFade puts the parts' own
            // materials back.
            if (_cloakAutoDel) endCloakFade();
        } else {
            const float t = 1 - std::sqrt(_cloakFadeTimer / _cloakFadeTime);
            setShaderCloak(_cloakFadeValueStart + t * (_cloakFadeValueEnd - _cloakFadeValueStart));
        }
    }
    if (_RimFadeTimer > 0) {
        _RimFadeTimer -= deltaTime;
        // The intensity falls linearly towards 0, then endRimFade brings back the base rim, so the
        // rim can jump from nearly 0 to the base intensity at the end.
        if (_RimFadeTimer <= 0)
            endRimFade();
        else if (!_rimLock)
            writeRim(_RimFadeColor, _RimFadeIntensity * _RimFadeTimer / _RimFadeTime,
                     _originRimSharp);
    }
}

}  // namespace actor
