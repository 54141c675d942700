#pragma once
#include <stdexcept>
#include <string>

namespace frostpick::Helpers {

// A required argument was not given (an empty callback, a missing scene reference). `ParamName()` is
// the name of the argument as the caller wrote it; some callers put a whole sentence there.
class ArgumentMissingError : public std::invalid_argument {
 public:
  explicit ArgumentMissingError(const std::string& paramName)
      : std::invalid_argument("Missing argument: " + paramName), paramName_(paramName) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// An operation that an interface declares but this implementer does not offer.
class NotImplementedError : public std::logic_error {
 public:
  NotImplementedError() : std::logic_error("The operation is not implemented") {}
  explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

// An operation called in a state, or with an input, that it does not support.
class InvalidOperationError : public std::logic_error {
 public:
  InvalidOperationError() : std::logic_error("Invalid operation") {}
  explicit InvalidOperationError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace frostpick::Helpers

namespace frostpick::Helpers {

// A reference that the scene has to provide (a designer field) is not set. The message is the whole
// text, as the game shows it.
class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace frostpick::Helpers
