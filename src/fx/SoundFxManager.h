#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"

namespace engine {
class Object;
}

namespace fx {

// The sound manager's work as the rest of the client reaches it; the sound subsystem
// installs its one.
class SoundFxImplement {
public:
    virtual ~SoundFxImplement() = default;
    // Plays the clip on the channel, at the audio source object when one is given.
    virtual void doPlaySound(const std::string& clipName, bool isLoop, int channelType,
                             engine::Object* audioSourceObj, const std::string& path) = 0;
};

// The sound effects and the music channel. Without an installed implementation (or without a
// runtime) nothing is played.
class SoundFxManager {
public:
    static void Implement(std::shared_ptr<SoundFxImplement> implementation) {
        engine::InstalledSlot<SoundFxImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<SoundFxImplement> Implement() {
        return engine::InstalledSlot<SoundFxImplement>::get();
    }

    static void doPlaySound(const std::string& clipName, bool isLoop, int channelType,
                            engine::Object* audioSourceObj, const std::string& path) {
        if (auto impl = Implement())
            impl->doPlaySound(clipName, isLoop, channelType, audioSourceObj, path);
    }
    // Sets the music channel's volume; nothing when there is no music channel (none is made
    // before the first music request, which this build does not make yet).
    static void setMusicVol(float value) {}
};

}  // namespace fx
