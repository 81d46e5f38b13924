#pragma once

// What the presentation tests share: the actor test run with the application's packages and
// sample tables, the effects set up, and helpers to load models of the sample rows and to
// read back where objects hang and what their materials hold.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/ModelObject.h"
#include "actor/QVActorProxy3DComponent.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "fx/FxModule.h"

namespace actortest {

class PresentationTest : public ActorTest {
protected:
    void SetUp() override {
        usePackages();
        useSampleTables();
        fx::FxModule::install();
        ui->camera.maxDistance = 10;
    }

    static std::shared_ptr<const data::TplChaRes> row(int32_t id) {
        auto r = data::CTplChaRes::GetTpl(id);
        EXPECT_TRUE(r) << "sample row " << id;
        return r;
    }
    // A copy of a sample row to change for one test, registered under a new id.
    data::TplChaRes& variant(int32_t from, int32_t id) {
        data::TplChaRes& made = resRows.add(id);
        made = *row(from);
        made.id = id;
        return made;
    }
    // A model of the pool loaded from a row and attached under a new object; none when the
    // load did not finish.
    actor::ModelObject::Ptr loadedModel(const std::shared_ptr<const data::TplChaRes>& tpl,
                                        int lightModel = 0, const std::string& key = "") {
        auto model = actor::ModelObject::getInstance(key.empty() ? tpl->cha_mod : key, false);
        engine::Object& holder = engine::Object::create("holder");
        model->loadResource(
            tpl, [&holder](actor::ModelObject* mo) { mo->attachModel(&holder.transform()); },
            lightModel, "", true);
        if (!frameUntil([&] { return model->isLoaded; })) return nullptr;
        return model;
    }
    // Frames until every model of the actor's proxy has loaded.
    bool allLoaded(actor::Actor* a, std::size_t models) {
        return frameUntil([&] {
            actor::QVActorProxy3DComponent* proxy = a->Proxy3DComponent();
            if (proxy->modelCount() < models) return false;
            for (const char* key : {"body", "weapon", "weaponSec", "wing", "mount"})
                if (auto* m = proxy->getModel(key); m && !m->isLoaded) return false;
            return true;
        });
    }
    static std::string parentName(const engine::Object* o) {
        return o && o->parent() ? o->parent()->name() : std::string("(root)");
    }
    static engine::Material& mat(const actor::ModelObject& m, std::size_t part = 0) {
        return *m.modelSets.at(part).mat;
    }
};

}  // namespace actortest
