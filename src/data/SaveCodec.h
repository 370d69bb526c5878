#pragma once
// How a record type is turned into the bytes of a save file and back. FileExtend's SaveData<T> and LoadData<T> use
// the specialisation for T (GameData's is in GameDataCodec.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

template <class T>
struct DecodeResult {
  std::unique_ptr<T> value;  // set on success unless the file held an empty root
  bool emptyRoot = false;
  std::string error;  // set on failure
  bool ok() const { return error.empty(); }
};

// Specialise with: static std::vector<std::uint8_t> Encode(const T&);
//                  static DecodeResult<T> Decode(const std::uint8_t* data, std::size_t size);
template <class T>
struct SaveCodec;
