#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "foundation/ObjectArray.h"
#include "fx/AudioChannel.h"
#include "fx/SoundFxManager.h"

namespace engine {
class Object;
}
namespace foundation {
class Timer;
}

namespace fx {

// The sound service behind SoundFxManager: the channel pools, the listener that follows the
// hero, the 11-frame window that keeps one effect clip from starting twice in a burst, and the
// cool-down that keeps NPC voices from talking over each other. Main thread only.
class SoundFxService : public SoundFxImplement {
public:
    static constexpr const char* SOUND_EFFECT_FOLDER = "sound_effect/";
    static constexpr const char* NPC_SOUND_FOLDER = "NPC_sound/";

    SoundFxService() = default;
    ~SoundFxService() override;
    SoundFxService(const SoundFxService&) = delete;
    SoundFxService& operator=(const SoundFxService&) = delete;

    AudioChannel* doPlaySound(const std::string& clipName, bool isLoop, int channelType,
                              engine::Object* sourceNode, const std::string& path) override;
    void PlaySoundById(int32_t id, int channelType, engine::Object* sourceNode) override;
    void PlayNPCSoundById(int32_t id, engine::Object* node) override;
    void update() override;
    void setMusicVol(float value) override;
    void PauseBgMusic() override;
    void UnpauseBgMusic() override;
    void PauseSound() override;
    void UnPauseSound() override;

    // A free (or, with all in use, the oldest) channel of the kind, made when there are
    // fewer than the most; none for an unknown kind.
    AudioChannel* getChannel(int kind, engine::Object* sourceNode);

    // An NPC voice (a clip from the NPC folder) has started: nothing else of that folder
    // speaks until the clip's length and the table's extra cool-down have passed.
    void noteNpcVoice(const std::string& clipName, float clipLength);
    // One second off every NPC cool-down (the repeating tick).
    void onCooldownTick(const foundation::ObjectArray&);

    // Master switch.
    bool enableSound = true;

    // For tests and the developer tools.
    const std::vector<std::shared_ptr<AudioChannel>>& effectChannels() const {
        return _soundFxList;
    }
    const std::vector<std::shared_ptr<AudioChannel>>& interfaceChannels() const {
        return _soundUIList;
    }
    AudioChannel* music() const { return _music.get(); }
    const std::map<std::string, float, std::less<>>& npcCooldowns() const { return NpcCD; }
    engine::Object* listenerObject() const { return _audioListenerObj.get(); }

private:
    engine::Object& listenerNode();
    engine::Object& channelsNode();
    AudioChannel* takeChannel(std::vector<std::shared_ptr<AudioChannel>>& list, int& total,
                              int most, const char* prefix, int kind);

    std::vector<std::string> soundCall;
    int counter = 0;
    engine::Ref<engine::Object> _audioListenerObj;
    engine::Ref<engine::Object> _audioChannelObj;
    int _totalCount = 0;
    int _totalUICount = 0;
    std::vector<std::shared_ptr<AudioChannel>> _soundFxList;
    std::vector<std::shared_ptr<AudioChannel>> _soundUIList;
    std::shared_ptr<AudioChannel> _music;
    std::map<std::string, float, std::less<>> NpcCD;
    std::shared_ptr<foundation::Timer> SoundHandle;
};

}  // namespace fx
