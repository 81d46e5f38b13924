/*
 * Loads a character model described by a table row, gives its parts their materials and textures,
 * and recycles models through a pool with one queue per key. A caller takes a model from
 * getInstance(), starts loadResource(), attaches the model in the callback and hands it back with
 * dispose(). A load collects paths with matching codes for the resource queue, and
 * onResourceLoaded() uses the codes to sort the answer into the parts. A serial number keeps the
 * answer to an abandoned load from being applied. Effects and equipment work on the loaded object
 * tree.
 */
#include "actor/ModelObject.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "engine/SmallVector.h"
#include "engine/Transform.h"
#include "foundation/StringUtils.h"
#include "fx/Effect.h"
#include "res/ResourceManager.h"

namespace actor {

namespace {

using foundation::StringUtils;

std::vector<std::string> splitLine(std::string_view text) {
    return StringUtils::splitToStr(text, StringUtils::SEP_line);
}

// The pieces of a row's list as views into the row, for the lists a load reads once.
using Pieces = engine::SmallVector<std::string_view, 8>;
Pieces splitLineViews(std::string_view text) {
    Pieces out;
    StringUtils::forEachPiece(text, StringUtils::SEP_line,
                              [&](std::string_view p) { out.push_back(p); });
    return out;
}

// An index past the end gives an empty view, so a row may list fewer masks or normals than parts
// and the rest count as having none. The view points into the list's own text and must not outlive
// it.
template <class List>
std::string_view entry(const List& list, std::size_t i) {
    return i < list.size() ? std::string_view(list[i]) : std::string_view();
}

// The first object of that name under root, root included, inactive ones too (depth first,
// in child order).
engine::Object* findNamed(engine::Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Object* child : root.children())
        if (engine::Object* found = findNamed(*child, name)) return found;
    return nullptr;
}

// The pool's clearing behind the scene's front.
class PoolImplement : public ModelObjectImplement {
public:
    void clearPool() override { ModelObject::destroyPool(); }
};

}  // namespace

// The lists of a row, split once per load, as views into the row the load holds.
struct ModelObject::Lists {
    Pieces parts, texs, masks, normals, flows, flowMasks;
    std::string_view flowArgu;
    // Light models 2 and 3 draw rows without a shader level without masks.
    bool ignoreMasks = false;

    std::string_view mask(std::size_t i) const {
        return ignoreMasks ? std::string_view() : entry(masks, i);
    }
};

// Disposed models wait here, oldest at the front of the queue for their key. The count is the
// total over all queues, so each push and pop has to adjust it; the size limit in dispose() relies
// on it.
struct ModelObject::Pool {
    std::map<std::string, std::deque<Ptr>, std::less<>> queues;
    engine::Ref<engine::Object> root;
    int count = 0;
};

ModelObject::Pool& ModelObject::pool() {
    return engine::perRun<Pool>();
}

ModelObject::ModelObject(std::string poolKey) : key(std::move(poolKey)) {}

ModelObject::~ModelObject() = default;

// --- the pool ---

ModelObject::Ptr ModelObject::getInstance(const std::string& key, bool attachToUI) {
    if (!Implement()) installPool();
    Pool& p = pool();
    if (!p.root) {
        engine::Object& root = engine::Object::create(POOL_NAME);
        root.transform().setPosition(data::GlobalData::Instance().HIDE_POS);
        // The waiting models' objects hang under this root, so it has to outlive a scene change
        // for them to be reusable in the next scene.
        root.setSurvivesSceneChange(true);
        p.root = &root;
    }
    Ptr model;
    if (auto it = p.queues.find(key); it != p.queues.end()) {
        std::deque<Ptr>& queue = it->second;
        // Entries whose object is gone are dropped on the way, each lowering the count, until a
        // usable one turns up or the queue is empty. With three waiting and the first one dead,
        // the second is returned and one stays.
        while (!model && !queue.empty()) {
            Ptr oldest = std::move(queue.front());
            queue.pop_front();
            --p.count;
            // A model whose object went with its former parent cannot be shown again.
            engine::Object* o = oldest->getModel();
            if (o != nullptr && !o->destroyRequested()) model = std::move(oldest);
        }
    }
    if (model) {
        model->disposed = false;
        model->reset();
    } else {
        // The model must be owned by a shared_ptr from the start, because dispose() queues it
        // through shared_from_this() and the load callback locks its weak pointer.
        model = std::make_shared<ModelObject>(key);
    }
    model->_attachToUI = attachToUI;
    return model;
}

