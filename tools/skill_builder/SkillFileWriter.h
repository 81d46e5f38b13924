#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace skillfile {

// Writes the skill configuration file (docs/skill_file.md) from its source form: a JSON
// document of skills, each a timeline of events named by type (content/config/skill_cfg.json
// is the sample). The builder of the packages and the tests use it, so both write the file
// the same way. The primitives are public so that a test can write a malformed file too.
//
// A bad source (an unknown type or field, a value of the wrong kind, a sound chance outside
// 0..1) throws std::runtime_error naming the place.
class SkillFileWriter {
public:
    using json = nlohmann::ordered_json;

    // The whole file of a source document.
    static std::vector<uint8_t> build(const json& source);

    // The two count bytes, then each skill record.
    void file(const json& source);
    void skill(const json& skill);
    void event(const json& event);

    void byte(uint8_t value) { bytes_.push_back(value); }
    void boolean(bool value) { byte(value ? 1 : 0); }
    void int32(int32_t value);
    void float32(float value);
    // A 7-bit-encoded length, then the bytes.
    void string(std::string_view text);
    void vector3(const std::array<float, 3>& v);
    void colour(const std::array<uint8_t, 4>& rgba);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    // The place in the source of the skill or event being written, for messages.
    std::string where_;
};

// The type number of a type name ("Damage" is 3), or -1.
int32_t eventTypeOf(std::string_view name);

}  // namespace skillfile
