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

# One library per folder of src/, linked one way only: core at the bottom,
# reports and files on core, the viewer on those three, the window and the
# programs on top. A library sees the headers of its own folder and of the
# libraries it links, through an include root that holds a link to that one
# folder; an include against the direction finds no header and fails to build.
function(mirevane_layer target folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
