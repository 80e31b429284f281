# What the Windows build needs beyond the common settings: GoogleTest built
# from its sources for the same target, and an environment in which Wine runs
# the test programs without touching the user's own Wine folder.
if(MIREVANE_TESTS AND NOT TARGET GTest::gtest)
  set(MIREVANE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
  if(EXISTS ${MIREVANE_GTEST_SOURCE}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${MIREVANE_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)  # built for Windows already, as MSYS2 has it
  endif()
endif()

# The programs' icon, version and manifest come from a resource script.
enable_language(RC)

# Environment of every test run under Wine: a Wine folder inside the build,
# no Wine debug chatter, and the locale that the Linux tests run under.
set(MIREVANE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine CACHE PATH "Wine folder the tests run in")
set(MIREVANE_TEST_ENVIRONMENT
    "WINEPREFIX=${MIREVANE_WINE_PREFIX}" "WINEDEBUG=-all" "LANG=en_US.UTF-8")

# nlohmann-json is headers only: the Windows build takes Debian's headers,
# through an include folder that holds nothing else of the build machine's.
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json 3 QUIET)  # MSYS2's package; none when cross-building
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(MIREVANE_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann-json's header folder")
  set(json_root ${PROJECT_BINARY_DIR}/include-roots/json)
  file(MAKE_DIRECTORY ${json_root})
  file(CREATE_LINK ${MIREVANE_JSON_HEADERS} ${json_root}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_root})
endif()
