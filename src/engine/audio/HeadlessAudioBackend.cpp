/*
 * Simulates playback by arithmetic on a table of voices keyed by handle. Start puts a voice into
 * Playing, Update moves its position on, and Pause, Resume, Stop and Seek edit the same status
 * that Status reports. A handle missing from the table is ignored, and its Status is a default
 * VoiceStatus. The list of starts is separate, so destroying a voice keeps its records.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioBackend::Voice HeadlessAudioBackend::CreateVoice() {
  Voice v = next_++;
  voices_[v] = {};
  return v;
}

void HeadlessAudioBackend::DestroyVoice(Voice voice) { voices_.erase(voice); }

void HeadlessAudioBackend::Start(Voice voice, const std::shared_ptr<const AudioClip>& clip,
                                 const VoiceSettings& settings, float startTime) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  float length = clip->length();
  float t = std::clamp(startTime, 0.f, length);
  // Replaces the whole entry, so starting a busy voice drops its earlier clip, settings and
  // position.
  it->second = {clip, settings, {VoiceState::Playing, t}};
  // A clip of no length is over at once, yet its start is still recorded below.
  if (length <= 0.f) it->second.status = {VoiceState::Stopped, 0.f};
  plays_.push_back({clip->name(), settings.volume, settings.pitch, settings.loop, t, clock_});
}

void HeadlessAudioBackend::Pause(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.status.state == VoiceState::Playing)
    it->second.status.state = VoiceState::Paused;
}

void HeadlessAudioBackend::Resume(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.status.state == VoiceState::Paused)
    it->second.status.state = VoiceState::Playing;
}

void HeadlessAudioBackend::Stop(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.status = {VoiceState::Stopped, 0.f};
}

void HeadlessAudioBackend::Apply(Voice voice, const VoiceSettings& settings) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

void HeadlessAudioBackend::Seek(Voice voice, float time) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.clip) return;
  // The play state is untouched, so a paused voice stays paused at its new position.
  it->second.status.time = std::clamp(time, 0.f, it->second.clip->length());
}

VoiceStatus HeadlessAudioBackend::Status(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? VoiceStatus{} : it->second.status;
}

void HeadlessAudioBackend::Update(float unscaledDt) {
  clock_ += unscaledDt;
  for (auto& [id, v] : voices_) {
    if (v.status.state != VoiceState::Playing || !v.clip) continue;
    float length = v.clip->length();
    // A negative pitch counts as 0: the voice holds its position instead of running backwards.
    float t = v.status.time + unscaledDt * std::max(v.settings.pitch, 0.f);
    if (t >= length) {
      if (v.settings.loop && length > 0.f) {
        // Handles steps longer than the clip: a 0.5 s loop at 0.4 s moved on by 1.2 s reaches 1.6
        // s and lands on 0.1 s.
        t = std::fmod(t, length);
      } else {
        v.status = {VoiceState::Stopped, 0.f};
        continue;
      }
    }
    v.status.time = t;
  }
}

std::vector<std::string> HeadlessAudioBackend::playedClipNames() const {
  std::vector<std::string> out;
  for (const PlayRecord& p : plays_) out.push_back(p.clip);
  return out;
}

}  // namespace engine
