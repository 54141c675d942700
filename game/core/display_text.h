#pragma once
#include <cstdint>
#include <string>

// Text sources read every frame by the label binders. Every text is computed when asked.

namespace frostpick {

class IHasDisplayText {
 public:
  virtual ~IHasDisplayText() = default;
  virtual std::string DisplayText() const = 0;
};

class IHasDisplayText2 {
 public:
  virtual ~IHasDisplayText2() = default;
  virtual std::string DisplayText1() const = 0;
  virtual std::string DisplayText2() const = 0;
};

class IHasDisplayText3 {
 public:
  virtual ~IHasDisplayText3() = default;
  virtual std::string DisplayText1() const = 0;
  virtual std::string DisplayText2() const = 0;
  virtual std::string DisplayText3() const = 0;
};

class IHasDisplayTextN {
 public:
  virtual ~IHasDisplayTextN() = default;
  virtual std::string GetDisplayText(int32_t index) const = 0;
};

}  // namespace frostpick
