#pragma once
// Textures drawn in code where that is simpler than shipping a file. Scene
// files name them "builtin:NAME" (docs/rendering.md lists them):
//   white, checker, road (asphalt with edge lines and a dashed centre line
//   along v), sidewalk (paving slabs), windows (a facade of 4 x 4 windows; the
//   wall is tinted by the material colour, the glass is not), brick, grass,
//   glow (a soft round light for flares and lamps), blob (a soft round
//   shadow), arrow (a white arrow pointing along +u on transparent), bush (a
//   leafy dome on transparent, for upright billboards).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace engine {

class ProceduralTextures {
  public:
    // A new texture of that name; null for a name not in the list.
    static std::shared_ptr<Texture> make(const std::string& name);
    static const std::vector<std::string>& names();
};

}  // namespace engine