void ModelObject::installPool() {
    Implement(std::make_shared<PoolImplement>());
}

void ModelObject::destroyPool() {
    Pool& p = pool();
    p.count = 0;
    // The queues are moved into a local that lives to the end of the function, so the models are
    // released after the count, the queues and the root are already cleared. A later getInstance()
    // makes a new root.
    const auto queues = std::move(p.queues);
    p.queues.clear();
    if (engine::Object* root = p.root.get()) engine::Object::destroy(root);
    p.root.reset();
}

int ModelObject::poolCount() {
    return pool().count;
}

std::size_t ModelObject::pooledCount(const std::string& key) {
    const Pool& p = pool();
    const auto it = p.queues.find(key);
    return it == p.queues.end() ? 0 : it->second.size();
}

engine::Object* ModelObject::poolObject() {
    return pool().root.get();
}

bool ModelObject::canUseGpuSkin() {
    return engine::RenderTexture::supportsFormat(engine::RenderTextureFormat::ARGBHalf);
}

// Gives the model back: a pending load is abandoned, effects are released, and the object is
// hidden under the pool root to wait for the next getInstance() with the same key. The caller
// should drop its use of the model here, since another caller may receive the same instance.
void ModelObject::dispose() {
    _attachToUI = false;
    _parentObj.reset();
    if (loading_) abandonRequest();
    Pool& p = pool();
    engine::Object* o = _model.get();
    // Without a pool root or a living object there is nothing to queue, and a model already
    // disposed must not be queued a second time, or two callers could get the same one. Such a
    // call just leaves the model marked as disposed.
    if (!p.root || o == nullptr || o->destroyRequested() || disposed) {
        disposed = true;
        return;
    }
    disposed = true;
    disposeFX();
    _flashFadeTimer = _alphaFadeTimer = _burnFadeTimer = _cloakFadeTimer = _RimFadeTimer = 0;
    o->setParent(p.root.get(), false);
    o->setActive(false);
    std::deque<Ptr>& queue = p.queues[key];
    if (!canCached) {
        ModelDestroy();
        return;
    }
    // A full pool makes room by destroying the front entry of the first non-empty queue in key
    // order, which is not necessarily the longest waiting model of the whole pool. With queues "a"
    // and "b" both filled, "a" loses one even when the new model goes to "b". The reference to
    // this model's own queue stays valid, since no map entry is erased.
    if (p.count >= MAX_CACHED_NUM) {
        for (auto& [name, waiting] : p.queues) {
            if (waiting.empty()) continue;
            const Ptr oldest = std::move(waiting.front());
            waiting.pop_front();
            oldest->ModelDestroy();
            --p.count;
            break;
        }
    }
    ++p.count;
    queue.push_back(shared_from_this());
}

// Prepares a pooled model for its next user: light model 0, visible and active, with each part
// reset. Names, textures and materials are not cleared here, so the next loadResource() can
// compare against them.
void ModelObject::reset() {
    _lightModel = 0;
    if (engine::Object* o = _model.get()) o->setActive(true);
    _modelVisible = true;
    markFading();
    for (const ModelPart& part : modelSets) part.reset();
}

void ModelObject::ModelDestroy() {
    if (engine::Object* o = _model.get()) engine::Object::destroy(o);
    _model.reset();
}

// --- loading ---

bool ModelObject::gpuSkinned() const {
    return _tpl && _tpl->gpu_skinning > 0 && canUseGpuSkin();
}

const ModelObject::Request& ModelObject::lastRequest() const {
    static const Request none;
    return request_ ? *request_ : none;
}

// Paths and codes grow in step: the code at position k describes the path at position k, and the
// answer is read by the same position. Code -1 is the model, -2 the controller; from 0 on, the
// last digit is the part and the tens are the kind of texture. Code 32 is thus the flow texture of
// part 2, which works only for part indexes below 10.
void ModelObject::ask(std::string path, int code) {
    if (!request_) request_ = std::make_shared<Request>();
    request_->paths.push_back(std::move(path));
    request_->codes.push_back(code);
}

