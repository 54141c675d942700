/*
 * Measures the frame rate and, when visible, builds one Dear ImGui frame and draws it through the
 * GLFW and OpenGL backends. Draw fills its own window first, then lets the caller's panels add
 * theirs before rendering. The constructor creates the ImGui context before the backends that need
 * it, and the destructor goes in reverse.
 */
#include "engine/gl/dev_overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <GLFW/glfw3.h>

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

// ImGui refreshes its capture flag in NewFrame, which Draw skips while hidden, so an old flag must
// not keep presses from the game.
bool DevOverlay::WantsPointer() const { return visible_ && ImGui::GetIO().WantCaptureMouse; }

void DevOverlay::Draw(double workMilliseconds, const RenderStats& stats) {
  // The rate counts every frame shown, also while the overlay is hidden, so it is right when it opens.
  const double now = glfwGetTime();
  if (rateWindowStart_ < 0) rateWindowStart_ = now;
  ++rateFrames_;
  if (now - rateWindowStart_ >= 0.5) {
    // 30 frames over 0.5 s give 60. Dividing by the measured time keeps the rate right when a slow
    // frame overruns the half second.
    framesPerSecond_ = rateFrames_ / (now - rateWindowStart_);
    rateFrames_ = 0;
    rateWindowStart_ = now;
  }
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  const float displayWidth = ImGui::GetIO().DisplaySize.x;
  // On a display 1280 wide the panel opens at x = 1280 - 340 - 10 = 930.
  ImGui::SetNextWindowPos(ImVec2(DockedX(displayWidth, kPanelWidth), kDockMargin), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(kPanelWidth, 0), ImGuiCond_FirstUseEver);  // as tall as its lines
  ImGui::Begin("Frame");
  ImGui::Text("%.0f fps (wall clock) · work %.2f ms a frame", framesPerSecond_, workMilliseconds);
  ImGui::Text("%d draw calls, %d meshes, %d triangles", stats.drawCalls, stats.meshesDrawn, stats.triangles);
  if (lines) {
    const std::string text = lines();
    // Takes the text as it stands, so a % in it is not read as a format.
    if (!text.empty()) ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  }
  ImGui::End();
  if (panels) panels();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::gl
