# Every *_test.cpp in tests/FOLDER becomes its own test executable, so one broken file never
# hides the results of the others. Callable from any CMakeLists.txt.
find_package(GTest REQUIRED)
include(GoogleTest)

function(lolly_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*_test.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    set(target ${folder}_${name})
    string(REPLACE "/" "_" target ${target})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    # A test's own file only drives the game and the engine, which keep their optimisation; at -O2
    # it gains nothing but a tenth more of the build's time, which a two-core machine feels.
    target_compile_options(${target} PRIVATE -O1)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "LOLLY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
