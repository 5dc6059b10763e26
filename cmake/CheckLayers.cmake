cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE_DIR=<src> -DLINKS=<file> -DMODULES="a;b;…" [-DWITHOUT_WINDOWS="c;d"] -P CheckLayers.cmake
# Fails when a file of one folder of src/ includes a header of a folder that
# is not among the libraries it links (directly or through them), so the
# folders stay in one downward order and no two folders include each other;
# and when a folder of WITHOUT_WINDOWS links Qt's widgets, GUI or printing,
# itself or through any library it links, so that no window can reach it.
# LINKS is the file tallix_write_link_graph() wrote (LinkGraph.cmake): what
# CMake links, whichever line or name linked it.
if(NOT SOURCE_DIR OR NOT MODULES OR NOT LINKS)
  message(FATAL_ERROR "SOURCE_DIR, LINKS and MODULES must be given")
endif()
include("${LINKS}")

# A library of windows by its target's name (Qt6::Widgets, Qt::Gui), or by
# its file or linker flag where it is linked as one (libQt6PrintSupport.so).
set(windowing_library "Qt[0-9]*(::)?(Widgets|Gui|PrintSupport)([^A-Za-z]|$)")

set(failures "")
foreach(module IN LISTS MODULES)
  # Every library the folder reaches through its links, with the first path
  # of links found to it.
  set(name "links ${module}")
  set(reach ${${name}})
  foreach(linked IN LISTS reach)
    set(path_${linked} "${module} -> ${linked}")
  endforeach()
  set(index 0)
  list(LENGTH reach count)
  while(index LESS count)
    list(GET reach ${index} next)
    set(name "links ${next}")
    foreach(dep IN LISTS ${name})
      if(NOT dep IN_LIST reach)
        list(APPEND reach ${dep})
        set(path_${dep} "${path_${next}} -> ${dep}")
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
    list(LENGTH reach count)
  endwhile()
  if(module IN_LIST reach)
    list(APPEND failures "${module} links itself: ${path_${module}}")
  endif()
  if(module IN_LIST WITHOUT_WINDOWS)
    foreach(linked IN LISTS reach)
      if(linked MATCHES "${windowing_library}")
        list(APPEND failures "${module} links ${linked}: ${path_${linked}}")
      endif()
    endforeach()
  endif()

  file(GLOB files "${SOURCE_DIR}/${module}/*.h" "${SOURCE_DIR}/${module}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([A-Za-z0-9_]+)/" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target STREQUAL module AND NOT target IN_LIST reach)
        get_filename_component(name "${file}" NAME)
        list(APPEND failures "${module}/${name} includes ${target}/, which ${module} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "Folder layering broken:\n${report}")
endif()
message(STATUS "Folder layering holds for ${MODULES}")
