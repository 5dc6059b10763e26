# tallix_write_link_graph(file target...): once the top folder's CMakeLists.txt
# has been read to its end, writes to file what each of the given targets links
# and, in turn, what every target reached links, as CMake itself holds it
# (LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES, link options, imported targets'
# interfaces, aliases), for CheckLayers.cmake to walk. Waiting for the end
# counts a target_link_libraries made anywhere, not only in tallix_module().
function(tallix_write_link_graph file)
  string(REPLACE ";" " " targets "${ARGN}")
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _tallix_link_graph_now [[${file}]] ${targets})")
endfunction()

function(_tallix_link_graph_now file)
  set(queue ${ARGN})
  set(seen "")
  set(content "# What each target links, written by LinkGraph.cmake.\n")
  while(queue)
    list(POP_FRONT queue target)
    if(target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    if(NOT TARGET ${target})
      continue()
    endif()

    set(values "")
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(values ${aliased})
    else()
      set(properties INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS)
      get_target_property(imported ${target} IMPORTED)
      if(imported)
        list(APPEND properties IMPORTED_LINK_INTERFACE_LIBRARIES IMPORTED_LINK_DEPENDENT_LIBRARIES)
        get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
        foreach(configuration IN LISTS configurations)
          list(APPEND properties IMPORTED_LINK_INTERFACE_LIBRARIES_${configuration}
                                 IMPORTED_LINK_DEPENDENT_LIBRARIES_${configuration})
        endforeach()
      else()
        list(APPEND properties LINK_LIBRARIES LINK_OPTIONS)
      endif()
      foreach(property IN LISTS properties)
        get_target_property(value ${target} ${property})
        if(value)
          list(APPEND values ${value})
        endif()
      endforeach()
    endif()

    # A generator expression may hold a library (say $<LINK_ONLY:x> or one
    # linked under one configuration only): each name in it counts, so the
    # graph holds at least every link the build can make.
    string(REGEX REPLACE "\\$<[A-Za-z_]+:" ";" words "${values}")
    string(REGEX REPLACE "[$<>,; \t\n]+" ";" words "${words}")
    set(links "")
    foreach(word IN LISTS words)
      string(REGEX REPLACE "^:+" "" word "${word}")
      if(word STREQUAL "" OR word IN_LIST links)
        continue()
      endif()
      list(APPEND links ${word})
      if(TARGET ${word})
        list(APPEND queue ${word})
      endif()
    endforeach()
    string(APPEND content "list(APPEND TALLIX_LINKED_TARGETS [[${target}]])\n"
                          "set([[links ${target}]] [[${links}]])\n")
  endwhile()
  file(WRITE "${file}" "${content}")
endfunction()

# tallix_qt_header_dirs(var): the include folders of QtWidgets, QtGui and
# QtPrintSupport as their targets give them, for CheckLayers.cmake to read
# the names of their headers from.
function(tallix_qt_header_dirs var)
  set(found "")
  foreach(qt_module IN ITEMS Widgets Gui PrintSupport)
    get_target_property(dirs Qt6::${qt_module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      if(dir MATCHES "/Qt${qt_module}$")
        list(APPEND found "${dir}")
      endif()
    endforeach()
  endforeach()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()
