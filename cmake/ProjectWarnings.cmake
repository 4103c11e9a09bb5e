# Strict warnings for the project's own code; the framework's sources are
# compiled elsewhere (JuceShared.cmake) and reached as system headers.
function(tidewell_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
