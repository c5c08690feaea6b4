# Runs the drawing tool into a scratch folder and compares each picture with the shipped one.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the drawing tool failed: ${result}")
endif()
foreach(name Grass1.bmp airplane1s.bmp radar.bmp saitsite.bmp airbase.bmp str_obj.bmp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${ASSETS}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} differs from what the drawing tool draws now; "
                        "run the tool into assets/ and commit the pictures")
  endif()
endforeach()
