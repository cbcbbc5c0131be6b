# The libraries the plug-in tests load: stub managers written against the interface header (one
# complete, one without each entry in turn), a stub widget library, and sample plug-ins. Small C
# modules, so nothing in them keeps a library from unloading.
enable_language(C)
set(plugin_module_dir ${CMAKE_CURRENT_BINARY_DIR}/plugin_modules)

function(corvessa_test_module name src)
  add_library(${name} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/plugins/${src})
  # The samples include the plug-in header by its own name, as a plug-in built against the
  # installed kit does.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/plugins/include)
  target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" C_VISIBILITY_PRESET hidden
                        LIBRARY_OUTPUT_DIRECTORY ${plugin_module_dir})
  if(ARGN)
    target_compile_definitions(${name} PRIVATE ${ARGN})
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVESSA_TEST_MODULES ${name})
endfunction()

corvessa_test_module(stub_manager stubs/stub_manager.c)
foreach(entry INIT SHUTDOWN DRAWING MOUSE KEY EVENT CAMERA REGISTER MENU CHECK ENABLED PLANES
        NAME_PATH)
  string(TOLOWER ${entry} lower)
  corvessa_test_module(stub_manager_without_${lower} stubs/stub_manager.c STUB_WITHOUT_${entry})
endforeach()
corvessa_test_module(stub_widgets stubs/stub_widgets.c)
corvessa_test_module(events_plugin samples/events_plugin.c)
corvessa_test_module(declining_plugin samples/declining_plugin.c)
corvessa_test_module(junk_plugin samples/junk_plugin.c)
corvessa_test_module(old_abi_plugin samples/old_abi_plugin.c)
corvessa_test_module(datarefs_plugin samples/datarefs_plugin.c)
corvessa_test_module(dref_probe_plugin samples/dref_probe_plugin.c)
corvessa_test_module(draw_plugin samples/draw_plugin.c)
corvessa_test_module(command_plugin samples/command_plugin.c)
get_property(corvessa_test_modules GLOBAL PROPERTY CORVESSA_TEST_MODULES)
