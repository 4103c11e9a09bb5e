# Applies TIDEWELL_SANITIZE to every target of the build tree, the framework's
# sources included, so that no uninstrumented code hides a fault.
if(TIDEWELL_SANITIZE)
  set(_tidewell_san_flags "-fsanitize=${TIDEWELL_SANITIZE}" -fno-omit-frame-pointer -g)
  if(TIDEWELL_SANITIZE MATCHES "undefined")
    list(APPEND _tidewell_san_flags -fno-sanitize-recover=undefined)
  endif()
  # The fuzz tree leaves the framework and a few hot loops out of the fuzzers'
  # coverage (the list says why); their sanitizers stay. Neither the build
  # tool nor the compiler cache reads the list. Its checksum joins every
  # compile command, so that an edited list rebuilds the tree; the cache
  # drops such definitions when it compares preprocessed sources, so it is
  # told to hash the list itself as well.
  if(TIDEWELL_SANITIZE MATCHES "fuzzer")
    set(_tidewell_ignorelist "${CMAKE_CURRENT_LIST_DIR}/fuzz-coverage-ignorelist.txt")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tidewell_ignorelist}")
    file(MD5 "${_tidewell_ignorelist}" _tidewell_ignorelist_md5)
    list(APPEND _tidewell_san_flags "-fsanitize-coverage-ignorelist=${_tidewell_ignorelist}"
         "-DTIDEWELL_COVERAGE_IGNORELIST_MD5=${_tidewell_ignorelist_md5}")
    if(CMAKE_CXX_COMPILER_LAUNCHER)
      foreach(language C CXX)
        set(CMAKE_${language}_COMPILER_LAUNCHER
            "${CMAKE_COMMAND}" -E env "CCACHE_EXTRAFILES=${_tidewell_ignorelist}" ${CMAKE_${language}_COMPILER_LAUNCHER})
      endforeach()
    endif()
  endif()
  add_compile_options(${_tidewell_san_flags})
  add_link_options("-fsanitize=${TIDEWELL_SANITIZE}")
endif()

# Optimisation of the project's own code in sanitizer trees (after the build
# type's): at -O1 with line tables only, an instrumented test file compiles in
# about half the time of -O2 -g, and reports still name file and line.
set(TIDEWELL_SANITIZED_PROJECT_OPTIMISATION "" CACHE STRING
    "Optimisation and debug-info options of the project's code in sanitizer builds")
