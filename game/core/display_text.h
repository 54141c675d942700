#pragma once
#include <cstdint>
#include <string>

// Text sources read every frame by the label binders. Every text is computed when asked.
//
// The binders read through the Write… operations, which put the text into a string the binder keeps,
// reusing its storage. Their defaults go through the string properties; a source whose texts can
// outgrow the short-string buffer (15 characters, e.g. "ICE BLOCKS\n240/460") overrides them to compose
// in place — see text_compose.h — so that a steady frame allocates nothing. Both ways give the same text
// and throw the same errors.

namespace frostpick {

class IHasDisplayText {
 public:
  virtual ~IHasDisplayText() = default;
  virtual std::string DisplayText() const = 0;
  virtual void WriteDisplayText(std::string& out) const { out = DisplayText(); }
};

class IHasDisplayText2 {
 public:
  virtual ~IHasDisplayText2() = default;
  virtual std::string DisplayText1() const = 0;
  virtual std::string DisplayText2() const = 0;
  // `index` 0 or 1 (checked by the binder).
  virtual void WriteDisplayText2(int32_t index, std::string& out) const {
    out = index == 0 ? DisplayText1() : DisplayText2();
  }
};

class IHasDisplayText3 {
 public:
  virtual ~IHasDisplayText3() = default;
  virtual std::string DisplayText1() const = 0;
  virtual std::string DisplayText2() const = 0;
  virtual std::string DisplayText3() const = 0;
  // `index` 0 to 2 (checked by the binder).
  virtual void WriteDisplayText3(int32_t index, std::string& out) const {
    if (index == 0) out = DisplayText1();
    else out = index == 1 ? DisplayText2() : DisplayText3();
  }
};

class IHasDisplayTextN {
 public:
  virtual ~IHasDisplayTextN() = default;
  virtual std::string GetDisplayText(int32_t index) const = 0;
  // Any `index`: the source checks it, as GetDisplayText does.
  virtual void WriteDisplayTextN(int32_t index, std::string& out) const { out = GetDisplayText(index); }
};

}  // namespace frostpick
