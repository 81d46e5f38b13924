#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"

namespace engine {

// A component of an instantiated template, kept as its type name and fields (text). Game
// code reads the fields it knows; copies of the object copy them along.
class TemplateData : public Cloneable<TemplateData> {
public:
    TemplateData() = default;
    explicit TemplateData(TemplateComponent component) : component_(std::move(component)) {}
    TemplateData(const TemplateData&) = default;

    const std::string& type() const { return component_.type; }
    const std::vector<TemplateField>& fields() const { return component_.fields; }
    const std::string* field(std::string_view name) const { return component_.field(name); }

    // The component of a type on an object, nullptr when it has none.
    static const TemplateData* find(const Object& object, std::string_view type);

private:
    TemplateComponent component_;
};

}  // namespace engine
