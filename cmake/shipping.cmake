# Programs that go onto a medium. On Windows each is one stripped file with Qt
# and the C++ runtime linked in, read from the disc at every start, so what it
# never uses is left out.
function(ship_as_one_file target)
  if(NOT MINGW)
    return()
  endif()
  # Qt and the project's own code have a section per function and datum
  # (see the toolchain file); the linker drops every one nothing reaches.
  target_link_options(${target} PRIVATE -s -Wl,--gc-sections)
  # Qt links its GIF, ICO and JPEG readers into every program by default;
  # no program here loads a picture from a file.
  if(COMMAND qt_import_plugins)
    qt_import_plugins(${target} EXCLUDE_BY_TYPE imageformats)
  endif()
endfunction()

# The authoring windows' own code built for size: their time goes to the
# toolkit and the catalog core, which stay built for speed, as do the
# catalog window and the tree, which start-up waits for.
function(build_for_size)
  if(MINGW)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
    endforeach()
  endif()
endfunction()
