# The pipe dialog's schematic pictures (pipe, insulation, clamp and filling),
# drawn by the program's own code into the program folder's image1/.
add_executable(kv_makerohrbilder ${CMAKE_SOURCE_DIR}/catalogue/main/MakeRohrBilder.cpp)
target_link_libraries(kv_makerohrbilder PRIVATE kv_catalogue)
set_target_properties(kv_makerohrbilder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
kv_warnings_as_errors(kv_makerohrbilder)

set(KV_ROHR_BILDER_STAMP ${CMAKE_BINARY_DIR}/stamps/rohr_bilder.stamp)
add_custom_command(OUTPUT ${KV_ROHR_BILDER_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:kv_makerohrbilder> ${KV_PROGRAM_DIR}/image1
  COMMAND ${CMAKE_COMMAND} -E touch ${KV_ROHR_BILDER_STAMP}
  DEPENDS kv_makerohrbilder
  COMMENT "Drawing the pipe dialog's pictures into image1/")
add_custom_target(rohr_bilder ALL DEPENDS ${KV_ROHR_BILDER_STAMP})
if(TARGET program_folder_data)
  add_dependencies(rohr_bilder program_folder_data)
endif()
