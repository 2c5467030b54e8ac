# The pictures of the route-type buttons, drawn from each mounting type's
# default structure on the shipped catalogue into the program folder's image1/.
add_executable(MakeTrassenartBilder ${CMAKE_SOURCE_DIR}/frame/tools/MakeTrassenartBilder.cpp)
set_target_properties(MakeTrassenartBilder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(MakeTrassenartBilder PRIVATE kv_frame)
kv_warnings_as_errors(MakeTrassenartBilder)

set(KV_TRASSENART_BILDER_STAMP ${CMAKE_BINARY_DIR}/stamps/trassenart_bilder.stamp)
add_custom_command(OUTPUT ${KV_TRASSENART_BILDER_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:MakeTrassenartBilder> ${KV_CATALOGUE_DB} ${KV_PROGRAM_DIR}/image1
  COMMAND ${CMAKE_COMMAND} -E touch ${KV_TRASSENART_BILDER_STAMP}
  DEPENDS MakeTrassenartBilder ${KV_CATALOGUE_DB}
  COMMENT "Drawing the route-type pictures into image1/")
add_custom_target(trassenart_bilder ALL DEPENDS ${KV_TRASSENART_BILDER_STAMP})
add_dependencies(trassenart_bilder catalogue_db)
# The plain copy of data/image1 must not wipe the drawn pictures afterwards.
if(TARGET program_folder_data)
  add_dependencies(trassenart_bilder program_folder_data)
endif()
# the program (and so every window test) ships them
if(TARGET Kolvanti)
  add_dependencies(Kolvanti trassenart_bilder)
endif()
