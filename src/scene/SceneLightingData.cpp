#include "scene/SceneLightingData.h"

#include <fmt/format.h>

#include <vector>

#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/Log.h"
#include "foundation/StringUtils.h"

namespace scene {
namespace {

using foundation::StringUtils;

// Reads the number lists of one source, naming the source and the value in its reports.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // The first `count` numbers of a ";" list; with fewer, none (reported).
    bool numbers(std::string_view text, std::size_t count, std::string_view what,
                 std::vector<float>& out) const {
        out = StringUtils::splitToFloat(text, StringUtils::SEP_semicolon);
        if (out.size() >= count) return true;
        engine::Log::warn("SceneLightingData {}: {} holds {} numbers, {} wanted", source_, what,
                          out.size(), count);
        return false;
    }
    glm::vec3 vec3(std::string_view text, std::string_view what) const {
        std::vector<float> n;
        return numbers(text, 3, what, n) ? glm::vec3(n[0], n[1], n[2]) : glm::vec3(0.0f);
    }
    glm::vec4 vec4(std::string_view text, std::string_view what) const {
        std::vector<float> n;
        return numbers(text, 4, what, n) ? glm::vec4(n[0], n[1], n[2], n[3]) : glm::vec4(0.0f);
    }
    // Three numbers and a fixed alpha.
    glm::vec4 rgb(std::string_view text, float alpha, std::string_view what) const {
        std::vector<float> n;
        return numbers(text, 3, what, n) ? glm::vec4(n[0], n[1], n[2], alpha) : glm::vec4(0.0f);
    }
    // A number as the float lists read one: what does not parse is 0.
    static float number(std::string_view text) {
        float value = 0;
        return StringUtils::parseFloat(text, value) ? value : 0.0f;
    }
    // A number cut to a whole one; 0, like an unreadable number, where no int holds it.
    static int whole(float value) {
        return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : 0;
    }

private:
    std::string source_;
};

}  // namespace

SceneLightingData::SceneLightingData(int toneIndex) : index(toneIndex) {}

SceneLightingData::SceneLightingData(const data::TplSceneLightingDetail& row) : index(row.id) {
    const Reader read(fmt::format("row {} {}", row.id, row.res));
    lightDir = read.vec3(row.main_lit_dirPower, "main_lit_dirPower");
    lightColor = read.vec4(row.main_lit_color, "main_lit_color");
    shadowColor = read.rgb(row.shadow_color, 1.0f, "shadow_color");
    ambineColor = read.vec4(row.ambient_color, "ambient_color");
    sceneColor = read.vec4(row.scene_color, "scene_color");
    skyColor = read.vec4(row.sky_color, "sky_color");
    fogColor = read.vec4(row.fog_color, "fog_color");
    fogStart = Reader::number(row.fog_start);
    fogEnd = Reader::number(row.fog_end);
    farClipPlane = Reader::number(row.far_clip_plane);
    rimColor = read.rgb(row.rim_color, 0.0f, "rim_color");
    rimInten = Reader::number(row.rim_intensity);
    rimSharp = Reader::number(row.rim_sharp);
    sideDir = read.vec3(row.side_lit_dir, "side_lit_dir");
    sideColor = read.vec4(row.side_lit_color, "side_lit_color");
    refPath = row.cubemap_set;
}

SceneLightingData::SceneLightingData(std::span<const std::string> values) {
    const Reader read("text array");
    if (values.size() < kTextCount) {
        engine::Log::warn("SceneLightingData text array: {} values, {} wanted", values.size(),
                          kTextCount);
    }
    const auto at = [&](std::size_t position) -> std::string_view {
        return position < values.size() ? std::string_view(values[position]) : std::string_view();
    };
    index = Reader::whole(Reader::number(at(kIndex)));
    if (values.size() > kLightDir) lightDir = read.vec3(at(kLightDir), "light direction");
    if (values.size() > kLightColor) lightColor = read.vec4(at(kLightColor), "light colour");
    if (values.size() > kShadowColor)
        shadowColor = read.rgb(at(kShadowColor), 1.0f, "shadow colour");
    if (values.size() > kAmbient) ambineColor = read.vec4(at(kAmbient), "ambient colour");
    if (values.size() > kScene) sceneColor = read.vec4(at(kScene), "scene colour");
    if (values.size() > kSky) skyColor = read.vec4(at(kSky), "sky colour");
    if (values.size() > kFogColor) fogColor = read.vec4(at(kFogColor), "fog colour");
    fogStart = Reader::number(at(kFogStart));
    fogEnd = Reader::number(at(kFogEnd));
    farClipPlane = Reader::number(at(kFarClipPlane));
    if (values.size() > kRimColor) rimColor = read.rgb(at(kRimColor), 0.0f, "rim colour");
    rimInten = Reader::number(at(kRimIntensity));
    rimSharp = Reader::number(at(kRimSharp));
    if (values.size() > kSideDir) sideDir = read.vec3(at(kSideDir), "side direction");
    if (values.size() > kSideColor) sideColor = read.vec4(at(kSideColor), "side colour");

    std::vector<float> n;
    if (!StringUtils::splitToFloat(at(kBloom), StringUtils::SEP_semicolon).empty() &&
        read.numbers(at(kBloom), 11, "bloom", n)) {
        bloomAmount = n[0];
        bloomMode = Reader::whole(n[1]);
        bloomMask = n[2] > 0;
        bloomThreshold = n[3];
        bloomOrigin = n[4];
        bloomLen = n[5];
        bloomLenSP = n[6];
        bloomInterTimes = Reader::whole(n[7]);
        bloomColor = glm::vec4(n[8], n[9], n[10], 1.0f);
    }
    if (!StringUtils::splitToFloat(at(kShaft), StringUtils::SEP_semicolon).empty() &&
        read.numbers(at(kShaft), 7, "light shaft", n)) {
        shaftSize = n[0];
        shaftDistance = n[1];
        shaftAmount = n[2];
        shaftBlend = n[3];
        shaftColor = glm::vec4(n[4], n[5], n[6], 1.0f);
    }
    refPath = std::string(at(kRefPath));
}

}  // namespace scene
