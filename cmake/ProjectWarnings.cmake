# Strict warnings for the project's own code; the framework's sources are
# compiled elsewhere (JuceShared.cmake) and reached as system headers. In a
# sanitizer tree the project's code also takes its own optimisation
# (Sanitizers.cmake).
function(tidewell_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(TIDEWELL_SANITIZE AND TIDEWELL_SANITIZED_PROJECT_OPTIMISATION)
    target_compile_options(${target} PRIVATE ${TIDEWELL_SANITIZED_PROJECT_OPTIMISATION})
  endif()
endfunction()
