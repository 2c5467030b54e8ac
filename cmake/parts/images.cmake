# The pictures of the main window's image list, drawn by the program's own
# code into the program folder's image1/ (idx_<N>.png).
add_executable(MakeMenuBilder ${CMAKE_SOURCE_DIR}/tools/MakeMenuBilder.cpp)
set_target_properties(MakeMenuBilder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(MakeMenuBilder PRIVATE kv_common)
kv_warnings_as_errors(MakeMenuBilder)

set(KV_MENU_BILDER_STAMP ${CMAKE_BINARY_DIR}/stamps/menu_bilder.stamp)
add_custom_command(OUTPUT ${KV_MENU_BILDER_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:MakeMenuBilder> ${KV_PROGRAM_DIR}/image1
  COMMAND ${CMAKE_COMMAND} -E touch ${KV_MENU_BILDER_STAMP}
  DEPENDS MakeMenuBilder
  COMMENT "Drawing the image list into image1/")
add_custom_target(menu_bilder ALL DEPENDS ${KV_MENU_BILDER_STAMP})
# The plain copy of data/image1 must not wipe the drawn pictures afterwards.
if(TARGET program_folder_data)
  add_dependencies(menu_bilder program_folder_data)
endif()
