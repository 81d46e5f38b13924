#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actor/ModelPart.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"

namespace data {
struct TplChaRes;
}
namespace engine {
class AnimatorController;
class Transform;
}  // namespace engine
namespace fx {
class Effect;
}

namespace actor {

// The model pool's work as the scene reaches it: the actor subsystem installs its one (its
// set-up, or the first model taken from the pool), scene tests a recorder.
class ModelObjectImplement {
public:
    virtual ~ModelObjectImplement() = default;
    // Destroys every pooled model (a scene is left).
    virtual void clearPool() = 0;
};

// One visual model of an actor (a body, a weapon, a wing, a mount or an equipment piece),
// built from a character resource row: the model asset, an optional animator state table and,
// for each mesh part, its textures and shader. Models are pooled by key and reused: a reused
// model keeps what it loaded and loads again only what a new row changes, and a reused model
// whose row changed nothing is finished before loadResource returns.
//
// Loading: every asset of a load is asked for in one queue with a code each: -1 the model
// asset, -2 the animator state table, i the main texture of part i, i+10 its mask, i+20 its
// normal map, i+30 its flow texture, i+40 its flow mask (so a model has at most 10 parts).
// A model disposed before the answer comes ignores it, and what it had asked for is asked
// for again by its next load.
//
// Materials and timed looks: each part gets a material of its own from its shader and
// textures, with the keywords and constants of the model's light model (0 and 4 lit by the
// scene's lighting, 1 to 3 by fixed lighting) and of the device's actor shader level; hit
// flash, transparency, burn-away, cloak, flow, freeze, rim light and tint are played on those
// materials (burn, cloak, flow and freeze on materials of their own that stand in while they
// run), stepped by update.
//
// Made through getInstance and held by shared pointer (the proxy, the pool); main thread only.
// A load's answer finds it through a Ref, which reads absent once the model is gone.
class ModelObject : public std::enable_shared_from_this<ModelObject>, public engine::Tracked {
public:
    using ModelCallBack = std::function<void(ModelObject*)>;
    using Ptr = std::shared_ptr<ModelObject>;

    static constexpr int MAX_CACHED_NUM = 30;
    // Parts beyond this many would make the load codes collide.
    static constexpr int MAX_PARTS = 10;
    static constexpr const char* POOL_NAME = "actorPool";

    // Shaders and keywords of the character materials.
    static constexpr const char* SHADER_PBR = "ActorShader/CharacterPBR";
    static constexpr const char* SHADER_PBR_STATIC = "ActorShader/CharacterPBR_Static";
    static constexpr const char* SHADER_FALLBACK = "CharacterUnified_Lite";
    static constexpr const char* SHADER_BURN = "Dissolve/Dissolve_TexturCoords";
    static constexpr const char* SHADER_CLOAK = "Custom/Character/CharacterUnified_Distortion";
    static constexpr const char* SHADER_FLOW = "Custom/Character/CharacterUnified_FlowFX";
    static constexpr const char* SHADER_FREEZE = "Custom/Effect/CrystalFlow";
    // The built-in textures of the cloak and the flow and freeze looks.
    static constexpr const char* CLOAK_TEXTURE = "FXTex/normalMap";
    static constexpr const char* FLOW_TEXTURE = "FXTex/flow";

