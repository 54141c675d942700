/*
 * Makes the UI component types known to the reflection registry under their names and ties scene
 * pointer input to colliders. RegisterUIComponents does both in one call. The collider hook it
 * sets calls ScenePointerRouter::Of only for its side effect of installing the router, and drops
 * the returned reference, so a world in which no collider enables gets no router from this hook.
 */
#include "engine/ui/ui_components.h"

#include "engine/data/reflection.h"
#include "engine/physics/collider_enabled_hook.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_pointer_router.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"

namespace engine {

// Each entry pairs a component type with the component base it is registered under; handler
// interfaces are not named, as with UIButton, which is listed under Behaviour alone. The string is
// the type's registered name, separate from the C++ identifier, so renaming a class does not by
// itself change it.
void RegisterUIComponents() {
  RegisterComponent<Button, Behaviour>("Button");
  RegisterComponent<Canvas, Behaviour>("Canvas");
  RegisterComponent<CanvasGroup, Behaviour>("CanvasGroup");
  RegisterComponent<CanvasScaler, Behaviour>("CanvasScaler");
  RegisterComponent<EventTrigger, Behaviour>("EventTrigger");
  RegisterComponent<FloatingJoystick, MonoBehaviour>("FloatingJoystick");
  RegisterComponent<Graphic, Behaviour>("Graphic");
  // The widget kinds are listed ahead of UIWidget itself, so the list is not in base-first order.
  RegisterComponent<UILabel, UIWidget>("UILabel");
  RegisterComponent<UISprite, UIWidget>("UISprite");
  RegisterComponent<UITexture, UIWidget>("UITexture");
  RegisterComponent<Image, Graphic>("Image");
  RegisterComponent<TextMeshLabel, Graphic>("TextMeshLabel");
  RegisterComponent<RectTransform, Component>("RectTransform");
  RegisterComponent<UIButton, Behaviour>("UIButton");
  RegisterComponent<UIEventTrigger, Behaviour>("UIEventTrigger");
  RegisterComponent<UIPanel, Behaviour>("UIPanel");
  RegisterComponent<UIWidget, Behaviour>("UIWidget");

  // Colliders are what the pointer can press in the scene: the first one to enable installs the router.
  SetColliderEnabledHook([](World& world) { ScenePointerRouter::Of(world); });
}

}  // namespace engine
