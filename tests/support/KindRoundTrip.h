#pragma once

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Scenes.h"

namespace testsupport {

// The value a component's description gives a field; nullptr when it writes none.
inline const std::string* describedField(const engine::TemplateComponent& c,
                                         std::string_view name) {
    for (const auto& f : c.fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

// For every declared kind of the registry whose type passes `wanted`: each field that offers
// a value other than its default is built from a template holding that value, and the
// component's description must give the same value back, and build again into the same
// description. The component goes on the child "Item" of a root that also has a child
// "Target", so kinds that look around their object find something.
template <class Wanted>
void checkDeclaredKindsRoundTrip(const engine::ComponentRegistry& kinds, Wanted wanted) {
    using engine::TemplateComponent;
    using engine::TemplateNode;
    auto build = [&kinds](const std::string& type,
                          std::vector<engine::TemplateField> fields) -> engine::Behaviour& {
        TemplateNode root("Root");
        TemplateNode item("Item", true, 0, {TemplateComponent{type, std::move(fields)}});
        root.children = {TemplateNode("Target"), item};
        engine::Object& tree = engine::instantiateTemplate(root);
        engine::Object& at = *tree.findChild("Item");
        for (std::size_t i = 0; i < at.behaviourCount(); ++i)
            if (kinds.kindOf(*at.behaviour(i)) == kinds.find(type)) return *at.behaviour(i);
        throw std::logic_error("the kind " + type + " built no component of its class");
    };
    int checked = 0;
    for (const std::string& type : kinds.types()) {
        const engine::ComponentRegistry::Kind* kind = kinds.find(type);
        if (kind == nullptr || kind->fields.empty() || !wanted(type)) continue;
        for (const auto& field : kind->fields) {
            if (!field.other) continue;
            SCOPED_TRACE(type + "." + field.name);
            const auto value = field.other(build(type, {}));
            if (!value) continue;
            const TemplateComponent once =
                engine::describeComponent(build(type, {{field.name, *value}}));
            ASSERT_EQ(once.type, type);
            const std::string* got = describedField(once, field.name);
            ASSERT_NE(got, nullptr) << "the field is not written";
            EXPECT_EQ(*got, *value) << "the field does not come back as it was read";
            const TemplateComponent twice = engine::describeComponent(build(type, once.fields));
            EXPECT_EQ(once, twice);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no declared field was checked";
}

// The round trip above for the kinds named, each of which must be registered and declared:
// with fields, but for those in `fieldless` (kinds that take none).
inline void checkKindsRoundTrip(const engine::ComponentRegistry& kinds,
                                const std::set<std::string>& types,
                                const std::set<std::string>& fieldless = {}) {
    for (const std::string& type : types) {
        const engine::ComponentRegistry::Kind* kind = kinds.find(type);
        ASSERT_NE(kind, nullptr) << type << " is not registered";
        EXPECT_EQ(kind->fields.empty(), fieldless.contains(type)) << type;
    }
    checkDeclaredKindsRoundTrip(kinds,
                                [&types](const std::string& type) { return types.contains(type); });
}

}  // namespace testsupport