// What a first load of a row made, for the next first loads of it.
struct ModelObject::FirstLoad {
    std::weak_ptr<const data::TplChaRes> row;
    std::shared_ptr<Request> request;
    // The parts named by the load that made them, before anything was loaded into them, and,
    // for a row that lists no shader, the shader that load gave them.
    std::vector<ModelPart> parts;
    bool partsMade = false;
    bool givenShader = false;
    std::string overrideShader;
    // The row's part and texture counts, for the errors every load of it reports.
    std::size_t partsListed = 0;
    std::size_t texsListed = 0;
};

ModelObject::FirstLoad& ModelObject::firstLoadOf(bool gpu, bool ctrl, bool ignoreMasks) {
    // What a first load asks for and names follows from the row and these three alone (and
    // the shader given, for a row without a shader list). A row stays the one its address
    // names while it lives: what was kept of a row gone is made again.
    using Key = std::tuple<const data::TplChaRes*, bool, bool, bool>;
    struct FirstLoads {
        std::map<Key, FirstLoad> byRow;
    };
    FirstLoad& kept = engine::perRun<FirstLoads>().byRow[Key{_tpl.get(), gpu, ctrl, ignoreMasks}];
    // A newly inserted entry holds an empty weak pointer, which counts as expired too, so this one
    // test covers both a row seen for the first time and an address taken over by another row.
    if (kept.row.expired()) {
        kept = FirstLoad();
        kept.row = _tpl;
    }
    return kept;
}

// Writes the row's texture names into part i and, when asking, requests each one that is not
// empty. With asking off the names are still set, for a first load whose shared request is already
// filled. A row without textures leaves the part as it is.
void ModelObject::requestTextures(std::size_t i, const Lists& lists, bool asking) {
    if (lists.texs.empty()) return;
    ModelPart& part = modelSets[i];
    // The texture's path is made only when it is asked for.
    const auto ask = [&](const std::string& name, int code) {
        if (asking) this->ask(ResourceManager::CHARACTER_TEXTURE_URL + name, code);
    };
    part.texStr = entry(lists.texs, i);
    if (!part.texStr.empty()) ask(part.texStr, static_cast<int>(i));
    const std::string_view mask = lists.mask(i);
    // The flow texture and its mask are tied to the mask: a part without a mask has its mask data
    // cleared and requests neither of them, even if the row lists them.
    if (mask.empty()) {
        part.clearMask();
    } else {
        part.texStrMask = mask;
        ask(part.texStrMask, static_cast<int>(i) + 10);
        part.flowArgu = lists.flowArgu;
        part.texStrFlow = entry(lists.flows, i);
        if (!part.texStrFlow.empty()) ask(part.texStrFlow, static_cast<int>(i) + 30);
        part.texStrFlowMask = entry(lists.flowMasks, i);
        if (!part.texStrFlowMask.empty()) ask(part.texStrFlowMask, static_cast<int>(i) + 40);
    }
    part.texStrNormal = entry(lists.normals, i);
    if (part.texStrNormal.empty()) {
        part.texNM.reset();
    } else {
        ask(part.texStrNormal, static_cast<int>(i) + 20);
    }
}

