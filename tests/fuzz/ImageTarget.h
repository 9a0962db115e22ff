// The picture loaders' fuzz targets (PNG and JPEG) share one body: decode through Image::load,
// size through readImageInfo (what a sprite learns before the renderer decodes it), and analyse
// the opaque shape as the renderer does after an upload.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

int loadPicture(const uint8_t* data, size_t size, const char* fileName);

}  // namespace fuzz
