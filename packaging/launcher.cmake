# Writes one program's launcher at install time, naming the installed program by its full path
# under the prefix of this install (the build's own paths never reach it).
# In: QUARZELLE_LAUNCHER_IN, QUARZELLE_LAUNCHER_OUT, QUARZELLE_GAMESDIR, QUARZELLE_APPSDIR.
function(quarzelle_under_prefix dir out)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

quarzelle_under_prefix("${QUARZELLE_GAMESDIR}" GAMES)
quarzelle_under_prefix("${QUARZELLE_APPSDIR}" apps)
configure_file("${QUARZELLE_LAUNCHER_IN}" "${QUARZELLE_LAUNCHER_OUT}" @ONLY)
file(INSTALL DESTINATION "${apps}" TYPE FILE FILES "${QUARZELLE_LAUNCHER_OUT}")
