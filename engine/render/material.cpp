/*
 * Binds each Material field to the name used in data; changing a string here changes what the data
 * must spell.
 */
#include "engine/render/material.h"

#include "engine/data/reflection.h"

namespace engine {

void Material::Reflect(Fields<Material>& f) {
  f.Field("name", &Material::name)
      .Field("color", &Material::color)
      .Field("lit", &Material::lit)
      .Field("transparent", &Material::transparent)
      .Field("texture", &Material::texture)
      .Field("rim", &Material::rim)
      .Field("glow", &Material::glow);
}

}  // namespace engine
