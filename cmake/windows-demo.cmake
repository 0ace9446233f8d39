# Makes a copy of the demo medium a Windows medium: its settings name the
# .cmd installers laid beside the Linux scripts, and the scripts go.
# Usage: cmake -DMEDIUM=<folder> -P windows-demo.cmake
#
# The settings are Windows-1251 bytes with CR LF line ends. CMake's text
# reading drops every CR, so the file is edited as hex bytes, one per
# space-ended pair, which keeps every pattern on a byte boundary.
set(settings_file "${MEDIUM}/Autorun/setting.ini")
file(READ "${settings_file}" hex HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")

# An INSTALL line ("\nINSTALL=") whose value ends in ".sh" before its CR LF;
# the bytes between are anything but CR and LF.
set(line_start "0a 49 4e 53 54 41 4c 4c 3d ")
set(value_byte "([1-9a-f][0-9a-f]|0[0-9bcef]) ")
set(dot_sh_end "2e 73 68 0d 0a ")
set(dot_cmd_end "2e 63 6d 64 0d 0a ")
string(REGEX REPLACE "(${line_start}(${value_byte})*)${dot_sh_end}" "\\1${dot_cmd_end}"
       bytes "${bytes}")

string(STRIP "${bytes}" bytes)
string(REPLACE " " ";" bytes "${bytes}")
set(codes "")
foreach(byte IN LISTS bytes)
  math(EXPR code "0x${byte}")
  list(APPEND codes ${code})
endforeach()
string(ASCII ${codes} settings)
file(WRITE "${settings_file}" "${settings}")

file(GLOB_RECURSE linux_scripts "${MEDIUM}/*.sh")
if(linux_scripts)
  file(REMOVE ${linux_scripts})
endif()
