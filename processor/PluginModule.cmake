# The plug-in module: Tidewell as a Linux VST 2.4 plug-in (Tidewell_VST, a
# Tidewell.so) around the processor and its window (plugin/). The AAX identity is configured as
# well, so the framework's definitions carry it, but the AAX form is not built:
# its SDK is not available on this platform.

# The framework's VST 2.4 wrapper includes pluginterfaces/vst2.x/*.h; the
# headers in vst2/ forward those to Debian's free VST 2.x header set.
juce_set_vst2_sdk_path("${CMAKE_CURRENT_LIST_DIR}/vst2")

juce_add_plugin(Tidewell
  PRODUCT_NAME "Tidewell"
  PLUGIN_NAME "Tidewell"
  DESCRIPTION "Four-lane control-signal sequencer"
  COMPANY_NAME "Korvale"
  BUNDLE_ID "korvale.tidewell"
  VERSION 1.0.0
  PLUGIN_MANUFACTURER_CODE kvXq
  PLUGIN_CODE TW01
  FORMATS VST
  IS_SYNTH TRUE
  NEEDS_MIDI_INPUT TRUE
  NEEDS_MIDI_OUTPUT TRUE
  VST2_CATEGORY kPlugCategSynth
  AAX_IDENTIFIER "korvale.tidewell"
  AAX_CATEGORY ePlugInCategory_Modulation
  COPY_PLUGIN_AFTER_BUILD FALSE)

# VST 2.4 hosts read the plug-in's version as the decimal number 100 (1.0.0);
# the framework would otherwise put its hex version code there.
target_compile_definitions(Tidewell PUBLIC JucePlugin_VSTChunkStructureVersion=100)

target_link_libraries(Tidewell PRIVATE tidewell_plugin_entry)

# The host enters through the module's own entry point (plugin/VstEntryPoint.cpp),
# which answers a few requests itself and hands the rest to the framework: the
# framework's entry point is compiled under another name, and "main", the
# older name some hosts look for, is made the module's entry point too.
target_compile_definitions(Tidewell_VST PRIVATE VSTPluginMain=juceVSTPluginMain)
target_link_libraries(Tidewell_VST PRIVATE tidewell_vst_entry)
target_link_options(Tidewell_VST PRIVATE "LINKER:--defsym=main=VSTPluginMain")

# Both targets compile only the framework's wrapper sources; their warnings
# are not ours (the project's own code is built in tidewell_processor).
target_compile_options(Tidewell PRIVATE -w)
target_compile_options(Tidewell_VST PRIVATE -w)

# Without the lib prefix: hosts show the file name.
set_target_properties(Tidewell_VST PROPERTIES PREFIX "")

# Hosts load many plug-ins into one process: the module exports its entry
# points and nothing else, whatever the linked libraries declare.
target_link_options(Tidewell_VST PRIVATE
  "LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/vst2/exports.map"
  "LINKER:--exclude-libs,ALL")
set_property(TARGET Tidewell_VST APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/vst2/exports.map")
