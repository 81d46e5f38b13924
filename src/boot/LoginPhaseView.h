#pragma once

#include <functional>
#include <string>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// Which log a login-phase view's missing template is reported on.
enum class LoginPhaseLog { Engine, Script };

// The creation of a login-phase view: loads the template, hides the UI root's "Loading",
// puts a copy named `name` under the root (scale 1, position 0), hands it to `placed` and
// releases the template. A template that cannot be loaded logs "LoadAsset {0} Error" with
// the path and places nothing.
engine::Routine CreateLoginPhaseView(std::string path, std::string name, LoginPhaseLog log,
                                     std::function<void(engine::Object&)> placed);

// Gives the active panels of the object and its children the depths 5, 6, 7... in the
// order of their depths, lowest first.
void OrderPanelDepths(engine::Object& object);

// Puts a loaded 2D texture on the texture widget at `path` under `view` (when both still
// exist) and shows it; with `fixAspect` its height follows the texture's proportions. Any
// other asset is ignored.
void PutLoginPicture(const engine::Ref<engine::Object>& view, const char* path,
                     const engine::AssetPtr& asset, bool fixAspect);

// The iOS build's logo: "logo.png" beside the streaming assets folder.
std::string IosLogoPath();
