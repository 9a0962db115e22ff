// JPEG files through the picture loader; see ImageTarget.h.
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ImageTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::loadPicture(data, size, "picture.jpg");
}
