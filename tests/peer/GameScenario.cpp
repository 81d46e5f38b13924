/*
 * Turns a JSON scenario into rules that answer incoming message ids with prepared replies. Loading
 * reads the text and hands it to the parser, which encodes the bodies to wire bytes right away, so
 * a bad scenario fails at load and not in the middle of a run. Echo pieces are the exception: they
 * stay open until a request arrives and its bytes are put in their place. The helpers report bad
 * input by throwing, and the parser turns that into an empty result with an error text. Rules
 * remember whether they have fired, so the answers depend on the order of the requests.
 */
#include "peer/GameScenario.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "net/AoiWire.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"

namespace peer {
namespace {

using json = nlohmann::json;
using W = net::Utils::ZXStreamWriter;

// Derives from std::runtime_error so that the one handler in parse catches it together with the
// JSON library's own exceptions.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, but a key that is present must hold a number: an explicit null
// is refused, not taken as missing. The value is converted to T as it is, so a caller that cares
// about the range reads a wider type and checks it, as action does for its id.
template <class T>
T number(const json& j, const char* key, T fallback = T{}) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw Bad(std::string("\"") + key + "\" is no number");
    return v.get<T>();
}

std::string text(const json& j, const char* key, std::string fallback = {}) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_string()) throw Bad(std::string("\"") + key + "\" is no text");
    return v.get<std::string>();
}

// Returns a reference, either into j, which must outlive its use, or to the static empty list,
// which lives on after the call. A local empty list would leave the caller with a dangling
// reference.
const json& list(const json& j, const char* key) {
    static const json empty = json::array();
    if (!j.contains(key)) return empty;
    const json& v = j.at(key);
    if (!v.is_array()) throw Bad(std::string("\"") + key + "\" is no list");
    // hitsBody writes its count as one byte, so 255 is the most it can announce. The limit holds
    // for all lists read through here, action's fields included.
    if (v.size() > 255) throw Bad(std::string("\"") + key + "\" holds more than 255 entries");
    return v;
}

// One typed field: {"i8": 1}, {"i16": 2}, {"i32": 3}, {"i64": 4}, {"f32": 1.5}, {"str": "a"}.
void field(net::MemoryStreamEx& s, const json& f) {
    // With exactly one pair, the first entry is the whole field and its key names the type.
    if (!f.is_object() || f.size() != 1) throw Bad("a field is one {\"type\": value} pair");
    const auto it = f.begin();
    const std::string type = it.key();
    const json& value = it.value();
    if (type == "str") {
        if (!value.is_string()) throw Bad("a str field holds text");
        W::writeStr(s, value.get<std::string>());
        return;
    }
    // Comes after the str branch, as text is the one value that is not a number. An unknown type
    // holding text is therefore reported here and not as unknown.
    if (!value.is_number()) throw Bad("a " + type + " field holds a number");
    if (type == "i8") {
        W::writeByte(s, value.get<int32_t>());
    } else if (type == "i16") {
        W::writeInt16(s, value.get<int32_t>());
    } else if (type == "i32") {
        W::writeInt32(s, value.get<int32_t>());
    } else if (type == "i64") {
        W::writeInt64(s, value.get<int64_t>());
    } else if (type == "f32") {
        W::writeFloat(s, value.get<float>());
    } else {
        throw Bad("unknown field type " + type);
    }
}

