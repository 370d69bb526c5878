/*
 * Turns a FileStatus into the name of its enumerator; a number outside the enumeration, such as 9
 * cast to it, gives "?".
 */
#include "data/FileStatus.h"

const char* FileStatusName(FileStatus status) {
  switch (status) {
    case FileStatus::Fail:
      return "Fail";
    case FileStatus::Download:
      return "Download";
    case FileStatus::Success:
      return "Success";
    case FileStatus::TimeOut:
      return "TimeOut";
    case FileStatus::NoInternet:
      return "NoInternet";
    case FileStatus::NotFound:
      return "NotFound";
    case FileStatus::Exception:
      return "Exception";
  }
  return "?";
}
