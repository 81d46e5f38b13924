#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "combat/SkillFileFixtures.h"
#include "combat/SkillFileReader.h"
#include "combat/SkillInfo.h"
#include "combat/SkillResourcesManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "support/PackageRootFixture.h"

namespace {

using combat::BaseSkillEvent;
using combat::SkillInfo;
using skilltest::json;

// Source keys that do not stand for a field of the parsed event.
const std::set<std::string> kNotFields{"type",    "children", "comment", "rect",     "layout",
                                       "oldFlag", "oldInt",   "oldBool", "oldFloat", "oldVector"};

void expectSame(const json& want, const json& got, const std::string& where) {
    if (want.is_number()) {
        ASSERT_TRUE(got.is_number()) << where;
        const double w = want.get<double>();
        EXPECT_NEAR(got.get<double>(), w, 1e-6 * std::max(1.0, std::abs(w))) << where;
    } else if (want.is_array()) {
        ASSERT_TRUE(got.is_array()) << where;
        ASSERT_EQ(got.size(), want.size()) << where;
        for (std::size_t i = 0; i < want.size(); ++i)
            expectSame(want[i], got[i], where + "[" + std::to_string(i) + "]");
    } else if (want.is_object()) {
        for (const auto& [key, value] : want.items())
            expectSame(value, got.at(key), where + "." + key);
    } else {
        EXPECT_EQ(got, want) << where;
    }
}

// The parsed event carries every field its source gives, and so do its children, which point
// back at it and at its skill.
void expectEvent(const json& source, const BaseSkillEvent& event, const std::string& where) {
    const json& type = source.at("type");
    EXPECT_EQ(event.type, type.is_string() ? skillfile::eventTypeOf(type.get<std::string>())
                                           : type.get<int32_t>())
        << where;
    const json got = skilltest::dump(event);
    for (const auto& [key, value] : source.items()) {
        if (kNotFields.count(key)) continue;
        ASSERT_TRUE(got.contains(key)) << where << ": no field " << key;
        expectSame(value, got.at(key), where + "." + key);
    }
    const std::size_t children = source.contains("children") ? source.at("children").size() : 0;
    ASSERT_EQ(event.childrenEvents.size(), children) << where;
    for (std::size_t i = 0; i < children; ++i) {
        const BaseSkillEvent& child = *event.childrenEvents[i];
        EXPECT_EQ(child.parent, &event) << where;
        EXPECT_EQ(child.skillInfo, event.skillInfo) << where;
        expectEvent(source.at("children")[i], child,
                    where + ".children[" + std::to_string(i) + "]");
    }
}

void expectTable(const json& source, const combat::SkillConfigTable& table) {
    for (const auto& skill : source.at("skills")) {
        const int32_t id = skill.at("id").get<int32_t>();
        auto it = table.find(id);
        ASSERT_NE(it, table.end()) << "skill " << id;
        const SkillInfo& info = *it->second;
        EXPECT_EQ(info.skillConfigId, id);
        const json& events = skill.at("events");
        ASSERT_EQ(info.rootEventList.size(), events.size()) << "skill " << id;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(info.rootEventList[i]->parent, nullptr);
            EXPECT_EQ(info.rootEventList[i]->skillInfo, &info);
            expectEvent(events[i], *info.rootEventList[i],
                        "skill " + std::to_string(id) + ".events[" + std::to_string(i) + "]");
        }
    }
}

void collectTypes(const BaseSkillEvent& event, std::set<int32_t>& types) {
    types.insert(event.type);
    for (const auto& child : event.childrenEvents) collectTypes(*child, types);
}

