/*
 * Plays clips by joining two tables: voices map to AL sources, and clip ids map to AL buffers that
 * several voices can share. Start attaches a buffer to a source and notes the clip in voiceClip_,
 * which the periodic cleanup reads before it deletes a buffer. Calls with an unknown voice do
 * nothing, and Status then returns a default VoiceStatus. Update has to be called every frame,
 * because it moves a loopback device forward and triggers that cleanup.
 */
#include "engine/window/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

#include "engine/util/Log.h"

namespace engine {

namespace {
// Used both to create the loopback context and to turn seconds into frames in Update; if the two
// differed, sounds would run at the wrong speed.
constexpr ALCint kLoopbackRate = 44100;
}

struct OpenAlAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback only
  // The order matters: a context should not be current when it is destroyed, and alcCloseDevice
  // fails while the device still has a context.
  ~Device() {
    if (context) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

std::shared_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(OpenMode mode) {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
  auto dev = std::make_unique<Device>();
  if (mode == OpenMode::Auto) {
    dev->device = alcOpenDevice(nullptr);
    b->output_ = Output::Device;
  }
  if (!dev->device && mode != OpenMode::LoopbackOnly) {
    // OpenAL Soft reads this when it first starts; a library that already started keeps its drivers and the
    // loopback below takes over.
    setenv("ALSOFT_DRIVERS", "null", 1);
    dev->device = alcOpenDevice(nullptr);
    b->output_ = Output::NullDriver;
    if (dev->device) Log::Warning("[Audio] no sound device could be opened; playing to the null output");
  }
  if (dev->device) {
    dev->context = alcCreateContext(dev->device, nullptr);
  } else if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    dev->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback && dev->render) dev->device = openLoopback(nullptr);
    if (dev->device) {
      // Key and value pairs ended by 0. Stereo 16-bit output has to match the two shorts per frame
      // that Update reserves in scratch_.
      const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_SHORT_SOFT,
                              ALC_FREQUENCY,
                              kLoopbackRate,
                              0};
      dev->context = alcCreateContext(dev->device, attrs);
      b->output_ = Output::Loopback;
      if (mode != OpenMode::LoopbackOnly) Log::Warning("[Audio] no sound device could be opened; playing silently");
    }
  }
  // On failure dev's destructor releases whatever was opened, and b has no sources or buffers yet.
  if (!dev->device || !dev->context || !alcMakeContextCurrent(dev->context)) {
    Log::Warning("[Audio] OpenAL could not start; the game runs without sound");
    return nullptr;
  }
  const ALCchar* deviceName = alcGetString(dev->device, ALC_DEVICE_SPECIFIER);
  b->deviceName_ = deviceName ? deviceName : "";
  b->device_ = std::move(dev);
  alListenerf(AL_GAIN, 1.f);
  return b;
}

// Sources go before buffers, because AL refuses to delete a buffer that is still attached to a
// source. This body runs before device_ is destroyed, so the context still exists for these calls.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  for (auto& [voice, source] : sources_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
}

AudioBackend::Voice OpenAlAudioBackend::CreateVoice() {
  ALuint source = 0;
  // Clears any error left by an earlier call, so the check below sees only the result of
  // alGenSources.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this sound stays silent
  // A relative position of zero stays at the listener even if the listener moves.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
  Voice v = next_++;
  sources_[v] = source;
  return v;
}

void OpenAlAudioBackend::DestroyVoice(Voice voice) {
  auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  alSourceStop(it->second);
  alSourcei(it->second, AL_BUFFER, 0);
  alDeleteSources(1, &it->second);
  sources_.erase(it);
  // Once this entry is gone, the voice no longer holds back the release of its clip's buffer.
  voiceClip_.erase(voice);
}

// Returns the cached buffer for the clip's id or uploads the samples once. alBufferData copies
// them, so the cache needs only a weak pointer and does not keep the clip alive.
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip->id());
  if (it != buffers_.end()) return it->second.id;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip->samples();
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
  buffers_[clip->id()] = {buffer, clip};
  return buffer;
}

