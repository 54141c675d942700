// The browser's Window: the page's canvas with a WebGL2 context, and the page's touch, mouse, key,
// size and visibility events behind the same callbacks the desktop window has.
#include "engine/gl/window.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/gl/web/page.h"

namespace engine::gl {
namespace {

constexpr const char* kCanvas = "#canvas";
// The canvas has the device's own pixels (up to three per CSS pixel), without multisampling on a dense
// screen, whose pixels are too small for stair steps to show. When frames come slower than kSlowFrameMs
// on average, the frame quality goes one step down FrameQuality's ladder (shadows with fewer taps, then
// the 3D scene with fewer pixels; the UI keeps every pixel) and stays there for the page's life.
constexpr double kMaxPixelRatio = 3.0;
constexpr double kDenseScreen = 2.0;
constexpr double kSlowFrameMs = 1000.0 / 50.0;
constexpr double kMeasureMs = 1500;  // each verdict's stretch of frames
constexpr double kSettleMs = 2000;   // not measured: the start's own work, a new size's first frames
constexpr long kNoFinger = -1;

// One window at a time (as on the desktop): the page's state that has no place in Window's fields.
struct PageState {
  Window* window = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  long steeringFinger = kNoFinger;  // the touch that is the primary pointer, until it lifts
  bool mouseDown = false;
  double cssWidth = 0, cssHeight = 0;
  int qualityStep = 0;  // on FrameQuality's ladder
  // Frame pacing: intervals between PollEvents calls while the page is shown.
  double lastPollMs = 0;
  double measuredMs = 0;
  int measuredFrames = 0;
  double settleMs = kSettleMs;
};
PageState g_page;

}  // namespace

// Window's private helpers on this platform, reached from the page's event callbacks.
struct WindowPage {
  static Window& Of() { return *g_page.window; }

  // Keeps the canvas's pixel size at its CSS size × the device pixel ratio: the page lays the canvas
  // over the whole viewport, in portrait and landscape, so a rotation shows up here as a new size.
  static void FollowCssSize() {
    Window& self = Of();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW < 1 || cssH < 1) return;
    const double device = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const double ratio = device;
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    g_page.cssWidth = cssW;
    g_page.cssHeight = cssH;
    self.contentScale_ = static_cast<float>(ratio);
    if (w == self.fbWidth_ && h == self.fbHeight_) return;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    self.fbWidth_ = w;
    self.fbHeight_ = h;
    if (self.onResize) self.onResize(w, h);
  }

  // CSS pixels from the canvas's top-left → framebuffer pixels, origin bottom-left.
  static Vector2 ToPixels(long x, long y) {
    const Window& self = Of();
    const double sx = g_page.cssWidth > 0 ? self.fbWidth_ / g_page.cssWidth : 1.0;
    const double sy = g_page.cssHeight > 0 ? self.fbHeight_ / g_page.cssHeight : 1.0;
    return {static_cast<float>(static_cast<double>(x) * sx),
            static_cast<float>(self.fbHeight_ - static_cast<double>(y) * sy)};
  }

  static void Pointer(PointerPhase phase, Vector2 at) {
    Window& self = Of();
    self.pointer_ = at;
    if (phase != PointerPhase::Move) self.pointerDown_ = phase == PointerPhase::Down;
    if (self.onPointer) self.onPointer({phase, at});
  }