TEST(SkillFile, TheSampleSkillSetParsesToTheFieldsItsSourceWrites) {
    const json source = skilltest::sampleSource();
    std::string error;
    const auto table = combat::readSkillFile(skilltest::build(source), &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->size(), source.at("skills").size());
    expectTable(source, *table);
    std::set<int32_t> types;
    for (const auto& [id, info] : *table)
        for (const auto& root : info->rootEventList) collectTypes(*root, types);
    EXPECT_EQ(types.size(), 23u) << "every event type 0-22 stands in the sample";
    // The chain lightning's special record.
    const auto& magic =
        static_cast<const combat::SkillEventMagic&>(*table->at(301)->rootEventList[1]);
    ASSERT_NE(magic.bf, nullptr);
    EXPECT_EQ(magic.bf->name, "ChainLighting");
}

// The conditional fields the sample does not show, and what stays at its default when the
// file does not carry it.
TEST(SkillFile, ConditionalFieldsAreReadOnlyWhenTheirConditionHolds) {
    const json source{{"skills", json::array({skilltest::skill(1, R"([
        {"type": "Damage", "hitEffectId": 0, "dmgPhase": 4},
        {"type": "Damage", "damageType": 0, "hitEffectId": -1, "dmgPhase": 5, "soundId": []},
        {"type": "Magic", "magicType": 2, "speed": 3},
        {"type": "Magic", "magicType": 4, "spType": 1, "speed": 4},
        {"type": "Buff", "layout": "old", "buffId": 8, "oldFlag": false, "oldBool": true,
         "oldFloat": 2, "damagePosType": 6, "oldVector": [1, 2, 3]},
        {"type": "Camera", "cameraType": 7},
        {"type": "ActorFX", "targetType": 1, "rfxType": 5},
        {"type": "FSFX", "fsType": 1, "sceneColor": [1, 2, 3, 4], "sceneTime": 1, "amount": 2},
        {"type": "FSFX", "fsType": -1},
        {"type": "Pos", "randPosType": 1, "posNum": 2, "range": 3, "warning": false},
        {"type": "Gather", "damageType": 0},
        {"type": "DirMovement", "damageType": 0, "damagePosType": 2, "moveDis": 5},
        {"type": "Recovery", "buffId": 3, "isAoe": false, "isSelf": true, "range": 1},
        {"type": 15, "endLess": true, "interval": 0.25}
    ])")})}};
    std::string error;
    const auto table = combat::readSkillFile(skilltest::build(source), &error);
    ASSERT_TRUE(table) << error;
    expectTable(source, *table);
    const auto& events = table->at(1)->rootEventList;
    using namespace combat;
    EXPECT_EQ(static_cast<const SkillEventDamage&>(*events[0]).hitEffectOffset, glm::vec3(0.0f));
    EXPECT_EQ(static_cast<const SkillEventMagic&>(*events[2]).spType, 1) << "not in the file";
    EXPECT_EQ(static_cast<const SkillEventMagic&>(*events[3]).bf, nullptr);
    const auto& old = static_cast<const SkillEventBuff&>(*events[4]);
    EXPECT_EQ(old.damageType, 0);
    EXPECT_FALSE(old.isSelf);
    EXPECT_EQ(static_cast<const SkillEventActorFX&>(*events[6]).fxTex, "Flow_light");
    EXPECT_EQ(static_cast<const SkillEventFSFX&>(*events[8]).amount, 1) << "default";
    EXPECT_EQ(static_cast<const SkillEventRecovery&>(*events[12]).flagType, 1) << "default";
    EXPECT_EQ(events[13]->times, 1) << "an endless event carries no times";
}

TEST(SkillFile, OnlyRootActionsAndMiscsMakeTheTotalsAndPhasesAreFoundAtAnyDepth) {
    const auto table = combat::readSkillFile(skilltest::file({
        skilltest::skill(7, R"([
            {"type": "Misc", "hitRecoveryTime": 0.2},
            {"type": "Action", "hitRecoveryTime": 0.5, "skillCancelTime": 0.3, "comboWaitTime": 0.4},
            {"type": "Action", "hitRecoveryTime": 0.25, "skillCancelTime": 0.2,
             "comboWaitTime": 0.9, "children": [
                {"type": "Action", "hitRecoveryTime": 5, "skillCancelTime": 5, "comboWaitTime": 5},
                {"type": "Misc", "hitRecoveryTime": 5}]},
            {"type": "Damage", "name": "first", "dmgPhase": 1},
            {"type": "Flow", "children": [
                {"type": "Flow", "children": [
                    {"type": "Damage", "name": "deep", "dmgPhase": 2},
                    {"type": "Magic", "name": "missile", "dmgPhase": 3}]},
                {"type": "Damage", "name": "second", "dmgPhase": 1}]}
        ])"),
        skilltest::skill(8, "[]"),
    }));
    ASSERT_TRUE(table);
    const SkillInfo& info = *table->at(7);
    EXPECT_NEAR(info.totleHitRecoverTime, 0.95f, 1e-6);
    EXPECT_NEAR(info.totleSkillCancelTime, 0.5f, 1e-6);
    EXPECT_NEAR(info.comboMaxWaitTime, 0.9f, 1e-6) << "the last root action's";
    ASSERT_EQ(info.dmgEventList.size(), 2u);
    EXPECT_EQ(info.dmgEventList.at(1)->name, "second") << "a later event of the phase wins";
    EXPECT_EQ(info.dmgEventList.at(2)->name, "deep") << "three levels down";
    ASSERT_EQ(info.magicEventList.size(), 1u);
    EXPECT_EQ(info.magicEventList.at(3)->name, "missile");
    EXPECT_TRUE(info.hasMagic);
    const SkillInfo& empty = *table->at(8);
    EXPECT_TRUE(empty.rootEventList.empty());
    EXPECT_EQ(empty.totleHitRecoverTime, 0);
    EXPECT_EQ(empty.totleSkillCancelTime, 0);
    EXPECT_FALSE(empty.hasMagic);
}

TEST(SkillFile, TheCountIsTwoBytesLowFirstAndALaterRecordReplacesItsId) {
    std::vector<json> skills;
    for (int id = 1; id <= 300; ++id) skills.push_back(skilltest::skill(id % 299 + 1, "[]"));
    const auto bytes = skilltest::file(skills);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x2C);
    EXPECT_EQ(bytes[1], 0x01);
    const auto table = combat::readSkillFile(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 299u) << "300 records, one id twice";
}

// Hand-written files that lie about their sizes.
struct Malformed {
    const char* name;
    std::function<void(skillfile::SkillFileWriter&)> write;
    const char* error;
};

void header(skillfile::SkillFileWriter& w, int32_t roots) {
    w.byte(1);
    w.byte(0);
    w.int32(5);
    w.int32(roots);
}
// The common header of an event up to its payload, with a one-byte name.
void eventHead(skillfile::SkillFileWriter& w, int32_t type) {
    w.int32(type);
    w.string("N");
    for (int i = 0; i < 5; ++i) w.float32(0);
    w.boolean(false);
    w.boolean(false);
    w.int32(1);
    w.float32(0);
    w.boolean(false);
    w.boolean(false);
}
void padding(skillfile::SkillFileWriter& w, int bytes) {
    for (int i = 0; i < bytes; ++i) w.byte(0);
}

TEST(SkillFile, MalformedFilesAreRejectedWithTheirReason) {
    const std::vector<Malformed> cases{
        {"an unknown event type",
         [](auto& w) {
             header(w, 1);
             eventHead(w, 23);
             padding(w, 64);
         },
         "unknown event type 23"},
        {"a negative root count", [](auto& w) { header(w, -1); }, "negative root event count"},
        {"more roots than bytes",
         [](auto& w) {
             header(w, 0x7FFFFFFF);
             padding(w, 100);
         },
         "root event"},
        {"a negative child count",
         [](auto& w) {
             header(w, 1);
             eventHead(w, 15);
             w.int32(-3);
         },
         "negative child event count"},
        {"more children than bytes",
         [](auto& w) {
             header(w, 1);
             eventHead(w, 15);
             w.int32(1000);
             padding(w, 200);
         },
         "child event"},
        {"a negative state count",
         [](auto& w) {
             header(w, 1);
             eventHead(w, 6);
             w.int32(-1);
             w.int32(0);
         },
         "negative state count"},
        {"more sounds than bytes",
         [](auto& w) {
             header(w, 1);
             eventHead(w, 8);
             w.float32(1);
             w.int32(1 << 30);
             w.int32(0);
         },
         "sound"},
        {"a string longer than the file",
         [](auto& w) {
             header(w, 1);
             w.int32(15);
             for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) w.byte(b);
             padding(w, 40);
         },
         "string of"},
        {"a string length of six bytes",
         [](auto& w) {
             header(w, 1);
             w.int32(15);
             for (uint8_t b : {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) w.byte(b);
             padding(w, 40);
         },
         "five bytes"},
        {"more records than bytes",
         [](auto& w) {
             w.byte(0xFF);
             w.byte(0xFF);
             padding(w, 16);
         },
         "skill records"},
        {"no count", [](auto& w) { w.byte(1); }, "ends at byte"},
    };
    for (const auto& c : cases) {
        skillfile::SkillFileWriter w;
        c.write(w);
        std::string error;
        EXPECT_FALSE(combat::readSkillFile(w.bytes(), &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// A gather's width and length follow its damage type whatever it is; only the position type
// waits on a damage type other than 0.
TEST(SkillFile, AGathersWidthAndLengthAreReadWhateverItsDamageType) {
    for (const int32_t damageType : {0, 2}) {
        skillfile::SkillFileWriter w;
        header(w, 1);
        eventHead(w, 20);
        w.int32(damageType);
        if (damageType != 0) w.int32(7);
        w.float32(2.5f);
        w.float32(4);
        w.int32(0);  // no children
        std::string error;
        const auto table = combat::readSkillFile(w.bytes(), &error);
        ASSERT_TRUE(table) << damageType << ": " << error;
        const auto& gather =
            static_cast<const combat::SkillEventGather&>(*table->at(5)->rootEventList.at(0));
        EXPECT_EQ(gather.damagePosType, damageType != 0 ? 7 : 0);
        EXPECT_EQ(gather.width, 2.5f) << damageType;
        EXPECT_EQ(gather.length, 4) << damageType;
    }
}

TEST(SkillFile, BytesAfterTheLastRecordAreLeftUnreadWithAWarning) {
    auto bytes = skilltest::build(skilltest::sampleSource());
    bytes.insert(bytes.end(), {1, 2, 3});
    engine::LogCapture logs;
    EXPECT_TRUE(combat::readSkillFile(bytes));
    EXPECT_EQ(logs.count("3 bytes after the last", engine::LogLevel::Warning), 1u);
}

// A list may hold so many entries and a file so many in all: at the budget a file reads, one
// past it is refused, however few bytes the entries take.
TEST(SkillFile, CountsPastTheBudgetsAreRefusedAtTheirEdge) {
    using combat::SkillFileReader;
    // One skill of `roots` sound events, each with `ids` empty sound ids.
    auto sounds = [](int64_t roots, int64_t ids) {
        skillfile::SkillFileWriter w;
        header(w, static_cast<int32_t>(roots));
        for (int64_t r = 0; r < roots; ++r) {
            eventHead(w, 8);
            w.float32(1);
            w.int32(static_cast<int32_t>(ids));
            for (int64_t i = 0; i < ids; ++i) w.string("");
            w.int32(0);
        }
        return w.bytes();
    };
    const int64_t list = SkillFileReader::kMaxListEntries;
    // roots + roots x ids entries in all.
    const int64_t roots = SkillFileReader::kMaxEntries / list;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;  // none: the file reads
    } cases[]{
        {"a list at its budget", sounds(1, list), nullptr},
        {"a list past it", sounds(1, list + 1), "a list may hold"},
        {"a file at its budget", sounds(roots, list - 1), nullptr},
        {"a file past it", sounds(roots, list), "a file may hold"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto table = combat::readSkillFile(c.bytes, &error);
        if (c.error == nullptr) {
            EXPECT_TRUE(table) << c.name << ": " << error;
        } else {
            EXPECT_FALSE(table) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(SkillFile, EveryCutOfTheSampleFileIsRejected) {
    const auto bytes = skilltest::build(skilltest::sampleSource());
    ASSERT_TRUE(combat::readSkillFile(bytes));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string error;
        ASSERT_FALSE(combat::readSkillFile({bytes.data(), cut}, &error)) << "cut at " << cut;
        ASSERT_FALSE(error.empty());
    }
}

TEST(SkillFile, NestingIsBoundedAtSixtyFourLevels) {
    auto nested = [](int depth) {
        json event{{"type", "Flow"}};
        for (int i = 1; i < depth; ++i) event = json{{"type", "Flow"}, {"children", {event}}};
        json events = json::array({event});
        return skilltest::file({json{{"id", 1}, {"events", events}}});
    };
    EXPECT_TRUE(combat::readSkillFile(nested(64)));
    std::string error;
    EXPECT_FALSE(combat::readSkillFile(nested(65), &error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
}

TEST(SkillFile, TheBuilderRefusesWhatTheFileCannotMean) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"([{"type": "Sound", "soundChance": 70}])", "probability"},
        {R"([{"type": "Sound", "soundChanse": 0.5}])", "unknown field \"soundChanse\""},
        {R"([{"type": "Blast"}])", "unknown type"},
        {R"([{"type": 23}])", "no event type 23"},
        {R"([{"type": "Flow", "endLess": true, "times": 3}])", "endless"},
        {R"([{"type": "Buff", "layout": "old", "buffId": -100000}])", "old layout"},
    };
    for (const auto& [events, why] : cases) {
        try {
            skilltest::file({skilltest::skill(1, events)});
            ADD_FAILURE() << events;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

// --- the resources: the table, its reloads and the registry ---

class SkillResources : public ::testing::Test {
protected:
    combat::SkillResourcesManager& resources() {
        return combat::SkillResourcesManager::getInstance();
    }
    engine::Runtime runtime;
    engine::LogCapture capture;
};

TEST_F(SkillResources, AReloadReplacesByIdAndAFailedOneChangesNothingAndIsReported) {
    auto& r = resources();
    std::vector<std::string> reported;
    r.LOAD_FAILED.add(foundation::Delegate<void(const std::string&)>::fromCallable(
        [&](const std::string& why) { reported.push_back(why); }));
    ASSERT_TRUE(r.loadBytes(skilltest::file(
        {skilltest::skill(1, R"([{"type": "Flow"}])"), skilltest::skill(2, "[]")})));
    EXPECT_TRUE(r.isComplete);
    const auto first = r.getSkillConfigShared(1);

    // A resource update: start-up reads the file again. The new record of id 1 comes first,
    // then the file breaks: nothing of it may stay.
    r.isComplete = false;
    skillfile::SkillFileWriter broken;
    broken.file(json{{"skills", {skilltest::skill(1, R"([{"type": "Misc"}])")}}});
    auto bytes = broken.take();
    bytes[0] = 2;  // a second record that is not there
    EXPECT_FALSE(r.loadBytes(bytes));
    EXPECT_FALSE(r.isComplete) << "start-up must not go on";
    EXPECT_TRUE(r.loadFailed);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], r.loadError);
    EXPECT_EQ(capture.count("the skill file is malformed", engine::LogLevel::Error), 1u);
    EXPECT_EQ(r.getSkillConfigShared(1), first) << "the previous table is kept";

    ASSERT_TRUE(r.loadBytes(skilltest::file({skilltest::skill(1, R"([{"type": "Misc"}])")})));
    EXPECT_TRUE(r.isComplete);
    EXPECT_FALSE(r.loadFailed);
    EXPECT_TRUE(r.loadError.empty());
    EXPECT_EQ(r.getSkillConfig(1)->rootEventList.front()->type, combat::SkillEventType::MISC);
    EXPECT_NE(r.getSkillConfig(2), nullptr) << "an id the new file lacks keeps its entry";
    EXPECT_EQ(first->rootEventList.front()->type, combat::SkillEventType::FLOW)
        << "a skill that still plays the old timeline keeps it";
    EXPECT_EQ(r.getSkillConfig(1, false), nullptr);
    EXPECT_EQ(r.getSkillConfig(404), nullptr);
}

struct TypeOnly : combat::SkillExecuteFunc {
    explicit TypeOnly(int32_t t) : type(t) {}
    int32_t getType() const override { return type; }
    void execute(combat::SkillExecutor&, combat::SkillVo&, const combat::BaseSkillEvent&,
                 const std::vector<combat::SkillInputData>&) override {}
    int32_t type;
};

TEST_F(SkillResources, TheRegistryHoldsOneExecutorPerEventType) {
    auto& r = resources();
    EXPECT_EQ(r.getFunction(6), nullptr);
    r.addExecuteFunc(std::make_unique<TypeOnly>(6));
    ASSERT_NE(r.getFunction(6), nullptr);
    EXPECT_EQ(r.getFunction(6)->getType(), 6);
    EXPECT_THROW(r.addExecuteFunc(std::make_unique<TypeOnly>(6)), std::logic_error);
    EXPECT_THROW(r.addExecuteFunc(std::make_unique<TypeOnly>(23)), std::logic_error);
    EXPECT_EQ(r.getFunction(23), nullptr);
    EXPECT_EQ(r.getFunction(-1), nullptr);
}

// Start-up's load through the resource manager, on the application's built packages.
class SkillConfigLoad : public testsupport::PackageRootFixture {
protected:
    SkillConfigLoad()
        : PackageRootFixture("skills",
                             testsupport::fs::path(GC_BINARY_DIR) / "content" / "packages") {}
    void SetUp() override {
        PackageRootFixture::SetUp();
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return manifest->IsDone(); }));
    }
    bool inAppPackage(const std::string& file) const override {
        return withConfig || file != "external_res!config!batch";
    }
    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool withConfig = true;
};

TEST_F(SkillConfigLoad, StartUpLoadsTheSampleSkillFileFromThePackages) {
    auto& r = combat::SkillResourcesManager::getInstance();
    r.loadConfig();
    EXPECT_FALSE(r.isComplete) << "the load ends in a later frame";
    ASSERT_TRUE(frameUntil([&] { return r.isComplete || r.loadFailed; })) << r.loadError;
    EXPECT_TRUE(r.isComplete) << r.loadError;
    EXPECT_EQ(r.configs().size(), skilltest::sampleSource().at("skills").size());
    EXPECT_NE(r.getSkillConfig(301), nullptr);
    r.loadConfig();
    EXPECT_TRUE(r.isComplete) << "nothing more once complete";
}

class SkillConfigMissing : public SkillConfigLoad {
protected:
    SkillConfigMissing() { withConfig = false; }
};

TEST_F(SkillConfigMissing, AFileThatCannotBeLoadedIsAFailedLoadNotASilentWait) {
    engine::LogCapture capture;
    auto& r = combat::SkillResourcesManager::getInstance();
    r.loadConfig();
    ASSERT_TRUE(frameUntil([&] { return r.loadFailed; }));
    EXPECT_FALSE(r.isComplete);
    EXPECT_NE(r.loadError.find("external_res/config/batch/skill_cfg"), std::string::npos);
    EXPECT_EQ(capture.count("could not be loaded", engine::LogLevel::Error), 1u);
}

}  // namespace
