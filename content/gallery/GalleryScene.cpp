#include "content/gallery/GalleryScene.h"

#include "engine/core/Scene.h"

namespace content::gallery {

void registerGalleryScene() {}

}  // namespace content::gallery
