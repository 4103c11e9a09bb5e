# One static library holds every framework module the project uses. All other
# targets link it, so the framework is compiled once per build tree and every
# translation unit sees the same module settings.
add_library(tidewell_juce STATIC)

target_link_libraries(tidewell_juce
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_audio_basics
    juce::juce_audio_devices
    juce::juce_audio_processors
    juce::juce_dsp
  PUBLIC
    juce::juce_recommended_config_flags
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

set(TIDEWELL_JUCE_DEFINITIONS
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_USE_FLAC=0
  JUCE_USE_OGGVORBIS=0
  JUCE_USE_MP3AUDIOFORMAT=0
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_VST3_CAN_REPLACE_VST2=0
  JUCE_PLUGINHOST_VST=0
  JUCE_PLUGINHOST_VST3=0
  JUCE_PLUGINHOST_LADSPA=0
  JUCE_PLUGINHOST_LV2=0
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_compile_definitions(tidewell_juce
  PUBLIC ${TIDEWELL_JUCE_DEFINITIONS}
  INTERFACE $<TARGET_PROPERTY:tidewell_juce,COMPILE_DEFINITIONS>)

# Consumers see the module headers as system headers, so the project's strict
# warnings do not fire inside the framework.
target_include_directories(tidewell_juce SYSTEM
  INTERFACE $<TARGET_PROPERTY:tidewell_juce,INCLUDE_DIRECTORIES>)

# Debian ships the framework's sources; their own warnings are not ours.
target_compile_options(tidewell_juce PRIVATE -w)

# In sanitizer builds the framework is still instrumented (ThreadSanitizer needs
# that to see its atomics and threads) but compiled without optimisation or
# debug info: its biggest translation unit takes minutes otherwise.
# The fuzz tree asks for -O1: its fuzzers spend most of their time in the
# framework's XML and string code, and it builds only the fuzz executables.
set(TIDEWELL_SANITIZED_JUCE_OPTIMISATION "-O0" CACHE STRING
    "Optimisation of the framework's sources in sanitizer builds")
if(TIDEWELL_SANITIZE)
  target_compile_options(tidewell_juce PRIVATE ${TIDEWELL_SANITIZED_JUCE_OPTIMISATION} -g0)
endif()

# In the fuzz tree the framework keeps AddressSanitizer and the checks of
# undefined behaviour that an input can steer (integer overflow, shifts, float
# conversions, division, bounds); the checks on every pointer step, load and
# member call (pointer overflow, alignment, null, dynamic type) are left out.
# They took a quarter of each input's time in the framework's character-by-
# character XML and string code, ASan sees every bad access anyway, a null
# access still fails the input, and the other trees keep every check.
if(TIDEWELL_SANITIZE MATCHES "fuzzer" AND TIDEWELL_SANITIZE MATCHES "undefined")
  target_compile_options(tidewell_juce PRIVATE -fno-sanitize=alignment,null,pointer-overflow,vptr)
endif()
