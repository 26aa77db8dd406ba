#include "content/Content.h"

#include "content/art/Fonts.h"
#include "content/demo/DemoScene.h"
#include "content/gallery/GalleryScene.h"

namespace content {

void registerAll() {
    art::registerFonts();
    demo::registerDemoScene();
    gallery::registerGalleryScene();
}

}  // namespace content
