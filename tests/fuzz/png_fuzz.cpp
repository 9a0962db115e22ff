// PNG files through the picture loader; see ImageTarget.h. libpng refuses a chunk whose CRC is
// wrong, which would keep almost every mutation away from the header and pixel handling, so in
// the fuzz build each mutated input gets its chunks' CRCs set right again.
#include <zlib.h>

#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ImageTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::loadPicture(data, size, "picture.png");
}

#ifdef LOLLY_FUZZ_MUTATOR
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  // Chunks: 4-byte length, 4-byte type, data, 4-byte CRC of type and data.
  size_t at = 8;
  while (at + 12 <= size) {
    uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                      (uint32_t{data[at + 2]} << 8) | data[at + 3];
    if (length > size - at - 12) break;
    uLong crc = crc32(0, data + at + 4, static_cast<uInt>(length + 4));
    uint8_t* out = data + at + 8 + length;
    out[0] = static_cast<uint8_t>(crc >> 24);
    out[1] = static_cast<uint8_t>(crc >> 16);
    out[2] = static_cast<uint8_t>(crc >> 8);
    out[3] = static_cast<uint8_t>(crc);
    at += 12 + length;
  }
  return size;
}
#endif
