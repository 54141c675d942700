#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// A data asset: a plain object of designer data stored with the game's content, beside scenes and
// prefabs (content/assets/<name>.json, see content/FORMAT.md). It is read once per world, checked
// whole, and never changed afterwards: every holder sees the same values. A type of asset derives from
// DataAsset, has a default constructor and a static Reflect, and is registered with
// RegisterDataAsset<Type>(name) (reflection.h).
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  // The asset's name: its file name without ".json".
  const std::string& name() const { return name_; }

 private:
  friend class AssetLibrary;
  std::string name_;
};

// A designer field that names a data asset of type T (or of a type derived from it). It shares the
// asset with the world's AssetLibrary, so the data stays readable as long as any holder keeps it,
// even past the world. Empty (reads as false) when no asset is set.
template <class T>
class Asset {
  static_assert(std::is_base_of_v<DataAsset, T>, "Asset<T> takes data asset types");

 public:
  Asset() = default;
  explicit Asset(std::shared_ptr<const T> asset) : asset_(std::move(asset)) {}

  const T* get() const { return asset_.get(); }
  const T& operator*() const { return *asset_; }
  const T* operator->() const { return asset_.get(); }
  explicit operator bool() const { return asset_ != nullptr; }
  // The asset's name, or "" when none is set.
  std::string_view name() const { return asset_ ? std::string_view(asset_->name()) : std::string_view(); }
  const std::shared_ptr<const T>& shared() const { return asset_; }

  friend bool operator==(const Asset& a, const Asset& b) { return a.asset_ == b.asset_; }

 private:
  std::shared_ptr<const T> asset_;
};

}  // namespace engine
