/*
 * Draws the loaded scenes as a tree window and, while an object is selected, a second window with
 * its details. Draw walks each scene's roots through DrawNode, which recurses into children and
 * moves the shared selection on a click; DrawSelected then lists that object's components, reading
 * field values through the reflection registry. ImGui keeps stacks of windows, tree nodes, ids and
 * colours, so what is opened or pushed here has to be closed again on the same path.
 */
#include "engine/gl/scene_inspector.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <imgui.h>

#include "engine/core/component.h"
#include "engine/core/hierarchy_style.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/data/record.h"
#include "engine/data/reflection.h"
#include "engine/gl/dev_overlay.h"

namespace engine::gl {
namespace {

const ImVec4 kInactive(0.55f, 0.55f, 0.55f, 1.0f);

// "engine::MeshRenderer" for a component, readable in the panel.
std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
  // mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Every serialized field through the registry, as the value a content file would hold. Hidden and
// progress fields are marked, references (which records do not write) show as such.
void DrawFields(const ReflectedClass& cls, const void* object) {
  cls.ForEachField(object, [](const ReflectedField& field, const void* at) {
    std::string value;
    // Caught per field, so one unreadable value leaves the rest of the list intact. An exception
    // escaping from here would also skip the callers' TreePop, PopID and End.
    try {
      value = FieldValueJson(field, at);
    } catch (const std::exception&) {
      value = "(not shown)";
    }
    // A field with both flags shows as progress.
    const char* mark = field.Has(kProgress) ? "  [progress]" : field.Has(kHidden) ? "  [hidden]" : "";
    ImGui::TextWrapped("%s = %s%s", field.name.c_str(), value.c_str(), mark);
  });
}

// `node` is passed in because DrawNode is private: this free function cannot name it, but Draw
// can.
void DrawScene(const Scene& scene, SceneInspector& inspector, void (SceneInspector::*node)(GameObject&)) {
  if (!scene.isLoaded()) return;
  // The scene's address is the node id, so scenes with equal names open and close separately.
  if (!ImGui::TreeNodeEx(&scene, ImGuiTreeNodeFlags_DefaultOpen, "%s", scene.name().c_str())) return;
  for (const auto& root : scene.roots()) (inspector.*node)(*root);
  ImGui::TreePop();
}

}  // namespace

void SceneInspector::Draw(World& world) {
  // Docked right under the frame panel, clear of the HUD's top-left corner; movable.
  const float right = DevOverlay::DockedX(ImGui::GetIO().DisplaySize.x, DevOverlay::kPanelWidth);
  ImGui::SetNextWindowPos(ImVec2(right, 90), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(DevOverlay::kPanelWidth, 360), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Hierarchy")) {
    world.scenes().ForEachLoadedScene(
        [this](const Scene& scene) { DrawScene(scene, *this, &SceneInspector::DrawNode); });
  }
  // ImGui wants End after every Begin, even one that returned false.
  ImGui::End();
  // Read after the tree is drawn, so a click there shows its object in the same frame.
  GameObject* selected = selected_.get();
  if (!selected) return;
  ImGui::SetNextWindowPos(ImVec2(right - DevOverlay::kPanelWidth - DevOverlay::kDockMargin, 90), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(DevOverlay::kPanelWidth, 300), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Object")) DrawSelected(*selected);
  ImGui::End();
}

void SceneInspector::DrawNode(GameObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  const bool active = object.activeInHierarchy();
  HierarchyStyle style;
  const bool styled = FindHierarchyStyle(object, style);
  if (styled) {
    // A highlighter's background behind the whole row, its text colour on it (ImGui's one font has no
    // bold or italic face, so the font style is not shown).
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Drawn before the node, so the row's text lands on top of it.
    ImGui::GetWindowDrawList()->AddRectFilled(
        at, ImVec2(at.x + ImGui::GetContentRegionAvail().x, at.y + ImGui::GetTextLineHeightWithSpacing()),
        ImGui::GetColorU32(ImVec4(style.background.r, style.background.g, style.background.b, style.background.a)));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.text.r, style.text.g, style.text.b, style.text.a));
  } else if (!active) {
    ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
  }
  // The instance id keeps siblings of the same name apart.
  const bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<intptr_t>(object.GetInstanceID())), flags,
                                      "%s%s", object.name().c_str(), active ? "" : "  (inactive)");
  // One pop matches the single push above: a styled inactive object pushed only its style's
  // colour. It comes before the children so they don't inherit it.
  if (styled || !active) ImGui::PopStyleColor();
  // Asks about the last item drawn, so it must stay ahead of the recursion. A click on the arrow
  // only folds the node.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_.Reset(&object);
  // A closed node pushed nothing, so there is no TreePop; a leaf counts as open and does reach it.
  if (!open) return;
  for (const auto& child : object.children()) DrawNode(*child);
  ImGui::TreePop();
}

void SceneInspector::DrawSelected(GameObject& object) {
  ImGui::Text("%s", object.name().c_str());
  ImGui::Text("active: self %s, in hierarchy %s", object.activeSelf() ? "yes" : "no",
              object.activeInHierarchy() ? "yes" : "no");
  ImGui::Text("tag \"%s\", layer %d", object.tag().c_str(), object.layer());
  const Transform& t = object.transform();
  const Vector3 p = t.localPosition(), e = t.eulerAngles(), s = t.localScale();
  ImGui::Separator();
  ImGui::TextUnformatted("Transform (local)");
  ImGui::Text("position %.3f %.3f %.3f", p.x, p.y, p.z);
  ImGui::Text("rotation %.1f %.1f %.1f", e.x, e.y, e.z);
  ImGui::Text("scale    %.3f %.3f %.3f", s.x, s.y, s.z);
  ImGui::Separator();
  ImGui::TextUnformatted("Components");
  for (const auto& c : object.components()) {
    // Null for a component that is no Behaviour, which is then never marked disabled.
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    const ReflectedClass* cls = Reflection::Of(*c);
    const std::string name = cls ? cls->name : TypeName(*c);
    // Every node below has the label "component"; the address makes its id unique.
    ImGui::PushID(c.get());
    const bool open = ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen | (cls ? 0 : ImGuiTreeNodeFlags_Leaf),
                                        "%s%s", name.c_str(), b && !b->enabled() ? "  (disabled)" : "");
    if (open) {
      if (cls && cls->fromComponent) DrawFields(*cls, cls->fromComponent(c.get()));
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
}

}  // namespace engine::gl
