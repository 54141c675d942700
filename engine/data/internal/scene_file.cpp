// Contents, each part under its "// --- <part> ---" banner:
//   the loader: refusals and field blocks
//   first pass: objects, transforms, components, overrides
//   references and prefabs
//   second pass: fields
//   reading text and files

#include "engine/data/internal/scene_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/data/asset_library.h"
#include "engine/data/instantiate.h"
#include "engine/data/prefab_library.h"
#include "engine/data/reflection.h"
#include "engine/data/internal/value_codec.h"

namespace engine {
// --- the loader: refusals and field blocks ---
namespace {

// Thrown inside the loader at the first problem; the file is refused with it.
struct Refusal {
  ContentError error;
};

// Fields read in the second pass, once every object of the file exists so references can point forward.
struct FieldBlock {
  // Not owned: it points into a tree held by Load's roots. Components stay at their address when
  // the owning pointers are moved, so the block stays valid until the second pass.
  Component* component;
  // The component's own class, even when an override names one of its bases. ReadBlock uses it
  // both to convert the component pointer and to look up the fields.
  const ReflectedClass* cls;
  // Points into the parsed document, not a copy, so the document must stay alive and unchanged
  // until Load returns.
  const Json* fields;
  // Kept only so that a refusal in the second pass can still say which object the fields belong
  // to.
  std::string objectPath;
};

// BuildObject refuses a member that isn't listed here, so a new member needs both an entry in this
// list and code that reads it.
constexpr std::string_view kObjectMembers[] = {"name",       "active",   "layer",   "tag",      "transform",
                                               "components", "children", "prefab",  "overrides"};

// Builds the trees of one file in two passes. BuildObject makes the objects and components and
// queues their field blocks, then Load runs the queue through ReadBlock. The queue and the root
// list are never cleared, so each file needs a fresh Loader. A refusal leaves as an exception, and
// the trees built so far are destroyed on the way out.
class Loader {
 public:
  Loader(std::string file, PrefabLibrary& prefabs) : file_(std::move(file)), prefabs_(prefabs) {}

  // --- first pass: objects, transforms, components, overrides ---
  std::vector<std::unique_ptr<GameObject>> Load(const Json& doc, ContentFileKind kind) {
    std::vector<std::unique_ptr<GameObject>> roots;
    if (kind == ContentFileKind::Prefab) {
      if (!doc.is_object()) Refuse({}, {}, "a prefab file holds one object, got " + JsonKindName(doc));
      roots.push_back(BuildObject(doc, "", 1));
    } else {
      if (!doc.is_object()) Refuse({}, {}, "a scene file holds an object with \"objects\", got " + JsonKindName(doc));
      // Unknown members are looked for before "objects" itself, so a misspelt "object" is reported
      // by its own name and not as a missing "objects".
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") Refuse({}, it.key(), "unknown member (a scene file has only \"objects\")");
      auto objects = doc.find("objects");
      if (objects == doc.end()) Refuse({}, "objects", "missing");
      if (!objects->is_array()) Refuse({}, "objects", "expected an array, got " + JsonKindName(*objects));
      for (const Json& o : *objects) {
        roots.push_back(BuildObject(o, "", 1));
        // The raw pointer stays good when the vector grows, since only the unique_ptr moves and
        // not the object. Resolve searches this list in the second pass.
        roots_.push_back(roots.back().get());
      }
    }
    if (kind == ContentFileKind::Prefab) roots_.push_back(roots.back().get());
    // Must come after all roots are built and listed: a field in the first root may name an object
    // in the last. Blocks run in the order they were queued, so a later block for the same
    // component overwrites an earlier one.
    for (const FieldBlock& block : blocks_) ReadBlock(block);
    return roots;
  }

 private:
  // Adds the file name and throws, so code after a call can rely on the checked condition.
  // LoadContentText catches it and turns it into the result's error.
  [[noreturn]] void Refuse(std::string objectPath, std::string field, std::string message) const {
    throw Refusal{{file_, std::move(objectPath), std::move(field), std::move(message)}};
  }

