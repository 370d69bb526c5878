/*
 * Finds the save, reads it within a size limit, decodes it and prints it as JSON. Each step that
 * fails writes its reason to err and ends the run, so out receives nothing but a complete result.
 */
#include "app/commands/SaveShowCommand.h"

#include <cstdint>

#include "data/DataManager.h"
#include "data/GameDataCodec.h"
#include "data/GameDataJson.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

int RunSaveShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() > 1) {
    err << "crewfall save show: expected at most one file, got " << args.size() << "\n";
    return 2;
  }
  const std::string path = args.empty() ? engine::FileIO::Join(engine::DataFolder::PathWithoutCreating(),
                                                               std::string(DataManager::kFileName) + ".gd")
                                        : args.front();
  if (!engine::FileIO::Exists(path)) {
    err << "crewfall save show: " << path << ": no saved game there\n";
    return 1;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::FileIO::ReadAll(path, bytes, &error, GameDataCodec::kMaxFileBytes)) {
    err << "crewfall save show: " << path << ": cannot be read: " << error << "\n";
    return 1;
  }
  DecodeResult<GameData> decoded = GameDataCodec::Decode(bytes.data(), bytes.size());
  if (!decoded.ok()) {
    err << "crewfall save show: " << path << ": not a saved game this version can read: " << decoded.error << "\n";
    return 1;
  }
  // A save with an empty root decodes without error, so it prints as null with exit code 0, before
  // the value is used below.
  if (decoded.emptyRoot) {
    out << "null\n";
    return 0;
  }
  // The replace handler puts a substitute character for invalid UTF-8 in a string, where the
  // default would throw.
  out << GameDataJson::ToJson(*decoded.value).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
      << "\n";
  return 0;
}
