# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one program's launcher at install time, naming the installed program by its full path
# under the prefix of this install (the build's own paths never reach it). The launcher is
# written straight to its place, so installs to different places can run at the same time.
# In: QUARZELLE_LAUNCHER_IN, QUARZELLE_LAUNCHER_NAME, QUARZELLE_GAMESDIR, QUARZELLE_APPSDIR.
function(quarzelle_under_prefix dir out)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

quarzelle_under_prefix("${QUARZELLE_GAMESDIR}" GAMES)
quarzelle_under_prefix("${QUARZELLE_APPSDIR}" apps)
message(STATUS "Installing: $ENV{DESTDIR}${apps}/${QUARZELLE_LAUNCHER_NAME}")
configure_file("${QUARZELLE_LAUNCHER_IN}" "$ENV{DESTDIR}${apps}/${QUARZELLE_LAUNCHER_NAME}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${apps}/${QUARZELLE_LAUNCHER_NAME}")
