#include "app/checked_json.h"

#include <unordered_set>
#include <vector>

namespace frostpick {
namespace {

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the tree through the library's own builder and watches the events on the way: the open
// containers, the member names seen in each object (a hash set: linear in the document), the place.
class CheckingBuilder {
 public:
  CheckingBuilder(Json& out, std::size_t maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return Value() && dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return Value() && Open(true) && dom_.start_object(n); }
  bool start_array(std::size_t n) { return Value() && Open(false) && dom_.start_array(n); }
  bool end_object() { return Close() && dom_.end_object(); }
  bool end_array() { return Close() && dom_.end_array(); }
  bool key(Json::string_t& k) {
    Frame& f = open_.back();
    if (!f.names.insert(k).second) {
      error_ = Where(open_.size() - 1) + ": member \"" + k + "\" comes twice";
      return false;
    }
    f.key = k;
    return dom_.key(k);
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    std::string why = e.what();
    // The library's message starts "[json.exception.parse_error.101] "; the rest says where and what.
    if (std::size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    error_ = "not JSON: " + why;
    return dom_.parse_error(position, token, e);
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool object = false;
    std::size_t index = 0;  // arrays: elements begun so far
    std::string key;        // objects: the member being read
    std::unordered_set<std::string> names;
  };

  bool Value() {
    if (!open_.empty() && !open_.back().object) ++open_.back().index;
    return true;
  }
  bool Open(bool object) {
    if (open_.size() >= maxDepth_) {
      error_ = Where(open_.size()) + ": nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    open_.push_back({});
    open_.back().object = object;
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  // The path of the value open at `levels` containers deep ("" is the document itself).
  std::string Where(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels && i < open_.size(); ++i) {
      const Frame& f = open_[i];
      if (f.object)
        path += (path.empty() ? "" : ".") + f.key;
      else
        path += "[" + std::to_string(f.index - 1) + "]";
    }
    return path.empty() ? "the top level" : path;
  }

  DomBuilder dom_;
  std::size_t maxDepth_;
  std::vector<Frame> open_;
  std::string error_;
};

}  // namespace

bool ParseCheckedJson(std::string_view text, std::size_t maxDepth, Json& out, std::string& error) {
  out = Json();
  CheckingBuilder builder(out, maxDepth);
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return true;
  error = builder.error().empty() ? "not JSON" : builder.error();
  out = Json();
  return false;
}

}  // namespace frostpick