aoiwire::Body aoiBody(const json& a) {
    aoiwire::Body b;
    b.synTime = number<int32_t>(a, "synTime");
    // Both lists have the same entry form and share the loop. The key is compared as a std::string
    // below, because == on two char pointers would compare addresses.
    for (const auto* key : {"remove", "death"}) {
        for (const json& e : list(a, key)) {
            aoiwire::Sprite s{number<int64_t>(e, "id"), number<uint8_t>(e, "type")};
            (std::string(key) == "remove" ? b.remove : b.death).push_back(s);
        }
    }
    for (const json& e : list(a, "players")) {
        aoiwire::Player p;
        p.id = number<int64_t>(e, "id");
        p.name = text(e, "name");
        p.profession = number<uint8_t>(e, "profession", 1);
        p.level = number<int16_t>(e, "level", 1);
        p.gender = number<uint8_t>(e, "gender", 1);
        p.hp = number<int64_t>(e, "hp", 100);
        // Defaults to the hp read just before, so the order matters: {"hp": 500} alone gives 500
        // of 500, while {"hp": 500, "hpCrt": 20} gives a wounded player.
        p.hpCrt = number<int64_t>(e, "hpCrt", p.hp);
        p.fx = number<float>(e, "x");
        p.fy = number<float>(e, "y");
        p.dir = number<float>(e, "dir");
        p.moveSpeed = number<int16_t>(e, "moveSpeed", 5000);
        b.players.push_back(p);
    }
    for (const json& e : list(a, "monsters")) {
        aoiwire::Monster m;
        m.id = number<int64_t>(e, "id");
        m.refId = text(e, "refId");
        m.name = text(e, "name");
        m.fx = number<float>(e, "x");
        m.fy = number<float>(e, "y");
        // Without a direction the monster faces along x, (1, 0), rather than having a zero vector.
        m.dirX = number<float>(e, "dirX", 1.0f);
        m.dirY = number<float>(e, "dirY");
        m.hp = number<int64_t>(e, "hp", 100);
        m.hpCrt = number<int64_t>(e, "hpCrt", m.hp);
        m.level = number<int32_t>(e, "level", 1);
        m.moveSpeed = number<int16_t>(e, "moveSpeed", 3000);
        b.monsters.push_back(m);
    }
    for (const json& e : list(a, "loot")) {
        aoiwire::Loot l;
        l.id = number<int64_t>(e, "id");
        l.refId = text(e, "refId");
        l.name = text(e, "name");
        l.resId = text(e, "resId");
        l.quality = number<uint8_t>(e, "quality");
        // Loot positions are whole int16 numbers, unlike the float positions of players, monsters,
        // moves and stops.
        l.x = number<int16_t>(e, "x");
        l.y = number<int16_t>(e, "y");
        l.isMine = number<uint8_t>(e, "isMine", 1);
        l.leftTime = number<int16_t>(e, "leftTime", 60);
        l.lootSource = text(e, "source");
        b.loot.push_back(l);
    }
    for (const json& e : list(a, "moves")) {
        aoiwire::Move m;
        m.id = number<int64_t>(e, "id");
        m.type = number<uint8_t>(e, "type");
        m.timeStamp = number<int64_t>(e, "timeStamp");
        m.fx = number<float>(e, "x");
        m.fy = number<float>(e, "y");
        m.dir = number<float>(e, "dir");
        b.moves.push_back(m);
    }
    for (const json& e : list(a, "stops")) {
        // Filled by position, so the values must keep the order in which the stop's members are
        // declared.
        b.stops.push_back({number<int64_t>(e, "id"), number<uint8_t>(e, "type"),
                           number<float>(e, "x"), number<float>(e, "y"), number<float>(e, "dir")});
    }
    return b;
}

// A hit list: each {"target", "caster", "hp" (after the hit), "damage", "skill", "crit"}.
std::vector<uint8_t> hitsBody(const json& hits) {
    net::MemoryStreamEx s;
    // The count comes first, then 59 bytes for each hit: four int64, four int32, four single bytes
    // and two floats, less one int32 counted apart as the buff. Two hits make 1 + 2 * 59 = 119
    // bytes.
    W::writeByte(s, static_cast<int32_t>(hits.size()));
    for (const json& h : hits) {
        W::writeInt64(s, number<int64_t>(h, "target"));
        W::writeInt64(s, number<int64_t>(h, "caster"));
        W::writeInt64(s, number<int64_t>(h, "hp"));
        W::writeInt64(s, number<int64_t>(h, "damage"));
        W::writeInt32(s, number<int32_t>(h, "skill"));
        W::writeInt32(s, number<int32_t>(h, "skill2"));
        W::writeInt32(s, number<int32_t>(h, "phase"));
        W::writeByte(s, number<int32_t>(h, "miss"));
        W::writeByte(s, number<int32_t>(h, "crit"));
        W::writeInt32(s, number<int32_t>(h, "buff"));
        // A fixed zero that no key can set. It holds its place in the record; without it both
        // floats would be read one byte early.
        W::writeByte(s, 0);
        W::writeFloat(s, number<float>(h, "x"));
        W::writeFloat(s, number<float>(h, "y"));
    }
    return s.toArray();
}

