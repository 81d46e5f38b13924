// Builds asset packages and their manifest from the source form in content/ (see
// docs/packages.md): one or more packages.json files naming each package, its direct
// dependencies and its assets, with templates and scenes as JSON object trees. All of them
// make one package set with one manifest.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CCrypto.h"
#include "data/Xxtea.h"
#include "engine/AnimatorController.h"
#include "engine/Asset.h"
#include "engine/Files.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/PackageFile.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "foundation/CommonUtils.h"
#include "script/ScriptFolders.h"
#include "skill_builder/SkillFileWriter.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(fmt::format("cannot read {}", path.string()));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

json readJson(const fs::path& path) {
    try {
        return json::parse(readFile(path));
    } catch (const json::exception& e) {
        fail(fmt::format("{}: {}", path.string(), e.what()));
    }
}

const json& member(const json& j, const char* key, const json& fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : *it;
}
const json kNoList = json::array();
const json kNoObject = json::object();

std::string fieldText(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

glm::vec3 readVec3(const json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3)
        fail(fmt::format("\"{}\" must be a list of 3 numbers", key));
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        const json& e = (*it)[static_cast<std::size_t>(i)];
        if (!e.is_number()) fail(fmt::format("\"{}\" must be a list of 3 numbers", key));
        v[i] = e.get<float>();
    }
    return v;
}

engine::TemplateNode readNode(const json& j, int depth) {
    if (depth > engine::PackageFile::kMaxTreeDepth) fail("object tree too deep");
    if (!j.is_object()) fail("an object of a tree must be a JSON object");
    engine::TemplateNode node;
    node.name = j.value("name", std::string());
    node.active = j.value("active", true);
    if (auto layer = j.find("layer"); layer != j.end() && layer->is_string()) {
        // A layer by name, from the project's layer list.
        node.layer = engine::Layers().nameToLayer(layer->get<std::string>());
        if (node.layer < 0) fail(fmt::format("unknown layer \"{}\"", layer->get<std::string>()));
    } else {
        node.layer = j.value("layer", 0);
    }
    node.tag = j.value("tag", std::string());
    node.position = readVec3(j, "position", glm::vec3(0.0f));
    node.rotation = readVec3(j, "rotation", glm::vec3(0.0f));
    node.scale = readVec3(j, "scale", glm::vec3(1.0f));
    for (const auto& c : member(j, "components", kNoList)) {
        engine::TemplateComponent component;
        component.type = c.at("type").get<std::string>();
        for (const auto& [key, value] : member(c, "fields", kNoObject).items()) {
            component.fields.push_back({key, fieldText(value)});
        }
        node.components.push_back(std::move(component));
    }
    for (const auto& child : member(j, "children", kNoList)) {
        node.children.push_back(readNode(child, depth + 1));
    }
    return node;
}

// The source of a tree: inline under `key`, or a JSON file named by "file".
json treeSource(const json& a, const char* key, const fs::path& base) {
    if (a.contains(key)) return a.at(key);
    if (a.contains("file")) return readJson(base / a.at("file").get<std::string>());
    fail(fmt::format("asset {} needs \"{}\" or \"file\"", a.value("name", ""), key));
}

// A text asset stored enciphered: "<password>#<cipher>", the form the client's
// CommonUtils::GetAssetBundleByte deciphers (the table cipher over the text, Base64). The
// password must be nine characters without "#", or the client would take the text as plain.
std::string encipheredText(const std::string& name, const std::string& plain,
                           const json& password) {
    const std::string pwd = password.is_string() ? password.get<std::string>() : std::string();
    if (pwd.size() != 9 || pwd.find('#') != std::string::npos ||
        !std::all_of(pwd.begin(), pwd.end(), [](char c) { return c > ' ' && c < 0x7F; }))
        fail(
            fmt::format("asset {}: \"cipher\" must be nine printable ASCII characters "
                        "without \"#\"",
                        name));
    const std::string cipher = data::CCrypto::DESEncrypt(plain, pwd);
    if (cipher.empty()) fail(fmt::format("asset {}: cannot encipher", name));
    return pwd + "#" + cipher;
}

