# Configures the project in CASES_DIR once for each way its folder "money"
# may link windows (BREAK), and checks that CheckLayers.cmake fails on each
# and holds where money links none.
set(check "${TALLIX_CMAKE_DIR}/CheckLayers.cmake")
set(failures "")
foreach(case IN ITEMS "none" "second line" "versionless" "through a library" "one configuration")
  # One build folder for every case: after the first only the links change.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${CASES_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
            "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
            "-DTALLIX_CMAKE_DIR=${TALLIX_CMAKE_DIR}" "-DBREAK=${case}"
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "Case \"${case}\" did not configure:\n${output}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${CASES_DIR}/src" "-DMODULES=base;money"
            "-DLINKS=${WORK_DIR}/LinkGraph.cmake" -DWITHOUT_WINDOWS=money -P "${check}"
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(case STREQUAL "none")
    if(NOT checked EQUAL 0)
      list(APPEND failures "\"${case}\": the check failed on a library that links no windows:\n${report}")
    endif()
  elseif(checked EQUAL 0 OR NOT report MATCHES "money links Qt")
    list(APPEND failures "\"${case}\": the check did not see money link windows:\n${report}")
  else()
    message(STATUS "\"${case}\" seen: ${report}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
