#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/PerRun.h"

// One game server as the server selection shows it.
struct serverNode {
    std::int32_t id = 0;
    std::string name;
    std::string ip;
    std::uint32_t port = 0;
    std::int32_t server_id = 0;
    std::int32_t state = 2;
    std::int32_t _type = 0;
    std::int32_t level = 0;
    std::int32_t sign = 0;
    std::int32_t isRecommend = 0;
    std::int32_t profession = 0;
    std::string awakeTitleRefId;
    std::string servicesUrl;
    std::string resourceVersion;
    std::string minResourceVersion;
    std::string testVersion;
    bool isTestServer = false;
};

// A group of servers in the server selection: the recommended ones, a page of ten, or the
// player's own.
struct MyGroup {
    std::int32_t groupid = 0;
    std::string groupname;
    std::string groupms;
    std::vector<std::string> includesevList;  // server ids as text
    std::string includesev;                   // the ids joined with ","
    std::int32_t sortId = 0;
};

// The servers by id text, in the order they were added (oldest opening first).
class ServerTable {
public:
    void clear() {
        order_.clear();
        byId_.clear();
    }
    // False (and nothing added) when the id is already there.
    bool add(const std::string& id, serverNode node) {
        if (!byId_.emplace(id, std::move(node)).second) return false;
        order_.push_back(id);
        return true;
    }
    const serverNode* find(const std::string& id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : &it->second;
    }
    serverNode* find(const std::string& id) {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : &it->second;
    }
    const std::vector<std::string>& ids() const { return order_; }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

private:
    std::vector<std::string> order_;
    std::map<std::string, serverNode> byId_;
};

// The server list as the server selection reads it, rebuilt by every server list fetched.
class Res {
public:
    static ServerTable& server() { return slots().server; }
    static std::vector<MyGroup>& servergroup() { return slots().servergroup; }
    // The player's own servers; set by the server selection.
    static std::optional<MyGroup>& myServerGroup() { return slots().myServerGroup; }

private:
    struct Slots {
        ServerTable server;
        std::vector<MyGroup> servergroup;
        std::optional<MyGroup> myServerGroup;
    };
    static Slots& slots() { return engine::perRun<Slots>(); }
};