template <class E>
E enumOf(const json& j, const char* key, const std::map<std::string, E>& names, E fallback) {
    if (!j.contains(key)) return fallback;
    const std::string text = j.at(key).get<std::string>();
    auto it = names.find(text);
    if (it == names.end()) fail(fmt::format("unknown {} \"{}\"", key, text));
    return it->second;
}

// An animator's state table, as docs/packages.md describes it.
engine::AssetPtr readAnimator(const std::string& name, const json& j) {
    using engine::AnimatorConditionMode;
    using engine::AnimatorParameterType;
    static const std::map<std::string, AnimatorParameterType> types{
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger}};
    static const std::map<std::string, AnimatorConditionMode> modes{
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
    std::vector<engine::AnimatorParameter> params;
    for (const auto& p : member(j, "parameters", kNoList)) {
        params.push_back({p.at("name").get<std::string>(),
                          enumOf(p, "type", types, AnimatorParameterType::Float),
                          p.value("default", 0.0f)});
    }
    std::vector<engine::AnimatorLayer> layers;
    for (const auto& l : member(j, "layers", kNoList)) {
        engine::AnimatorLayer layer;
        layer.name = l.value("name", std::string("Base Layer"));
        layer.defaultState = l.value("default", std::string());
        for (const auto& st : member(l, "states", kNoList)) {
            engine::AnimatorState state;
            state.name = st.at("name").get<std::string>();
            state.length = st.value("length", 1.0f);
            state.loop = st.value("loop", true);
            state.speed = st.value("speed", 1.0f);
            for (const auto& e : member(st, "events", kNoList)) {
                state.events.push_back({e.value("time", 0.0f), e.at("function").get<std::string>(),
                                        e.value("string", std::string()), e.value("float", 0.0f),
                                        e.value("int", 0)});
            }
            layer.states.push_back(std::move(state));
        }
        for (const auto& t : member(l, "transitions", kNoList)) {
            engine::AnimatorTransition tr;
            tr.from = t.value("from", std::string());
            tr.to = t.at("to").get<std::string>();
            tr.duration = t.value("duration", 0.25f);
            if (t.contains("exitTime")) tr.exitTime = t.at("exitTime").get<float>();
            tr.canTransitionToSelf = t.value("toSelf", false);
            for (const auto& c : member(t, "conditions", kNoList)) {
                tr.conditions.push_back({enumOf(c, "mode", modes, AnimatorConditionMode::If),
                                         c.at("parameter").get<std::string>(),
                                         c.value("threshold", 0.0f)});
            }
            layer.transitions.push_back(std::move(tr));
        }
        layers.push_back(std::move(layer));
    }
    auto controller =
        std::make_shared<engine::AnimatorController>(name, std::move(params), std::move(layers));
    const auto problems = controller->problems();
    if (!problems.empty()) fail(fmt::format("animator {}: {}", name, problems.front()));
    return controller;
}

