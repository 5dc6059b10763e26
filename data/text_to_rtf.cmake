# cmake -DSOURCE=<text> -DOUTPUT=<rtf> -P text_to_rtf.cmake
# Writes a short text document as rich text, which every word processor
# opens: a line starting "# " is the title, "## " a heading, every other
# non-empty line a paragraph; "\", "{" and "}" are escaped. The text is
# plain ASCII (the build stops on anything else).
file(READ "${SOURCE}" raw HEX)
if(NOT raw MATCHES "^([0-7][0-9a-f])*$")
  message(FATAL_ERROR "${SOURCE} must be plain ASCII text")
endif()
file(STRINGS "${SOURCE}" lines)

function(rtf_escape text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "{" "\\{" text "${text}")
  string(REPLACE "}" "\\}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(body "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n")
string(APPEND body "\\viewkind4\\pard\\sa120\\f0\\fs20\n")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^## (.*)$")
    rtf_escape("${CMAKE_MATCH_1}" text)
    string(APPEND body "\\pard\\sb240\\sa120\\b\\fs24 ${text}\\b0\\fs20\\par\n")
  elseif(line MATCHES "^# (.*)$")
    rtf_escape("${CMAKE_MATCH_1}" text)
    string(APPEND body "\\pard\\qc\\sa240\\b\\fs36 ${text}\\b0\\fs20\\par\n")
  else()
    rtf_escape("${line}" text)
    string(APPEND body "\\pard\\sa120 ${text}\\par\n")
  endif()
endforeach()
string(APPEND body "}\n")
file(WRITE "${OUTPUT}.part" "${body}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
