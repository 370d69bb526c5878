/*
 * Turns the JSON text of an animation set into indices and ids that a player can use without
 * looking up names. Parse hands one SetParser the set being filled and the shared field reader;
 * clips are read first, because states turn clip names into indices of the finished clip list. A
 * mistake is reported and reading goes on with the next field, key or state, so half-valid entries
 * may sit in the set for a while. That is harmless only because Parse drops the whole set once the
 * reader has counted a failure. CheckParts is a separate step that needs the model as well.
 */
#include "engine/anim/AnimationReader.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimatorParameters.h"
#include "engine/render/ContentFieldReader.h"
#include "engine/render/ModelDefinition.h"
#include "engine/util/EnumNames.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Reader = ContentFieldReader;

// Track tries these keys in turn on each track. A new channel needs an entry here and its key in
// the field list that Track passes to Fields.
constexpr std::pair<const char*, ClipChannel> kChannels[] = {
    {"rotate", ClipChannel::Rotate}, {"move", ClipChannel::Move}, {"scale", ClipChannel::Scale}};

std::string EaseList() {
  std::string out;
  for (const auto& e : EnumNames(Ease::Linear)) out += (out.empty() ? "" : ", ") + std::string(e.name);
  return out;
}

// Fills the set it was given by reference, so both the set and the reader must outlive it. Clips
// has to run before States: ClipRef searches set_.clips, and with an empty list every clip name
// would be reported as unknown.
class SetParser {
 public:
  SetParser(AnimationSet& set, Reader& reader) : set_(set), r_(reader) {}

  void Clips(const Json& clips) {
    if (!clips.is_object() || clips.empty()) {
      r_.Fail("clips", "expected an object of clips by name, e.g. {\"Idle\": {\"loop\": true, \"tracks\": [...]}}");
      return;
    }
    // The JSON library keeps object members sorted by key, so clips are stored in name order and
    // not in the order written in the file.
    for (const auto& [name, value] : clips.items()) Clip(name, value, "clips." + name);
  }

  void States(const Json& states) {
    if (!states.is_array() || states.empty()) {
      r_.Fail("states", "expected a list of states, at least one");
      return;
    }
    // State appends exactly one entry to set_.states and one to thenWhere_ on every path, so index
    // i means the same state in the file, in the set and in the loop below.
    for (size_t i = 0; i < states.size(); ++i) State(states[i], "states[" + std::to_string(i) + "]");
    // `then` may name a later state, so it is looked up once all are read.
    for (size_t i = 0; i < set_.states.size(); ++i) {
      AnimationState& s = set_.states[i];
      if (s.then.empty()) continue;
      s.thenState = set_.FindState(s.then);
      // The path was saved while the state was read, so the problem can still name the right field
      // here. An empty `then` was skipped above and leaves thenState at -1, which ClipPlayer takes
      // as "let the conditions choose".
      if (s.thenState < 0) r_.Fail(thenWhere_[i], "no state '" + s.then + "'");
    }
  }

