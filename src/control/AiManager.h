#pragma once

#include <memory>
#include <vector>

#include "control/IAiManager.h"

namespace control {

// One behaviour of the client AI, by type. The behaviours themselves are not built yet: a
// behaviour keeps its type and its set-up text.
class AiBase : public IAiBase {
public:
    explicit AiBase(int type) : type_(type) {}
    void setData(const std::string& data) override { data_ = data; }
    int type() const { return type_; }
    const std::string& data() const { return data_; }

private:
    int type_;
    std::string data_;
};

// An actor's client AI: its behaviours by type, the last added being the current one.
class AiManager : public IAiManager {
public:
    void initAi(actor::Actor* actor) override { actor_ = actor; }
    void addAI(int type) override;
    IAiBase* getCurrentAi() override { return current_; }

    actor::Actor* actor() const { return actor_; }

private:
    actor::Actor* actor_ = nullptr;
    std::vector<std::unique_ptr<AiBase>> ais_;
    AiBase* current_ = nullptr;
};

}  // namespace control