engine::AssetPtr readAsset(const json& a, const fs::path& base) {
    const std::string name = a.at("name").get<std::string>();
    const std::string kind = a.at("kind").get<std::string>();
    if (kind == "text" || kind == "bytes") {
        std::string bytes;
        if (a.contains("text")) {
            bytes = a.at("text").get<std::string>();
        } else if (a.contains("file")) {
            bytes = readFile(base / a.at("file").get<std::string>());
        } else {
            fail(fmt::format("asset {} needs \"text\" or \"file\"", name));
        }
        if (a.contains("cipher")) bytes = encipheredText(name, bytes, a.at("cipher"));
        return std::make_shared<engine::TextAsset>(
            name, kind == "text" ? engine::AssetKind::Text : engine::AssetKind::Bytes,
            std::move(bytes));
    }
    if (kind == "skills") {
        // The skill configuration file, written from its JSON source (docs/skill_file.md).
        if (!a.contains("file")) fail(fmt::format("asset {} needs \"file\"", name));
        const std::string source = a.at("file").get<std::string>();
        std::vector<std::uint8_t> bytes;
        try {
            bytes = skillfile::SkillFileWriter::build(readJson(base / source));
        } catch (const std::runtime_error& e) {
            fail(fmt::format("asset {} ({}): {}", name, source, e.what()));
        }
        return std::make_shared<engine::TextAsset>(name, engine::AssetKind::Bytes,
                                                   std::string(bytes.begin(), bytes.end()));
    }
    if (kind == "template") {
        return std::make_shared<engine::ObjectTemplate>(name,
                                                        readNode(treeSource(a, "root", base), 1));
    }
    if (kind == "scene") {
        json src = treeSource(a, "roots", base);
        if (src.is_object() && src.contains("roots")) src = src.at("roots");
        std::vector<engine::TemplateNode> roots;
        for (const auto& r : src) roots.push_back(readNode(r, 1));
        return std::make_shared<engine::SceneAsset>(name, std::move(roots));
    }
    if (kind == "atlas") {
        std::vector<engine::AtlasSprite> sprites;
        for (const auto& s : member(a, "sprites", kNoList)) {
            sprites.push_back({s.at("name").get<std::string>(), s.value("x", 0u), s.value("y", 0u),
                               s.value("w", 0u), s.value("h", 0u)});
        }
        return std::make_shared<engine::Atlas>(name, a.value("width", 0u), a.value("height", 0u),
                                               std::move(sprites));
    }
    if (kind == "texture") {
        if (a.contains("file")) {
            const std::string bytes = readFile(base / a.at("file").get<std::string>());
            auto t = engine::Texture::fromImageBytes(
                name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            if (!t) fail(fmt::format("texture {}: not a PNG or JPEG image", name));
            return t;
        }
        return std::make_shared<engine::Texture>(name, a.value("width", 0u), a.value("height", 0u));
    }
    if (kind == "audio") {
        return std::make_shared<engine::AudioClip>(name, a.value("length", 0.0f),
                                                   a.value("frequency", 44100u),
                                                   a.value("channels", std::uint16_t{1}));
    }
    if (kind == "animator") {
        return readAnimator(
            name, a.contains("file") ? readJson(base / a.at("file").get<std::string>()) : a);
    }
    fail(fmt::format("asset {} has unknown kind \"{}\"", name, kind));
}

// The navigation mesh of a scene, built as loading it alone builds it (the engine's
// component kinds, the default settings), in stored form; none when it has no walkable
// ground. The client takes it when the ground it loads is the same (the mesh keeps a
// fingerprint of it) and builds afresh otherwise.
std::shared_ptr<engine::NavMeshAsset> builtNavMesh(const engine::SceneAsset& scene) {
    engine::Runtime run(std::make_unique<engine::ManualClock>());
    // Fields that only the client's own layers read (shaders, game kinds) would be reported
    // here; the client reports them when it loads the scene.
    engine::Log::setConsoleEnabled(false);
    for (const auto& root : scene.roots()) engine::instantiateTemplate(root);
    engine::Log::setConsoleEnabled(true);  // at the level the environment gives
    const engine::NavMeshSettings& settings = engine::Navigation::settings();
    const engine::NavMeshSource source = engine::NavMeshSource::fromWorld(settings);
    if (std::all_of(source.areas.begin(), source.areas.end(),
                    [](std::uint8_t a) { return a == engine::NavMeshSource::kBlocked; }))
        return nullptr;
    const auto tiles = engine::NavMesh::buildTiles(source, settings);
    if (!tiles) fail(fmt::format("scene {}: its navigation mesh cannot be built", scene.name()));
    auto bytes = tiles->serialise();
    std::string error;
    const auto back = engine::NavMeshTiles::parse(bytes, &error);
    if (!back || *back != *tiles)
        fail(fmt::format("scene {}: its navigation mesh does not read back: {}", scene.name(),
                         error));
    return std::make_shared<engine::NavMeshAsset>(engine::NavMeshAsset::nameFor(scene.name()),
                                                  std::move(bytes));
}

// The complete dependency list: each direct dependency in order, followed by its own
// complete list, every package once, the package itself never.
void collect(const std::string& self, const std::string& name,
             const std::map<std::string, std::vector<std::string>>& direct,
             std::vector<std::string>& out, std::set<std::string>& seen) {
    for (const auto& dep : direct.at(name)) {
        if (dep == self || !seen.insert(dep).second) continue;
        out.push_back(dep);
        collect(self, dep, direct, out, seen);
    }
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) fail(fmt::format("cannot write {}", path.string()));
}

