# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: after its own
# strip, the ELF files lose the .comment and .note sections too (what
# Debian's dh_strip takes away), and the module its unneeded symbols.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path ${staged})
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  set(options --remove-section=.comment --remove-section=.note)
  if(path MATCHES "\\.so$")
    list(APPEND options --strip-unneeded)
  endif()
  execute_process(COMMAND strip ${options} "${path}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip ${path} failed")
  endif()
endforeach()
