// The foundation's behaviours as template kinds: what a scene or view authors on them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ClockRuntime.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scenes.h"
#include "foundation/CruiseTool.h"
#include "foundation/EditorRunTime.h"
#include "foundation/FoundationKinds.h"
#include "foundation/MonoData2.h"
#include "support/KindRoundTrip.h"

namespace {

using engine::TemplateComponent;
using engine::TemplateNode;
using foundation::MonoData2;

class FoundationKinds : public foundation::testing::ClockRuntime {
protected:
    void SetUp() override {
        foundation::registerFoundationKinds(engine::ComponentRegistry::shared());
    }
    static engine::Object& build(std::vector<TemplateComponent> components) {
        return engine::instantiateTemplate(
            TemplateNode("node", true, 0, std::move(components), {}));
    }
};

TEST_F(FoundationKinds, MonoData2KeepsWhatTheTemplateSetsAndItsDefaultsOtherwise) {
    struct Case {
        std::vector<engine::TemplateField> fields;
        int intData;
        float floatData;
        std::optional<std::string> stringData;
        bool booleanData;
    };
    const Case cases[] = {
        {{}, 0, 0.0f, std::nullopt, true},
        {{{"intData", "4"}, {"floatData", "0.25"}, {"stringData", ""}, {"booleanData", "false"}},
         4,
         0.25f,
         std::string(),
         false},
        {{{"stringData", "a b"}}, 0, 0.0f, std::string("a b"), true},
    };
    for (const Case& c : cases) {
        const MonoData2* data =
            build({TemplateComponent{"MonoData2", c.fields}}).getBehaviour<MonoData2>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->intData, c.intData);
        EXPECT_FLOAT_EQ(data->floatData, c.floatData);
        EXPECT_EQ(data->stringData, c.stringData) << "an empty text is a text, a missing one none";
        EXPECT_EQ(data->booleanData, c.booleanData);
        // The describer writes what builds the same record again.
        const MonoData2* again =
            build({engine::describeComponent(*data)}).getBehaviour<MonoData2>();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->stringData, data->stringData);
        EXPECT_EQ(again->booleanData, data->booleanData);
    }
}

TEST_F(FoundationKinds, TheEditorStartUpAndTheWalkThroughToolAreCarried) {
    engine::Object& o = build({TemplateComponent{"EditorRunTime", {}},
                               TemplateComponent{"CruiseTool", {{"speed", "3.5"}}}});
    EXPECT_NE(o.getBehaviour<foundation::EditorRunTime>(), nullptr);
    const auto* tool = o.getBehaviour<foundation::CruiseTool>();
    ASSERT_NE(tool, nullptr);
    EXPECT_FLOAT_EQ(tool->speed, 3.5f);
}

TEST_F(FoundationKinds, EveryDeclaredFieldComesBackAsItWasRead) {
    const std::set<std::string> foundation = {"MonoData2", "EditorRunTime", "CruiseTool"};
    testsupport::checkDeclaredKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        [&foundation](const std::string& type) { return foundation.contains(type); });
}

}  // namespace
