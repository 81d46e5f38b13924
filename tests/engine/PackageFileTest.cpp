/*
 * Serialises a sample package, parses it back and compares the contents, then feeds the parser
 * damaged bytes and expects a refusal with a reason. The damaged files are assembled from small
 * byte writers that must follow the format field by field, since a slip there would make the
 * parser stop at another point than the one under test. Manifest lookups and the reading of image
 * sizes from PNG and JPEG headers are checked separately.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Asset.h"
#include "engine/PackageFile.h"

namespace {

using engine::AssetKind;
using engine::AssetType;
using engine::PackageFile;

// Root and child differ in flag, tag, components and placement, so a field lost on the way shows
// when the parsed tree is compared with a fresh one.
engine::TemplateNode sampleTree() {
    engine::TemplateNode root{"Dialogue", true, 5, {}, {}};
    root.components.push_back({"UIPanel", {{"depth", "3"}, {"alpha", "1"}}});
    root.tag = "Form";
    engine::TemplateNode child{"Title", false, 5, {{"UILabel", {{"text", "확인"}}}}, {}};
    child.position = {1.5f, -2.0f, 0.25f};
    child.rotation = {0.0f, 90.0f, 0.0f};
    child.scale = {2.0f, 2.0f, 1.0f};
    child.children.push_back({"Shadow", true, 0, {}, {}});
    // The child is copied in, so it has to be complete, its own child included, before this line.
    root.children.push_back(child);
    return root;
}

PackageFile sampleFile() {
    PackageFile f;
    f.assets.push_back(std::make_shared<engine::TextAsset>("notes", AssetKind::Text, "hello\n"));
    // The length is passed because the data starts with a zero byte; without it the string would
    // end there and be empty.
    f.assets.push_back(
        std::make_shared<engine::TextAsset>("blob", AssetKind::Bytes, std::string("\0\1\2", 3)));
    f.assets.push_back(std::make_shared<engine::ObjectTemplate>("Dialogue", sampleTree()));
    f.assets.push_back(std::make_shared<engine::Atlas>(
        "common", 256, 128, std::vector<engine::AtlasSprite>{{"btn", 0, 0, 32, 16}}));
    f.assets.push_back(std::make_shared<engine::Texture>("bg", 1024, 512));
    f.assets.push_back(std::make_shared<engine::AudioClip>("hit", 0.75f, 22050, 2));
    f.assets.push_back(std::make_shared<engine::SceneAsset>(
        "Login", std::vector<engine::TemplateNode>{sampleTree(), {"Camera", true, 0, {}, {}}}));
    f.assets.push_back(std::make_shared<engine::Manifest>(
        "AssetBundleManifest",
        std::vector<engine::Manifest::Entry>{{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}));
    return f;
}

TEST(PackageFile, EveryAssetKindSurvivesARoundTrip) {
    const auto bytes = sampleFile().serialise();
    std::string error;
    auto parsed = PackageFile::parse(bytes, &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->assets.size(), sampleFile().assets.size());

    // The casts below are unchecked. They rely on the parser keeping the order in which sampleFile
    // added the assets.
    auto& a = parsed->assets;
    EXPECT_EQ(static_cast<const engine::TextAsset&>(*a[0]).text(), "hello\n");
    EXPECT_EQ(static_cast<const engine::TextAsset&>(*a[1]).text(), std::string("\0\1\2", 3));
    EXPECT_EQ(a[1]->kind(), AssetKind::Bytes);
    EXPECT_TRUE(a[1]->isA(AssetType::Text));
    EXPECT_EQ(static_cast<const engine::ObjectTemplate&>(*a[2]).root(), sampleTree());
    const auto& atlas = static_cast<const engine::Atlas&>(*a[3]);
    EXPECT_EQ(atlas.width(), 256u);
    ASSERT_NE(atlas.sprite("btn"), nullptr);
    EXPECT_EQ(atlas.sprite("btn")->width, 32u);
    EXPECT_EQ(static_cast<const engine::Texture&>(*a[4]).height(), 512u);
    EXPECT_FLOAT_EQ(static_cast<const engine::AudioClip&>(*a[5]).length(), 0.75f);
    EXPECT_EQ(static_cast<const engine::SceneAsset&>(*a[6]).roots().size(), 2u);
    const auto& manifest = static_cast<const engine::Manifest&>(*a[7]);
    // "c" is reached both directly and through "b", yet must be listed once.
    EXPECT_EQ(manifest.allDependencies("a"), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(manifest.allDependencies("zzz").empty());
}

// The dependency lists are found by name as a search in manifest order finds them: the
// first entry of a repeated name, none for a name the manifest lacks.
TEST(PackageFile, ManifestFindsEachPackagesDependencies) {
    std::vector<engine::Manifest::Entry> entries;
    // The dependencies named here have no entries of their own, so following them adds nothing and
    // allDependencies must equal the stored list.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "external_res!characters!" + std::to_string(i);
        entries.push_back({name, {name + "!dep", "shared"}});
    }
    entries.push_back({"external_res!characters!7", {"second of the name"}});
    entries.push_back({"", {"nameless"}});
    entries.push_back({"ui.hd", {}});
    const engine::Manifest manifest("AssetBundleManifest", entries);
    // A plain scan from the front is the yardstick: for "external_res!characters!7", stored twice,
    // it returns the list of the first entry.
    auto searched = [&](std::string_view name) {
        for (const auto& e : entries)
            if (e.name == name) return e.dependencies;
        return std::vector<std::string>{};
    };
    // A bare prefix, a longer number, a missing suffix and another letter case must find nothing,
    // while "" and "ui.hd" are stored names.
    std::vector<std::string> names{
        "external_res!characters!", "external_res!characters!400", "ui", "ui.hd", "",
        "EXTERNAL_RES!CHARACTERS!1"};
    for (const auto& e : entries) names.push_back(e.name);
    for (const auto& name : names) {
        EXPECT_EQ(manifest.allDependencies(name), searched(name)) << name;
        EXPECT_EQ(manifest.dependenciesOf(name), searched(name)) << name;
    }
}

TEST(PackageFile, ManifestListsVariantPackagesInOrder) {
    engine::Manifest m("AssetBundleManifest", {{"ui.hd", {}}, {"plain", {}}, {"ui.sd", {}}});
    EXPECT_EQ(m.allPackagesWithVariant(), (std::vector<std::string>{"ui.hd", "ui.sd"}));
}

// Every cut of a valid file is refused, never read past its end.
TEST(PackageFile, EveryTruncationIsRefused) {
    const auto bytes = sampleFile().serialise();
    // Stops one byte short of the full size, because the whole file is valid.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(PackageFile::parse(std::span(bytes.data(), n), &error)) << n;
        EXPECT_FALSE(error.empty());
    }
}

// Writes the start of a file, with the version at byte 4 and the asset count lowest byte first:
// 1000000, or 0x0F4240, becomes 40 42 0F 00.
std::vector<std::uint8_t> header(std::uint32_t count) {
    std::vector<std::uint8_t> b = {'G', 'C', 'P', 'K', PackageFile::kVersion, 0, 0, 0};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    return b;
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The length counts bytes, and no terminator follows the text.
void putText(std::vector<std::uint8_t>& b, std::string_view s) {
    put32(b, static_cast<std::uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
// The size field is taken from the payload itself, so a damaged payload is refused for what it
// holds and not for a wrong length.
std::vector<std::uint8_t> oneAsset(std::uint8_t kind, const std::vector<std::uint8_t>& payload) {
    auto b = header(1);
    b.push_back(kind);
    putText(b, "x");
    put32(b, static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}
// Writes a chain of single children. A node ends with its child count and the child follows
// directly, so a flat loop is enough: depth 3 gives the counts 1, 1, 0.
std::vector<std::uint8_t> nestedTree(int depth) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < depth; ++i) {
        putText(b, "n");
        b.push_back(1);
        put32(b, 0);
        putText(b, "");                                                 // tag
        for (int k = 0; k < 9; ++k) put32(b, k < 6 ? 0 : 0x3f800000u);  // placement
        put32(b, 0);                                                    // components
        put32(b, i + 1 < depth ? 1 : 0);                                // children
    }
    return b;
}

TEST(PackageFile, MalformedFilesAreRefusedWithAReason) {
    // Dependencies are stored as indices into the manifest's entries. With a single entry, 0 is
    // the entry itself and 7 lies outside.
    std::vector<std::uint8_t> manifestSelf;
    put32(manifestSelf, 1);
    putText(manifestSelf, "a");
    put32(manifestSelf, 1);
    put32(manifestSelf, 0);  // depends on itself
    std::vector<std::uint8_t> manifestOut;
    put32(manifestOut, 1);
    putText(manifestOut, "a");
    put32(manifestOut, 1);
    put32(manifestOut, 7);  // no such package
    std::vector<std::uint8_t> hugeCount;
    put32(hugeCount, 0xFFFFFFFFu);
    std::vector<std::uint8_t> texture;
    put32(texture, 4);
    put32(texture, 4);
    texture.push_back(0);  // one byte too many

    auto twice = header(2);
    // Both assets have an empty payload and the same kind and name; the repetition is what must be
    // refused.
    for (int i = 0; i < 2; ++i) {
        twice.push_back(1);
        putText(twice, "same");
        put32(twice, 0);
    }
    auto badMagic = header(0);
    badMagic[0] = 'X';
    auto badVersion = header(0);
    badVersion[4] = PackageFile::kVersion + 1;
    auto notFinite = nestedTree(1);
    // The first coordinate of the position, right after the name, flag, layer and tag.
    const std::size_t x = 4 + 1 + 1 + 4 + 4;
    // The lowest byte comes first, so the two highest bytes of the float lie at offsets 16 and 17
    // of the payload. With zeros below them the bits are 0x7fc00000.
    notFinite[x + 2] = 0xc0;
    notFinite[x + 3] = 0x7f;  // NaN
    auto trailing = header(0);
    trailing.push_back(0);

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"bad magic", badMagic, "magic"},
        {"bad version", badVersion, "version"},
        {"trailing bytes", trailing, "after the last asset"},
        {"asset count beyond the file", header(1000000), "count"},
        {"unknown kind", oneAsset(11, {}), "unknown kind"},
        {"asset stored twice", twice, "twice"},
        {"payload with bytes left over", oneAsset(5, texture), "left over"},
        {"manifest entry depending on itself", oneAsset(8, manifestSelf), "dependency"},
        {"manifest dependency out of range", oneAsset(8, manifestOut), "dependency"},
        {"scene root count beyond the payload", oneAsset(7, hugeCount), "count"},
        {"placement that is not finite", oneAsset(3, notFinite), "not finite"},
        {"tree deeper than the limit", oneAsset(3, nestedTree(PackageFile::kMaxTreeDepth + 1)),
         "deeper"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PackageFile::parse(c.bytes, &error)) << c.what;
        // Matching the reason shows that the file was refused at the intended point and not for
        // some other slip in its bytes.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A tree exactly as deep as the limit is still accepted; one level more is refused above.
    EXPECT_TRUE(PackageFile::parse(oneAsset(3, nestedTree(PackageFile::kMaxTreeDepth))));
}

TEST(Texture, SizeIsReadFromPngAndJpegHeaders) {
    // Width and then height take four bytes each, highest first, so 0, 0, 1, 0 is 256.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    1,    0,    0, 0, 0, 64};
    auto t = engine::Texture::fromImageBytes("p", png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 256u);
    EXPECT_EQ(t->height(), 64u);
    // The first segment has to be skipped to reach FF C0; its length of 4 counts its own two
    // bytes. There the height, 0 48, comes before the width, 0 96.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4,  0, 0,  0xFF,
                                      0xC0, 0,    11,   8,    0, 48, 0, 96, 3};
    auto j = engine::Texture::fromImageBytes("j", jpeg);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width(), 96u);
    EXPECT_EQ(j->height(), 48u);
    // Twenty bytes hold the width but end just before the height.
    png.resize(20);
    EXPECT_FALSE(engine::Texture::fromImageBytes("cut", png));
    EXPECT_FALSE(engine::Texture::fromImageBytes("text", {'h', 'i'}));
}

}  // namespace
