#pragma once
// The game's window: a GLFW window with an OpenGL 3.3 core context (through libepoxy), and the
// platform input the engine listens to. One window at a time; everything runs on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/gl/frame_quality.h"

struct GLFWwindow;

namespace engine::gl {

struct WindowOptions {
  int width = 1280;  // screen units (pixels unless the desktop scales); the framebuffer may be larger
  int height = 720;
  std::string title{};  // empty: the program's title (ProductNames, engine/core/product_names.h)
  bool vsync = true;
  bool resizable = true;
  int samples = 4;  // multisampling; 0 turns it off
  // Ignore width and height and open upright in a phone's shape (9:16) that fits the primary
  // monitor: 20/27 of its work area's height, so 450x800 on a 1080-high display.
  bool phoneShaped = false;
};

enum class PointerPhase { Down, Move, Up };

// The primary pointer: mouse button 0, or a touch (touch screens reach the window as that button).
struct PointerEvent {
  PointerPhase phase;
  Vector2 position;  // framebuffer pixels, origin bottom-left, y up
};

class Window {
 public:
  // Opens the window and makes its context current. Returns null with `error` saying why (no display,
  // no GL 3.3 core context) in one sentence.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Delivers pending input and window events to the callbacks below.
  void PollEvents();
  void SwapBuffers();

  int framebufferWidth() const { return fbWidth_; }   // pixels
  int framebufferHeight() const { return fbHeight_; }
  float contentScale() const { return contentScale_; }  // 1 on a normal display, 2 on a high-DPI one
  float dpi() const { return 96.0f * contentScale_; }
  // What FrameDrawer may spend on a frame: full on the desktop; the browser page lowers it step by step
  // while frames come slow (shadows with fewer taps, then the scene with fewer pixels, the UI sharp).
  const FrameQuality& frameQuality() const { return quality_; }
  // Keeps the quality at `quality` from now on, whatever the frames take (tests, measurements).
  void HoldQuality(const FrameQuality& quality) {
    quality_ = quality;
    qualityHeld_ = true;
  }
  int refreshRate() const;  // Hz of the monitor it is on; 60 when unknown
  bool closeRequested() const;  // the close button was pressed and onQuit is empty

  // Pointer state after the last PollEvents.
  bool pointerDown() const { return pointerDown_; }
  Vector2 pointerPosition() const { return pointer_; }

  // Callbacks, called from PollEvents. Each may be empty.
  std::function<void(const PointerEvent&)> onPointer;
  std::function<void(bool paused)> onPause;  // minimising pauses and restoring resumes; Escape toggles
                                             // it too unless onBack is set
  std::function<void()> onBack;              // Escape, when the game shows a pause screen of its own
  std::function<void()> onQuit;              // the close button; when set, the window stays open
  std::function<void(int width, int height)> onResize;  // framebuffer pixels
  std::function<void()> onDeveloperKey;                 // F1

  // Fills the primary monitor at its own mode, or goes back to the window as it was. Does nothing
  // when already so (or where the platform has no monitor to fill).
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }

  GLFWwindow* native() { return window_; }

 private:
  friend struct WindowPage;  // the browser's event callbacks (engine/gl/web)
  Window() = default;
  static Window& From(GLFWwindow* w);
  Vector2 ToPixels(double x, double y) const;
  void SetPaused(bool paused);

  GLFWwindow* window_ = nullptr;
  int fbWidth_ = 0, fbHeight_ = 0;
  float contentScale_ = 1.0f;
  FrameQuality quality_;
  bool qualityHeld_ = false;
  bool pointerDown_ = false;
  Vector2 pointer_{0.0f};
  bool escapePaused_ = false;
  bool iconified_ = false;
  bool paused_ = false;
  bool fullscreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine::gl