// A null or empty clip returns before anything changes, so the voice keeps its current sound.
// Otherwise the source is stopped first, since AL rejects a new buffer on a playing or paused
// source.
void OpenAlAudioBackend::Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                               float startTime) {
  auto it = sources_.find(voice);
  if (it == sources_.end() || !clip || clip->frames() == 0) return;
  ALuint source = it->second;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  voiceClip_[voice] = clip->id();
  Apply(voice, settings);
  // An offset set on a source that is not playing takes effect at the next play, so this comes
  // after the buffer and before alSourcePlay.
  alSourcef(source, AL_SEC_OFFSET, std::clamp(startTime, 0.f, clip->length()));
  alSourcePlay(source);
}

void OpenAlAudioBackend::Pause(Voice voice) {
  if (auto it = sources_.find(voice); it != sources_.end()) {
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(it->second);
  }
}

void OpenAlAudioBackend::Resume(Voice voice) {
  if (auto it = sources_.find(voice); it != sources_.end()) {
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // Only a paused source is played: alSourcePlay would restart a playing one from the beginning
    // and start a stopped one again.
    if (state == AL_PAUSED) alSourcePlay(it->second);
  }
}

void OpenAlAudioBackend::Stop(Voice voice) {
  if (auto it = sources_.find(voice); it != sources_.end()) alSourceStop(it->second);
}

void OpenAlAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
  if (auto it = sources_.find(voice); it != sources_.end()) {
    alSourcef(it->second, AL_GAIN, std::clamp(settings.volume, 0.f, 1.f));
    // Zero and negative pitches become 0.01, so the source still creeps forward.
    alSourcef(it->second, AL_PITCH, std::max(settings.pitch, 0.01f));
    alSourcei(it->second, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  }
}

void OpenAlAudioBackend::Seek(Voice voice, float time) {
  if (auto it = sources_.find(voice); it != sources_.end()) alSourcef(it->second, AL_SEC_OFFSET, std::max(time, 0.f));
}

VoiceStatus OpenAlAudioBackend::Status(Voice voice) const {
  auto it = sources_.find(voice);
  if (it == sources_.end()) return {};
  ALint state = 0;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  VoiceStatus s;
  // A source that has never played is in AL's initial state and counts as Stopped here.
  s.state = state == AL_PLAYING ? VoiceState::Playing : state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
  if (s.state != VoiceState::Stopped) alGetSourcef(it->second, AL_SEC_OFFSET, &s.time);
  return s;
}

void OpenAlAudioBackend::Update(float unscaledDt) {
  // render is null unless Open went for a loopback device; the other outputs advance by
  // themselves.
  if (device_->render && unscaledDt > 0.f) {
    // The loopback device only advances as far as it is rendered: render this frame's worth and drop it.
    pendingFrames_ += static_cast<double>(unscaledDt) * kLoopbackRate;
    // Whole frames are rendered and the fraction is kept, so rounding does not add up. At 0.0165 s
    // per call, 727.65 frames are due: 727 are rendered and 0.65 carried, and the next call has
    // 728.3 and renders 728.
    auto frames = static_cast<ALCsizei>(pendingFrames_);
    pendingFrames_ -= frames;
    constexpr ALCsizei kChunk = 4096;
    scratch_.resize(static_cast<size_t>(kChunk) * 2);
    // Chunks keep scratch_ at a fixed size after a long stall: 10000 frames go out as 4096, 4096
    // and 1808.
    while (frames > 0) {
      ALCsizei n = std::min(frames, kChunk);
      device_->render(device_->device, scratch_.data(), n);
      frames -= n;
    }
  }
  if (++updates_ % 600 == 0) ReleaseUnusedBuffers();
}

void OpenAlAudioBackend::ReleaseUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    bool inUse = false;
    for (const auto& [voice, clipId] : voiceClip_) inUse = inUse || clipId == it->first;
    // A stopped voice still counts as a user, because its source keeps the buffer attached until
    // another Start or DestroyVoice.
    if (it->second.clip.expired() && !inUse) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
