# Checks the Windows demo medium: every installer its settings name is a .cmd
# script that is there, no Linux script is left, and the settings kept their
# CR LF line ends through the rewrite.
# Usage: cmake -DMEDIUM=<folder> -P demo_medium_check.cmake
set(settings_file "${MEDIUM}/Autorun/setting.ini")
file(STRINGS "${settings_file}" installs REGEX "^INSTALL=.")
if(NOT installs)
  message(FATAL_ERROR "the demo settings name no installer")
endif()
foreach(line IN LISTS installs)
  string(REGEX REPLACE "^INSTALL=([^\r]*)\r?$" "\\1" installer "${line}")
  string(REPLACE "\\" "/" relative "${installer}")
  if(NOT installer MATCHES "\\.cmd$" OR NOT EXISTS "${MEDIUM}/${relative}")
    message(FATAL_ERROR "the demo settings name ${installer}, which is no .cmd installer of the medium")
  endif()
endforeach()

file(GLOB_RECURSE linux_scripts "${MEDIUM}/*.sh")
if(linux_scripts)
  message(FATAL_ERROR "Linux scripts left on the Windows medium: ${linux_scripts}")
endif()

# One byte per space-ended pair, so the patterns stay on byte boundaries.
file(READ "${settings_file}" hex HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
string(REGEX MATCHALL "0a " line_feeds "${bytes}")
string(REGEX MATCHALL "0d 0a " line_ends "${bytes}")
list(LENGTH line_feeds line_feed_count)
list(LENGTH line_ends line_end_count)
if(NOT line_feed_count EQUAL line_end_count)
  message(FATAL_ERROR "the demo settings have a line feed without its carriage return")
endif()
