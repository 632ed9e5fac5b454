#pragma once
// The active scene's sky and fog. Each scene keeps its own values: a scene that has set none
// shows the default sky (the house gradient) and no fog.
#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
 public:
  static MaterialPtr skybox();
  static void SetSkybox(MaterialPtr sky);
  static MaterialPtr DefaultSky();

  // Linear fog by distance from the camera: colours move towards the fog colour between
  // fogStartDistance and fogEndDistance.
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(Color color);
  static float fogStartDistance();
  static float fogEndDistance();
  static void SetFogDistances(float start, float end);

  // Forgets the settings of every scene (tests).
  static void ResetAll();
};

}  // namespace engine
