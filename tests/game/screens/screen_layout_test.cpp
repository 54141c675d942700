// Every screen of the game on the screens players have: each scene in content/scenes is loaded at seven
// sizes, from a small phone to a wide monitor, and every text and button that shows is checked against
// the one layout rule: on the screen and inside its safe area, text fitting its box at a size no
// smaller than its floor, no control over another, touch targets at least 44 reference units a side.
// The play scenes are walked again with each building's menu shown (a panel on the screen, which must
// also stay in the room the HUD leaves and off the avatar, and upright lie along the bottom) and with
// the pause panel open. Text is measured with the face the window draws with, so a pass here is a pass
// on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/data/content_directory.h"
#include "engine/gl/internal/font_atlas.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/text_fit.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/effects/synthesised_clips.h"
#include "game/buildings/game_context_menu.h"
#include "game/feel/menu_placement.h"
#include "game/feel/game_settings.h"
#include "game/feel/pause_menu.h"
#include "game/feel/save_transfer.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

namespace frostpick {
namespace {

namespace Layout = engine::screen_layout;
using engine::Vector2;

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{320, 480}, {390, 844}, {430, 932}, {720, 1280}, {1024, 768}, {1280, 720}, {2400, 1080}};

// One thing that shows: its rectangle in reference units from the screen's bottom-left corner.
struct Item {
  std::string path;
  Layout::Rect rect;
  bool button = false;
  const engine::GameObject* object = nullptr;
  long layer = 0;  // what draws over what: screen canvases by sorting order, widget panels by depth
};

std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool Below(const engine::GameObject& o, const engine::GameObject& ancestor) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

Layout::Rect ToUnits(const engine::Matrix4x4& toScreen, Vector2 lo, Vector2 hi) {
  const float ppu = Layout::PixelsPerUnit();
  const engine::Vector4 a = toScreen * engine::Vector4(lo, 0, 1);
  const engine::Vector4 b = toScreen * engine::Vector4(hi, 0, 1);
  return {Vector2(std::min(a.x, b.x), std::min(a.y, b.y)) / ppu, Vector2(std::max(a.x, b.x), std::max(a.y, b.y)) / ppu};
}

// Where text of this size sits inside its box, aligned by the pivot as the renderer aligns it.
Layout::Rect TextExtent(const Layout::Rect& box, Vector2 pivot, Vector2 text) {
  Layout::Rect r;
  r.lo = box.lo + (box.size() - text) * pivot;
  r.hi = r.lo + text;
  return r;
}

class Fonts {
 public:
  Fonts() {
    std::string error;
    atlas_ = engine::gl::FontAtlas::Load(engine::gl::kDefaultFontPath, error);
    if (atlas_) engine::text_fit::SetMetrics(atlas_.get());
  }
  ~Fonts() { engine::text_fit::SetMetrics(nullptr); }
  bool loaded() const { return atlas_ != nullptr; }

