# The home folder every test runs with: made fresh and empty before the tests
# (ACTION=empty), and found still empty after all of them (ACTION=check).
# cmake -DHOME=<folder> -DACTION=empty|check -P test_home.cmake
if(ACTION STREQUAL "empty")
  file(REMOVE_RECURSE "${HOME}")
  file(MAKE_DIRECTORY "${HOME}")
elseif(ACTION STREQUAL "check")
  file(GLOB_RECURSE left LIST_DIRECTORIES true "${HOME}/*" "${HOME}/.*")
  if(left)
    list(JOIN left "\n  " shown)
    message(FATAL_ERROR "the tests left files in their home folder:\n  ${shown}")
  endif()
else()
  message(FATAL_ERROR "ACTION must be empty or check")
endif()
