# Compiler settings shared by every target of the project.
add_library(mirevane_options INTERFACE)
target_compile_options(mirevane_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
# GCC 12 at -O3 (Release) warns falsely that std::string concatenation may
# overlap (GCC bug 105329); the warning is wrong there, so it is left off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(mirevane_options INTERFACE -Wno-restrict)
endif()
if(MIREVANE_WERROR)
  target_compile_options(mirevane_options INTERFACE -Werror)
endif()
if(MIREVANE_SANITIZE)
  target_compile_options(mirevane_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(mirevane_options INTERFACE -fsanitize=address,undefined)
endif()
if(MIREVANE_FUZZ)
  target_compile_options(mirevane_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(mirevane_options INTERFACE -fsanitize=address,undefined)
endif()