GameScenario::Action action(const json& a) {
    if (!a.is_object()) throw Bad("an action is an object");
    GameScenario::Action out;
    // Checked before the id, so {"close": true} is complete without one, and whatever else the
    // action holds is ignored.
    if (a.value("close", false)) {
        out.close = true;
        return out;
    }
    // Read as int32 and checked before narrowing: 40000 is refused here instead of wrapping to
    // -25536. The default -1 lets a missing id fail the same check.
    const int32_t id = number<int32_t>(a, "id", -1);
    if (id < 0 || id > 32767) throw Bad("an action sends a message id from 0 to 32767");
    out.id = static_cast<int16_t>(id);
    // One source makes the body, in this order: aoi, then hits, then fields. A later one is
    // ignored when an earlier one is present.
    if (a.contains("aoi")) {
        out.body.push_back({aoiwire::encode(aoiBody(a.at("aoi"))), false});
    } else if (a.contains("hits")) {
        out.body.push_back({hitsBody(list(a, "hits")), false});
    } else {
        // Collects neighbouring fields into one piece until an echo or the end of the list. An i8,
        // an echo and an i16 give three pieces: one byte, the open echo, two bytes.
        net::MemoryStreamEx pending;
        auto flush = [&] {
            if (pending.length() == 0) return;
            out.body.push_back({pending.toArray(), false});
            // Also takes the write position back to 0, so the next piece starts clean.
            pending.setLength(0);
        };
        for (const json& f : list(a, "fields")) {
            // The key alone decides; its value is not looked at.
            if (f.is_object() && f.contains("echo")) {
                // Closes the fields before the echo first, or they would end up behind the
                // request's bytes.
                flush();
                out.body.push_back({{}, true});
            } else {
                field(pending, f);
            }
        }
        flush();
    }
    return out;
}

}  // namespace

// Joins the pieces in order. With pieces 07, echo, 00 02 and the request 01 02 the body is 07 01
// 02 00 02. Nothing is stored, so a repeated rule can echo a different request each time.
std::vector<uint8_t> GameScenario::Action::bodyFor(std::span<const uint8_t> request) const {
    std::vector<uint8_t> out;
    for (const Piece& p : body) {
        if (p.echo) {
            out.insert(out.end(), request.begin(), request.end());
        } else {
            out.insert(out.end(), p.bytes.begin(), p.bytes.end());
        }
    }
    return out;
}

// All or nothing: one bad rule or action drops the whole scenario. The error pointer may be null
// when the caller does not want the text.
std::optional<GameScenario> GameScenario::parse(const std::string& source, std::string* error) {
    try {
        const json doc = json::parse(source);
        if (!doc.is_object()) throw Bad("a scenario is an object");
        GameScenario s;
        s.name_ = text(doc, "name");
        if (!doc.contains("rules") || !doc.at("rules").is_array()) throw Bad("no \"rules\" list");
        for (const json& r : doc.at("rules")) {
            Rule rule;
            const int32_t on = number<int32_t>(r, "on", -1);
            if (on < 0 || on > 32767) throw Bad("a rule answers a message id from 0 to 32767");
            rule.on = static_cast<int16_t>(on);
            rule.repeat = r.value("repeat", false);
            // A rule without send is valid. It answers with an empty list of actions, which
            // differs from the nullopt for an id that no rule takes.
            if (r.contains("send")) {
                if (!r.at("send").is_array()) throw Bad("\"send\" is no list");
                for (const json& a : r.at("send")) rule.actions.push_back(action(a));
            }
            s.rules_.push_back(std::move(rule));
        }
        return s;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<GameScenario> GameScenario::load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream source;
    source << in.rdbuf();
    return parse(source.str(), error);
}

// Takes the first rule in scenario order that matches and is not used up, and marks it as fired.
// Two one-time rules for id 5 followed by a repeating one answer the first, second and all later
// requests in turn; a repeating rule placed first would hide the others. The actions are returned
// as a copy.
std::optional<std::vector<GameScenario::Action>> GameScenario::answer(int16_t id) {
    for (Rule& r : rules_) {
        if (r.on != id || (r.fired && !r.repeat)) continue;
        r.fired = true;
        return r.actions;
    }
    return std::nullopt;
}

// Ignores whether the rule has fired, so it can be true for an id for which answer now gives
// nullopt.
bool GameScenario::answers(int16_t id) const {
    for (const Rule& r : rules_)
        if (r.on == id) return true;
    return false;
}

std::size_t GameScenario::pending() const {
    std::size_t n = 0;
    // The condition groups as (fired || repeat) ? 0 : 1, so what counts is a one-time rule still
    // waiting. Repeating rules are left out, or the number could never reach 0 with one present.
    for (const Rule& r : rules_) n += r.fired || r.repeat ? 0 : 1;
    return n;
}

}  // namespace peer
