/*
 * Plays music, effects and interface sounds through reused channels and keeps the listener on the
 * followed object. Requests by table id look up a row and end in doPlaySound, which refuses them
 * or asks getChannel for a channel; effect and interface kinds draw on takeChannel's pools, while
 * music has a single channel. The volumes in GameSetting decide both refusal and loudness. update
 * has to run regularly, since it also empties the list that holds back repeated effects. A
 * repeating timer counts down NpcCD, which gates NPC voices.
 */
#include "fx/SoundFxService.h"

#include <algorithm>

#include "data/GameSetting.h"
#include "data/tpl/CTplMiscData.h"
#include "data/tpl/CTplSound.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "foundation/TimeManager.h"
#include "foundation/Timer.h"

namespace fx {

SoundFxService::~SoundFxService() {
    // The timer's callback is bound to this object, so it has to stop before the object goes.
    if (SoundHandle) SoundHandle->Stop();
}

engine::Object& SoundFxService::listenerNode() {
    // Made on first use, and again if the kept node is gone.
    if (engine::Object* live = _audioListenerObj.get()) return *live;
    engine::Object& node = engine::Object::create("AudioListen");
    node.addBehaviour<engine::AudioListener>();
    node.setSurvivesSceneChange(true);
    _audioListenerObj = &node;
    return node;
}

engine::Object& SoundFxService::channelsNode() {
    if (engine::Object* live = _audioChannelObj.get()) return *live;
    engine::Object& node = engine::Object::create("AudioChannels");
    node.transform().setPosition(glm::vec3(0.0f));
    node.setSurvivesSceneChange(true);
    _audioChannelObj = &node;
    return node;
}

AudioChannel* SoundFxService::doPlaySound(const std::string& clipName, bool isLoop, int channelType,
                                          engine::Object* sourceNode, const std::string& path) {
    const data::GameSetting& settings = data::GameSetting::Instance();
    if (!enableSound) return nullptr;
    if (channelType == SoundFxManager::AUDIO_CHANNEL_MUSIC && settings.sound_music_vol <= 0)
        return nullptr;
    if ((channelType == SoundFxManager::AUDIO_CHANNEL_FX ||
         channelType == SoundFxManager::UI_CHANNEL_FX) &&
        settings.sound_fx_vol <= 0)
        return nullptr;
    if (channelType == SoundFxManager::AUDIO_CHANNEL_FX) {
        // An effect name already accepted since update last cleared the list is refused, so a
        // burst of identical requests plays once. The folder is not compared.
        if (std::find(soundCall.begin(), soundCall.end(), clipName) != soundCall.end())
            return nullptr;
        soundCall.push_back(clipName);
    }
    AudioChannel* channel = getChannel(channelType, sourceNode);
    if (channel == nullptr) {
        engine::Log::error("No more sound channel!");
        return nullptr;
    }
    channel->play(path + clipName, isLoop);
    return channel;
}

// Looks for a free channel from the newest back, then makes one while total is below most, then
// cuts off the first in the list. most has to be above zero, or list.front() would read an empty
// list. Names count from one: prefix "sound_ui" first gives "sound_ui1".
AudioChannel* SoundFxService::takeChannel(std::vector<std::shared_ptr<AudioChannel>>& list,
                                          int& total, int most, const char* prefix, int kind) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isAvailable()) return it->get();
    if (total < most) {
        ++total;
        engine::Object& parent =
            kind == SoundFxManager::AUDIO_CHANNEL_FX ? channelsNode() : listenerNode();
        list.push_back(std::make_shared<AudioChannel>(prefix + std::to_string(total), kind, parent,
                                                      data::GameSetting::Instance().sound_fx_vol,
                                                      *this));
        return list.back().get();
    }
    // Every channel is busy: the oldest is cut off and reused.
    AudioChannel* oldest = list.front().get();
    oldest->stop();
    return oldest;
}