 private:
  void Clip(const std::string& name, const Json& v, const std::string& where) {
    if (!v.is_object()) {
      r_.Fail(where, "expected an object");
      return;
    }
    r_.Fields(v, where, {"length", "loop", "tracks"});
    AnimationClip clip;
    clip.name = name;
    // Set as soon as a number was read, even one that is not above 0, so a bad length is reported
    // once and not also as missing.
    bool lengthGiven = false;
    if (auto it = v.find("length"); it != v.end() && r_.Number(*it, where + ".length", clip.length)) {
      lengthGiven = true;
      if (clip.length <= 0.f) r_.Fail(where + ".length", "must be above 0 seconds");
    }
    if (auto it = v.find("loop"); it != v.end()) r_.Bool(*it, where + ".loop", clip.loop);
    // Taken after length and loop are read, so the comparison below reacts only to failures inside
    // the tracks.
    const int failuresBefore = r_.failures();
    auto tracks = v.find("tracks");
    if (tracks == v.end() || !tracks->is_array() || tracks->empty()) {
      r_.Fail(where + ".tracks", "expected a list of tracks, at least one");
    } else {
      for (size_t i = 0; i < tracks->size(); ++i)
        Track((*tracks)[i], where + ".tracks[" + std::to_string(i) + "]", clip);
    }
    // Without a length the clip ends at its latest key: tracks whose last keys are at 0.8 and 1.2
    // give 1.2 s. Looking at the last key of each track is enough because Keys accepts only rising
    // times. Wave tracks have no keys and add nothing, so a clip of waves only must state its
    // length. The complaint is held back when a track already failed, since the lost keys may be
    // the reason no end was found.
    if (!lengthGiven) {
      float last = 0.f;
      for (const ClipTrack& t : clip.tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
      if (last > 0.f)
        clip.length = last;
      else if (!clip.tracks.empty() && r_.failures() == failuresBefore)
        r_.Fail(where + ".length", "missing: its keys end at 0 s or it has waves only, so it needs a length");
    }
    // Stored even when something in it failed, so states that name this clip do not raise a
    // second, misleading "no clip" problem.
    set_.clips.push_back(std::move(clip));
  }

  void Track(const Json& v, const std::string& where, AnimationClip& clip) {
    if (!v.is_object()) {
      r_.Fail(where, "expected an object");
      return;
    }
    r_.Fields(v, where, {"part", "rotate", "move", "scale"});
    ClipTrack track;
    auto part = v.find("part");
    if (part == v.end())
      r_.Fail(where + ".part", "missing: the part or anchor this track moves");
    else if (r_.Text(*part, where + ".part", track.part) && track.part.empty())
      r_.Fail(where + ".part", "must not be empty");
    // Counts the channel keys present: exactly one is allowed, because a ClipTrack holds a single
    // channel. With none or several the track is reported and dropped before it can claim a slot.
    int channels = 0;
    for (const auto& [key, channel] : kChannels) {
      auto it = v.find(key);
      if (it == v.end()) continue;
      ++channels;
      // Must be set before Wave runs, which picks its default base by channel.
      track.channel = channel;
      // An object is read as a wave. Anything else goes to Keys, including a plain number or
      // string, because its message explains both accepted forms.
      if (it->is_object())
        Wave(*it, where + "." + key, track);
      else
        Keys(*it, where + "." + key, track);
    }
    if (channels != 1) {
      r_.Fail(where, channels == 0 ? "needs one of rotate, move or scale" : "only one of rotate, move or scale");
      return;
    }
    // Tracks of the same part share one slot across all clips, which lets ClipPlayer keep one pose
    // entry per part. When the part is new, find returns end, so the distance equals the current
    // size: with two parts known the slot is 2, just the index that push_back fills next. The slot
    // is computed before push_back, which may invalidate the iterator.
    auto slot = std::find(set_.parts.begin(), set_.parts.end(), track.part);
    track.slot = static_cast<int>(slot - set_.parts.begin());
    if (slot == set_.parts.end()) set_.parts.push_back(track.part);
    clip.tracks.push_back(std::move(track));
  }

  void Keys(const Json& v, const std::string& where, ClipTrack& track) {
    if (!v.is_array() || v.empty()) {
      r_.Fail(where, "expected keys [[time, [x, y, z]], ...] or a wave {\"wave\": [x, y, z], \"period\": s}");
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      const Json& k = v[i];
      if (!k.is_array() || k.size() < 2 || k.size() > 3) {
        r_.Fail(at, "expected [time, [x, y, z]] or [time, [x, y, z], \"Ease\"]");
        continue;
      }
      ClipKey key;
      // A key with an unreadable time or vector is left out, and later keys are compared with the
      // last one accepted.
      if (!r_.Number(k[0], at + "[0]", key.time) || !r_.Vector(k[1], at + "[1]", key.value)) continue;
      if (key.time < 0.f) {
        r_.Fail(at + "[0]", "a time is 0 or more seconds");
        continue;
      }
      // Equal times are refused as well as falling ones, so two neighbouring keys always lie some
      // time apart. Times 0, 0.5, 0.5 lose the third key. The rule also makes keys.back() the
      // latest key, on which Clip relies for its derived length.
      if (!track.keys.empty() && key.time <= track.keys.back().time) {
        r_.Fail(at + "[0]", "times must rise from key to key");
        continue;
      }
      // The third element is optional; without it the key keeps the default ease of ClipKey.
      if (k.size() == 3 && !EaseName(k[2], at + "[2]", key.ease)) continue;
      track.keys.push_back(key);
    }
  }

  // Compares the name exactly, including upper and lower case, and writes `out` only on a match.
  // An unknown name is answered with the full list of accepted ones.
  bool EaseName(const Json& v, const std::string& where, Ease& out) {
    std::string name;
    if (!r_.Text(v, where, name)) return false;
    for (const auto& e : EnumNames(Ease::Linear))
      if (e.name == name) {
        out = e.value;
        return true;
      }
    return r_.Fail(where, "unknown ease '" + name + "' (expected " + EaseList() + ")");
  }

  void Wave(const Json& v, const std::string& where, ClipTrack& track) {
    r_.Fields(v, where, {"wave", "base", "period", "phase"});
    ClipWave wave;
    // ClipPlayer multiplies scale onto the part's rest scale, so the neutral base is 1 here,
    // whereas moves and rotations are added. A "base" in the file replaces it below.
    if (track.channel == ClipChannel::Scale) wave.base = glm::vec3(1.f);
    auto amplitude = v.find("wave");
    if (amplitude == v.end())
      r_.Fail(where + ".wave", "missing: the wave's amplitude [x, y, z]");
    else
      r_.Vector(*amplitude, where + ".wave", wave.amplitude);
    if (auto it = v.find("base"); it != v.end()) r_.Vector(*it, where + ".base", wave.base);
    auto period = v.find("period");
    if (period == v.end())
      r_.Fail(where + ".period", "missing: seconds of one swing");
    else if (r_.Number(*period, where + ".period", wave.period) && wave.period <= 0.f)
      r_.Fail(where + ".period", "must be above 0 seconds");
    if (auto it = v.find("phase"); it != v.end()) r_.Number(*it, where + ".phase", wave.phase);
    track.wave = wave;
  }

  void State(const Json& v, const std::string& where) {
    // Comes before any return, so thenWhere_ stays in step with set_.states even for an entry that
    // is not an object.
    thenWhere_.push_back(where + ".then");
    if (!v.is_object()) {
      r_.Fail(where, "expected an object");
      // An empty placeholder keeps the indices of later states equal to their places in the file.
      set_.states.emplace_back();
      return;
    }
    r_.Fields(v, where, {"name", "clip", "blend", "on", "when", "exitOn", "exitWhen", "then", "hold", "rate", "fade"});
    AnimationState s;
    auto name = v.find("name");
    if (name == v.end())
      r_.Fail(where + ".name", "missing: every state has a name");
    else if (r_.Text(*name, where + ".name", s.name) && (s.name.empty() || set_.FindState(s.name) >= 0))
      r_.Fail(where + ".name", s.name.empty() ? "must not be empty" : "a state named '" + s.name + "' comes earlier");
    auto clip = v.find("clip");
    auto blend = v.find("blend");
    // The two tests are equal when both fields are missing or both are present, and either case is
    // an error.
    if ((clip == v.end()) == (blend == v.end()))
      r_.Fail(where, "needs either a clip or a blend");
    else if (clip != v.end())
      s.clip = ClipRef(*clip, where + ".clip");
    else
      Blend(*blend, where + ".blend", s);
    if (auto it = v.find("on"); it != v.end() && r_.Text(*it, where + ".on", s.trigger))
      s.triggerId = AnimatorParameters::StringToHash(s.trigger);
    if (auto it = v.find("when"); it != v.end()) Conditions(*it, where + ".when", s.when);
    if (auto it = v.find("exitOn"); it != v.end() && r_.Text(*it, where + ".exitOn", s.exitTrigger))
      s.exitTriggerId = AnimatorParameters::StringToHash(s.exitTrigger);
    if (auto it = v.find("exitWhen"); it != v.end()) Conditions(*it, where + ".exitWhen", s.exitWhen);
    if (auto it = v.find("then"); it != v.end()) r_.Text(*it, where + ".then", s.then);
    if (auto it = v.find("hold"); it != v.end()) r_.Bool(*it, where + ".hold", s.hold);
    if (auto it = v.find("rate"); it != v.end() && r_.Text(*it, where + ".rate", s.rateParam))
      s.rateParamId = AnimatorParameters::StringToHash(s.rateParam);
    if (auto it = v.find("fade"); it != v.end() && r_.Number(*it, where + ".fade", s.fade) && s.fade < 0.f)
      r_.Fail(where + ".fade", "must be 0 or more seconds");
    // Uses s.trigger, so it must follow the reading of "on". ClipPlayer looks at these four fields
    // only while a triggered state is current; on any other state they would do nothing, so they
    // are reported.
    if (!s.triggered())
      for (const char* only : {"exitOn", "exitWhen", "then", "hold"})
        if (v.contains(only)) r_.Fail(where + "." + only, "only a state entered by a trigger (\"on\") ends");
    if (s.hold && !s.then.empty()) r_.Fail(where + ".hold", "a state that holds its last pose has no \"then\"");
    set_.states.push_back(std::move(s));
  }

  // Returns the clip's index, or -1 after a failure. In AnimationState -1 also stands for "this is
  // a blend", so an unresolved index must not reach a player; the failure makes Parse reject the
  // set.
  int ClipRef(const Json& v, const std::string& where) {
    std::string name;
    if (!r_.Text(v, where, name)) return -1;
    const int index = set_.FindClip(name);
    if (index < 0) r_.Fail(where, "no clip '" + name + "' in clips");
    return index;
  }

  void Blend(const Json& v, const std::string& where, AnimationState& s) {
    if (!v.is_object()) {
      r_.Fail(where, "expected {\"param\": name, \"clips\": [[\"Clip\", value], ...]}");
      return;
    }
    r_.Fields(v, where, {"param", "clips"});
    if (auto it = v.find("param"); it == v.end())
      r_.Fail(where + ".param", "missing: the float that weighs the clips");
    else if (r_.Text(*it, where + ".param", s.blendParam))
      s.blendParamId = AnimatorParameters::StringToHash(s.blendParam);
    auto clips = v.find("clips");
    if (clips == v.end() || !clips->is_array() || clips->size() < 2) {
      r_.Fail(where + ".clips", "expected at least two [\"Clip\", value] pairs");
      return;
    }
    for (size_t i = 0; i < clips->size(); ++i) {
      const std::string at = where + ".clips[" + std::to_string(i) + "]";
      const Json& pair = (*clips)[i];
      BlendPoint point;
      if (!pair.is_array() || pair.size() != 2) {
        r_.Fail(at, "expected [\"Clip\", value]");
        continue;
      }
      // Read before the value is checked, so a wrong name and a wrong value in the same pair are
      // both reported.
      point.clip = ClipRef(pair[0], at + "[0]");
      if (!r_.Number(pair[1], at + "[1]", point.at)) continue;
      // BlendWeights divides by the distance between neighbours, so equal values would divide by
      // zero. Values 0, 2, 5 pass; with 0, 2, 2 the third point is refused.
      if (!s.blend.empty() && point.at <= s.blend.back().at) {
        r_.Fail(at + "[1]", "values must rise from clip to clip");
        continue;
      }
      s.blend.push_back(point);
    }
  }

  // Appends one condition per member, and ClipPlayer::Holds demands all of them. Parameter names
  // are not checked against anything, as no list of them exists in the file.
  void Conditions(const Json& v, const std::string& where, std::vector<AnimationCondition>& out) {
    if (!v.is_object() || v.empty()) {
      r_.Fail(where, "expected parameters and values, e.g. {\"IsWorking\": true, \"WorkType\": 2}");
      return;
    }
    for (const auto& [param, value] : v.items()) {
      const std::string at = where + "." + param;
      AnimationCondition c;
      c.param = param;
      c.paramId = AnimatorParameters::StringToHash(param);
      if (value.is_boolean()) {
        c.test = value.get<bool>() ? AnimationCondition::Test::IsTrue : AnimationCondition::Test::IsFalse;
      } else if (value.is_number()) {
        c.test = AnimationCondition::Test::Equals;
        r_.Number(value, at, c.value);
      } else if (value.is_object() && value.size() == 1 && (value.contains("above") || value.contains("below"))) {
        const bool above = value.contains("above");
        c.test = above ? AnimationCondition::Test::Above : AnimationCondition::Test::Below;
        // The object has a single member, so begin() is the "above" or "below" just found.
        r_.Number(value.begin().value(), at + (above ? ".above" : ".below"), c.value);
      } else {
        r_.Fail(at, "expected true, false, a number, {\"above\": n} or {\"below\": n}");
        continue;
      }
      out.push_back(c);
    }
  }

  AnimationSet& set_;
  Reader& r_;
  // Field paths of each state's `then`, parallel to set_.states, kept until the names can be
  // resolved.
  std::vector<std::string> thenWhere_;
};

}  // namespace

