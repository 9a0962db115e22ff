# LOLLY_FUZZ=ON builds the file readers' libFuzzer targets (tests/fuzz) with clang, under
# AddressSanitizer and UBSan, with coverage instrumentation on every library they link. Such a
# build folder is for fuzzing only: build the `fuzz_targets` target there, nothing else.
option(LOLLY_FUZZ "Build the libFuzzer targets of the file readers (clang only)" OFF)

if(LOLLY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LOLLY_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "-DCMAKE_C_COMPILER=clang")
  endif()
  if(LOLLY_SANITIZE)
    message(FATAL_ERROR "LOLLY_FUZZ brings its own sanitizers; leave LOLLY_SANITIZE off")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
