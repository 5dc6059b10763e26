# Configures the project in CASES_DIR once for each way its folder "money"
# (no windows, GUI or printing) or "canvas" (no widgets) may link what it
# may not (BREAK), and checks that CheckLayers.cmake fails on each and holds
# where neither does; then, over the links of that last configuration, adds
# to a copy of its sources one file that includes such a header in each way
# it can be written, and checks the same.
set(check "${TALLIX_CMAKE_DIR}/CheckLayers.cmake")
set(failures "")

# Runs the check over the sources in `sources` and the links in `links`;
# `expected` is a pattern the report must hold, or empty where the check
# must hold.
function(check_case case sources links expected)
  file(READ "${WORK_DIR}/QtHeaderDirs.txt" header_dirs)
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${sources}" "-DMODULES=base;money;canvas"
            "-DLINKS=${links}" -DWITHOUT_WINDOWS=money -DWITHOUT_WIDGETS=canvas
            "-DQT_HEADER_DIRS=${header_dirs}" -P "${check}"
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  # CMake wraps the lines of the message it prints.
  string(REGEX REPLACE "[ \t\n]+" " " report "${report}")
  if(expected STREQUAL "")
    if(NOT checked EQUAL 0)
      set(failures "${failures}\n\"${case}\": the check failed where nothing is wrong:\n${report}"
          PARENT_SCOPE)
    endif()
  elseif(checked EQUAL 0 OR NOT report MATCHES "${expected}")
    set(failures "${failures}\n\"${case}\": the check did not see \"${expected}\":\n${report}"
        PARENT_SCOPE)
  else()
    message(STATUS "\"${case}\" seen: ${report}")
  endif()
endfunction()

set(link_cases
    "none|"
    "second line|money links Qt"
    "versionless|money links Qt"
    "through a library|money links Qt"
    "one configuration|money links Qt"
    "widgets under a drawing folder|canvas links Qt6::Widgets")
foreach(entry IN LISTS link_cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 case)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 1)
    list(GET fields 1 expected)
  endif()
  # One build folder for every case: after the first only the links change.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${CASES_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
            "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DQt6_DIR=${Qt6_DIR}"
            "-DTALLIX_CMAKE_DIR=${TALLIX_CMAKE_DIR}" "-DBREAK=${case}"
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "Case \"${case}\" did not configure:\n${output}")
  endif()
  if(case STREQUAL "none")
    file(COPY_FILE "${WORK_DIR}/LinkGraph.cmake" "${WORK_DIR}/LinkGraph-none.cmake")
  endif()
  check_case("${case}" "${CASES_DIR}/src" "${WORK_DIR}/LinkGraph.cmake" "${expected}")
endforeach()

# Each: the case, the file added (folder/name), its include line, and what
# the check reports, or nothing where it holds. Qt's own include folder is on
# every Qt library's include path, so the first form compiles in a folder
# that links Qt's core alone.
set(include_cases
    "a widget header by its module|money/Box.cpp|#include <QtWidgets/QMessageBox>|money: money/Box.cpp includes <QtWidgets/QMessageBox>, a header of QtWidgets"
    "a widget header by its name|money/Box.cpp|#include <QMessageBox>|money: money/Box.cpp includes <QMessageBox>, a header of QtWidgets"
    "a widget header in quotes|money/Box.cpp|#include \"QMessageBox\"|money: money/Box.cpp includes \"QMessageBox\", a header of QtWidgets"
    "a GUI header by its file name|money/Draw.h|  #  include <qpainter.h>|money: money/Draw.h includes <qpainter.h>, a header of QtGui"
    "a whole GUI module|money/Draw.h|#include <QtGui>|money/Draw.h includes <QtGui>, a header of QtGui"
    "a printing header|money/Print.cpp|#include <QtPrintSupport/QPrinter>|money/Print.cpp includes <QtPrintSupport/QPrinter>, a header of QtPrintSupport"
    "a widget module of the same family|money/Gl.cpp|#include <QtOpenGLWidgets/QOpenGLWidget>|includes <QtOpenGLWidgets/QOpenGLWidget>, a header of QtWidgets"
    "a widget header in a folder linked|base/Box.cpp|#include <QPushButton>|money links base, and base/Box.cpp includes <QPushButton>, a header of QtWidgets: money -> base"
    "a widget header in a drawing folder|canvas/Box.cpp|#include <QWidget>|canvas: canvas/Box.cpp includes <QWidget>, a header of QtWidgets"
    "a widget header in an inline file|money/Box.inl|#include <QtWidgets/QMessageBox>|money: money/Box.inl includes <QtWidgets/QMessageBox>, a header of QtWidgets"
    "a widget header in a .hpp header|money/Box.hpp|#include <QMessageBox>|money: money/Box.hpp includes <QMessageBox>, a header of QtWidgets"
    "a widget header in a subfolder|money/detail/Box.h|#include <QDialog>|money: money/detail/Box.h includes <QDialog>, a header of QtWidgets"
    "a folder not linked, from a .hpp header|base/Sum.hpp|#include \"money/Money.h\"|base/Sum.hpp includes money/ (\"money/Money.h\"), which base does not link"
    "a folder not linked, by a path from the file|base/Sum.cpp|#include \"../money/Money.h\"|base/Sum.cpp includes money/ (\"../money/Money.h\"), which base does not link"
    "a folder not linked, from a subfolder by a path|base/detail/Sum.h|#include \"../../money/Money.h\"|base/detail/Sum.h includes money/ (\"../../money/Money.h\"), which base does not link"
    "a folder not linked, with no blank|base/Sum.cpp|#include\"money/Money.h\"|base/Sum.cpp includes money/ (\"money/Money.h\"), which base does not link"
    "a folder not linked, in <>|base/Sum.cpp|#include <money/Money.h>|base/Sum.cpp includes money/ (<money/Money.h>), which base does not link"
    "a folder not linked, from a header with no suffix|base/Sum|#include \"money/Money.h\"|base/Sum includes money/ (\"money/Money.h\"), which base does not link"
    "a widget header in a header with no suffix|money/Box|#include <QMessageBox>|money: money/Box includes <QMessageBox>, a header of QtWidgets"
    "a folder linked, by a path from the file|money/Sum.cpp|#include \"../base/Base.h\"|"
    "its own folder, by a path from a subfolder|money/detail/Sum.h|#include \"../Money.h\"\n#include \"./Part.h\"|"
    "core headers|money/Text.cpp|#include <QString>\n#include <QtCore/QDate>\n#include <QtGlobal>|"
    "GUI headers in a drawing folder|canvas/Paint.cpp|#include <QPainter>\n#include <QtGui/QImage>|"
    "an include left as a comment|money/Note.cpp|// #include <QMessageBox>|")
foreach(entry IN LISTS include_cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 case)
  list(GET fields 1 added)
  list(GET fields 2 line)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 3)
    list(GET fields 3 expected)
    string(REGEX REPLACE "([][+.*()^$?])" "\\\\\\1" expected "${expected}")
  endif()
  set(sources "${WORK_DIR}/sources")
  file(REMOVE_RECURSE "${sources}")
  file(COPY "${CASES_DIR}/src" DESTINATION "${sources}")
  string(REPLACE "\\n" "\n" line "${line}")
  file(WRITE "${sources}/src/${added}" "${line}\n")
  check_case("${case}" "${sources}/src" "${WORK_DIR}/LinkGraph-none.cmake" "${expected}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