  // Joins names with '/' and gives a root no leading slash: "" and "Car" make "Car", then "Car"
  // and "Wheel" make "Car/Wheel". Resolve and FindBelow split paths the same way.
  static std::string Child(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  // The builder recurses once per level of "children": the limit keeps a hostile or broken file from
  // running it off the stack. `depth` counts the object itself (a root is 1).
  std::unique_ptr<GameObject> BuildObject(const Json& j, const std::string& parentPath, size_t depth) {
    // With a limit of 128, a chain of 128 objects passes and the 129th is refused before anything
    // is built for it. The error names its parent, whose "children" went too deep.
    if (depth > kMaxObjectDepth)
      Refuse(parentPath, "children",
             "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep (prefab instances included)");
    // An entry that isn't an object has no name to show, so its error uses "?" as the last part of
    // the path, such as "Car/?".
    std::string guess = Child(parentPath, "?");
    if (!j.is_object()) Refuse(guess, {}, "expected an object, got " + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (std::string_view m : kObjectMembers) known = known || it.key() == m;
      if (!known) Refuse(PathFor(j, parentPath), it.key(), "unknown member");
    }
    // Worked out from the JSON because errors need a path before the object exists. For an
    // instance without a "name" this is provisional, with the prefab's name as the last part.
    std::string path = PathFor(j, parentPath);
    std::unique_ptr<GameObject> g;
    // An instance starts as a full clone of the template, and the members read below are then
    // applied on top of it. Listed components and children are added to those the clone already
    // has.
    if (auto p = j.find("prefab"); p != j.end()) {
      if (!p->is_string()) Refuse(path, "prefab", "expected a prefab name, got " + JsonKindName(*p));
      const GameObject* tmpl = FindPrefab(p->get<std::string>(), path, "prefab");
      CloneMap map;
      g = CloneDetached(*tmpl, map);
      // The template's root may be named differently from the prefab. Once the clone exists, its
      // real name replaces the provisional one, so error paths match the names that references are
      // resolved by.
      if (j.find("name") == j.end()) path = Child(parentPath, g->name());
      // The clone's levels didn't pass through this function's depth check, so they are counted
      // here. The root of the clone takes the place of this object, hence the minus one: at depth
      // 127 a two-level prefab reaches 128 and passes, while a three-level one reaches 129 and is
      // refused.
      if (depth - 1 + TreeDepth(*g) > kMaxObjectDepth)
        Refuse(path, "prefab",
               "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep (prefab instances included)");
    } else {
      if (j.find("overrides") != j.end()) Refuse(path, "overrides", "only a prefab instance has overrides");
      // The same default name that PathFor uses; the two must agree or error paths would name an
      // object that doesn't exist.
      g = std::make_unique<GameObject>("GameObject");
    }
    if (auto n = j.find("name"); n != j.end()) {
      if (!n->is_string()) Refuse(path, "name", "expected a string, got " + JsonKindName(*n));
      g->SetName(n->get<std::string>());
    }
    if (auto a = j.find("active"); a != j.end()) {
      if (!a->is_boolean()) Refuse(path, "active", "expected a boolean, got " + JsonKindName(*a));
      g->SetActive(a->get<bool>());
    }
    if (auto l = j.find("layer"); l != j.end()) {
      if (!l->is_string()) Refuse(path, "layer", "expected a layer name, got " + JsonKindName(*l));
      int layer = Layers::NameToLayer(l->get<std::string>());
      // A negative index means the name isn't known. Refusing it here keeps it from reaching
      // SetLayer.
      if (layer < 0) Refuse(path, "layer", "no layer is named '" + l->get<std::string>() + "'");
      g->SetLayer(layer);
    }
    if (auto t = j.find("tag"); t != j.end()) {
      if (!t->is_string()) Refuse(path, "tag", "expected a string, got " + JsonKindName(*t));
      g->SetTag(t->get<std::string>());
    }
    if (auto t = j.find("transform"); t != j.end()) ReadTransform(*t, *g, path);
    if (auto c = j.find("components"); c != j.end()) {
      if (!c->is_array()) Refuse(path, "components", "expected an array, got " + JsonKindName(*c));
      for (size_t i = 0; i < c->size(); ++i) AddComponent((*c)[i], *g, path, i);
      // Runs after the whole list is attached, so the order of components in the file doesn't
      // matter. On an instance, the components cloned from the prefab count too.
      CheckRequired(*g, path);
    }
    // Comes before "children", so override paths can reach only what the prefab brought, not
    // children this file adds. It comes after "components", so its blocks are queued later and win
    // over fields given there.
    if (auto o = j.find("overrides"); o != j.end()) ReadOverrides(*o, *g, path);
    if (auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) Refuse(path, "children", "expected an array, got " + JsonKindName(*c));
      // The child is complete, with its own subtree, before it is adopted. If it is refused, the
      // exception also destroys this object.
      for (const Json& child : *c) g->AdoptChild(BuildObject(child, path, depth + 1));
    }
    return g;
  }