// Starts loading a row, or switches a loaded model to another row. A model with neither a finished
// load nor an object takes the first-load branch, which shares its request and part names with
// other models of the row; otherwise just the differences are requested. The callback runs at once
// when nothing has to be fetched, so a caller must be ready for it before this returns.
void ModelObject::loadResource(std::shared_ptr<const data::TplChaRes> tpl, ModelCallBack callback,
                               int lightModel, const std::string& overrideShader, bool loadCtrl) {
    // A null row changes nothing: a load already running goes on and the new callback is dropped.
    if (!tpl) return;
    if (loading_) abandonRequest();
    _finCallback = std::move(callback);
    _tpl = std::move(tpl);
    _lightModel = lightModel;
    const data::TplChaRes& row = *_tpl;

    const bool ignoreMasks = (lightModel == 2 || lightModel == 3) && row.shader_level == 0;
    const bool gpu = gpuSkinned();
    const std::string ctrlName = loadCtrl && !gpu ? row.anim_ctrl : std::string();
    // The row's lists, split when a load reads them.
    std::optional<Lists> split;
    // Splits at most once per load. A first load that finds both the request and the parts kept
    // never calls this and so does no splitting at all.
    const auto lists = [&]() -> const Lists& {
        if (split) return *split;
        Lists& l = split.emplace();
        l.parts = splitLineViews(row.cha_mod_part);
        l.texs = splitLineViews(row.cha_tex);
        l.masks = splitLineViews(row.cha_tex_mask);
        l.normals = splitLineViews(row.cha_tex_normal);
        l.flows = splitLineViews(row.flow_tex);
        l.flowMasks = splitLineViews(row.liuguang_mask);
        l.flowArgu = row.flow_argu;
        l.ignoreMasks = ignoreMasks;
        return l;
    };
    std::optional<Pieces> shaders;
    auto shaderOf = [&](std::size_t i) -> std::string_view {
        if (!shaders) shaders = splitLineViews(row.shader);
        if (shaders->empty()) return overrideShader;
        // Parts beyond the end of the shader list use its last entry: with two shaders and three
        // parts, part 2 gets index min(2, 1) = 1.
        return (*shaders)[std::min(i, shaders->size() - 1)];
    };

    if (!isLoaded && !_model) {
        // Every first load of the row asks for the same and names the same parts: the first
        // one makes the request and the parts.
        FirstLoad& first = firstLoadOf(gpu, !ctrlName.empty(), ignoreMasks);
        const bool asking = first.request == nullptr;
        if (asking) {
            first.request = std::make_shared<Request>();
            // The model, its controller and at most five textures a part: room for them at
            // once.
            const std::size_t parts = std::clamp<std::size_t>(lists().parts.size(), 1,
                                                              static_cast<std::size_t>(MAX_PARTS));
            first.request->paths.reserve(2 + 5 * parts);
            first.request->codes.reserve(2 + 5 * parts);
        }
        // The model points at the shared record itself, so the requests made below while asking
        // fill it for later first loads as well. When not asking, nothing may be appended, or
        // every model sharing the record would load it too.
        request_ = first.request;
        if (asking) {
            const std::string& asset = gpu ? row.gpu_cha_mod : row.cha_mod;
            ask(ResourceManager::CHARACTER_MODEL_URL + asset, -1);
            if (!ctrlName.empty()) ask(ResourceManager::CHARACTER_CTRL_URL + ctrlName, -2);
        }
        animCtrlStr = ctrlName;
        // The parts' shaders are the row's own, or the one given when the row lists none.
        const bool partsKept =
            first.partsMade && (!first.givenShader || first.overrideShader == overrideShader);
        const std::size_t listed = partsKept ? first.partsListed : lists().parts.size();
        const std::size_t texs = partsKept ? first.texsListed : lists().texs.size();
        // There is at least one part, even if the row names none; its object name is then empty
        // and bindParts() takes the root for it.
        std::size_t count = gpu ? 1 : std::max<std::size_t>(1, listed);
        if (count > static_cast<std::size_t>(MAX_PARTS)) {
            engine::ScriptLog::error("ModelObject charResId:{} has {} parts, only {} are loaded",
                                     row.id, count, MAX_PARTS);
            count = MAX_PARTS;
        }
        if (texs != 0 && texs < count)
            engine::ScriptLog::error("ModelObject charResId:{} has {} textures for {} parts",
                                     row.id, texs, count);
        if (partsKept) {
            modelSets = first.parts;
        } else {
            // Made in place: a copy of an empty part would copy each of its many members.
            modelSets.clear();
            modelSets.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                ModelPart& part = modelSets[i];
                part.modelStr = gpu ? std::string_view() : entry(lists().parts, i);
                requestTextures(i, lists(), asking);
                part.shader = shaderOf(i);
            }
            // Kept before the answer arrives, so the copy holds names and shaders but no objects,
            // textures or materials of this particular model.
            first.parts = modelSets;
            first.partsMade = true;
            shaderOf(0);
            first.givenShader = shaders->empty();
            first.overrideShader = first.givenShader ? overrideShader : std::string();
            first.partsListed = listed;
            first.texsListed = texs;
        }
    } else {
        // Emptied, not given up, when no queue or first load shares it: a pooled model asks
        // again for as many. A shared one is let go, and a record is made at the first ask.
        if (request_ && request_.use_count() == 1) {
            request_->paths.clear();
            request_->codes.clear();
        } else {
            request_.reset();
        }
        const auto askedCount = [this] { return request_ ? request_->codes.size() : 0; };
        if (ctrlName != animCtrlStr) {
            animCtrlStr = ctrlName;
            if (!ctrlName.empty()) ask(ResourceManager::CHARACTER_CTRL_URL + ctrlName, -2);
        }
        for (std::size_t i = 0; i < modelSets.size(); ++i) {
            ModelPart& part = modelSets[i];
            // The number of requests before and after tells whether new textures are on their way
            // for this part, which decides below when its material is made.
            const std::size_t before = askedCount();
            if (entry(lists().texs, i) != part.texStr || lists().mask(i) != part.texStrMask)
                requestTextures(i, lists());
            const bool requested = askedCount() > before;
            const std::string_view shader = shaderOf(i);
            if (shader == part.shader) continue;
            part.shader = shader;
            // With textures pending, the old material is dropped and onResourceLoaded() makes one
            // with the new shader. With none pending, no answer would do that for this part, so
            // the material is made here and given the texture the part already has.
            if (requested) {
                part.mat.reset();
            } else if (!part.texStr.empty()) {
                makeMaterial(part);
                if (part.mat) {
                    if (!gpu) part.show(part.mat);
                    part.mat->setMainTexture(part.tex);
                    part.shader = part.mat->name();
                }
            }
        }
    }

    // A model not yet loaded goes through the queue even with an empty request, because
    // onResourceLoaded() is what sets isLoaded. A loaded one with nothing to request skips to the
    // end and finishes at once.
    if (!isLoaded || (request_ && !request_->codes.empty())) {
        if (!request_) request_ = std::make_shared<Request>();
        isLoaded = false;
        loading_ = true;
        // Each load gets its own number, and abandonRequest() raises it as well, so an answer is
        // accepted only if no newer load or abandonment came in between.
        const std::uint64_t serial = ++requestSerial_;
        // The queue reads the paths of this record and holds it; the answer comes with its
        // codes. A model still loading under the same serial has made no request since, so
        // this record is still its own.
        ResourceManager::SharedPaths paths(request_, &request_->paths);
        ResourceManager::LoadAssetQueue(
            std::move(paths),
            [model = engine::Ref<ModelObject>(this), serial](
                std::optional<std::vector<engine::AssetPtr>> assets, std::any) {
                const Ptr self = model ? model->weak_from_this().lock() : nullptr;
                if (!self || !self->loading_ || self->requestSerial_ != serial) return;
                self->loading_ = false;
                static const std::vector<engine::AssetPtr> none;
                // Holding the record here keeps its codes intact while the callback runs: a load
                // started from there sees a use count above 1 and lets go of the record instead of
                // clearing it.
                const std::shared_ptr<const Request> asked = self->request_;
                self->onResourceLoaded(assets ? *assets : none, asked->codes);
            },
            {});
        return;
    }
    // The callback may release the last outside owner of this model; the local pointer keeps it
    // alive until the function ends. The effects are mounted again because dispose() released them
    // when the model went to the pool.
    const Ptr keep = weak_from_this().lock();
    initFX();
    initCharacterShaderConst({});
    if (_finCallback) _finCallback(this);
}