 private:
  std::unique_ptr<engine::gl::FontAtlas> atlas_;
};

class ScreenLayoutTest : public engine::testing::WorldTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    RegisterSynthesisedClips();
    engine::InstallContent(world());
    engine::UIPointerRouter::Of(world());
    ASSERT_TRUE(fonts_.loaded()) << "the UI's face " << engine::gl::kDefaultFontPath << " did not load";
  }
  void TearDown() override { engine::Layers::Reset(); }

  // Every problem of what now shows, one a line.
  std::string Check() {
    std::vector<Item> items;
    std::ostringstream problems;
    const Layout::Rect screen{Vector2(0.0f), Layout::ScreenUnits()};
    const Layout::Rect safe = Layout::SafeArea();
    auto place = [&](Item item, bool text, float drawn, float floor, Vector2 pivot, std::string_view chars) {
      if (text) {
        const Vector2 measured = engine::text_fit::Measure(chars, drawn);
        const Vector2 ppuScale = item.rect.size();
        if (measured.x > ppuScale.x + 1 || measured.y > ppuScale.y + 1)
          problems << item.path << ": \"" << chars << "\" at " << drawn << " needs " << measured.x << "x" << measured.y
                   << ", its box is " << ppuScale.x << "x" << ppuScale.y << " (clipped)\n";
        if (drawn + 0.01f < floor) problems << item.path << ": drawn at " << drawn << ", under its floor " << floor << "\n";
        item.rect = TextExtent(item.rect, pivot, {std::min(measured.x, ppuScale.x), std::min(measured.y, ppuScale.y)});
      }
      if (!screen.Contains(item.rect))
        problems << item.path << ": off the screen (" << item.rect.lo.x << "," << item.rect.lo.y << ")-(" << item.rect.hi.x
                 << "," << item.rect.hi.y << ")\n";
      else if (!safe.Contains(item.rect))
        problems << item.path << ": outside the safe area\n";
      if (item.button && std::min(item.rect.size().x, item.rect.size().y) < Layout::kMinTouchTarget - 0.5f)
        problems << item.path << ": a touch target of " << item.rect.size().x << "x" << item.rect.size().y << "\n";
      items.push_back(std::move(item));
    };

    for (engine::Graphic* g : engine::FindObjectsOfType<engine::Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      const engine::Canvas* canvas = g->canvas();
      if (!canvas || !canvas->isScreenSpace() || !canvas->isActiveAndEnabled()) continue;
      const auto* rt = g->GetComponent<engine::RectTransform>();
      auto* text = dynamic_cast<engine::TextMeshLabel*>(g);
      const bool button = g->GetComponent<engine::Button>() != nullptr;
      if (!rt || (!(text && !text->text().empty()) && !button)) continue;
      const engine::Canvas* root = canvas->rootCanvas();
      const engine::Matrix4x4 toScreen = root->canvasToScreen() *
                                         glm::inverse(root->transform().localToWorldMatrix()) *
                                         g->transform().localToWorldMatrix();
      Item item{PathOf(g->gameObject()), ToUnits(toScreen, rt->rectMin(), rt->rectMax()), button, &g->gameObject(),
                1000L * root->sortingOrder};
      // Canvas units to reference units: the same unless the canvas scales by another rule.
      const float scale = root->scaleFactor() / Layout::PixelsPerUnit();
      place(std::move(item), text && !text->text().empty(), text ? text->DrawnFontSize() * scale : 0,
            text ? engine::text_fit::FloorOf(text->fontSize, text->minFontSize) * scale : 0, rt->pivot,
            text ? std::string_view(text->text()) : std::string_view());
    }
    for (engine::UIWidget* w : engine::UIWidget::All()) {
      const engine::UIPanel* panel = w->panel();
      if (w->fillScreen || (panel && panel->space != engine::UISpace::Screen)) continue;
      auto* label = dynamic_cast<engine::UILabel*>(w);
      const bool button = w->GetComponent<engine::UIButton>() != nullptr;
      // A picture that stands for text (the title's logo) is held to the same room as text.
      const bool picture = dynamic_cast<engine::UITexture*>(w) != nullptr;
      if (!(label && !label->text().empty()) && !button && !picture) continue;
      // What the panel shows scaled by the screen is in reference units; a panel left in pixels is
      // measured in pixels too, as its sizes are.
      Item item{PathOf(w->gameObject()), ToUnits(w->ScreenMatrix(), w->localMin(), w->localMax()), button,
                &w->gameObject(), panel ? 1000L * panel->depth() + w->depth() : 0};
      // A panel drawn smaller than designed (a building's menu on a cramped screen) draws its text smaller too.
      const float scale = (panel ? panel->ScreenPixelsPerUnit() / Layout::PixelsPerUnit() : 1.0f / Layout::PixelsPerUnit()) *
                          w->transform().lossyScale().x;
      const float drawn = label ? label->DrawnFontSize() * scale : 0;
      const float floor = label ? engine::text_fit::FloorOf(static_cast<float>(label->fontSize), label->minFontSize) * scale : 0;
      place(std::move(item), label && !label->text().empty(), drawn, floor, w->pivot,
            label ? std::string_view(label->text()) : std::string_view());
    }
    walked_ += items.size();
    // Whatever a full-screen, mostly opaque layer covers is not on show: only what lies above it counts.
    long covered = -1;
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
      const engine::Canvas* canvas = image->canvas();
      if (!image->isActiveAndEnabled() || !canvas || !canvas->isScreenSpace() || image->finalAlpha() < 0.5f) continue;
      const auto* rt = image->GetComponent<engine::RectTransform>();
      if (!rt || rt->anchorMin != Vector2(0.0f) || rt->anchorMax != Vector2(1.0f)) continue;
      covered = std::max(covered, 1000L * canvas->rootCanvas()->sortingOrder);
    }
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].layer < covered) continue;
      for (size_t k = i + 1; k < items.size(); ++k) {
        if (items[k].layer < covered) continue;
        const Item& a = items[i];
        const Item& b = items[k];
        if (Below(*a.object, *b.object) || Below(*b.object, *a.object)) continue;  // a button's own caption
        if (a.rect.Overlaps(b.rect))
          problems << a.path << " overlaps " << b.path << "\n";
      }
    }
    return problems.str();
  }

  // Each building's menu shown with the avatar up at it: whole inside the room the HUD leaves, off
  // the avatar.
  std::string CheckMenus() {
    std::ostringstream problems;
    engine::GameObject* avatar = engine::GameObject::Find("Player");
    // Every building opened up, so the menus of those that come later are looked at too.
    if (engine::GameObject* buildings = engine::GameObject::Find("Buildings"))
      for (int i = 0; i < buildings->transform().childCount(); ++i) buildings->transform().GetChild(i)->gameObject().SetActive(true);
    tw.Step(2);
    const std::vector<GameContextMenu*> menus = engine::FindObjectsOfType<GameContextMenu>();
    menusShown_ += menus.size();
    for (GameContextMenu* menu : menus) {
      if (avatar) {
        avatar->transform().SetPosition(menu->transform().parent()->position() + engine::Vector3(0, 0.05f, -2.5f));
        tw.StepSeconds(1.5);
      }
      menu->Show();
      tw.StepSeconds(1.0);
      // Shown, the menu is a panel on the screen: the one rule holds for it and all around it.
      if (std::string p = Check(); !p.empty()) problems << PathOf(menu->gameObject()) << " shown:\n" << p;
      const engine::Camera* camera = engine::Camera::main();
      std::vector<engine::UIWidget*> widgets;
      menu->gameObject().AppendComponentsInChildren<engine::UIWidget>(widgets);
      Vector2 lo(1e9f), hi(-1e9f);
      for (const engine::UIWidget* w : widgets) {
        // Shown, a menu is a panel on the screen; anything of it left in the world is seen through the camera.
        const bool onScreen = w->panel() && w->panel()->space == engine::UISpace::Screen;
        const engine::Matrix4x4 world = onScreen ? w->ScreenMatrix() : w->transform().localToWorldMatrix();
        for (const Vector2 c : {w->localMin(), w->localMax(), Vector2(w->localMin().x, w->localMax().y),
                                Vector2(w->localMax().x, w->localMin().y)}) {
          const engine::Vector4 p = world * engine::Vector4(c, 0, 1);
          const engine::Vector3 at = onScreen ? engine::Vector3(p) : camera->WorldToScreenPoint(engine::Vector3(p));
          lo = glm::min(lo, Vector2(at));
          hi = glm::max(hi, Vector2(at));
        }
      }
      Vector2 areaLo, areaHi;
      MenuPlacement::FreeArea("HUD", areaLo, areaHi);
      const float slack = 2;
      if (lo.x < areaLo.x - slack || lo.y < areaLo.y - slack || hi.x > areaHi.x + slack || hi.y > areaHi.y + slack)
        problems << PathOf(menu->gameObject()) << ": the menu at (" << lo.x << "," << lo.y << ")-(" << hi.x << ","
                 << hi.y << ") px leaves the room (" << areaLo.x << "," << areaLo.y << ")-(" << areaHi.x << ","
                 << areaHi.y << ")\n";
      bool avatarLow = false;  // standing where the bottom panel would be: the panel makes way upward
      if (avatar) {
        const engine::Vector3 at = camera->WorldToScreenPoint(avatar->transform().position() + engine::Vector3(0, 1, 0));
        if (at.x > lo.x && at.x < hi.x && at.y > lo.y && at.y < hi.y)
          problems << PathOf(menu->gameObject()) << ": the menu covers the avatar\n";
        avatarLow = at.y < areaLo.y + (hi.y - lo.y) + 80 * Layout::PixelsPerUnit();
      }
      // Upright, the menu is a panel along the bottom of the room, centred.
      const float middle = (areaLo.x + areaHi.x) * 0.5f;
      if (MenuPlacement::BottomPanel() && !avatarLow &&
          (lo.y > areaLo.y + 20 * Layout::PixelsPerUnit() || std::fabs((lo.x + hi.x) * 0.5f - middle) > slack))
        problems << PathOf(menu->gameObject()) << ": upright, the menu at (" << lo.x << "," << lo.y << ")-(" << hi.x
                 << "," << hi.y << ") px is not a panel along the bottom of (" << areaLo.x << "," << areaLo.y << ")-("
                 << areaHi.x << "," << areaHi.y << ")\n";
      menu->Hide();
      tw.StepSeconds(0.5);
    }
    return problems.str();
  }

  std::string Problems() {
    std::string out;
    for (const auto& e : tw.log().entries())
      if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
    return out;
  }

  Fonts fonts_;
  size_t walked_ = 0;
  size_t menusShown_ = 0;  // texts and buttons looked at, so a walk that finds nothing shows
};

