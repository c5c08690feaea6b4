# Runs the drawing tool into a scratch folder, through EMULATOR where one is given (a cross build):
# it must write exactly the pictures the program reads (NAMES, separated by commas), and each must
# be the same as the shipped one in ASSETS, which holds nothing else. EXACT is off where the
# compiler evaluates doubles in wider registers, and the comparison is then skipped, with a line
# that names its reason as tests/skips/checkSkips.sh wants.
if(NOT EXACT)
  message("Skip reason: doubles evaluated in wider registers\n"
          "this compiler evaluates doubles in wider registers (FLT_EVAL_METHOD is not 0), so the "
          "drawing tool may round a colour otherwise than where assets/ were drawn; the pictures "
          "are not compared")
  return()
endif()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${EMULATOR} "${TOOL}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the drawing tool failed: ${result}")
endif()
string(REPLACE "," ";" names "${NAMES}")
list(SORT names)
foreach(folder "${OUT}" "${ASSETS}")
  file(GLOB present RELATIVE "${folder}" "${folder}/*")
  list(SORT present)
  if(NOT present STREQUAL names)
    message(FATAL_ERROR "${folder} holds ${present}; the program reads ${names}")
  endif()
endforeach()
foreach(name ${names})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${ASSETS}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} differs from what the drawing tool draws now; "
                        "run the tool into assets/ and commit the pictures")
  endif()
endforeach()