// Undoes what the pending load had noted as present. Clearing the texture, mask and controller
// names makes them differ from the next row's, so the next load requests them again instead of
// taking them for loaded. The request itself is only read, since other models may share it.
void ModelObject::abandonRequest() {
    loading_ = false;
    ++requestSerial_;
    if (!request_) return;
    for (int code : request_->codes) {
        if (code == -2) {
            animCtrlStr.clear();
        } else if (code >= 0 && code < 50 &&
                   static_cast<std::size_t>(code % 10) < modelSets.size()) {
            ModelPart& part = modelSets[static_cast<std::size_t>(code % 10)];
            part.texStr.clear();
            part.texStrMask.clear();
        }
    }
}

// Connects each part to its object in the new tree and gives it a material. A part whose object is
// not found is skipped. Without a shader the part keeps the renderer's own material; with one, a
// material is made and, unless GPU skinned, shown on the part. originHeight ends as the greatest
// scaled height among the parts' renderers.
void ModelObject::bindParts(engine::Object& root) {
    const bool gpu = gpuSkinned();
    for (ModelPart& part : modelSets) {
        engine::Object* o = part.modelStr.empty() ? &root : root.findChild(part.modelStr);
        if (o == nullptr) continue;
        part.model = o;
        engine::Renderer* renderer = o->getBehaviour<engine::Renderer>();
        if (renderer != nullptr)
            originHeight = std::max(originHeight, renderer->bounds().size().y * scale);
        if (part.shader.empty()) {
            if (renderer != nullptr) part.mat = renderer->sharedMaterial();
            continue;
        }
        if (!part.mat) makeMaterial(part);
        if (!gpu) part.show(part.mat);
    }
}

