#pragma once

namespace fx {

// The sound effects and the music channel.
class SoundFxManager {
public:
    // Sets the music channel's volume; nothing when there is no music channel (none is made
    // before the first music request, which this build does not make yet).
    static void setMusicVol(float value) {}
};

}  // namespace fx
