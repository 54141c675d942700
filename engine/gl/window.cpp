/*
 * Opens one GLFW window with an OpenGL 3.3 core context and turns GLFW's C callbacks into the
 * engine's own. Open stores the Window in GLFW's user pointer, and From gets it back inside each
 * callback, which brings the cached size, scale, pointer or pause state up to date before calling
 * out. PollEvents is what normally makes these callbacks run. Start-up and shutdown of the library
 * are paired: Open initialises GLFW, and the destructor, or a failed window creation, terminates
 * it.
 */
#include "engine/gl/window.h"

#include <algorithm>

#include <epoxy/gl.h>
// epoxy provides the GL declarations; GLFW must not pull in its own.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/product_names.h"

namespace engine::gl {
namespace {

std::string g_lastGlfwError;
void RememberError(int, const char* description) { g_lastGlfwError = description ? description : "unknown error"; }

}  // namespace

Window& Window::From(GLFWwindow* w) { return *static_cast<Window*>(glfwGetWindowUserPointer(w)); }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  glfwSetErrorCallback(RememberError);
  // Drops any message left from an earlier call, so the error text below belongs to this attempt.
  g_lastGlfwError.clear();
  if (!glfwInit()) {
    error = "no display could be opened (" + g_lastGlfwError + ")";
    return nullptr;
  }
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
  glfwWindowHint(GLFW_SAMPLES, options.samples);
  int width = options.width, height = options.height;
  if (options.phoneShaped) {
    int areaHeight = 0;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
      int x = 0, y = 0, w = 0;
      glfwGetMonitorWorkarea(monitor, &x, &y, &w, &areaHeight);
      if (areaHeight <= 0)
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) areaHeight = mode->height;
    }
    // Multiplying before dividing keeps the integer ratio from becoming 0. A work area 1040 high
    // gives 1040 * 20 / 27 = 770, then a width of 770 * 9 / 16 = 433. With no known height it is
    // 800, so 450x800.
    height = areaHeight > 0 ? std::max(areaHeight * 20 / 27, 160) : 800;
    width = height * 9 / 16;
  }
  const std::string& title = options.title.empty() ? CurrentProductNames().title : options.title;
  GLFWwindow* w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!w && options.samples > 0) {  // some drivers have no multisampled visuals
    // Hints stay set between calls, so only the sample count changes for the second try.
    glfwWindowHint(GLFW_SAMPLES, 0);
    w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  }
  if (!w) {
    error = "no OpenGL 3.3 window could be opened (" + g_lastGlfwError + ")";
    // No Window exists yet whose destructor would do this.
    glfwTerminate();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->window_ = w;
  // Must come before the callbacks are set, since From dereferences this pointer without a check.
  glfwSetWindowUserPointer(w, window.get());
  glfwMakeContextCurrent(w);
  glfwSwapInterval(options.vsync ? 1 : 0);
  // The callbacks report only later changes, so the starting size and scale are read here.
  glfwGetFramebufferSize(w, &window->fbWidth_, &window->fbHeight_);
  float sx = 1, sy = 1;
  glfwGetWindowContentScale(w, &sx, &sy);
  window->contentScale_ = sx > 0 ? sx : 1.0f;

  glfwSetFramebufferSizeCallback(w, [](GLFWwindow* gw, int width, int height) {
    Window& self = From(gw);
    self.fbWidth_ = width;
    self.fbHeight_ = height;
    if (self.onResize) self.onResize(width, height);
  });
  glfwSetWindowContentScaleCallback(w, [](GLFWwindow* gw, float sx2, float) { From(gw).contentScale_ = sx2 > 0 ? sx2 : 1.0f; });
  glfwSetMouseButtonCallback(w, [](GLFWwindow* gw, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    Window& self = From(gw);
    double x = 0, y = 0;
    glfwGetCursorPos(gw, &x, &y);
    self.pointer_ = self.ToPixels(x, y);
    self.pointerDown_ = action == GLFW_PRESS;
    if (self.onPointer) self.onPointer({self.pointerDown_ ? PointerPhase::Down : PointerPhase::Up, self.pointer_});
  });
  glfwSetCursorPosCallback(w, [](GLFWwindow* gw, double x, double y) {
    Window& self = From(gw);
    self.pointer_ = self.ToPixels(x, y);
    if (self.onPointer) self.onPointer({PointerPhase::Move, self.pointer_});
  });
  glfwSetKeyCallback(w, [](GLFWwindow* gw, int key, int, int action, int) {
    Window& self = From(gw);
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS && self.onBack) {
      self.onBack();
    } else if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
      self.escapePaused_ = !self.escapePaused_;
      // Either reason alone keeps the game paused: restoring a minimised window does not undo an
      // Escape pause.
      self.SetPaused(self.escapePaused_ || self.iconified_);
    }
    if (key == GLFW_KEY_F1 && action == GLFW_PRESS && self.onDeveloperKey) self.onDeveloperKey();
  });
  glfwSetWindowIconifyCallback(w, [](GLFWwindow* gw, int iconified) {
    Window& self = From(gw);
    self.iconified_ = iconified == GLFW_TRUE;
    self.SetPaused(self.escapePaused_ || self.iconified_);
  });
  glfwSetWindowCloseCallback(w, [](GLFWwindow* gw) {
    Window& self = From(gw);
    // With a quit callback, quitting goes through the game's quit path and the loop ends once that has
    // run; without one, closeRequested() tells the loop.
    if (!self.onQuit) return;
    // GLFW raises the close flag before this callback runs; clearing it keeps closeRequested()
    // false.
    glfwSetWindowShouldClose(gw, GLFW_FALSE);
    self.onQuit();
  });
  return window;
}

Window::~Window() {
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

void Window::SetPaused(bool paused) {
  // Only a change is reported, so minimising while already paused by Escape does not call onPause
  // again.
  if (paused == paused_) return;
  paused_ = paused;
  if (onPause) onPause(paused);
}

Vector2 Window::ToPixels(double x, double y) const {
  int ww = 1, wh = 1;
  // Cursor positions are in screen units from the top-left, so they are scaled and y is flipped.
  // With an 800x600 window and a 1600x1200 framebuffer, (100, 50) becomes (200, 1100).
  glfwGetWindowSize(window_, &ww, &wh);
  double sx = ww > 0 ? static_cast<double>(fbWidth_) / ww : 1.0;
  double sy = wh > 0 ? static_cast<double>(fbHeight_) / wh : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(static_cast<double>(fbHeight_) - y * sy)};
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // Leaves the flag unset, so a later call can try again.
    if (!mode) return;
    // Saved before the switch, since going back to a window needs the old place and size.
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  } else {
    glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_, windowedHeight_, GLFW_DONT_CARE);
  }
  fullscreen_ = fullscreen;
}

void Window::PollEvents() { glfwPollEvents(); }
void Window::SwapBuffers() { glfwSwapBuffers(window_); }
bool Window::closeRequested() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }

int Window::refreshRate() const {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode && mode->refreshRate > 0 ? mode->refreshRate : 60;
}

}  // namespace engine::gl
