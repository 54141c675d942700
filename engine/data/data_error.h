#pragma once
#include <stdexcept>

namespace engine {

// Raised when a value can't be written as JSON (a float that is not finite, a string that is not
// UTF-8, an unregistered type). The message names the field.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
