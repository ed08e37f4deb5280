# The reliability build: AddressSanitizer and UndefinedBehaviorSanitizer on every target,
# and with VANTORA_BUILD_FUZZERS the coverage that libFuzzer targets need (clang only).
option(VANTORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VANTORA_BUILD_FUZZERS "Build the libFuzzer targets in fuzz/ (clang)" OFF)

if(VANTORA_SANITIZE OR VANTORA_BUILD_FUZZERS)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(vantora_options INTERFACE ${sanitizers})
    target_link_options(vantora_options INTERFACE ${sanitizers})
endif()

if(VANTORA_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(vantora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
