# SPDX-License-Identifier: GPL-3.0-or-later
# After cpack: finish.sh on each .deb it made and the debug-symbols package beside it.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(deb MATCHES "^(.*/)?([^_/]+)_([^/]+)\\.deb$")
    set(ddeb "${CMAKE_MATCH_1}${CMAKE_MATCH_2}-dbgsym_${CMAKE_MATCH_3}.ddeb")
    if(NOT EXISTS "${ddeb}")
      set(ddeb "")
    endif()
    execute_process(COMMAND sh "${CPACK_QUARZELLE_FINISH}" "${deb}" ${ddeb} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "finish.sh failed on ${deb}")
    endif()
  endif()
endforeach()
