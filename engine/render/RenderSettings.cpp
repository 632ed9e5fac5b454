/*
 * Keeps one set of sky and fog values per scene, in a map keyed by the handle of whichever scene
 * is active at the time of the call. Getters and setters share that lookup, so even a read creates
 * the scene's entry, filled with the defaults.
 */
#include "engine/render/RenderSettings.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/render/art/ArtStyle.h"

namespace engine {

namespace {
struct Settings {
  MaterialPtr sky;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0, fogEnd = 300;
};

std::map<int, Settings>& All() {
  static std::map<int, Settings> all;
  return all;
}

Settings& Current() { return All()[SceneManager::GetActiveScene().handle]; }
}  // namespace

MaterialPtr RenderSettings::DefaultSky() {
  static MaterialPtr sky = Material::Sky("Default Sky", art::palette::kSkyTop, art::palette::kSkyBottom);
  return sky;
}

MaterialPtr RenderSettings::skybox() {
  const Settings& s = Current();
  // A null sky stands for the default one, so SetSkybox(nullptr) goes back to it.
  return s.sky ? s.sky : DefaultSky();
}
void RenderSettings::SetSkybox(MaterialPtr sky) { Current().sky = std::move(sky); }
bool RenderSettings::fog() { return Current().fog; }
void RenderSettings::SetFog(bool on) { Current().fog = on; }
Color RenderSettings::fogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(Color color) { Current().fogColor = color; }
float RenderSettings::fogStartDistance() { return Current().fogStart; }
float RenderSettings::fogEndDistance() { return Current().fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
  Current().fogStart = start;
  Current().fogEnd = end;
}
void RenderSettings::ResetAll() { All().clear(); }

}  // namespace engine
