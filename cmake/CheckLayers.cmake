cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE_DIR=<src> -DLINKS=<file> -DMODULES="a;b;…" [-DWITHOUT_WINDOWS="c;d"]
#       [-DWITHOUT_WIDGETS="e;f"] [-DQT_HEADER_DIRS="<QtWidgets folder>;…"] -P CheckLayers.cmake
# Fails when a file of one folder of src/ includes a header of a folder that
# is not among the libraries it links (directly or through them), so the
# folders stay in one downward order and no two folders include each other;
# when a folder of WITHOUT_WINDOWS links Qt's widgets, GUI or printing, or a
# folder of WITHOUT_WIDGETS links Qt's widgets, itself or through any library
# it links, so that no window can reach it; and when a file of such a folder,
# or of a folder it links, includes a header of those Qt modules, by the
# module's folder (<QtWidgets/QMessageBox>) or by the header's name alone
# (<QMessageBox>, <qpainter.h>): Qt's own include folder, which every Qt
# library puts on the include path, finds the first form without the module
# being linked, and the program links it all the same. QT_HEADER_DIRS names
# the include folders of QtWidgets, QtGui and QtPrintSupport
# (tallix_qt_header_dirs), where the headers' names are read; it is needed
# when either list is given.
# LINKS is the file tallix_write_link_graph() wrote (LinkGraph.cmake): what
# CMake links, whichever line or name linked it.
if(NOT SOURCE_DIR OR NOT MODULES OR NOT LINKS)
  message(FATAL_ERROR "SOURCE_DIR, LINKS and MODULES must be given")
endif()
include("${LINKS}")

# A library of windows by its target's name (Qt6::Widgets, Qt::Gui), or by
# its file or linker flag where it is linked as one (libQt6PrintSupport.so).
set(windowing_library "Qt[0-9]*(::)?(Widgets|Gui|PrintSupport)([^A-Za-z]|$)")
set(widgets_library "Qt[0-9]*(::)?Widgets([^A-Za-z]|$)")

# The headers of the Qt modules a folder without windows may not include,
# by the module's folder name (QtWidgets): the names of the files in it.
set(refused_modules_windows QtWidgets QtGui QtPrintSupport)
set(refused_modules_widgets QtWidgets)
if(WITHOUT_WINDOWS OR WITHOUT_WIDGETS)
  foreach(qt_module IN LISTS refused_modules_windows)
    set(found "")
    foreach(dir IN LISTS QT_HEADER_DIRS)
      get_filename_component(name "${dir}" NAME)
      if(name STREQUAL qt_module AND IS_DIRECTORY "${dir}")
        set(found "${dir}")
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "QT_HEADER_DIRS must name the include folder of ${qt_module}: "
                          "\"${QT_HEADER_DIRS}\"")
    endif()
    file(GLOB headers_${qt_module} LIST_DIRECTORIES false RELATIVE "${found}" "${found}/*")
  endforeach()
endif()

# The Qt module whose header `header` (as written between <> or "") is, of
# the modules given; empty when it is none of theirs. A module's folder
# counts with any module of its family (QtOpenGLWidgets with QtWidgets).
function(refused_module header modules out)
  set(module "")
  if(header MATCHES "^(Qt[A-Za-z]*)(/|$)")
    set(folder "${CMAKE_MATCH_1}")
    foreach(candidate IN LISTS modules)
      string(REGEX REPLACE "^Qt" "" kind "${candidate}")
      if(folder STREQUAL candidate OR folder MATCHES "^Qt[A-Za-z]+${kind}$")
        set(module "${candidate}")
      endif()
    endforeach()
  endif()
  if(NOT module AND NOT header MATCHES "/")
    foreach(candidate IN LISTS modules)
      if(header IN_LIST headers_${candidate})
        set(module "${candidate}")
      endif()
    endforeach()
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

