#include "tests/fuzz/ImageTarget.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/detail/PictureShape.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {

int loadPicture(const uint8_t* data, size_t size, const char* fileName) {
  static std::map<std::string, std::unique_ptr<InputFile>> files;
  auto& file = files[fileName];
  if (!file) file = std::make_unique<InputFile>(fileName);
  const std::string& path = file->write(data, size);

  engine::ImageInfo info = engine::readImageInfo(path);
  if (info.valid) FUZZ_CHECK(info.width > 0 && info.height > 0);

  engine::Image image;
  if (!image.load(path)) {
    FUZZ_CHECK(image.width() == 0 && image.height() == 0 && image.pixels().empty());
    return 0;
  }
  FUZZ_CHECK(image.width() > 0 && image.height() > 0);
  FUZZ_CHECK(image.pixels().size() == size_t(image.width()) * size_t(image.height()) * 4);
  // The header a sprite is sized from must tell the size the renderer then decodes.
  FUZZ_CHECK(info.valid && info.width == image.width() && info.height == image.height());
  const auto& px = image.pixels();
  for (size_t i = 0; i < px.size(); i += 4)
    FUZZ_CHECK(px[i] <= px[i + 3] && px[i + 1] <= px[i + 3] && px[i + 2] <= px[i + 3]);

  engine::PictureShape shape =
      engine::PictureShape::analyse(image.width(), image.height(), px.data());
  for (engine::Vec2 p : shape.content()) FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
  // The opaque part lies on the picture: the renderer skips what it covers.
  for (engine::Vec2 p : shape.opaque())
    FUZZ_CHECK(p.x >= -1e-4f && p.x <= 1 + 1e-4f && p.y >= -1e-4f && p.y <= 1 + 1e-4f);
  // So does every piece of its cover, each cut into triangles: the renderer draws over them.
  FUZZ_CHECK(shape.coverTriangles().size() == shape.cover().size());
  for (size_t k = 0; k < shape.cover().size(); ++k) {
    FUZZ_CHECK(!shape.coverTriangles()[k].empty());
    for (engine::Vec2 p : shape.cover()[k])
      FUZZ_CHECK(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
  }
  return 0;
}

}  // namespace fuzz
