/*
 * Builds live objects and components from template trees of text fields, and checks that they can
 * be written back as snapshots and dumps. Most tests share a fixture that starts a runtime,
 * registers Lamp in the registry of that run and captures the log. A test then fills a
 * TemplateNode tree, instantiates it and compares the components, the reports or the text written
 * from them. Lamp is registered with a hand-written builder and writer, while Spot, further down,
 * is declared as a list of fields that serves both reading and writing. The registry belongs to
 * the running Runtime, so kinds are added after one has been started.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"
#include "engine/TreeDump.h"
#include "support/KindRoundTrip.h"

namespace {

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::FieldWriter;
using engine::Object;
using engine::TemplateComponent;
using engine::TemplateNode;

// A component kind of the tests: a few typed fields, a reference to another object of the
// tree, and the callbacks it saw while it was built.
struct Lamp : engine::Cloneable<Lamp> {
    float range = 1;
    glm::vec4 colour{1};
    std::vector<std::string> names;
    engine::Ref<Object> target;
    // Type of the first component found on the target once the tree was built. It stays empty if
    // there is no target or the target carries no component.
    std::string targetSeenAtBuild;
    // Kept in order of arrival. Tests compare the whole list, so a repeated or unexpected callback
    // fails as surely as a missing one.
    std::vector<std::string> calls;
    void onCreated() override { calls.push_back("created"); }
    void onEnabled() override { calls.push_back("enabled"); }
    void onDisabled() override { calls.push_back("disabled"); }
};

// Gives the registry both directions for Lamp: the first lambda turns fields into a component, the
// second turns a component into fields. Calling it again on the same registry throws
// std::logic_error until "Lamp" is removed.
void addLamp(ComponentRegistry& kinds) {
    kinds.add<Lamp>(
        "Lamp",
        [](Object& o, const ComponentFields& f) -> Lamp& {
            auto& lamp = o.addBehaviour<Lamp>();
            // The second argument is what a missing or unreadable field gives: "7.5" reads as 7.5,
            // while "2.5x" leaves the range at 1 and is reported.
            lamp.range = f.number("range", 1);
            lamp.colour = f.color("colour");
            lamp.names = f.texts("names");
            if (f.has("target")) {
                // The path is followed from the root of the tree, not from the lamp's own object:
                // a lamp on the child Broken that names "Nowhere" is reported as finding nothing
                // below "Room". The lookup then gives null and the reference stays empty.
                if (Object* t = f.objectAt(f.text("target"))) lamp.target = t->ref();
            }
            // Components on other objects exist only once the whole tree is built.
            engine::Ref<Lamp> self(&lamp);
            // The callback runs after this builder has returned, so it captures the Ref by value;
            // capturing the local by reference would leave it dangling. The lamp is fetched again
            // through the Ref and tested for null before use.
            f.afterBuild([self] {
                Lamp* l = self.get();
                if (l && l->target.get() && l->target.get()->behaviourCount() > 0)
                    l->targetSeenAtBuild =
                        engine::describeComponent(*l->target.get()->behaviour(0)).type;
            });
            return lamp;
        },
        [](const Lamp& l, FieldWriter& out) {
            // The order here is the order seen in snapshots and dumps. An empty names list is left
            // out, and the target is not written at all, so comparing snapshots says nothing about
            // it.
            out.number("range", l.range);
            out.vec4("colour", l.colour);
            if (!l.names.empty()) out.texts("names", l.names);
        });
}

// Runs `check` on the fields of two components (on objects a and b) read afresh, then on the
// same fields read through the values read before, as copies of a template asset read them;
// the log starts empty for each.
template <class Check>
void readBothWays(engine::LogCapture& log, const TemplateComponent& first, Object& a,
                  const TemplateComponent& second, Object& b, Check check) {
    // Both are made outside the loop because setReady is given their addresses, and they have to
    // outlive the ComponentFields that use them. Anything logged while they are built is wiped by
    // the clear at the start of each pass.
    const engine::ReadyFields readyFirst(first);
    const engine::ReadyFields readySecond(second);
    for (const bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "read before" : "read afresh");
        log.clear();
        // New field readers for each pass, so a failure recorded in the first pass does not make
        // failed() true at the start of the second.
        ComponentFields fa(first, a, a);
        ComponentFields fb(second, b, b);
        if (readBefore) {
            fa.setReady(&readyFirst);
            fb.setReady(&readySecond);
        }
        check(fa, fb);
    }
}

class ComponentRegistryTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, which brings a new runtime and registry.
    // Without that, adding Lamp for the second test would throw. Members are built before SetUp
    // runs, so the runtime is there when shared() is called.
    void SetUp() override { addLamp(ComponentRegistry::shared()); }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
};

TEST_F(ComponentRegistryTest, KnownTypesBuildTheirComponentAndOthersStayTemplateData) {
    TemplateNode root{"Room", true, 0, {}, {}};
    // Lamp is registered and Marker is not. The value "red" is no list of numbers, but for Marker
    // it is kept as plain text.
    root.components = {{"Lamp", {{"range", "7.5"}, {"colour", "[1,0.5,0]"}}},
                       {"Marker", {{"colour", "red"}}}};
    Object& room = engine::instantiateTemplate(root);

    Lamp* lamp = room.getBehaviour<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->range, 7.5f);
    // Three numbers are enough for a colour: "[1,0.5,0]" gets an alpha of 1.
    EXPECT_EQ(lamp->colour, glm::vec4(1, 0.5f, 0, 1));
    ASSERT_NE(engine::TemplateData::find(room, "Marker"), nullptr);
    EXPECT_EQ(*engine::TemplateData::find(room, "Marker")->field("colour"), "red");
    EXPECT_EQ(engine::TemplateData::find(room, "Lamp"), nullptr);
    // An unregistered type is a normal case and leaves nothing in the log.
    EXPECT_TRUE(log.records().empty());
}

TEST_F(ComponentRegistryTest, ComponentsOfInactiveObjectsAreNeverEnabled) {
    // Three cases: a lamp on an object that is itself inactive, one on an active child below it,
    // and one on an active child but switched off by its own "enabled" field.
    TemplateNode root{"Room", false, 0, {{"Lamp", {}}}, {}};
    root.children.push_back({"Shelf", true, 0, {{"Lamp", {}}}, {}});
    root.children.push_back({"Desk", true, 0, {{"Lamp", {{"enabled", "false"}}}}, {}});
    Object& room = engine::instantiateTemplate(root);
    EXPECT_EQ(room.getBehaviour<Lamp>()->calls, std::vector<std::string>{"created"});
    EXPECT_EQ(room.child(0)->getBehaviour<Lamp>()->calls, std::vector<std::string>{"created"});

    // Activating the root reaches the children. Shelf's lamp gets "enabled" added after its
    // earlier "created", which is not repeated, while Desk's lamp stays off and sees no further
    // callback.
    room.setActive(true);
    EXPECT_EQ(room.child(0)->getBehaviour<Lamp>()->calls,
              (std::vector<std::string>{"created", "enabled"}));
    Lamp* off = room.child(1)->getBehaviour<Lamp>();
    EXPECT_FALSE(off->enabled());
    EXPECT_EQ(off->calls, std::vector<std::string>{"created"});
}

TEST_F(ComponentRegistryTest, BuildersReachOtherObjectsAndTheirComponentsAfterTheTree) {
    // The lamp on the root points at a child whose component is built after it.
    TemplateNode root{"Room", true, 0, {{"Lamp", {{"target", "Shelf/Bulb"}}}}, {}};
    TemplateNode shelf{"Shelf", true, 0, {}, {}};
    // Glow is not registered, so Bulb carries template data. Describing that data still gives the
    // type named in the template, which is what the lamp records.
    shelf.children.push_back({"Bulb", true, 0, {{"Glow", {}}}, {}});
    // This copies the node, so Bulb has to be in shelf before this line; a child added to shelf
    // afterwards would not reach the tree.
    root.children.push_back(shelf);
    root.children.push_back({"Broken", true, 0, {{"Lamp", {{"target", "Nowhere"}}}}, {}});
    Object& room = engine::instantiateTemplate(root);

    Lamp* lamp = room.getBehaviour<Lamp>();
    EXPECT_EQ(lamp->target.get(), room.findChild("Shelf/Bulb"));
    EXPECT_EQ(lamp->targetSeenAtBuild, "Glow");
    EXPECT_EQ(room.child(1)->getBehaviour<Lamp>()->target.get(), nullptr);
    EXPECT_TRUE(log.contains("no object \"Nowhere\" below \"Room\""));
}

TEST_F(ComponentRegistryTest, FieldsThatDoNotReadGiveTheFallbackAndAreReported) {
    Object& o = Object::create("Probe");
    // The component is never built here: its fields are read directly, so one list can hold
    // readable and unreadable texts of every sort.
    const TemplateComponent c{"Probe",
                              {{"n", " 2.5 "},
                               {"bad", "2.5x"},
                               {"inf", "inf"},
                               {"i", "-3"},
                               {"frac", "3.5"},
                               {"yes", "true"},
                               {"one", "1"},
                               {"maybe", "yes"},
                               {"v3", "[1, 2,3]"},
                               {"v3plain", "1 2 3"},
                               {"v3short", "[1,2]"},
                               {"v3long", "[1,2,3,4]"},
                               {"v3gap", "[1,,2,3]"},
                               {"rgb", "[0.5,0.5,0.5]"},
                               {"list", "[\"a\",\"b\"]"},
                               {"notlist", "[\"a\",1]"},
                               {"records", "[{\"h\":0.5,\"r\":[\"x\"]},{\"h\":0.1}]"}}};
    // Read afresh, and through the values read before, as copies of a template read them.
    readBothWays(log, c, o, c, o, [&](const ComponentFields& f, const ComponentFields&) {
        EXPECT_FLOAT_EQ(f.number("n"), 2.5f);
        // A missing field gives the fallback without counting as a failure, unlike one that is
        // present but cannot be read.
        EXPECT_FLOAT_EQ(f.number("missing", 9), 9);
        EXPECT_FALSE(f.failed());

        EXPECT_EQ(f.integer("i"), -3);
        EXPECT_TRUE(f.flag("yes"));
        EXPECT_TRUE(f.flag("one"));
        EXPECT_EQ(f.vec3("v3"), glm::vec3(1, 2, 3));
        EXPECT_EQ(f.vec3("v3plain"), glm::vec3(1, 2, 3));
        EXPECT_EQ(f.color("rgb"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(f.texts("list"), (std::vector<std::string>{"a", "b"}));
        // Members of a record are handed out as text whatever their JSON type: the number 0.5 as
        // "0.5", the nested list as its own JSON text.
        const auto records = f.records("records");
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(*records[0].field("h"), "0.5");
        EXPECT_EQ(*records[0].field("r"), "[\"x\"]");
        // This has to stay above the unreadable fields below, because failed() speaks for all
        // reads made through f so far.
        EXPECT_FALSE(f.failed());

        // Filling the array performs the reads, so their reports are in the log before the loop
        // counts them. Results are turned into floats to share one comparison: a flag as 1 or 0, a
        // list as its size. Most fallbacks differ from what a partial read would give, for
        // instance 7 against the 3 that "[1,2,3,4]" has as its third number.
        const struct {
            std::string field;
            float got;
            float fallback;
        } bad[] = {
            {"bad", f.number("bad", -1), -1},
            {"inf", f.number("inf", -1), -1},
            {"frac", static_cast<float>(f.integer("frac", 4)), 4},
            {"maybe", f.flag("maybe", true) ? 1.0f : 0.0f, 1},
            {"v3short", f.vec3("v3short", glm::vec3(7)).x, 7},
            {"v3long", f.vec3("v3long", glm::vec3(7)).z, 7},
            {"v3gap", f.vec3("v3gap", glm::vec3(7)).x, 7},
            {"notlist", static_cast<float>(f.texts("notlist").size()), 0},
        };
        for (const auto& b : bad) {
            SCOPED_TRACE(b.field);
            EXPECT_EQ(b.got, b.fallback);
            // The " = " closes the field name, so one name cannot match as the start of a longer
            // one. Each field was read once and must be reported exactly once.
            EXPECT_EQ(log.count("field " + b.field + " = "), 1u);
        }
        EXPECT_TRUE(f.failed());
    });
}

// A list of records reads the same each time its text is read, on any object, and one that
// does not read is reported at every read.
TEST_F(ComponentRegistryTest, RecordsReadAlikeEveryTimeTheirTextIsRead) {
    Object& a = Object::create("A");
    Object& b = Object::create("B");
    const std::string text =
        "[{\"name\":\"run\",\"length\":0.5,\"loop\":true},{\"name\":\"idle\"}]";
    // In "bad" the second entry is a number and not a record. That spoils the whole list: the good
    // first record is not returned either.
    const TemplateComponent first{"Probe", {{"clips", text}, {"bad", "[{\"h\":1},2]"}}};
    const TemplateComponent second{"Probe", {{"clips", text}, {"other", "[{\"h\":2}]"}}};
    readBothWays(log, first, a, second, b,
                 [&](const ComponentFields& fa, const ComponentFields& fb) {
                     const auto once = fa.records("clips");
                     ASSERT_EQ(once.size(), 2u);
                     EXPECT_EQ(*once[0].field("length"), "0.5");
                     EXPECT_EQ(*once[0].field("loop"), "true");
                     EXPECT_EQ(*once[1].field("name"), "idle");
                     // The same text is read through another component on another object, then
                     // again through the first, and both must equal the first result.
                     EXPECT_EQ(fb.records("clips"), once);
                     EXPECT_EQ(fa.records("clips"), once);
                     // The list is a temporary that lives until the end of this statement, so the
                     // text that field() points to must be used here and not kept.
                     EXPECT_EQ(*fb.records("other").at(0).field("h"), "2");
                     for (int read = 1; read <= 2; ++read) {
                         EXPECT_TRUE(fa.records("bad").empty());
                         EXPECT_EQ(log.count("field bad = "), static_cast<std::size_t>(read));
                     }
                     EXPECT_TRUE(fa.records("missing").empty());
                     EXPECT_FALSE(fb.failed());
                 });
}

// A list of texts (the bones of every copy of a model) reads the same each time its text is
// read, on any object, and one that does not read is reported at every read.
TEST_F(ComponentRegistryTest, TextsReadAlikeEveryTimeTheirTextIsRead) {
    Object& a = Object::create("A");
    Object& b = Object::create("B");
    // The third entry is a character outside ASCII, expected back as its two UTF-8 bytes. The last
    // is an empty text, which still counts, so the list has four entries.
    const std::string text = "[\"root/hip\",\"root/hip/spine\",\"\u00ed\",\"\"]";
    const TemplateComponent first{"Probe", {{"bones", text}, {"bad", "[\"a\",2]"}}};
    const TemplateComponent second{"Probe", {{"bones", text}, {"other", "[\"x\"]"}}};
    readBothWays(log, first, a, second, b,
                 [&](const ComponentFields& fa, const ComponentFields& fb) {
                     const std::vector<std::string> expected = {"root/hip", "root/hip/spine",
                                                                "\xc3\xad", ""};
                     EXPECT_EQ(fa.texts("bones"), expected);
                     EXPECT_EQ(fb.texts("bones"), expected);
                     EXPECT_EQ(*fa.sharedTexts("bones"), expected);
                     EXPECT_EQ(fb.texts("other"), (std::vector<std::string>{"x"}));
                     // Each turn reads the bad list twice, once through each method, so the count
                     // climbs 1, 2, 3, 4.
                     std::size_t reports = 0;
                     for (int read = 0; read < 2; ++read) {
                         EXPECT_TRUE(fa.texts("bad").empty());
                         EXPECT_EQ(log.count("field bad = "), ++reports);
                         // An unreadable list still gives something that can be dereferenced: an
                         // empty list, not null.
                         EXPECT_TRUE(fa.sharedTexts("bad")->empty());
                         EXPECT_EQ(log.count("field bad = "), ++reports);
                     }
                     EXPECT_TRUE(fa.texts("missing").empty());
                     EXPECT_FALSE(fb.failed());
                     // The last read through fa was of a missing field, yet failed() still holds
                     // the earlier failure.
                     EXPECT_TRUE(fa.failed());
                 });
}

TEST_F(ComponentRegistryTest, ATypeOrAClassRegisteredTwiceIsAProgrammingError) {
    auto& kinds = ComponentRegistry::shared();
    EXPECT_THROW(addLamp(kinds), std::logic_error);
    // The name is new but the class is already registered, which is refused just like a repeated
    // name.
    EXPECT_THROW(
        kinds.add<Lamp>(
            "OtherLamp",
            [](Object& o, const ComponentFields&) -> Lamp& { return o.addBehaviour<Lamp>(); },
            nullptr),
        std::logic_error);
    // Removing by name has to free the class as well, or adding Lamp again below would still
    // throw.
    kinds.remove("Lamp");
    EXPECT_FALSE(kinds.contains("Lamp"));
    EXPECT_NO_THROW(addLamp(kinds));
}

// Uses no fixture, since the fixture would already hold a runtime. The inner block ends the first
// run before the second starts.
TEST(ComponentRegistry, EachRunHasItsOwnRegistry) {
    {
        engine::Runtime first(std::make_unique<engine::ManualClock>());
        addLamp(ComponentRegistry::shared());
        EXPECT_TRUE(ComponentRegistry::shared().contains("Lamp"));
    }
    engine::Runtime second(std::make_unique<engine::ManualClock>());
    EXPECT_FALSE(ComponentRegistry::shared().contains("Lamp"));
}

// A template asset reads its tree once for all its copies: each copy has the objects,
// placements, components, fields, callbacks and reports of a copy read afresh from the tree.
TEST_F(ComponentRegistryTest, CopiesOfATemplateAssetMatchCopiesReadAfresh) {
    const std::string clips =
        "[{\"name\":\"run\",\"length\":0.5,\"loop\":true},{\"name\":\"idle\"}]";
    // Readable and unreadable values are mixed on purpose, because both ways of copying must agree
    // on reports as well as on results. The root's lamp points at body, which is built after it.
    TemplateNode root{
        "Actor",
        true,
        8,
        // A field named twice reads as its first.
        {{"CharacterController",
          {{"radius", "0.4"}, {"height", " 1.8 "}, {"center", "0,0.9,0"}, {"radius", "0.7"}}},
         {"Lamp", {{"range", "2.5x"}, {"colour", "[0.5 0.25 1]"}, {"target", "body"}}},
         {"Marker", {{"kind", "hero"}}}},
        {}};
    // Negative zero equals zero when compared as a number but has different bits, so only a
    // bytewise comparison can notice a difference here.
    root.rotation = {-0.0f, 0.0f, 0.0f};
    TemplateNode bone{"Bip001", true, 0, {}, {TemplateNode{"head"}}};
    bone.rotation = {0.0f, 90.0f, -15.5f};
    bone.children[0].position = {0, 0.5f, 0.6f};
    TemplateNode body{
        "body",
        true,
        0,
        {{"Animator", {{"speed", "1.25"}, {"cullingMode", "nope"}}},
         {"SkinnedMeshRenderer",
          {{"bones", "[\"Bip001\",\"Bip001/head\",\"gone\"]"},
           {"rootBone", "Bip001"},
           {"boundsCenter", "[0, 0.35, 0]"},
           {"boundsSize", "[0.4,0.7]"}}},
         {"SkinningPlayer", {{"clips", clips}, {"speed", "2"}}},
         {"BoxCollider", {{"size", "[1,2,3]"}, {"isTrigger", "1"}, {"enabled", "false"}}},
         {"SphereCollider", {{"radius", "0.5"}, {"enabled", "maybe"}}}},
        {}};
    body.scale = {2, 2, 2};
    // An inactive object, so its lamp is created but not enabled. Its names list has a number in
    // it and does not read.
    TemplateNode shadow{
        "shadow", false, 0, {{"Lamp", {{"range", "7"}, {"names", "[\"a\",1]"}}}}, {}};
    // The order fixes the indices used below. Depth first, the objects are Actor 0, Bip001 1, head
    // 2, body 3 and shadow 4.
    root.children = {bone, body, shadow};
    const auto tpl = std::make_shared<const engine::ObjectTemplate>("actor", root);

    // Each copy's objects depth first, with its lamps' callbacks and what they found.
    struct Copy {
        TemplateNode snapshot;
        std::vector<glm::quat> rotations;
        std::vector<std::string> lamps;
        std::size_t warnings;
    };
    // Builds one copy, either through the asset or straight from the same tree, and records what
    // can be compared. The log is cleared first, so the warnings counted belong to this copy
    // alone.
    const auto copy = [&](bool fromAsset) {
        log.clear();
        Object& made = fromAsset ? engine::instantiateTemplate(*tpl)
                                 : engine::instantiateTemplate(tpl->root());
        Copy c{engine::snapshot(made), {}, {}, log.count("template object")};
        std::vector<Object*> open{&made};
        while (!open.empty()) {
            Object* o = open.back();
            open.pop_back();
            c.rotations.push_back(o->transform().localRotation());
            for (Lamp* l : o->getBehaviours<Lamp>()) {
                std::string seen = l->targetSeenAtBuild;
                for (const auto& call : l->calls) seen += " " + call;
                c.lamps.push_back(seen);
            }
            // Children go onto the stack in reverse, so the first child is taken off first and the
            // walk follows tree order.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                open.push_back(*it);
        }
        return c;
    };
    const Copy afresh = copy(false);
    // Guards the comparison of warnings below, which would prove nothing if both counts were 0.
    EXPECT_GT(afresh.warnings, 0u);
    ASSERT_EQ(afresh.lamps.size(), 2u);
    // The target's first component comes first, then the lamp's callbacks, each after a space. The
    // root's lamp found the Animator on body even though body was built later.
    EXPECT_EQ(afresh.lamps[0], "Animator created enabled");
    // More than one copy is made, so a copy that depends on state left by the one before it would
    // show.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("copy " + std::to_string(n) + " of the asset");
        const Copy ready = copy(true);
        EXPECT_EQ(ready.snapshot, afresh.snapshot);
        ASSERT_EQ(ready.rotations.size(), afresh.rotations.size());
        // Bytes are compared because == treats 0 and -0 as equal. The size check above keeps the
        // index within both lists.
        for (std::size_t i = 0; i < ready.rotations.size(); ++i)
            EXPECT_EQ(std::memcmp(&ready.rotations[i], &afresh.rotations[i], sizeof(glm::quat)), 0)
                << "object " << i;
        EXPECT_EQ(ready.lamps, afresh.lamps);
        EXPECT_EQ(ready.warnings, afresh.warnings);
    }
    // Placement as the tree gives it: an object not turned stands as one turned by 0.
    const glm::quat straight = engine::quatFromEuler(root.rotation);
    EXPECT_EQ(std::memcmp(&afresh.rotations[0], &straight, sizeof straight), 0);
    const glm::quat turned = engine::quatFromEuler(bone.rotation);
    EXPECT_EQ(std::memcmp(&afresh.rotations[1], &turned, sizeof turned), 0);
}

// Kinds added or removed after copies were made count for the next copy of a template asset.
TEST_F(ComponentRegistryTest, CopiesOfATemplateAssetFollowTheKindsOfTheirTime) {
    // Not registered at first, so "Bell" starts out as an unknown type in this run.
    struct Bell : engine::Cloneable<Bell> {
        float pitch = 0;
    };
    const TemplateNode root{
        "Tower", true, 0, {{"Bell", {{"pitch", "3"}}}, {"Lamp", {{"range", "2"}}}}, {}};
    // One asset serves all three copies while the registry changes in between, so a choice of
    // kinds kept from an earlier copy would give the wrong list.
    const engine::ObjectTemplate tpl("tower", root);
    // Tells for each component, in order, whether it was built by a registered kind or kept as raw
    // template data.
    const auto types = [](const Object& o) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < o.behaviourCount(); ++i) {
            const engine::Behaviour* b = o.behaviour(i);
            out.push_back(dynamic_cast<const engine::TemplateData*>(b) ? "data" : "kind");
        }
        return out;
    };
    auto& kinds = ComponentRegistry::shared();
    EXPECT_EQ(types(engine::instantiateTemplate(tpl)), (std::vector<std::string>{"data", "kind"}));
    kinds.declare<Bell>("Bell", {engine::kind::field<&Bell::pitch>("pitch")});
    Object& rung = engine::instantiateTemplate(tpl);
    EXPECT_EQ(types(rung), (std::vector<std::string>{"kind", "kind"}));
    EXPECT_EQ(rung.getBehaviour<Bell>()->pitch, 3);
    kinds.remove("Lamp");
    EXPECT_EQ(types(engine::instantiateTemplate(tpl)), (std::vector<std::string>{"kind", "data"}));
}

TEST_F(ComponentRegistryTest, CopiesOfInstantiatedTemplatesKeepTheirComponents) {
    TemplateNode root{"Room", true, 0, {{"Lamp", {{"range", "3"}}}, {"Marker", {{"a", "b"}}}}, {}};
    Object& room = engine::instantiateTemplate(root);
    // Copies the live object instead of building from the template again, so both the built Lamp
    // and the raw Marker data must survive cloning.
    Object& copy = Object::instantiate(room);
    EXPECT_EQ(engine::snapshot(copy), engine::snapshot(room));
}

TEST_F(ComponentRegistryTest, TreeDumpShowsFlagsPlacementAndEveryComponent) {
    // Never registered, so its description falls back on a name for the class. The exact spelling
    // is left open: the test only requires "Mover" in it and puts the name it got into the
    // expected dump.
    struct Mover : engine::Cloneable<Mover> {};
    TemplateNode root{"Room", true, 3, {}, {}};
    root.tag = "Form";
    root.position = {5, 0, 0};
    root.rotation = {0, 90, 0};
    root.scale = {2, 2, 2};
    root.components = {{"Lamp", {{"range", "0.3"}, {"names", "[\"a b\"]"}}},
                       {"Marker", {{"note", "two words"}, {"empty", ""}}}};
    TemplateNode shelf{"Shelf", false, 0, {{"Lamp", {{"enabled", "false"}}}}, {}};
    // Gives the world position in the dump: [0,1,1] scaled by 2 is [0,2,2], turned 90 degrees
    // about y is [2,2,0], and moved by the parent's [5,0,0] is [7,2,0].
    shelf.position = {0, 1, 1};
    root.children.push_back(shelf);
    Object& room = engine::instantiateTemplate(root);
    room.child(0)->addBehaviour<Mover>();

    const std::string mover = engine::describeComponent(*room.child(0)->getBehaviour<Mover>()).type;
    EXPECT_NE(mover.find("Mover"), std::string::npos);
    // Texts that are empty or hold spaces or quotes are written in quotes, others bare. The
    // "enabled" field shows only on the lamp that is switched off.
    EXPECT_EQ(engine::dumpTree(room),
              "Room active=1/1 layer=3 tag=Form\n"
              "  local position=[5,0,0] rotation=[0,90,0] scale=[2,2,2]\n"
              "  world position=[5,0,0] rotation=[0,90,0] scale=[2,2,2]\n"
              "  [Lamp] range=0.3 colour=[1,1,1,1] names=\"[\\\"a b\\\"]\"\n"
              "  [Marker data] note=\"two words\" empty=\"\"\n"
              "  Shelf active=0/0 layer=0 tag=\"\"\n"
              "    local position=[0,1,1] rotation=[0,0,0] scale=[1,1,1]\n"
              "    world position=[7,2,0] rotation=[0,90,0] scale=[2,2,2]\n"
              "    [Lamp] enabled=false range=1 colour=[1,1,1,1]\n"
              "    [" +
                  mover + "]\n");
    // Room is the only top-level object of this runtime's world, so dumping the world gives the
    // same text.
    EXPECT_EQ(engine::dumpWorld(rt.world()), engine::dumpTree(room));
}

// Names and fields come from package bytes, which need not be UTF-8.
TEST_F(ComponentRegistryTest, TreeDumpWritesTextsThatAreNotUtf8) {
    // The byte 80 cannot stand alone in UTF-8. The space after it also ends the hex escape, which
    // would otherwise take in following hex digits.
    TemplateNode root{"bad \x80 name", true, 0, {{"Lamp", {{"names", "[\"ok\"]"}}}}, {}};
    root.components.push_back({"Marker", {{"note", "x \xff"}}});
    Object& o = engine::instantiateTemplate(root);
    // Set on the built component, so the dump gets the bad byte from the Lamp writer and not from
    // template text. c3 opens a two-byte sequence that never finishes.
    o.getBehaviour<Lamp>()->names = {"\xc3"};
    const std::string dump = engine::dumpTree(o);
    // Each bad byte comes out as ef bf bd, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_NE(dump.find("\"bad \xef\xbf\xbd name\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("names=\"[\\\"\xef\xbf\xbd\\\"]\""), std::string::npos) << dump;
}

TEST_F(ComponentRegistryTest, SnapshotGivesBackTheTemplateItWasBuiltFrom) {
    // Fields are given in the order and form the Lamp writer uses, with all four colour numbers,
    // because the snapshot is compared as text.
    TemplateNode root{"Room", true, 2, {{"Lamp", {{"range", "4"}, {"colour", "[0,0,1,1]"}}}}, {}};
    root.tag = "Form";
    root.position = {1, 2, 3};
    root.rotation = {10, 20, 30};
    TemplateNode shelf{"Shelf", false, 5, {{"Marker", {{"x", "1"}}}}, {}};
    shelf.scale = {1, 2, 3};
    root.children.push_back(shelf);
    Object& room = engine::instantiateTemplate(root);

    TemplateNode back = engine::snapshot(room);
    // Euler angles come back through a quaternion.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back.rotation[i], root.rotation[i], 1e-3);
    // The angles were checked with a tolerance above; putting the originals back lets everything
    // else be compared exactly.
    back.rotation = root.rotation;
    EXPECT_EQ(back, root);
}

}  // namespace

// ---------------------------------------------------------------- declared kinds

enum class Beam { Narrow, Wide, Flood };
// Links each value to its text in templates. A text not listed here, such as "Sideways", is
// reported and leaves the field at its default.
constexpr engine::Named<Beam> kBeams[] = {
    {Beam::Narrow, "Narrow"}, {Beam::Wide, "Wide"}, {Beam::Flood, "Flood"}};

struct Fixture : engine::Behaviour {
    int sockets = 1;
};
// Has a member for each way of declaring a field used below: plain, named value, colour, getter
// and setter, references to objects and components, a list of references, and one read by hand.
struct Spot : engine::Cloneable<Spot, Fixture> {
    float range = 2;
    Beam beam = Beam::Narrow;
    glm::vec4 tint{1};
    engine::Ref<Object> aim;
    engine::Ref<Lamp> twin;
    std::vector<engine::Ref<Object>> lit;
    // Shows whether the setter ran at all, which an empty label alone would not tell.
    int setterCalls = 0;
    std::string label;
    const std::string& name() const { return label; }
    void setName(std::string n) {
        ++setterCalls;
        label = std::move(n);
    }
    std::string note;  // read by hand from two template fields
    bool built = false;
};

// Kept apart from Spot's own list so that a kind derived from Fixture can extend it. The base
// fields come first in what is written.
const engine::KindFields<Fixture> kFixtureFields = {
    engine::kind::field<&Fixture::sockets>("sockets")};

// Relies on Lamp being registered in the same registry: otherwise "Lamp" in a tree would stay
// template data and twin would have no component to point at.
void declareSpot(ComponentRegistry& kinds) {
    namespace kind = engine::kind;
    kinds.declare<Spot>(
        "Spot",
        kind::extend<Spot>(
            kFixtureFields,
            {kind::field<&Spot::range>("range"), kind::field<&Spot::beam>("beam", kBeams),
             kind::color<&Spot::tint>("tint"), kind::property<&Spot::name, &Spot::setName>("name"),
             kind::object<&Spot::aim>("aim"), kind::component<&Spot::twin>("twin"),
             kind::objects<&Spot::lit>("lit"),
             kind::custom<Spot>(
                 "note",
                 [](Spot& s, const ComponentFields& f) {
                     // Joins two template fields into one member: "a" and "b" become "a/b".
                     s.note = f.text("noteHead") + "/" + f.text("noteTail");
                 },
                 [](const Spot& s, FieldWriter& out) {
                     // Splits at the first slash, undoing the join. Without a slash, find gives
                     // npos and the whole note becomes the head.
                     const auto slash = s.note.find('/');
                     out.text("noteHead", s.note.substr(0, slash));
                     // The test for npos is needed because npos + 1 wraps to 0, and the tail would
                     // then repeat the whole note.
                     out.text("noteTail",
                              slash == std::string::npos ? "" : s.note.substr(slash + 1));
                 })}),
        [](Spot& s, const ComponentFields&) { s.built = true; });
}

TEST_F(ComponentRegistryTest, ADeclaredKindReadsAndWritesEveryFieldFromOneList) {
    declareSpot(ComponentRegistry::shared());
    TemplateNode root{"Stage", true, 0, {}, {}};
    // Rig comes before Actor and Other, so every reference it holds points at an object later in
    // the tree.
    root.children.push_back({"Rig",
                             true,
                             0,
                             {{"Spot",
                               {{"sockets", "3"},
                                {"range", "7.5"},
                                {"beam", "Flood"},
                                {"tint", "[1,0.5,0]"},
                                {"name", "left"},
                                {"aim", "Actor"},
                                {"twin", "Other"},
                                {"lit", R"(["Actor", "Other"])"},
                                {"noteHead", "a"},
                                {"noteTail", "b"}}}},
                             {}});
    root.children.push_back({"Actor", true, 0, {}, {}});
    root.children.push_back({"Other", true, 0, {{"Lamp", {}}}, {}});
    // Its only field cannot be read, so it shows both the defaults and the report.
    root.children.push_back({"Plain", true, 0, {{"Spot", {{"beam", "Sideways"}}}}, {}});
    Object& stage = engine::instantiateTemplate(root);

    const Spot& spot = *stage.findChild("Rig")->getBehaviour<Spot>();
    EXPECT_EQ(spot.sockets, 3);
    EXPECT_FLOAT_EQ(spot.range, 7.5f);
    EXPECT_EQ(spot.beam, Beam::Flood);
    EXPECT_EQ(spot.tint, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(spot.name(), "left");
    EXPECT_EQ(spot.aim.get(), stage.findChild("Actor"));
    // The lamp on Other is built after the spot: the reference is set once the tree is.
    EXPECT_EQ(spot.twin.get(), stage.findChild("Other")->getBehaviour<Lamp>());
    ASSERT_EQ(spot.lit.size(), 2u);
    EXPECT_EQ(spot.lit[1].get(), stage.findChild("Other"));
    EXPECT_EQ(spot.note, "a/b");
    EXPECT_TRUE(spot.built);

    // Fields left out keep the defaults (no setter runs); a bad name is reported.
    const Spot& plain = *stage.findChild("Plain")->getBehaviour<Spot>();
    EXPECT_EQ(plain.setterCalls, 0);
    EXPECT_EQ(plain.beam, Beam::Narrow);
    EXPECT_EQ(log.count("field beam = \"Sideways\""), 1u);

    // The description writes the base class's fields first, then the class's, in order.
    const TemplateComponent described = engine::describeComponent(spot);
    std::vector<std::string> names;
    for (const auto& f : described.fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"sockets", "range", "beam", "tint", "name", "aim",
                                               "twin", "lit", "noteHead", "noteTail"}));
    // References are written back as paths and lists in compact JSON: the space after the comma in
    // the input is gone.
    EXPECT_EQ(*described.field("twin"), "Other");
    EXPECT_EQ(*described.field("lit"), R"(["Actor","Other"])");

    // Built again from its snapshot, the tree comes back the same.
    const TemplateNode once = engine::snapshot(stage);
    EXPECT_EQ(engine::snapshot(engine::instantiateTemplate(once)), once);
}

TEST_F(ComponentRegistryTest, EveryValueFieldOfADeclaredKindComesBackAsItWasRead) {
    declareSpot(ComponentRegistry::shared());
    // Makes sure Spot is registered, as the filter below picks kinds by that name and would
    // otherwise match none.
    const auto* spot = ComponentRegistry::shared().find("Spot");
    ASSERT_NE(spot, nullptr);
    testsupport::checkDeclaredKindsRoundTrip(
        ComponentRegistry::shared(), [](const std::string& type) { return type == "Spot"; });
}
