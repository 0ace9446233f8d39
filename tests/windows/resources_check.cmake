# Lists the resources of the Windows program as the resource compiler reads
# them back from the .exe, and checks them: its icon, its version information
# with the Russian description, and its manifest (run as invoker, Windows 10
# and 11, per-monitor DPI awareness version 2, Common Controls 6).
# Usage: cmake -DWINDRES=<windres> -DPROGRAM=<exe> -P resources_check.cmake
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc
  OUTPUT_VARIABLE resources ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of ${PROGRAM}: ${errors}")
endif()

string(REGEX MATCHALL "/\\* Type: [^\n]*" types "${resources}")
string(REGEX MATCH "VERSIONINFO.*END\n\nEND" version "${resources}")
string(REGEX MATCH "<\\?xml.*</assembly>" manifest "${resources}")
message("${types}\n${version}\n${manifest}")

# "Каталог программ на диске" as the resource compiler spells UTF-16.
set(description "\\x041a\\x0430\\x0442\\x0430\\x043b\\x043e\\x0433 \\x043f\\x0440\\x043e\\x0433\\x0440\\x0430\\x043c\\x043c \\x043d\\x0430 \\x0434\\x0438\\x0441\\x043a\\x0435")
foreach(expected
    "/* Type: icon" "/* Type: group icon" "/* Type: version" "/* Type: 24"
    "VALUE \"ProductName\", \"Disc catalog\""
    "VALUE \"FileVersion\", \"${VERSION}\""
    "VALUE \"FileDescription\", L\"${description}\""
    "VALUE \"LegalCopyright\", L\"\\251 "
    "VALUE \"Translation\", 0x419, 1200"
    "level=\"\"asInvoker\"\""
    "<supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\"/>"
    "PerMonitorV2"
    "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\"")
  string(FIND "${resources}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${PROGRAM} lacks ${expected}")
  endif()
endforeach()
string(FIND "${resources}" "activeCodePage" at)
if(NOT at LESS 0)
  message(FATAL_ERROR "${PROGRAM} declares an active code page; its catalog files are Windows-1251")
endif()