// The scrambled file name of a package: a digest of its plain name, so every build of the
// same content scrambles alike.
std::string scrambledName(const std::string& plain) {
    return foundation::CommonUtils::md5("gcpk-scramble:" + plain).substr(0, 20);
}

// The name map the client's ObfuscateAssetsReader reads: "plain$scrambled" lines whose
// UTF-16 code units are combined with the key's by exclusive or, written as UTF-8.
std::string nameMapText(const std::vector<std::pair<std::string, std::string>>& names,
                        const std::string& key) {
    std::string lines;
    for (const auto& [plain, scrambled] : names) lines += plain + "$" + scrambled + "\n";
    auto text = foundation::CommonUtils::XorEncrypt(lines, key);
    // A unit that turns into half a surrogate pair cannot be written as UTF-8: the map would
    // not read back.
    if (!text || foundation::CommonUtils::XorEncrypt(*text, key) != lines)
        fail("the scramble key cannot encode the name map: choose another key");
    return *text;
}

bool safeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds asset packages and their manifest from the content source form"};
    std::vector<std::string> paths;
    std::string platform = "Android";
    app.add_option("paths", paths,
                   "packages.json files of the content to build, in order, then the folder that "
                   "receives the packages")
        ->required()
        ->expected(2, -1);
    app.add_option("--platform", platform, "name of the manifest package");
    std::string scrambleKey;
    std::string nameMapFile = "resinfo";
    app.add_option("--scramble", scrambleKey,
                   "write every package, the manifest included, under a scrambled name and the "
                   "name map enciphered with this key (the client's \"abmixkey\")");
    app.add_option("--name-map", nameMapFile,
                   "file name of the name map beside the packages (the client's \"resourceInfo\", "
                   "without its leading \"/\")");
    std::string listVersion;
    app.add_option("--file-list", listVersion,
                   "also write the resource file list \"files.txt\" of every file written, with "
                   "this four-part version a.b.c.d in its header");
    std::string scriptRoot;
    app.add_option(
        "--script-folders", scriptRoot,
        "fail unless the set holds a package for the script root given (\"Qorlu/temp/\") "
        "and for each script folder below it that the client preloads");
    std::string encipherKey;
    app.add_option("--encipher", encipherKey,
                   "write every package but the manifest, and the file list, enciphered with "
                   "XXTEA under this key (the client's package key, \"abmixkey\"), as the "
                   "application carries them when its packages are stored enciphered");
    std::vector<std::string> encipheredCopies;
    app.add_option("--enciphered-copy", encipheredCopies,
                   "copy this file beside the packages, enciphered under the --encipher key "
                   "(the configuration document)")
        ->needs("--encipher");
    CLI11_PARSE(app, argc, argv);
    auto sealed = [&](std::vector<std::uint8_t> bytes) {
        if (encipherKey.empty()) return bytes;
        return data::Xxtea::Encrypt(bytes, encipherKey);
    };
    const std::string out = paths.back();
    const std::vector<std::string> sources(paths.begin(), paths.end() - 1);

    try {
        // Every file written, for the resource file list.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> written;
        auto store = [&](const fs::path& path, const std::vector<std::uint8_t>& bytes) {
            writeFile(path, bytes);
            written.emplace_back(path.filename().string(), bytes);
        };
        std::vector<std::string> order;
        std::map<std::string, std::vector<std::string>> direct;
        std::map<std::string, engine::PackageFile> files;
        for (const auto& source : sources) {
            const fs::path sourcePath(source);
            const json root = readJson(sourcePath);
            const fs::path base = sourcePath.parent_path();
            for (const auto& p : root.at("packages")) {
                const std::string name = p.at("name").get<std::string>();
                if (!safeName(name) || name == platform)
                    fail(fmt::format("bad package name \"{}\"", name));
                if (direct.count(name)) fail(fmt::format("package {} defined twice", name));
                order.push_back(name);
                direct[name] = p.value("dependencies", std::vector<std::string>());
                engine::PackageFile file;
                for (const auto& a : member(p, "assets", kNoList))
                    file.assets.push_back(readAsset(a, base));
                // Each scene takes its navigation mesh along, so that loading it only reads
                // the mesh.
                for (std::size_t i = 0, n = file.assets.size(); i < n; ++i) {
                    const auto* scene =
                        dynamic_cast<const engine::SceneAsset*>(file.assets[i].get());
                    if (scene == nullptr) continue;
                    if (auto mesh = builtNavMesh(*scene)) file.assets.push_back(std::move(mesh));
                }
                files[name] = std::move(file);
            }
        }
        if (!scriptRoot.empty()) {
            // Each folder the client preloads needs its package, empty where it has no
            // scripts: a missing one is reported on every start.
            std::vector<std::string> missing;
            const std::string root = scriptRoot.back() == '/' ? scriptRoot : scriptRoot + "/";
            std::vector<std::string> folders{root.substr(0, root.size() - 1)};
            for (std::string_view f : script::kScriptFolders)
                folders.push_back(root + std::string(f));
            for (const std::string& folder : folders)
                if (!direct.count(script::scriptPackageName(folder))) missing.push_back(folder);
            if (!missing.empty())
                fail(fmt::format("no package for the script folder{} {}",
                                 missing.size() > 1 ? "s" : "", fmt::join(missing, ", ")));
        }
        std::vector<engine::Manifest::Entry> entries;
        for (const auto& name : order) {
            for (const auto& dep : direct[name]) {
                if (!direct.count(dep))
                    fail(fmt::format("package {} depends on unknown {}", name, dep));
            }
        }
        for (const auto& name : order) {
            engine::Manifest::Entry e{name, {}};
            std::set<std::string> seen;
            collect(name, name, direct, e.dependencies, seen);
            entries.push_back(std::move(e));
        }
        const fs::path outDir(out);
        // Scrambled, each file lies under its scrambled name and the map says which is which.
        std::vector<std::pair<std::string, std::string>> scrambled;
        auto fileName = [&](const std::string& name) {
            if (scrambleKey.empty()) return name;
            if (name.find('$') != std::string::npos)
                fail(fmt::format("package {}: a scrambled name map cannot hold \"$\"", name));
            scrambled.emplace_back(name, scrambledName(name));
            return scrambled.back().second;
        };
        for (const auto& name : order) {
            const auto bytes = files[name].serialise();
            std::string error;
            if (!engine::PackageFile::parse(bytes, &error))
                fail(fmt::format("{}: {}", name, error));
            store(outDir / fileName(name), sealed(bytes));
        }
        engine::PackageFile manifest;
        manifest.assets.push_back(
            std::make_shared<engine::Manifest>("AssetBundleManifest", entries));
        store(outDir / fileName(platform), manifest.serialise());
        if (!scrambleKey.empty()) {
            if (!safeName(nameMapFile)) fail(fmt::format("bad name map file \"{}\"", nameMapFile));
            const std::string text = nameMapText(scrambled, scrambleKey);
            store(outDir / nameMapFile, std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        if (!listVersion.empty()) {
            // The header names the platform and the version; one "MD5|name|size" line a file.
            std::string list = platform + "|" + listVersion + "\n";
            for (const auto& [name, bytes] : written)
                list += fmt::format("{}|{}|{}\n", engine::Files::md5Hex(bytes.data(), bytes.size()),
                                    name, bytes.size());
            writeFile(outDir / "files.txt",
                      sealed(std::vector<std::uint8_t>(list.begin(), list.end())));
        }
        for (const std::string& copy : encipheredCopies) {
            const std::string bytes = readFile(copy);
            writeFile(outDir / fs::path(copy).filename(),
                      sealed(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
        }
    } catch (const std::exception& e) {
        std::cerr << "package builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
