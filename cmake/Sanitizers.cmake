# Applies TIDEWELL_SANITIZE to every target of the build tree, the framework's
# sources included, so that no uninstrumented code hides a fault.
if(TIDEWELL_SANITIZE)
  set(_tidewell_san_flags "-fsanitize=${TIDEWELL_SANITIZE}" -fno-omit-frame-pointer -g)
  if(TIDEWELL_SANITIZE MATCHES "undefined")
    list(APPEND _tidewell_san_flags -fno-sanitize-recover=undefined)
  endif()
  # The fuzz tree leaves the framework and a few hot loops out of the fuzzers'
  # coverage (the list says why); their sanitizers stay.
  if(TIDEWELL_SANITIZE MATCHES "fuzzer")
    list(APPEND _tidewell_san_flags "-fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz-coverage-ignorelist.txt")
  endif()
  add_compile_options(${_tidewell_san_flags})
  add_link_options("-fsanitize=${TIDEWELL_SANITIZE}")
endif()