std::optional<AnimationSet> AnimationReader::Parse(std::string_view text, const std::string& name,
                                                   const std::string& file, AssetProblems& problems) {
  Reader reader(file, problems);
  Json root = reader.ParseObject(text, "\"clips\" and \"states\"", {"description", "model", "clips", "states"});
  // The JSON library's mark for a value that could not be parsed; there is nothing to read
  // further.
  if (root.is_discarded()) return std::nullopt;
  AnimationSet set;
  set.name = name;
  set.file = file;
  if (auto it = root.find("model"); it != root.end()) reader.Text(*it, "model", set.model);
  SetParser parser(set, reader);
  // Looked up by key, so clips come first whatever their order in the file.
  if (auto it = root.find("clips"); it != root.end())
    parser.Clips(*it);
  else
    reader.Fail("clips", "missing: a set has at least one clip");
  if (auto it = root.find("states"); it != root.end())
    parser.States(*it);
  else
    reader.Fail("states", "missing: a set has at least one state");
  // Tested only at the end, so one run lists the mistakes of clips and states together.
  if (reader.failures() > 0) return std::nullopt;
  return set;
}

std::optional<AnimationSet> AnimationReader::Load(const std::string& path, const std::string& file,
                                                  AssetProblems& problems) {
  std::string text;
  if (!ContentFieldReader::ReadFile(path, file, problems, text)) return std::nullopt;
  // The stem drops folder and extension: "animations/Crewmate.json" becomes "Crewmate".
  return Parse(text, std::filesystem::path(path).stem().string(), file, problems);
}

// Parse returns no set from which a track was dropped, so `i` is also the track's place in the
// file. The part "." is accepted without asking the model.
void AnimationReader::CheckParts(const AnimationSet& set, const ModelDefinition& model, AssetProblems& problems) {
  for (const AnimationClip& clip : set.clips)
    for (size_t i = 0; i < clip.tracks.size(); ++i)
      if (clip.tracks[i].part != "." && !model.FindPart(clip.tracks[i].part))
        problems.push_back({set.file, "clips." + clip.name + ".tracks[" + std::to_string(i) + "].part",
                            "model '" + model.name + "' has no part or anchor '" + clip.tracks[i].part + "'"});
}

}  // namespace engine
