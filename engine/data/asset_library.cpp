/*
 * Loads data assets by name from JSON files in the content directory and keeps the finished ones
 * for later lookups. Find checks the name, the loaded assets and the loads in progress, then gives
 * the file's text to ReadAsset, which fills an asset through its reflected class. A field that
 * names another asset leads through AssetFieldProblem back into Find, so loads nest. ReadAsset
 * reports a problem by throwing Refusal, which Find turns into a ContentError and a null result.
 */
#include "engine/data/asset_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/content_directory.h"
#include "engine/data/prefab_library.h"
#include "engine/data/reflection.h"
#include "engine/data/internal/value_codec.h"

namespace engine {

namespace {

std::string TypeName(const std::type_info& type) {
  const ReflectedClass* cls = Reflection::Find(type);
  return cls ? cls->name : data_detail::TypeDisplayName(type);
}

struct Refusal {
  ContentError error;
};

// Reads one asset file into a fresh asset; throws Refusal at the first problem.
std::shared_ptr<DataAsset> ReadAsset(const std::string& file, const std::string& name, const std::string& text,
                                     AssetLibrary& library) {
  // Always throws, so the code after each check can rely on what was checked.
  auto refuse = [&](std::string field, std::string message) {
    throw Refusal{{file, name, std::move(field), std::move(message)}};
  };
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    std::string why = e.what();
    // Drops the library's bracketed prefix: "[id] text" becomes "text".
    if (size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    throw Refusal{{file, {}, {}, "not JSON: " + why}};
  }
  if (!doc.is_object()) refuse({}, "a data asset file holds an object with \"type\" and \"fields\", got " + JsonKindName(doc));
  // An unknown member is an error, so a misspelt "fields" can't pass as an asset without any.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "type" && it.key() != "fields") refuse(it.key(), "unknown member (a data asset has \"type\" and \"fields\")");
  auto type = doc.find("type");
  if (type == doc.end() || !type->is_string()) refuse("type", "expected a data asset type name");
  const std::string& typeName = type->get_ref<const std::string&>();
  const ReflectedClass* cls = Reflection::Find(typeName);
  if (!cls || !cls->isAsset) refuse("type", "unknown data asset type '" + typeName + "'");
  std::shared_ptr<DataAsset> asset = cls->createAsset();
  auto fields = doc.find("fields");
  // "fields" may be left out; the asset then stays as createAsset made it.
  if (fields == doc.end()) return asset;
  if (!fields->is_object()) refuse(typeName + ".fields", "expected an object, got " + JsonKindName(*fields));
  ReadOptions options;
  options.contentFile = true;
  options.reference = [](const FieldType&, void*, const std::string&) -> std::optional<std::string> {
    return "a data asset can't point at scene objects";
  };
  // Returns nothing on success. With a null `at` the prefab is only checked, not stored.
  options.prefab = [](const std::string& prefab, Prefab* at) -> std::optional<std::string> {
    ContentError inner;
    const GameObject* root = PrefabLibrary::Current().Find(prefab, &inner);
    // An empty file in the error means its message stands by itself; otherwise the prefab's own
    // file was at fault and is quoted.
    if (!root) return inner.file.empty() ? inner.message : "prefab '" + prefab + "' was refused: " + inner.Text();
    if (at) *at = Prefab(prefab, *root);
    return std::nullopt;
  };
  options.asset = [&library](const FieldType& t, const std::string& other, void* at) {
    return AssetFieldProblem(library, t, other, at);
  };
  if (auto e = ReadFields(*cls, *fields, cls->fromAsset(asset.get()), options))
    refuse(typeName + (e->member.empty() ? "" : "." + e->member), e->message);
  return asset;
}

}  // namespace

std::shared_ptr<const DataAsset> AssetLibrary::Find(std::string_view name, ContentError* error) {
  auto fail = [&](ContentError e) -> std::shared_ptr<const DataAsset> {
    if (error) *error = std::move(e);
    return nullptr;
  };
  // Checked before the name becomes part of a path.
  if (!IsPlainContentName(name)) return fail({{}, {}, {}, "no data asset can be named '" + std::string(name) + "'"});
  // Only successes are kept, so a refused asset is read again at the next call.
  if (auto it = assets_.find(name); it != assets_.end()) return it->second;
  std::filesystem::path file = ContentDirectory() / "assets" / (std::string(name) + ".json");
  std::string key(name);
  // loading_ holds the names being read further up the call chain. If A names B and B names A, the
  // second Find of A stops here instead of recursing forever; B is refused, and then A.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
    return fail({file.string(), key, {}, "the data asset contains itself"});
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return fail({{}, {}, {}, "no data asset named '" + key + "' (" + file.string() + ")"});
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail({file.string(), {}, {}, "can't be read"});
  std::ostringstream text;
  text << in.rdbuf();
  loading_.push_back(key);
  std::shared_ptr<DataAsset> asset;
  std::optional<ContentError> refused;
  try {
    asset = ReadAsset(file.string(), key, text.str(), *this);
  } catch (Refusal& r) {
    refused = std::move(r.error);
  }
  // The name must leave loading_ on refusal too, or the next Find of it would report that it
  // contains itself.
  loading_.erase(std::find(loading_.begin(), loading_.end(), key));
  if (refused) return fail(std::move(*refused));
  asset->name_ = key;
  assets_.emplace(key, asset);
  return asset;
}

std::optional<std::string> AssetFieldProblem(AssetLibrary& library, const FieldType& type, const std::string& name,
                                             void* at) {
  ContentError inner;
  std::shared_ptr<const DataAsset> asset = library.Find(name, &inner);
  if (!asset) {
    // Find leaves the file empty when no such asset exists, and that message already names it.
    if (inner.file.empty()) return inner.message;
    return "data asset '" + name + "' was refused: " + inner.Text();
  }
  // setAsset refuses an asset of the wrong type; the message then gives the asset's actual class
  // and the one the field wants.
  if (!type.setAsset(at, asset)) {
    const DataAsset& a = *asset;
    return "data asset '" + name + "' is a " + TypeName(typeid(a)) + ", not a " + TypeName(*type.assetType);
  }
  return std::nullopt;
}

}  // namespace engine