// Expects the order in which loadResource() asked: the model if requested, then the controller,
// then textures. A missing model ends the load with isLoaded still false and without calling the
// callback.
void ModelObject::onResourceLoaded(const std::vector<engine::AssetPtr>& datas,
                                   const std::vector<int>& info) {
    if (disposed) return;
    loading_ = false;
    const Ptr keep = weak_from_this().lock();
    auto assetAt = [&](std::size_t k) { return k < datas.size() ? datas[k] : nullptr; };
    std::size_t k = 0;
    bool instantiated = false;
    if (k < info.size() && info[k] == -1) {
        const auto asset = std::dynamic_pointer_cast<const engine::ObjectTemplate>(assetAt(k));
        if (!asset) {
            engine::ScriptLog::error("onResourceLoaded with not exist res:0, charResId:{}",
                                     getModelId());
            return;
        }
        if (!_model) {
            _model = &engine::instantiateTemplate(*asset);
            instantiated = true;
        }
        ++k;
    }
    if (k < info.size() && info[k] == -2) {
        _controller = std::dynamic_pointer_cast<const engine::AnimatorController>(assetAt(k));
        if (_controller) {
            if (engine::Object* o = _model.get())
                if (auto* animator = o->getBehaviour<engine::Animator>())
                    animator->setController(_controller);
        }
        ++k;
    }
    // Runs before the textures are handed out, so the materials made here can receive them in the
    // loop below.
    if (instantiated) bindParts(*_model);
    const bool gpu = gpuSkinned();
    for (; k < info.size(); ++k) {
        const int code = info[k];
        if (code < 0 || code >= 50) break;
        if (static_cast<std::size_t>(code % 10) >= modelSets.size()) continue;
        ModelPart& part = modelSets[static_cast<std::size_t>(code % 10)];
        auto texture = std::dynamic_pointer_cast<const engine::Texture>(assetAt(k));
        switch (code / 10) {
            case 0:
                // A texture is taken over only while the part still names one of that kind; the
                // same holds for the other kinds.
                if (!part.texStr.empty()) part.tex = std::move(texture);
                break;
            case 1:
                if (!part.texStrMask.empty()) part.texMask = std::move(texture);
                break;
            case 2:
                if (!part.texStrNormal.empty()) part.texNM = std::move(texture);
                break;
            case 3:
                if (!part.texStrFlow.empty()) part.texFlow = std::move(texture);
                break;
            default:
                if (!part.texStrFlowMask.empty()) part.texFlowMask = std::move(texture);
                break;
        }
        if (!part.mat && !part.shader.empty()) {
            makeMaterial(part);
            if (!gpu) part.show(part.mat);
        }
        if (part.mat) part.mat->setMainTexture(part.tex);
    }
    initCharacterShaderConst({});
    // Set before the callback, so that applyChildrenLayer() already works inside it and a new load
    // started there is treated as a change of row.
    isLoaded = true;
    if (_finCallback) _finCallback(this);
    // The callback may have given the model back already.
    if (disposed) return;
    // The callback is the last chance to attach the model: without a parent its object is
    // destroyed. Effects come after it because addFX() reads the root's layer, which the callback
    // may have set.
    if (!_parentObj) {
        ModelDestroy();
    } else {
        initFX();
    }
    // setModelVisible() may have been called while there was no object yet, so the remembered
    // value is applied now.
    if (engine::Object* o = _model.get()) o->setActive(_modelVisible);
}

