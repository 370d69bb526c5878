/*
 * Checks WavReader on bytes built in memory, on a temporary folder and on the game's own sound
 * files. Encode() supplies well-formed 16-bit input, while Wav() writes headers with chosen or
 * missing parts for the other formats and the error cases. Parsing yields 16-bit samples whatever
 * the input format, or null with one message. Loading a folder goes on past bad files and collects
 * their messages beside the clips that could be read.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using engine::AudioClip;
using engine::WavReader;

// A WAV file with any format fields, for cases the encoder does not write.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data, bool withFmt = true, bool withData = true) {
  std::vector<std::uint8_t> out;
  // WAV numbers are little-endian, lowest byte first: 8000 is 0x1F40 and goes out as 40 1F 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Copies exactly four characters, leaving out the string's terminating zero.
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size is left at 0 and the files must still parse, so the reader cannot rely on this
  // field.
  u32(0);
  tag("WAVE");
  tag("LIST");  // an unrelated chunk of odd size, padded
  // The size counts 3 bytes, but chunks start at even offsets, so a fourth padding byte follows. A
  // reader that skips only the 3 would look for the next tag one byte early and miss "fmt ".
  u32(3);
  out.insert(out.end(), {1, 2, 3, 0});
  if (withFmt) {
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 8000 Hz mono at 16 bits gives 16000 and 2.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
  }
  if (withData) {
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

TEST(WavReader, EncodeThenParseKeepsEverySample) {
  for (int channels : {1, 2}) {
    // Six values split evenly into 6 mono or 3 stereo frames, and they include both ends of the
    // 16-bit range.
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 42};
    AudioClip clip("beep", 22050, channels, samples);
    std::string error;
    auto back = WavReader::Parse(WavReader::Encode(clip), "beep", &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->samples(), samples);
    EXPECT_EQ(back->channels(), channels);
    EXPECT_EQ(back->frequency(), 22050);
    EXPECT_EQ(back->frames(), 6 / channels);
    EXPECT_FLOAT_EQ(back->length(), static_cast<float>(6 / channels) / 22050.f);
  }
}

TEST(WavReader, OtherSampleFormatsBecomeSixteenBits) {
  auto eight = WavReader::Parse(Wav(1, 1, 8000, 8, {0, 128, 255}), "eight");
  ASSERT_NE(eight, nullptr);
  // 8-bit WAV samples are unsigned with silence at 128, so the result is (v - 128) * 256: 0 gives
  // -32768 and 255 gives 127 * 256 = 32512.
  EXPECT_EQ(eight->samples(), (std::vector<std::int16_t>{-32768, 0, 32512}));
  auto wide = WavReader::Parse(Wav(1, 1, 8000, 24, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}), "wide");
  ASSERT_NE(wide, nullptr);
  // 24-bit samples are signed and keep their top two bytes: 00 34 12 is 0x123400, which becomes
  // 0x1234, and FF FF FF is -1 and stays -1.
  EXPECT_EQ(wide->samples(), (std::vector<std::int16_t>{0x1234, -1}));
  std::vector<std::uint8_t> floats(12);
  const float values[3] = {0.5f, -1.f, 2.f};
  std::memcpy(floats.data(), values, 12);
  auto fl = WavReader::Parse(Wav(3, 1, 8000, 32, floats), "float");
  ASSERT_NE(fl, nullptr);
  // Floats are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, and -1 gives -32767.
  // The 2.0 is beyond full scale and is clamped to 32767; without the clamp it would not fit 16
  // bits.
  EXPECT_EQ(fl->samples(), (std::vector<std::int16_t>{16384, -32767, 32767}));
}

TEST(WavReader, BadFilesGiveOneMessageNamingTheFileAndThePart) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* expected;
  };
  const std::vector<std::uint8_t> pcm = {0, 0, 0, 0};
  // Each entry spoils one part of the file. The format 2 entry also has an unusual depth of 4
  // bits, so its message shows that the format is judged before the bit depth.
  const Case cases[] = {
      {{'R', 'I', 'F', 'F'}, "bad.wav: RIFF header: not a WAVE file"},
      {Wav(1, 1, 8000, 16, pcm, false, true), "bad.wav: fmt: chunk missing"},
      {Wav(1, 1, 8000, 16, pcm, true, false), "bad.wav: data: chunk missing"},
      {Wav(1, 3, 8000, 16, pcm), "bad.wav: fmt: 3 channels are not supported"},
      {Wav(1, 1, 8000, 12, pcm), "bad.wav: fmt: 12-bit PCM is not supported"},
      {Wav(2, 1, 8000, 4, pcm), "bad.wav: fmt: format 2 is neither PCM nor float"},
      {Wav(1, 1, 0, 16, pcm), "bad.wav: fmt: sample rate is 0"},
  };
  for (const Case& c : cases) {
    std::string error;
    // "bad" is the name for the clip; the last argument is the file name that opens the message.
    EXPECT_EQ(WavReader::Parse(c.bytes, "bad", &error, "bad.wav"), nullptr) << c.expected;
    EXPECT_EQ(error, c.expected);
  }
}

TEST(WavReader, LoadFolderTakesEveryWavSortedAndReportsBadOnes) {
  namespace fs = std::filesystem;
  TempDir temp("wav-folder");
  const fs::path dir = temp.path();
  fs::create_directories(dir / "tracks");
  auto write = [](const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  AudioClip clip("x", 8000, 1, {1, 2, 3});
  write(dir / "sfx_vent.wav", WavReader::Encode(clip));
  // The upper-case extension must be accepted as well.
  write(dir / "sfx_click.WAV", WavReader::Encode(clip));
  write(dir / "notes.txt", {1, 2, 3});
  write(dir / "broken.wav", {1, 2, 3});
  // Must not turn up in the result: the search does not go down into subfolders.
  write(dir / "tracks" / "music.wav", WavReader::Encode(clip));
  std::vector<std::string> errors;
  auto clips = WavReader::LoadFolder(dir.string(), &errors);
  ASSERT_TRUE(clips.has_value());
  ASSERT_EQ(clips->size(), 2u);
  // sfx_vent was written first, so this order comes from sorting by name and not from the order of
  // creation.
  EXPECT_EQ((*clips)[0]->name(), "sfx_click");
  EXPECT_EQ((*clips)[1]->name(), "sfx_vent");
  // Only broken.wav is reported; notes.txt is passed over in silence because it is not a sound
  // file.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.wav: RIFF header"), std::string::npos);
  EXPECT_FALSE(WavReader::LoadFolder((dir / "missing").string()).has_value());
}

TEST(WavReader, TheGamesSoundsAreAllThereSmallAndReadable) {
  const std::string folder = std::string(CREWFALL_SOURCE_DIR) + "/assets/resources/Sounds";
  std::vector<std::string> errors;
  auto clips = WavReader::LoadFolder(folder, &errors);
  ASSERT_TRUE(clips.has_value());
  EXPECT_TRUE(errors.empty()) << errors.front();
  std::vector<std::string> names;
  for (const auto& c : *clips) {
    names.push_back(c->name());
    // A lower bound that catches files which parse but hold next to no sound.
    EXPECT_GT(c->length(), 0.02f) << c->name();
    // Effects are short one-shots: two seconds of 16-bit mono at 16 kHz is 64 KB.
    EXPECT_LT(std::filesystem::file_size(folder + "/" + c->name() + ".wav"), 64u * 1024u) << c->name();
  }
  for (const char* needed : {"sfx_intro", "sfx_click", "sfx_vent", "sfx_report", "sfx_crowd_oohs_01",
                             "sfx_crowd_oohs_02", "sfx_crowd_oohs_03", "sfx_crowd_applause_01", "sfx_crowd_applause_02",
                             "sfx_crowd_applause_03", "sfx_timer_0", "sfx_timer_1", "sfx_type", "sfx_score_loop",
                             "sfx_score_stop", "sfx_score_count", "sfx_score_complete", "sfx_score_best", "sfx_unlock"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  for (const char* track : {"music_main", "music_stage"}) {
    // The music lies in a folder beside Sounds, so the load above does not pick it up and the size
    // limit for effects does not apply to it.
    auto music = WavReader::Load(folder + "/../tracks/" + track + ".wav");
    ASSERT_NE(music, nullptr) << track;
    EXPECT_GT(music->length(), 10.f) << track;
  }
}

}  // namespace
