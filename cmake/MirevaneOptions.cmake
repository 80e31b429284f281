# Compiler settings shared by every target of the project.
add_library(mirevane_options INTERFACE)
target_compile_options(mirevane_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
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