// --- placement ---

int32_t ModelObject::getModelId() const {
    return _tpl ? _tpl->id : 0;
}

// Finds the object to hang something on and sets its local scale to 1, so a scale on the mount
// point itself does not carry over. An unknown name falls back to the root, whose scale is left
// alone; null comes back only when there is no object.
engine::Transform* ModelObject::getMount(const std::string& name) {
    engine::Object* root = _model.get();
    if (root == nullptr) return nullptr;
    // No name (a weapon without an anchor) is the root.
    if (engine::Object* found = name.empty() ? nullptr : findNamed(*root, name)) {
        found->transform().setLocalScale(glm::vec3(1.0f));
        return &found->transform();
    }
    return &root->transform();
}

void ModelObject::attachModel(engine::Transform* pa) {
    engine::Object* o = _model.get();
    if (pa == nullptr || o == nullptr) return;
    _parentObj = &pa->object();
    o->setParent(&pa->object(), false);
    o->transform().setLocalPosition(glm::vec3(0.0f));
    o->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (scale > 0) o->transform().setLocalScale(glm::vec3(scale));
}

void ModelObject::setModelPos(const glm::vec3& pos) {
    if (engine::Object* o = _model.get()) o->transform().setLocalPosition(pos);
}

void ModelObject::setModelVisible(bool value) {
    _modelVisible = value;
    if (value) markFading();
    if (engine::Object* o = _model.get()) o->setActive(value);
}

void ModelObject::applyChildrenLayer(int layer, bool) {
    if (!isLoaded) return;
    if (engine::Object* o = _model.get()) o->setLayer(layer);
    for (const ModelPart& part : modelSets)
        if (engine::Object* o = part.model.get()) o->setLayer(layer);
}

// --- effects on the model ---

void ModelObject::initFX() {
    if (_tpl && !_tpl->fx.empty()) addFX(splitLine(_tpl->fx));
}

// Takes the list in pairs of effect id and placement. The placement holds an anchor name, or
// "none" for the root, and optionally three angles. A pair with an unreadable id or an unknown
// anchor is skipped, and fewer than three angles count as no rotation. Of five entries, the pairs
// 0-1 and 2-3 are used and the fifth is reported.
void ModelObject::addFX(const std::vector<std::string>& fxs) {
    engine::Object* root = _model.get();
    if (root == nullptr) return;
    if (fxs.size() % 2 != 0)
        engine::ScriptLog::error("ModelObject charResId:{} fx has an effect without placement: {}",
                                 getModelId(), fxs.back());
    for (std::size_t i = 0; i + 1 < fxs.size(); i += 2) {
        int32_t id = 0;
        if (!StringUtils::parseInt32(fxs[i], id)) continue;
        const std::vector<std::string> place =
            StringUtils::splitToStr(fxs[i + 1], StringUtils::SEP_pound);
        const std::string_view anchor = entry(place, 0);
        engine::Object* target = anchor == "none" ? root : findNamed(*root, anchor);
        if (target == nullptr) continue;
        if (target != root) target->transform().setLocalScale(glm::vec3(1.0f));
        glm::vec3 angles(0.0f);
        if (place.size() > 1) {
            const std::vector<float> a =
                StringUtils::splitToFloat(place[1], StringUtils::SEP_underLine);
            if (a.size() >= 3) angles = {a[0], a[1], a[2]};
        }
        fx::Effect* effect = fx::Effect::getEffect(
            id, 0, root->layer(), true, data::GameSetting::Instance().otherEffectDetail, false);
        if (effect == nullptr) continue;
        effect->canCached = canCached;
        if (_attachToUI) effect->setColorMask(false);
        effect->mountEffect(&target->transform(), true, false, glm::vec3(0.0f));
        effect->object().transform().setLocalEulerAngles(angles);
        _fxs.emplace_back(effect);
    }
}

