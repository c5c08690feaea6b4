# Run by CPack on the staged installation before it packs it: strips the program as Debian's
# dh_strip does, the symbols and also the compiler's .comment and the .note section.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/games/borvane")
if(NOT programs)
  message(FATAL_ERROR "No staged program under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
execute_process(
  COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${programs}
  COMMAND_ERROR_IS_FATAL ANY)
