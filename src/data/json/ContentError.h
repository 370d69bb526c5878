#pragma once
// A fault in an authored content file: one message naming the file, the field and what was expected.
#include <stdexcept>

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
