#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"
#include "engine/Ref.h"

namespace engine {

class Object;

// A scene load in progress. Headless loads finish within the call that starts them, so the
// request is done at once; `error()` is set when the load could not happen.
class SceneLoadRequest : public AsyncOperation {
public:
    bool isDone() const override { return true; }
    float progress() const override { return 1.0f; }
    const std::string& sceneName() const { return sceneName_; }
    const std::string& error() const { return error_; }

private:
    friend class Scenes;
    std::string sceneName_;
    std::string error_;
};

// The loaded scenes. A scene is a scene asset of an open package, found by its name; loading
// it creates its root objects. A replacing load first makes the scene the world's active
// scene, which destroys every root object that does not survive scene changes (the roots of
// the scenes loaded before among them); an additive load keeps them. Each load then makes the
// run's navigation mesh from the ground of everything loaded: it reads the mesh stored with
// the scene when that was built from the same ground, and builds it otherwise
// (Navigation::rebuild).
class Scenes {
public:
    // None when no open package holds a scene of that name.
    static std::shared_ptr<SceneLoadRequest> loadSceneAsync(const std::string& name, bool additive);
    static std::vector<std::string> loadedScenes();
    static std::string activeSceneName();
    // The root objects created by a loaded scene (live ones only).
    static std::vector<Object*> rootsOf(const std::string& name);
    // Forgets every loaded scene without touching objects (a fresh world).
    static void reset();
};

// Builds the object tree of a template node (under `parent`, or as a root).
Object& instantiateTemplate(const TemplateNode& node, Object* parent = nullptr);
// The same for a template asset's tree, read once for every copy made of it: each component's
// kind found and its fields read before the first copy (again after kinds were added or
// removed). The copies are the ones its root gives.
Object& instantiateTemplate(const ObjectTemplate& tpl, Object* parent = nullptr);

}  // namespace engine
