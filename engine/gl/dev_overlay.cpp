#include "engine/gl/dev_overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

namespace engine::gl {

DevOverlay::DevOverlay(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
  ImGui::StyleColorsDark();
  ImGui_ImplGlfw_InitForOpenGL(window.native(), true);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
}

void DevOverlay::Draw(double frameMilliseconds, const RenderStats& stats) {
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::Begin("Frame");
  ImGui::Text("%.2f ms (%.0f fps)", frameMilliseconds, frameMilliseconds > 0 ? 1000.0 / frameMilliseconds : 0.0);
  ImGui::Text("%d draw calls, %d meshes, %d triangles", stats.drawCalls, stats.meshesDrawn, stats.triangles);
  if (lines) {
    const std::string text = lines();
    if (!text.empty()) ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  }
  ImGui::End();
  if (panels) panels();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::gl
