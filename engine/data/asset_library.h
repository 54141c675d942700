#pragma once
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/content_error.h"
#include "engine/data/data_asset.h"

namespace engine {

// The data assets of one world, each read once from <content>/assets/<name>.json (content/FORMAT.md):
//
//   {"type": "<registered asset type>", "fields": {<field>: <value>, ...}}
//
// A file is read and checked whole before the asset exists: an unknown member, type or field, a value
// of the wrong type or out of range, or an asset it names that doesn't exist, is of another type or
// is itself refused, refuses the file with one error naming the file, the asset and the field. A
// refused file is tried again at the next request. Assets may name other assets (an asset that
// contains itself, directly or not, is refused) and prefabs, never scene objects.
class AssetLibrary final : public WorldSubsystem {
 public:
  // The asset by name, loaded on first use; nullptr and `error` filled when it can't be.
  std::shared_ptr<const DataAsset> Find(std::string_view name, ContentError* error);

  // The asset as a T; empty, with the reason logged as one error, when it can't be loaded or is of
  // another type.
  template <class T>
  Asset<T> Load(std::string_view name) {
    ContentError error;
    std::shared_ptr<const DataAsset> found = Find(name, &error);
    auto typed = std::dynamic_pointer_cast<const T>(found);
    if (!typed) {
      Log::Error("Data asset '" + std::string(name) + "' couldn't be loaded: " +
                 (found ? "it is not of the type wanted" : (error.file.empty() ? error.message : error.Text())));
      return {};
    }
    return Asset<T>(std::move(typed));
  }

  // Forgets every asset. Holders keep theirs; the next request reads the file again.
  void Clear() { assets_.clear(); }
  size_t size() const { return assets_.size(); }

  // The library of the current world.
  static AssetLibrary& Current() { return World::Current().Subsystem<AssetLibrary>(); }

 private:
  std::map<std::string, std::shared_ptr<const DataAsset>, std::less<>> assets_;  // by name
  std::vector<std::string> loading_;  // names being read, to refuse an asset that contains itself
};

// AssetLibrary::Current().Load<T>(name).
template <class T>
Asset<T> LoadAsset(std::string_view name) {
  return AssetLibrary::Current().Load<T>(name);
}

// Why an asset named in a content file can't fill a field of `type`, in a few words; nullopt when it
// can (and then, when `at` is given, the field holds it). For the loaders of content files.
struct FieldType;
std::optional<std::string> AssetFieldProblem(AssetLibrary& library, const FieldType& type, const std::string& name,
                                             void* at);

}  // namespace engine