std::vector<std::string> Scenes() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(engine::ContentDirectory() / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(ScreenLayoutTest, EveryTextAndButtonFitsEveryScreen) {
  const std::string scene = GetParam();
  std::string report;
  for (const Size size : kSizes) {
    engine::Screen::SetSize(size.width, size.height);
    world().scenes().LoadScene(scene);
    ASSERT_TRUE(world().scenes().GetSceneByName(scene)) << Problems();
    tw.StepSeconds(2.5);  // transitions, fades and the first relayouts done
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (std::string p = Check(); !p.empty()) report += "at " + at + ":\n" + p;
    if (std::string p = CheckMenus(); !p.empty()) report += "at " + at + ", menus shown:\n" + p;
    if (PauseMenu* pause = PauseMenu::Current()) {
      pause->Open();
      tw.Step(3);
      if (std::string p = Check(); !p.empty()) report += "at " + at + ", paused:\n" + p;
      pause->Close();
      tw.Step();
    }
  }
  EXPECT_GT(walked_, 0u) << scene << ": nothing to look at";
  std::printf("%s: %zu texts and buttons, %zu menus looked at\n", scene.c_str(), walked_, menusShown_);
  EXPECT_EQ(report, "") << scene;
}

// The browser page's pause panel carries two more controls than the window's: the save's export and
// import row, and fullscreen through the page. The panel is built when its scene starts, so the page's
// offers come first.
TEST_P(ScreenLayoutTest, ThePausePanelWithThePagesRowsFitsEveryScreen) {
  const std::string scene = GetParam();
  SaveTransfer::Offer({.exportSave = [] {}, .importSave = [] {}});
  GameSettings::SetFullscreenAvailable(true);
  std::string report;
  for (const Size size : kSizes) {
    engine::Screen::SetSize(size.width, size.height);
    world().scenes().LoadScene(scene);
    ASSERT_TRUE(world().scenes().GetSceneByName(scene)) << Problems();
    tw.StepSeconds(2.5);
    PauseMenu* pause = PauseMenu::Current();
    if (!pause || pause->settingsOnly) continue;
    engine::Transform* box = pause->Panel()->transform().Find("Box");
    ASSERT_TRUE(box && box->Find("SaveTransfer")) << scene << ": the pause panel has no save row";
    pause->Open();
    tw.Step(3);
    if (std::string p = Check(); !p.empty())
      report += "at " + std::to_string(size.width) + "x" + std::to_string(size.height) + ", paused:\n" + p;
    pause->Close();
    tw.Step();
  }
  EXPECT_EQ(report, "") << scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenLayoutTest, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace frostpick
