// The browser's developer overlay: Dear ImGui drawn through its OpenGL ES 3 renderer, its pointer fed
// from the window's primary pointer (touch or mouse) each frame.
#include "engine/gl/dev_overlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/gl/internal/gl_api.h"

namespace engine::gl {
namespace {

const Window* g_window = nullptr;  // the overlay's window (one of each at a time)

}  // namespace

DevOverlay::DevOverlay(Window& window) {
  g_window = &window;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplOpenGL3_Init(kGlslVersion);
}

DevOverlay::~DevOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  g_window = nullptr;
}

void DevOverlay::Draw(double frameMilliseconds, const RenderStats& stats) {
  if (!visible_) return;
  ImGuiIO& io = ImGui::GetIO();
  const float w = static_cast<float>(g_window->framebufferWidth());
  const float h = static_cast<float>(g_window->framebufferHeight());
  io.DisplaySize = ImVec2(w, h);
  io.DeltaTime = frameMilliseconds > 0 ? static_cast<float>(frameMilliseconds / 1000.0) : 1.0f / 60.0f;
  const Vector2 at = g_window->pointerPosition();
  io.MousePos = ImVec2(at.x, h - at.y);
  io.MouseDown[0] = g_window->pointerDown();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::Begin("Frame");
  ImGui::Text("%.2f ms (%.0f fps)", frameMilliseconds,
              frameMilliseconds > 0 ? 1000.0 / frameMilliseconds : 0.0);
  ImGui::Text("%d draw calls, %d meshes, %d triangles", stats.drawCalls, stats.meshesDrawn, stats.triangles);
  ImGui::End();
  if (panels) panels();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::gl