  // Levels of a tree, its root counted; without recursion, as the tree may be any depth.
  static size_t TreeDepth(const GameObject& root) {
    size_t deepest = 0;
    // Objects still to visit, each with its level. The root starts at 1 to match the depth
    // BuildObject counts, and children are pushed one level deeper.
    std::vector<std::pair<const GameObject*, size_t>> open{{&root, 1}};
    while (!open.empty()) {
      auto [at, depth] = open.back();
      open.pop_back();
      deepest = std::max(deepest, depth);
      for (const auto& child : at->children()) open.emplace_back(child.get(), depth + 1);
    }
    return deepest;
  }

  // The path an object will have: its "name" if it gives one, else the default name.
  static std::string PathFor(const Json& j, const std::string& parentPath) {
    // Runs before the members are checked, so a "name" or "prefab" of the wrong type is passed
    // over here and refused later by BuildObject.
    auto n = j.find("name");
    if (n != j.end() && n->is_string()) return Child(parentPath, n->get<std::string>());
    auto p = j.find("prefab");
    if (p != j.end() && p->is_string()) return Child(parentPath, p->get<std::string>());
    return Child(parentPath, "GameObject");
  }

  void ReadTransform(const Json& t, GameObject& g, const std::string& path) {
    if (!t.is_object()) Refuse(path, "transform", "expected an object, got " + JsonKindName(t));
    Transform& tr = g.transform();
    ReadOptions options;
    options.contentFile = true;
    for (auto it = t.begin(); it != t.end(); ++it) {
      // Starts from the current value, because the reader changes only the axes the file names.
      // {"position": {"y": 2}} on a prefab instance keeps the template's x and z.
      Vector3 v;
      if (it.key() == "position") v = tr.localPosition();
      else if (it.key() == "rotation") v = tr.localEulerAngles();
      else if (it.key() == "scale") v = tr.localScale();
      else Refuse(path, "transform." + it.key(), "unknown member (position, rotation, scale)");
      // The reader's member is empty when the value as a whole is wrong, giving
      // "transform.position", and names the axis otherwise, giving "transform.position.x".
      if (auto e = ReadValue(FieldTypeOf<Vector3>(), it.value(), &v, options))
        Refuse(path, "transform." + it.key() + (e->member.empty() ? "" : "." + e->member), e->message);
      if (it.key() == "position") tr.SetLocalPosition(v);
      else if (it.key() == "rotation") tr.SetLocalEulerAngles(v);
      else tr.SetLocalScale(v);
    }
  }

  // A file lists every component itself, so one a listed type needs and the file lacks is an error,
  // not something to make up silently.
  void CheckRequired(const GameObject& g, const std::string& path) const {
    for (const auto& component : g.components()) {
      const ReflectedClass* cls = Reflection::Of(*component);
      // Classes without reflection or without a requirement check have nothing to verify. For the
      // others, a non-empty result names what is lacking.
      if (!cls || !cls->missingRequired) continue;
      const std::string missing = cls->missingRequired(g);
      if (!missing.empty())
        Refuse(path, cls->name, "needs a " + missing + " on the same object; add one to its components");
    }
  }

  void AddComponent(const Json& c, GameObject& g, const std::string& path, size_t index) {
    // The index identifies the entry until its type is known. Later errors use the type name
    // instead.
    std::string where = "components[" + std::to_string(index) + "]";
    if (!c.is_object()) Refuse(path, where, "expected an object, got " + JsonKindName(c));
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) Refuse(path, where + ".type", "expected a component type name");
    const std::string& name = type->get_ref<const std::string&>();
    const ReflectedClass* cls = Reflection::Find(name);
    if (!cls || !cls->isComponent) Refuse(path, where + ".type", "unknown component type '" + name + "'");
    // A class without a create function can't be instantiated from a file, though its name can
    // still be used as an override key to reach a derived component.
    if (!cls->create) Refuse(path, where + ".type", "component type '" + name + "' is abstract");
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
        Refuse(path, name + "." + it.key(), "unknown member of a component (type, enabled, fields)");
    // The object takes ownership of the new component, and the returned pointer is kept for the
    // "enabled" step and the field block. Until the second pass the component holds its initial
    // field values.
    Component* added = g.AttachComponent(cls->create(), cls->hooks, cls->executionOrder);
    if (auto e = c.find("enabled"); e != c.end()) {
      // Only a Behaviour has an enabled state, so giving "enabled" to any other component is
      // refused, even when the value is true.
      auto* b = dynamic_cast<Behaviour*>(added);
      if (!b) Refuse(path, name + ".enabled", "this component can't be disabled");
      if (!e->is_boolean()) Refuse(path, name + ".enabled", "expected a boolean, got " + JsonKindName(*e));
      b->SetEnabled(e->get<bool>());
    }
    if (auto f = c.find("fields"); f != c.end()) {
      if (!f->is_object()) Refuse(path, name + ".fields", "expected an object, got " + JsonKindName(*f));
      // Queued, not read, because a reference inside may name an object that isn't built yet.
      // Without "fields" there is no block and the component keeps its initial values.
      blocks_.push_back({added, cls, &*f, path});
    }
  }

