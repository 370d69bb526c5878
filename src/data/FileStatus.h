#pragma once
// The outcome of a file or download operation of the file helpers; the integer values are fixed.
enum class FileStatus : int {
  Fail = -1,
  Download = 0,
  Success = 1,
  TimeOut = 2,
  NoInternet = 3,
  NotFound = 4,
  Exception = 5
};

const char* FileStatusName(FileStatus status);
