# tallix_module(name DEPS ...): a static library of every source file in the
# calling folder, linked against the given libraries.
function(tallix_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder whose code has not landed yet still gives a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The longest a test may take, in seconds: some four times the slowest. With
# the sanitizers on two cores of a busy machine the slowest test (page breaks
# of every report) took 112 to 133 s, those of LibreOffice rendering a
# document 25 to 30 s; without them the slowest take up to 50 s.
set(TALLIX_TEST_TIMEOUT 600)

# tallix_test(module): one test executable of every test source in the calling folder.
function(tallix_test module)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${module} ${sources})
  target_link_libraries(test_${module} PRIVATE ${module} testsupport testmain)
  # Tests find their fixture files beside their sources.
  target_compile_definitions(test_${module} PRIVATE
    TALLIX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # A test that hangs (say, on a reading process that never ends) fails at
  # TALLIX_TEST_TIMEOUT seconds instead of holding up the run.
  gtest_discover_tests(test_${module}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${TALLIX_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