# Every file of `folder` (its subfolders too) that the compiler may read: its
# sources, its headers and the files they include inline (.inl, .hpp, .ipp …),
# and a header named without a suffix, as Qt names its own.
set(source_suffixes c cc cpp cxx c++ ixx cppm h hh hpp hxx h++ inl ipp tpp tcc txx)
function(folder_files folder out)
  file(GLOB_RECURSE all LIST_DIRECTORIES false "${SOURCE_DIR}/${folder}/*")
  set(files "")
  foreach(file IN LISTS all)
    get_filename_component(name "${file}" NAME)
    if(name MATCHES "\\.([^.]*)$")
      string(TOLOWER "${CMAKE_MATCH_1}" suffix)
      if(NOT suffix IN_LIST source_suffixes)
        continue()
      endif()
    endif()
    list(APPEND files "${file}")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The folder of src/ whose file an include line of a file in `dir` reads, or
# empty when it reads none. A name in quotes is looked for beside the
# including file first and then under src/, as the compiler does; one that
# starts with "./" or "../" is the including file's own path. A name in <>
# reads from src/ when it starts with one of the folders.
set(source_root "${SOURCE_DIR}")
cmake_path(NORMAL_PATH source_root)
string(REGEX REPLACE "/$" "" source_root "${source_root}")
function(included_folder dir line out)
  set(${out} "" PARENT_SCOPE)
  if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
    return()
  endif()
  set(header "${CMAKE_MATCH_2}")
  if(CMAKE_MATCH_1 STREQUAL "<")
    if(NOT header MATCHES "^([^/]+)/")
      return()
    endif()
    if(NOT CMAKE_MATCH_1 IN_LIST MODULES)
      return()
    endif()
    set(path "${source_root}/${header}")
  elseif(header MATCHES "^\\.\\.?/" OR EXISTS "${dir}/${header}")
    set(path "${dir}/${header}")
  else()
    set(path "${source_root}/${header}")
  endif()
  cmake_path(NORMAL_PATH path)
  string(FIND "${path}" "${source_root}/" at)
  if(at EQUAL 0)
    string(LENGTH "${source_root}/" length)
    string(SUBSTRING "${path}" ${length} -1 relative)
    if(relative MATCHES "^([^/]+)/")
      set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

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
  set(refused "")
  if(module IN_LIST WITHOUT_WINDOWS)
    set(refused_library "${windowing_library}")
    set(refused ${refused_modules_windows})
  elseif(module IN_LIST WITHOUT_WIDGETS)
    set(refused_library "${widgets_library}")
    set(refused ${refused_modules_widgets})
  endif()
  if(refused)
    foreach(linked IN LISTS reach)
      if(linked MATCHES "${refused_library}")
        list(APPEND failures "${module} links ${linked}: ${path_${linked}}")
      endif()
    endforeach()
    # Its own files and those of every folder it links.
    foreach(folder IN ITEMS ${module} ${reach})
      if(NOT folder IN_LIST MODULES)
        continue()
      endif()
      folder_files("${folder}" files)
      foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
          string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" written "${line}")
          set(header "${CMAKE_MATCH_1}")
          refused_module("${header}" "${refused}" qt_module)
          if(qt_module)
            file(RELATIVE_PATH name "${SOURCE_DIR}/${folder}" "${file}")
            set(text "${folder}/${name} includes ${written}, a header of ${qt_module}")
            if(folder STREQUAL module)
              list(APPEND failures "${module}: ${text}")
            else()
              list(APPEND failures "${module} links ${folder}, and ${text}: ${path_${folder}}")
            endif()
          endif()
        endforeach()
      endforeach()
    endforeach()
  endif()

  folder_files("${module}" files)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(dir "${file}" DIRECTORY)
    foreach(line IN LISTS includes)
      included_folder("${dir}" "${line}" target)
      if(target AND NOT target STREQUAL module AND NOT target IN_LIST reach)
        file(RELATIVE_PATH name "${SOURCE_DIR}/${module}" "${file}")
        string(REGEX MATCH "[<\"][^>\"]+[>\"]" written "${line}")
        list(APPEND failures
             "${module}/${name} includes ${target}/ (${written}), which ${module} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "Folder layering broken:\n${report}")
endif()
message(STATUS "Folder layering holds for ${MODULES}")