AudioChannel* SoundFxService::getChannel(int kind, engine::Object* sourceNode) {
    const float fxVolume = data::GameSetting::Instance().sound_fx_vol;
    switch (kind) {
        case SoundFxManager::UI_CHANNEL_FX: {
            AudioChannel* channel = takeChannel(_soundUIList, _totalUICount,
                                                SoundFxManager::MAX_UI_COUNT, "sound_ui", kind);
            // A reused channel may still have the volume of an earlier setting.
            channel->setVolume(fxVolume);
            return channel;
        }
        case SoundFxManager::AUDIO_CHANNEL_FX: {
            AudioChannel* channel = takeChannel(
                _soundFxList, _totalCount, SoundFxManager::MAX_CHANNEL_COUNT, "sound_fx", kind);
            channel->setVolume(fxVolume);
            const glm::vec3 at = sourceNode != nullptr ? sourceNode->transform().position()
                                                       : listenerNode().transform().position();
            channel->setPos(at.x, at.y, at.z);
            return channel;
        }
        case SoundFxManager::AUDIO_CHANNEL_MUSIC:
            // Made at the first request and then reused, so the volume passed here counts only
            // once; later changes come through setMusicVol.
            if (!_music)
                _music = std::make_shared<AudioChannel>(
                    "music", kind, listenerNode(), data::GameSetting::Instance().sound_music_vol,
                    *this);
            return _music.get();
        default:
            return nullptr;
    }
}

void SoundFxService::PlaySoundById(int32_t id, int channelType, engine::Object* sourceNode) {
    auto row = data::CTplSound::GetTpl(id);
    if (!row) {
        engine::Log::warn("PlaySoundById Unexist sound:{}", id);
        return;
    }
    doPlaySound(row->sound_name, row->loop == 1, channelType, sourceNode, SOUND_EFFECT_FOLDER);
}

void SoundFxService::PlayNPCSoundById(int32_t id, engine::Object* node) {
    // Stopped first so that only one timer counts NpcCD down; two would halve the cool-down.
    if (SoundHandle) SoundHandle->Stop();
    // The first tick comes at once, then one a second for as long as the client runs.
    onCooldownTick({});
    SoundHandle = foundation::TimeManager::addTimerFunc(
        0, 1, 0, foundation::TimerCallBack(this, &SoundFxService::onCooldownTick));
    auto row = data::CTplSound::GetTpl(id);
    if (!row) return;
    float running = 0;
    for (const auto& [clip, left] : NpcCD)
        if (clip.find("NPC_sound") != std::string::npos) running += left;
    // onCooldownTick stops each entry at zero, so a sum of zero means that the matching clips have
    // all run out.
    if (running <= 0)
        doPlaySound(row->sound_name, false, SoundFxManager::AUDIO_CHANNEL_FX, node,
                    NPC_SOUND_FOLDER);
}

void SoundFxService::onCooldownTick(const foundation::ObjectArray&) {
    for (auto& [clip, left] : NpcCD) left = std::max(0.0f, left - 1.0f);
}

void SoundFxService::noteNpcVoice(const std::string& clipName, float clipLength) {
    // Without the miscellaneous table's first row there is no extra cool-down to add.
    auto misc = data::CTplMiscData::GetTpl(1);
    // One-second ticks use this up: a 2.5 second clip with an NPC_CD of 3 starts at 5.5 and
    // reaches zero on the sixth tick, where the floor stops 0.5 from becoming -0.5.
    NpcCD[clipName] = clipLength + static_cast<float>(misc ? misc->NPC_CD : 0);
}

void SoundFxService::update() {
    // Every eleventh call clears the list, as counter has to pass 10.
    if (++counter > 10) {
        counter = 0;
        soundCall.clear();
    }
    if (engine::Object* target = SoundFxManager::followTarget())
        listenerNode().transform().setPosition(target->transform().position());
}

void SoundFxService::setMusicVol(float value) {
    if (_music) _music->setVolume(value);
}

void SoundFxService::PauseBgMusic() {
    if (_music) _music->Pause();
}

void SoundFxService::UnpauseBgMusic() {
    if (_music) _music->UnPause();
}

void SoundFxService::PauseSound() {
    // At zero, doPlaySound refuses new effect and interface sounds.
    data::GameSetting::Instance().sound_fx_vol = 0;
}

void SoundFxService::UnPauseSound() {
    // Restored from the saved setting, 1 when none is stored, not from the volume before the
    // pause.
    data::GameSetting::Instance().sound_fx_vol =
        static_cast<float>(engine::Preferences::current().getInt("System_Setting_enableSound", 1));
}

}  // namespace fx
