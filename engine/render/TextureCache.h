// Each picture file is looked up and measured once; later requests share the same texture. While
// a renderer will draw them, a picture starts decoding on a worker as soon as its texture is
// made, and what culling needs to know of it comes from the shapes shipped with the pack. Small
// pictures are placed in shared atlas pages.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/Texture2D.h"

namespace engine {

class AtlasPacker;
class PictureShapeBook;
class Renderer;

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a picture found through the file search list, or null (with the log line
  // "missing file: NAME" the first time) when there is no such readable picture.
  Texture2D* addImage(const std::string& name);
  Texture2D* getTextureForKey(const std::string& name) const;
  void removeAllTextures();
  // Forgets the textures nothing else holds (a screen that has gone left them); their GPU copies
  // go with them.
  void removeUnusedTextures();
  size_t size() const { return textures_.size(); }

  // Whether new pictures start decoding at once (only worth it when a renderer draws them).
  void setDecodeAhead(bool on) { decodeAhead_ = on; }
  // Has `renderer` upload the pictures that started decoding since the last forgetPending: all of
  // them, waiting where the decoding is not done, or only those already decoded, the others
  // staying for the next call (one drawn before then waits for its decoding as it is drawn).
  // Without waiting, a call uploads about `texelBudget` texels at most (a small picture counts
  // as kLeastUploadTexels, for what any upload costs), and the rest stay for the next call.
  // A picture nothing but the cache holds any more is left out.
  void uploadPending(Renderer& renderer, bool waitForDecoding, size_t texelBudget);
  static constexpr size_t kLeastUploadTexels = 64 * 1024;
  bool hasPending() const { return !pending_.empty(); }
  // Leaves the pictures made so far to upload when first drawn.
  void forgetPending() { pending_.clear(); }

 private:
  // The shipped shapes of the current data folder, read when first needed there.
  const PictureShapeBook& shapes();

  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::set<std::string> reportedMissing_;
  std::unique_ptr<PictureShapeBook> shapes_;
  std::string shapesFolder_;
  bool decodeAhead_ = false;
  std::vector<RefPtr<Texture2D>> pending_;
  std::unique_ptr<AtlasPacker> atlas_;
  WorkerPool decoders_;
};

}  // namespace engine