    // --- the scene's front ---
    static void Implement(std::shared_ptr<ModelObjectImplement> implementation) {
        engine::InstalledSlot<ModelObjectImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<ModelObjectImplement> Implement() {
        return engine::InstalledSlot<ModelObjectImplement>::get();
    }
    // Without an installed pool (or without a runtime) no model was pooled, so there is
    // nothing to clear.
    static void clearPool() {
        if (auto impl = Implement()) impl->clearPool();
    }

    // --- the pool ---
    // The oldest pooled model of the key, reset, or a new one; it is shown in a UI view when
    // attachToUI.
    static Ptr getInstance(const std::string& key, bool attachToUI);
    // Makes the scene's clearing reach this pool.
    static void installPool();
    // The pool's clearing itself: the count back to 0, every queue emptied, the pool's root
    // destroyed with the pooled objects under it.
    static void destroyPool();
    // Models waiting in all queues, and in the queue of one key.
    static int poolCount();
    static std::size_t pooledCount(const std::string& key);
    // The pool's root, none before the first model or after clearing.
    static engine::Object* poolObject();
    // Whether the device can run the skinning player (it renders into half floats).
    static bool canUseGpuSkin();

    // Re-skins an equipment model onto the parent's skeleton below the parent's object named
    // rootName; false when either model has no skinned renderer.
    static bool combineSkinMeshToModel(ModelObject* parent, ModelObject* equipPart,
                                       const std::string& rootName);
    // Walks p and everything under it depth first; each object whose name is in list goes to
    // output at the index of the first equal name.
    static void replaceChild(engine::Object& p, std::vector<engine::Ref<engine::Object>>& output,
                             const std::vector<std::string>& list);
    // Logs the models left alive (the developer tools).
    static void ShowMBObj();

    // Made by getInstance.
    explicit ModelObject(std::string key);
    ~ModelObject();
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    // --- loading ---
    // Loads (or completes) the model of the row: the callback gets the model once it is
    // finished. The row's shader list, else overrideShader, gives the parts their shaders;
    // loadCtrl asks for the row's animator state table.
    void loadResource(std::shared_ptr<const data::TplChaRes> tpl, ModelCallBack callback,
                      int lightModel, const std::string& overrideShader, bool loadCtrl);
    // The answer to a load: the assets in request order (none where one is missing) and
    // their codes.
    void onResourceLoaded(const std::vector<engine::AssetPtr>& datas, const std::vector<int>& info);
    // The assets the last load asked for, with their codes; empty when it asked for none.
    struct Request {
        std::vector<std::string> paths;
        std::vector<int> codes;
    };
    const Request& lastRequest() const;
    // True while an answer is awaited.
    bool loading() const { return loading_; }

    // --- life ---
    // Back to the pool (or destroyed when it cannot be cached, or when the pool is full the
    // oldest pooled model of the first queue is destroyed instead). Nothing the second time.
    void dispose();
    // Light model 0, shown, every part drawn with its own material again.
    void reset();
    void ModelDestroy();

    // --- placement ---
    // The model's object; none before it is loaded or once it is gone.
    engine::Object* getModel() const { return _model.get(); }
    // The row's id; 0 without a row.
    int32_t getModelId() const;
    const std::shared_ptr<const data::TplChaRes>& tpl() const { return _tpl; }
    // The first object under the model (the model included, inactive ones too) named
    // `name`, at unit local scale; the model's root when none is; none without a model.
    engine::Transform* getMount(const std::string& name);
    // Hangs the model under pa at its origin, unrotated, at the model's scale.
    void attachModel(engine::Transform* pa);
    void setModelPos(const glm::vec3& pos);
    void setModelVisible(bool value);
    bool isModelVisible() const { return _modelVisible; }
    // Puts the model's object and each part's object on the layer (only once loaded).
    void applyChildrenLayer(int layer, bool origin = false);
    bool attachedToUI() const { return _attachToUI; }
    engine::Object* parentObject() const { return _parentObj.get(); }
    const std::shared_ptr<const engine::AnimatorController>& controller() const {
        return _controller;
    }

    // --- effects on the model ---
    // The row's effects.
    void initFX();
    // Pairs of effect id and placement ("anchor#x_y_z" Euler angles; anchor "none" is the
    // model's root); a pair whose anchor is missing is skipped.
    void addFX(const std::vector<std::string>& fxs);
    void disposeFX();
    void disposeFx(int32_t effectid);
    void addWk() {}
    std::size_t fxCount() const { return _fxs.size(); }
    fx::Effect* fxAt(std::size_t index) const;

    // --- materials ---
    int lightModel() const { return _lightModel; }
    // A new material of the shader for this model's row and light model (the physically based
    // pair for rows with a shader level, else the shader; the fallback when it is missing).
    engine::MaterialPtr createSharedMt(const std::string& shader, bool alpha, bool doubleSided,
                                       bool reflect, bool normalMap);
    static void setMatKeyword(engine::Material& mt, bool alpha, bool doubleSided, bool reflect,
                              bool normalMap, bool mask);
    static void setMtDoubleSided(engine::Material& mt, bool value);
    // Reflection and normal maps follow the light model and the device's shader level.
    void resetFancyKeyword(int lightModel);
    // The shader constants of the light model, from argu's numbers or else each part's own.
    void initCharacterShaderConst(const std::string& argu);
    void resetMtConst() { initCharacterShaderConst({}); }

    // --- timed looks ---
    void startFlashFade(float fadeTime, const glm::vec4& color, float power);
    void endFlashFade();
    void startAlphaFade(float fadeTime, float startValue, float endValue);
    void endAlphaFade(float value);
    void setBurnFade(float fadeTime, float startValue, float endValue, const glm::vec4& color);
    void endBurnFade();
    void setCloakFade(float fadeTime, float startValue, float endValue, const glm::vec4& color,
                      bool autoDel);
    void endCloakFade();
    void setShaderFlow();
    void endFlow();
    void setShaderFreeze();
    void endFreeze();
    void startRimFade(float fadeTime, const glm::vec4& color, float intensity);
    void endRimFade();
    void stopAllFade();
    void setShaderFlash(const glm::vec4& color, float power, bool origin);
    void setShaderTrans(float value, bool origin);
    void setShaderBurn(float value);
    void setShaderCloak(float value);
    void setShaderRim(const glm::vec4& color, float intensity, float sharp, bool origin,
                      bool asOrigin, bool lockRim);
    void setShaderTint(const glm::vec4& color, bool origin, bool asOrigin);
    void setShaderLight(const glm::vec4& color, const glm::vec4& dirPower);
    bool rimLocked() const { return _rimLock; }
    // True while a flash, alpha, burn, cloak or rim fade runs.
    bool fading() const {
        return _flashFadeTimer > 0 || _alphaFadeTimer > 0 || _burnFadeTimer > 0 ||
               _cloakFadeTimer > 0 || _RimFadeTimer > 0;
    }
    // Whether update has fades to step: running ones on a shown model.
    bool stepsFades() const { return _modelVisible && fading(); }
    // Steps the running fades by the frame time (nothing while hidden).
    void update(float deltaTime) {
        if (stepsFades()) stepFades(deltaTime);
    }
    // `mark` is set whenever the model may come to have fades to step: at once when it has,
    // when a fade starts and when the model is shown (none: not watched). The holder of the
    // model sets it and clears it before letting the model go, and steps the model only while
    // the mark is set.
    void watchFades(bool* mark) {
        fadeMark_ = mark;
        if (mark != nullptr && stepsFades()) *mark = true;
    }

    // --- state ---
    // What each frame's step reads comes first in the object, on one line.
    bool isLoaded = false;

private:
    bool _modelVisible = true;
    float _flashFadeTimer = 0;
    float _alphaFadeTimer = 0;
    float _burnFadeTimer = 0;
    float _cloakFadeTimer = 0;
    float _RimFadeTimer = 0;

public:
    const std::string key;
    std::vector<ModelPart> modelSets;
    std::string animCtrlStr;
    std::vector<std::string> originBones;
    bool disposed = false;
    float originHeight = 0;
    float scale = 1;
    glm::vec3 offsetPos{0.0f};
    std::string attachTargetAnchor;
    bool canCached = true;

private:
    struct Lists;
    struct Pool;
    static Pool& pool();

    // The texture, mask, flow and normal names of part i by the lists, each asked for when
    // `asking` (a first load that takes the row's known request only names them).
    void requestTextures(std::size_t i, const Lists& lists, bool asking = true);
    // What a first load of the row makes, the same for every model of it: the request, made
    // by the first such load and shared by the queues of all of them, which only read it, and
    // the parts as that load named them.
    struct FirstLoad;
    FirstLoad& firstLoadOf(bool gpu, bool ctrl, bool ignoreMasks);
    void ask(std::string path, int code);
    // The outstanding request is given up: what it asked for is asked for again next time.
    void abandonRequest();
    void bindParts(engine::Object& root);
    void makeMaterial(ModelPart& part);
    bool gpuSkinned() const;
    // Each part's material, and the part's own material for its renderer.
    template <class F>
    void eachMat(F&& f);
    engine::MaterialPtr effectMaterial(ModelPart& part, engine::MaterialPtr ModelPart::*slot,
                                       const char* shader);
    void writeRim(const glm::vec4& color, float intensity, float sharp);
    // One frame of the running fades.
    void stepFades(float deltaTime);
    void markFading() {
        if (fadeMark_ != nullptr) *fadeMark_ = true;
    }
    bool* fadeMark_ = nullptr;

    // Shared with the queue that loads it, which reads the paths as it goes: a new request
    // while that queue runs gets a record of its own. None before the first.
    std::shared_ptr<Request> request_;
    bool loading_ = false;
    std::uint64_t requestSerial_ = 0;
    std::shared_ptr<const engine::AnimatorController> _controller;
    ModelCallBack _finCallback;
    std::shared_ptr<const data::TplChaRes> _tpl;
    int _lightModel = 0;
    engine::Ref<engine::Object> _parentObj;
    engine::Ref<engine::Object> _model;
    std::vector<engine::Ref<fx::Effect>> _fxs;
    bool _attachToUI = false;

    // Fade state.
    float _flashFadeTime = 0;
    glm::vec4 _flashFadeColor{0.0f};
    float _flashFadePower = 0;
    float _alphaFadeValueStart = 0;
    float _alphaFadeValueEnd = 0;
    float _alphaFadeTime = 0;
    float _burnFadeValueStart = 0;
    float _burnFadeValueEnd = 0;
    float _burnFadeTime = 0;
    float _cloakFadeValueStart = 0;
    float _cloakFadeValueEnd = 0;
    float _cloakFadeTime = 0;
    bool _cloakAutoDel = false;
    glm::vec4 _originTintColor{0.0f};
    float _RimFadeTime = 0;
    glm::vec4 _RimFadeColor{0.0f};
    float _RimFadeIntensity = 0;
    glm::vec4 _originRimColor{0.0f};
    float _originRimIntensity = 0;
    float _originRimSharp = 1;
    bool _rimLock = false;
};

}  // namespace actor