  // {"<path inside the instance, \"\" for its root>": {"<ComponentType>": {<fields>}}}
  void ReadOverrides(const Json& o, GameObject& root, const std::string& path) {
    if (!o.is_object()) Refuse(path, "overrides", "expected an object, got " + JsonKindName(o));
    for (auto it = o.begin(); it != o.end(); ++it) {
      // The empty key has to be handled here: FindBelow would look for a child whose name is empty
      // instead of returning the root.
      GameObject* target = it.key().empty() ? &root : FindBelow(root, it.key());
      std::string targetPath = it.key().empty() ? path : path + "/" + it.key();
      if (!target) Refuse(path, "overrides", "the prefab has no object at '" + it.key() + "'");
      if (!it.value().is_object())
        Refuse(targetPath, "overrides", "expected an object of component types, got " + JsonKindName(it.value()));
      for (auto c = it.value().begin(); c != it.value().end(); ++c) {
        // The first component of that type or of a type derived from it; its fields are read through
        // its own class, which includes the base's.
        const ReflectedClass* cls = nullptr;
        Component* component = nullptr;
        for (const auto& candidate : target->components()) {
          const ReflectedClass* own = Reflection::Of(*candidate);
          // Walks from the component's own class up through its bases, so a key naming a base
          // finds a derived component. The class recorded is the component's own, not the one that
          // matched.
          for (const ReflectedClass* k = own; k && !component; k = k->Base())
            if (k->name == c.key()) component = candidate.get(), cls = own;
          if (component) break;
        }
        if (!component) Refuse(targetPath, c.key(), "the object has no component of type '" + c.key() + "'");
        if (!c.value().is_object()) Refuse(targetPath, c.key(), "expected an object, got " + JsonKindName(c.value()));
        blocks_.push_back({component, cls, &c.value(), targetPath});
      }
    }
  }

  // --- references and prefabs ---
  static GameObject* FindBelow(GameObject& from, std::string_view path) {
    // Goes down one level per part of the path. "Arm/Hand" finds the child "Arm", then "Hand"
    // below it. Among siblings of the same name the first is taken and the search doesn't go back
    // to try another. Returns null as soon as a part isn't found.
    GameObject* at = &from;
    while (at) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      GameObject* next = nullptr;
      for (const auto& child : at->children())
        if (child->name() == part) {
          next = child.get();
          break;
        }
      at = next;
      if (slash == std::string_view::npos) break;
      path = path.substr(slash + 1);
    }
    return at;
  }

  GameObject* Resolve(std::string_view path) const {
    // The first part of the path selects a root and the rest is searched below it, so references
    // are written from the file's root and not relative to the object holding them. The first root
    // of that name decides the result.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_)
      if (root->name() == first) return slash == std::string_view::npos ? root : FindBelow(*root, path.substr(slash + 1));
    return nullptr;
  }

  // The template, or why there is none: a missing prefab in a few words, a refused one with its own error.
  std::optional<std::string> PrefabProblem(const std::string& name, const GameObject*& tmpl) {
    ContentError inner;
    tmpl = prefabs_.Find(name, &inner);
    if (tmpl) return std::nullopt;
    // A missing prefab is recognised by an error without object path or field whose text begins
    // with "no prefab". This depends on the wording the prefab library uses, so the two must
    // change together.
    if (inner.objectPath.empty() && inner.field.empty() && inner.message.rfind("no prefab", 0) == 0)
      return inner.message;
    return "prefab '" + name + "' was refused: " + inner.Text();
  }