void ModelObject::disposeFX() {
    // The list is emptied before the effects are disposed, so the loop runs over a local copy that
    // changes to _fxs cannot disturb. References to effects already gone are passed over.
    const std::vector<engine::Ref<fx::Effect>> effects = std::move(_fxs);
    _fxs.clear();
    for (const auto& ref : effects)
        if (fx::Effect* effect = ref.get()) effect->dispose();
}

// Releases the first living effect with this id; further ones with the same id stay. The entry is
// erased before dispose(), and the return matters because erasing invalidates the iterator.
void ModelObject::disposeFx(int32_t effectid) {
    for (auto it = _fxs.begin(); it != _fxs.end(); ++it) {
        fx::Effect* effect = it->get();
        if (effect == nullptr || effect->effectID != effectid) continue;
        _fxs.erase(it);
        effect->dispose();
        return;
    }
}

fx::Effect* ModelObject::fxAt(std::size_t index) const {
    return index < _fxs.size() ? _fxs[index].get() : nullptr;
}

// --- equipment on a skeleton ---

void ModelObject::replaceChild(engine::Object& p, std::vector<engine::Ref<engine::Object>>& output,
                               const std::vector<std::string>& list) {
    const auto at = std::find(list.begin(), list.end(), p.name());
    if (at != list.end()) output[static_cast<std::size_t>(at - list.begin())] = &p;
    for (engine::Object* child : p.children()) replaceChild(*child, output, list);
}

// Makes the equipment's first skinned mesh follow the parent's skeleton by swapping its bones for
// the parent's bones of the same names. It returns false, with nothing changed, when a model, its
// object or a skinned mesh is missing. An unknown rootName widens the bone search to the whole
// parent.
bool ModelObject::combineSkinMeshToModel(ModelObject* parent, ModelObject* equipPart,
                                         const std::string& rootName) {
    if (parent == nullptr || equipPart == nullptr) return false;
    engine::Object* parentRoot = parent->getModel();
    engine::Object* equipRoot = equipPart->getModel();
    if (parentRoot == nullptr || equipRoot == nullptr) return false;
    const auto equipSkins = equipRoot->getBehavioursInChildren<engine::SkinnedMeshRenderer>(true);
    const auto parentSkins = parentRoot->getBehavioursInChildren<engine::SkinnedMeshRenderer>(true);
    if (equipSkins.empty() || parentSkins.empty()) return false;
    engine::SkinnedMeshRenderer& equipSkin = *equipSkins.front();
    const engine::SkinnedMeshRenderer& parentSkin = *parentSkins.front();
    engine::Object* skeleton = findNamed(*parentRoot, rootName);
    if (skeleton == nullptr) skeleton = parentRoot;
    // The names are recorded once, from the equipment's own bones. After setBones() the mesh
    // refers to the parent's bones, where unmatched ones are null, so a later combination with
    // another parent has to start from the recorded names.
    if (equipPart->originBones.empty()) {
        for (const auto& bone : equipSkin.bones())
            equipPart->originBones.push_back(bone ? bone->name() : std::string());
        equipPart->disposeFX();
        if (engine::Object* spare = equipRoot->findChild("Bone001")) engine::Object::destroy(spare);
    }
    std::vector<engine::Ref<engine::Object>> bones(equipPart->originBones.size());
    // The bones are looked up before the equipment is placed under the parent; afterwards a search
    // from the parent's root could pick up the equipment's own objects of the same names.
    replaceChild(*skeleton, bones, equipPart->originBones);
    equipRoot->setParent(parentRoot, false);
    if (auto* animator = equipRoot->getBehaviour<engine::Animator>()) animator->setEnabled(false);
    // The effects of the equipment's row are mounted on the parent's tree and tracked in the
    // parent's list, so they end with the parent's disposeFX() and not with the equipment's.
    if (equipPart->_tpl && !equipPart->_tpl->fx.empty())
        parent->addFX(splitLine(equipPart->_tpl->fx));
    equipSkin.setBones(std::move(bones));
    equipSkin.setRootBone(parentSkin.rootBone());
    return true;
}

void ModelObject::ShowMBObj() {
    // No model registers itself for this list (addWk does nothing), so it reports none.
    engine::Log::error("modelobject残留：   {}", 0);
}

}  // namespace actor