  // The first finger down steers; fingers added while it is down are ignored, and the pointer lifts when
  // that finger lifts (or the browser cancels it).
  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const Vector2 at = ToPixels(t.targetX, t.targetY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (g_page.steeringFinger != kNoFinger || g_page.mouseDown) continue;
        g_page.steeringFinger = t.identifier;
        Pointer(PointerPhase::Down, at);
      } else if (t.identifier == g_page.steeringFinger) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          Pointer(PointerPhase::Move, at);
        } else {
          g_page.steeringFinger = kNoFinger;
          Pointer(PointerPhase::Up, at);
        }
      }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the game
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (g_page.steeringFinger != kNoFinger) return EM_FALSE;
    const Vector2 at = ToPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      if (e->button != 0) return EM_FALSE;
      g_page.mouseDown = true;
      Pointer(PointerPhase::Down, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      if (e->button != 0 || !g_page.mouseDown) return EM_FALSE;
      g_page.mouseDown = false;
      Pointer(PointerPhase::Up, at);
    } else {
      Pointer(PointerPhase::Move, at);
    }
    return EM_TRUE;
  }

  static EM_BOOL Key(int, const EmscriptenKeyboardEvent* e, void*) {
    Window& self = Of();
    if (e->repeat) return EM_FALSE;
    const std::string_view key = e->key;
    if (key == "Escape" && self.onBack) {
      self.onBack();
      return EM_TRUE;
    }
    if (key == "Escape") {
      self.escapePaused_ = !self.escapePaused_;
      self.SetPaused(self.escapePaused_ || self.iconified_);
      return EM_TRUE;
    }
    if (key == "F1") {
      if (self.onDeveloperKey) self.onDeveloperKey();
      return EM_TRUE;
    }
    return EM_FALSE;
  }

  // A hidden page (another tab, the phone's home screen, the screen off) is the browser's pause.
  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Window& self = Of();
    self.iconified_ = e->hidden != 0;
    self.SetPaused(self.escapePaused_ || self.iconified_);
    return EM_FALSE;
  }

  // Called once a frame: a page that cannot keep kSlowFrameMs draws fewer pixels from then on.
  static void PaceFrame() {
    Window& self = Of();
    const double now = emscripten_get_now();
    const double interval = now - g_page.lastPollMs;
    g_page.lastPollMs = now;
    if (self.iconified_ || interval > 250) {  // hidden, or a pause of the page: not the drawing's cost
      g_page.settleMs = kSettleMs / 2;
      g_page.measuredMs = 0;
      g_page.measuredFrames = 0;
      return;
    }
    if (g_page.settleMs > 0) {
      g_page.settleMs -= interval;
      return;
    }
    g_page.measuredMs += interval;
    ++g_page.measuredFrames;
    if (g_page.measuredMs < kMeasureMs) return;
    const double average = g_page.measuredMs / g_page.measuredFrames;
    g_page.measuredMs = 0;
    g_page.measuredFrames = 0;
    if (average <= kSlowFrameMs || self.qualityHeld_ || g_page.qualityStep >= FrameQuality::LastStep(self.contentScale_))
      return;
    self.quality_ = FrameQuality::Step(++g_page.qualityStep, self.contentScale_);
    g_page.settleMs = kSettleMs / 2;
  }

  static EM_BOOL Resize(int, const EmscriptenUiEvent*, void*) {
    FollowCssSize();
    return EM_FALSE;
  }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (g_page.window) {
    error = "the page already has a window";
    return nullptr;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = options.samples > 0 && emscripten_get_device_pixel_ratio() < kDenseScreen ? EM_TRUE : EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "this browser has no WebGL2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);

  std::unique_ptr<Window> window(new Window());
  g_page = {};
  g_page.window = window.get();
  g_page.context = context;
  WindowPage::FollowCssSize();
  if (window->fbWidth_ == 0) {  // no CSS size yet (a canvas not in the layout): the asked size
    window->fbWidth_ = options.width;
    window->fbHeight_ = options.height;
    emscripten_set_canvas_element_size(kCanvas, options.width, options.height);
  }

  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, WindowPage::Touch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, WindowPage::Touch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, WindowPage::Touch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, WindowPage::Touch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, WindowPage::Mouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, WindowPage::Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, WindowPage::Mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, WindowPage::Key);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, WindowPage::Visibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, WindowPage::Resize);
  return window;
}

Window::~Window() {
  emscripten_html5_remove_all_event_listeners();
  if (g_page.context > 0) emscripten_webgl_destroy_context(g_page.context);
  g_page = {};
}

void Window::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (onPause) onPause(paused);
}

// The page fills the screen through the Fullscreen API; the browser may leave it on its own (Esc, a
// swipe), which the caller sees in frostpick_page_fullscreen().
void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  fullscreen_ = fullscreen;
  frostpick_page_set_fullscreen(fullscreen ? 1 : 0);
}

// The page's events arrive between frames, as the browser delivers them; here only the size is
// looked at, which a rotation may change without a resize event on some browsers.
void Window::PollEvents() {
  WindowPage::PaceFrame();
  WindowPage::FollowCssSize();
}
// The browser shows the frame when the animation-frame callback returns.
void Window::SwapBuffers() {}
// A page is closed by the browser, which runs no more frames: the game sees pagehide, never a close.
bool Window::closeRequested() const { return false; }
int Window::refreshRate() const { return 60; }

}  // namespace engine::gl