  const GameObject* FindPrefab(const std::string& name, const std::string& path, const std::string& field) {
    const GameObject* tmpl = nullptr;
    // For the "prefab" member, where a problem refuses the file at once. Fields that hold a prefab
    // call PrefabProblem directly and return the text, so the reader can add the member's path.
    if (auto problem = PrefabProblem(name, tmpl)) Refuse(path, field, *problem);
    return tmpl;
  }

  // --- second pass: fields ---
  void ReadBlock(const FieldBlock& block) {
    ReadOptions options;
    options.contentFile = true;
    // A null destination means the value is only being checked: the target must still exist and
    // fit, but nothing is stored.
    options.reference = [&](const FieldType& type, void* at, const std::string& target) -> std::optional<std::string> {
      // An empty string clears the reference, just as null does in ReadValue.
      if (target.empty()) {
        if (at) type.setRef(at, nullptr);
        return std::nullopt;
      }
      GameObject* g = Resolve(target);
      if (!g) return "no object at '" + target + "' in this file";
      // Finding the object isn't enough: it must also provide what the field's type asks for, or
      // the file is refused.
      Object* o = type.findOn(*g);
      if (!o) return "'" + target + "' has no component for a " + type.name;
      if (at) type.setRef(at, o);
      return std::nullopt;
    };
    options.prefab = [&](const std::string& name, Prefab* at) -> std::optional<std::string> {
      const GameObject* tmpl = nullptr;
      if (auto problem = PrefabProblem(name, tmpl)) return problem;
      if (at) *at = Prefab(name, *tmpl);
      return std::nullopt;
    };
    options.asset = [](const FieldType& type, const std::string& name, void* at) -> std::optional<std::string> {
      // Tested before the current asset library is asked for, so a missing world becomes an
      // ordinary refusal of the file.
      if (!World::HasCurrent()) return "no world to load data asset '" + name + "' in";
      return AssetFieldProblem(AssetLibrary::Current(), type, name, at);
    };
    // Converts the Component pointer to the pointer the class's field accessors expect. The class
    // must be the component's own, which is why the block carries it.
    void* object = block.cls->fromComponent(block.component);
    // The member path comes back without the component's name, which is put in front here: an
    // error at "speed" in a class named "Mover" is reported as "Mover.speed".
    if (auto e = ReadFields(*block.cls, *block.fields, object, options))
      Refuse(block.objectPath, block.cls->name + (e->member.empty() ? "" : "." + e->member), e->message);
  }

  std::string file_;
  PrefabLibrary& prefabs_;
  // Not owned; Load's result owns the objects. Filled completely before the first reference is
  // resolved.
  std::vector<GameObject*> roots_;
  std::vector<FieldBlock> blocks_;
};

}  // namespace

// --- reading text and files ---
LoadedTrees LoadContentText(std::string_view text, const std::string& fileName, ContentFileKind kind,
                            PrefabLibrary& prefabs) {
  LoadedTrees out;
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    std::string why = e.what();
    // The JSON library starts its messages with a bracketed exception id. Cutting after the first
    // "] " leaves just the description; a message without it is kept whole.
    if (size_t close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    out.error = ContentError{fileName, {}, {}, "not JSON: " + why};
    return out;
  }
  try {
    // The loader keeps pointers into the document, which is declared outside this block and so
    // outlives it.
    Loader loader(fileName, prefabs);
    out.roots = loader.Load(doc, kind);
  } catch (Refusal& r) {
    out.roots.clear();
    out.error = std::move(r.error);
  }
  return out;
}

LoadedTrees LoadContentFile(const std::filesystem::path& file, ContentFileKind kind, PrefabLibrary& prefabs) {
  // Binary mode hands the bytes to the parser as they are, without line ending translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LoadedTrees out;
    out.error = ContentError{file.string(), {}, {}, "can't be read"};
    return out;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which the parser then rejects as not JSON.
  text << in.rdbuf();
  return LoadContentText(text.str(), file.string(), kind, prefabs);
}

SceneFill FillSceneFromFile(const std::filesystem::path& file, Scene& scene, PrefabLibrary& prefabs) {
  LoadedTrees trees = LoadContentFile(file, ContentFileKind::Scene, prefabs);
  // Checked before the scene is touched, so a refused file leaves it as it was.
  if (trees.error) {
    Log::Error("Scene refused: " + trees.error->Text());
    return SceneFill::Refused;
  }
  // Each root passes into the scene's ownership, in file order. By this point every field and
  // reference has been read.
  for (auto& root : trees.roots) scene.AddRoot(std::move(root));
  return SceneFill::Filled;
}

}  // namespace engine
