/*
 * Turns WAV bytes into 16-bit clips and clips back into WAV bytes. LoadFolder lists and sorts the
 * files and passes each to Load, which reads it whole and hands the bytes to Parse. Parse walks
 * the chunks first, checks the format once the walk is over, and converts the samples last, so the
 * order of the fmt and data chunks doesn't matter. Failures come back as a null clip with an
 * optional message, not as exceptions of this code's own.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles the value byte by byte, lowest first as WAV stores it, so neither the machine's byte
// order nor the pointer's alignment matters.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters, so the tag must be at least that long; its terminator is not
// written.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::int16_t FromFloat(float f) {
  // Must come before the clamp, which lets NaN through to lround, where the result would be
  // unspecified.
  if (!(f == f)) return 0;  // NaN
  f = std::clamp(f, -1.f, 1.f);
  // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767.
  return static_cast<std::int16_t>(std::lround(f * 32767.f));
}

}  // namespace

std::shared_ptr<const AudioClip> WavReader::Parse(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                                  std::string* error, const std::string& fileName) {
  const std::string who = fileName.empty() ? name : fileName;
  auto fail = [&](const std::string& what) -> std::shared_ptr<const AudioClip> {
    if (error) *error = who + ": " + what;
    return nullptr;
  };
  // The size test comes first so that both tag comparisons stay inside the buffer. The RIFF size
  // field at bytes 4 to 7 is not checked.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("RIFF header: not a WAVE file");

  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  // Runs while a whole 8-byte chunk header remains. Chunks with other tags are skipped by their
  // size, and a repeated fmt or data chunk replaces the earlier one.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::uint32_t size = U32(chunk + 4);
    size_t body = at + 8;
    size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both tests are needed: the declared size may promise more than the file holds. The fields
      // read below end at byte 16 of the chunk's body.
      if (size < 16 || available < 16) return fail("fmt: chunk too short");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      if (format == kFormatExtensible) {
        if (size < 40 || available < 40) return fail("fmt: extensible chunk too short");
        format = U16(chunk + 8 + 24);  // the sub-format GUID starts with the plain format code
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min<size_t>(size, available);  // a truncated file keeps what it has
    }
    // A chunk of 5 bytes whose body starts at 44 puts the next header at 50. A size running past
    // the end of the file ends the loop.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return fail("fmt: chunk missing");
  if (!data) return fail("data: chunk missing");
  if (channels != 1 && channels != 2) return fail("fmt: " + std::to_string(channels) + " channels are not supported");
  if (rate == 0) return fail("fmt: sample rate is 0");
  if (format == kFormatPcm) {
    // Limiting the widths here also keeps bytesPerSample below from being zero, and guarantees
    // that the switch has a case for the width.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
      return fail("fmt: " + std::to_string(bits) + "-bit PCM is not supported");
  } else if (format == kFormatFloat) {
    if (bits != 32) return fail("fmt: " + std::to_string(bits) + "-bit float is not supported");
  } else {
    return fail("fmt: format " + std::to_string(format) + " is neither PCM nor float");
  }

  const size_t bytesPerSample = bits / 8u;
  // Counts single samples, not stereo pairs, and drops a partial one at the end: 7 bytes of 16-bit
  // data give 3 samples.
  const size_t count = dataSize / bytesPerSample;
  std::vector<std::int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = data + i * bytesPerSample;
    switch (bits) {
      case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768 and
        // 255 becomes 32512.
        samples[i] = static_cast<std::int16_t>((static_cast<int>(s[0]) - 128) * 256);
        break;
      case 16:
        samples[i] = static_cast<std::int16_t>(U16(s));
        break;
      case 24:
        // Keeps the upper two of the three bytes, which hold the sign and the most significant
        // bits; the lowest byte is dropped without rounding.
        samples[i] = static_cast<std::int16_t>(U16(s + 1));
        break;
      case 32:
        if (format == kFormatFloat) {
          std::uint32_t raw = U32(s);
          float f;
          // Copying the bits reinterprets them as a float without breaking the aliasing rules.
          std::memcpy(&f, &raw, sizeof f);
          samples[i] = FromFloat(f);
        } else {
          samples[i] = static_cast<std::int16_t>(U16(s + 2));
        }
        break;
    }
  }
  return std::make_shared<const AudioClip>(name, static_cast<int>(rate), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> WavReader::Load(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = path + ": cannot open the sound file";
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The clip gets the bare file name, while error messages get the full path.
  return Parse(bytes, std::filesystem::path(path).stem().string(), error, path);
}

std::optional<std::vector<std::shared_ptr<const AudioClip>>> WavReader::LoadFolder(const std::string& folder,
                                                                                   std::vector<std::string>* errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  std::vector<std::filesystem::path> files;
  // The error_code forms report trouble through ec instead of throwing. A failed increment ends
  // the loop, and the check after it then discards the partial list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav" && it->is_regular_file(ec)) files.push_back(p);
  }
  if (ec) return std::nullopt;
  // Directory iteration has no specified order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const auto& p : files) {
    std::string error;
    if (auto clip = Load(p.string(), &error))
      clips.push_back(std::move(clip));
    else if (errors)
      errors->push_back(error);
  }
  return clips;
}

std::vector<std::uint8_t> WavReader::Encode(const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36. Two bytes per sample keep the data even, so no padding is needed.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<std::uint16_t>(clip.channels()));
  PutU32(out, static_cast<std::uint32_t>(clip.frequency()));
  // Bytes per second: 44100 Hz in stereo gives 176400. The next field is the bytes per stereo or
  // mono frame, 4 or 2.
  PutU32(out, static_cast<std::uint32_t>(clip.frequency() * clip.channels() * 2));
  PutU16(out, static_cast<std::uint16_t>(clip.channels() * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (std::int16_t s : clip.samples()) PutU16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
