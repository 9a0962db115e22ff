// Makes each file of the asset pack from the catalogue: paints pictures, writes particle
// definitions, synthesises and encodes sounds, copies the font, measures the pictures' shapes;
// and writes the whole pack in parallel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "PictureShape.h"  // the engine's own, shared with the generator
#include "engine/base/WorkerPool.h"
#include "tools/assetgen/AssetList.h"
#include "tools/assetgen/paint/Canvas.h"
#include "tools/assetgen/paint/FontLibrary.h"

namespace assetgen {

class PackGenerator {
 public:
  // `fontFile` is copied into the pack as "arial.ttf".
  PackGenerator(const FontLibrary& fonts, std::string fontFile);

  // The bytes of one file of the pack; empty, with `error` set, when it cannot be made. The shapes
  // file paints every picture again to measure it.
  std::string render(const Asset& asset, std::string& error) const;
  // A picture painted onto a fresh canvas of its size; null, with `error` set, when no painter
  // draws it.
  std::unique_ptr<Canvas> paint(const Asset& asset, std::string& error) const;

  struct Summary {
    size_t files = 0;
    uint64_t bytes = 0;
  };
  // Writes every file of the catalogue under `folder` and removes files the catalogue no longer
  // names. False, with `error` naming the first failure, when any file could not be made.
  bool writePack(const std::filesystem::path& folder, engine::WorkerPool& pool, Summary& summary,
                 std::string& error) const;

 private:
  // A picture's bytes, and its shape as the engine would measure it from the decoded file.
  std::string renderPicture(const Asset& asset, std::string& error,
                            engine::PictureShape& shape) const;
  // The shapes file of every picture of the catalogue, painted on `pool`.
  std::string shapesFile(engine::WorkerPool& pool, std::string& error) const;

  const FontLibrary& fonts_;
  std::string fontFile_;
};

}  // namespace assetgen
