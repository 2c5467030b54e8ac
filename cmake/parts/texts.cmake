# Texts by number: the program folder's initial "Translate.ini", written from
# the German texts (data/texts/LG01_D.txt) by the main program's own writer.
add_executable(WriteTranslateIni ${CMAKE_SOURCE_DIR}/tools/WriteTranslateIni.cpp)
set_target_properties(WriteTranslateIni PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
target_link_libraries(WriteTranslateIni PRIVATE kv_common)
kv_warnings_as_errors(WriteTranslateIni)

set(KV_TRANSLATE_INI_STAMP ${CMAKE_BINARY_DIR}/stamps/translate_ini.stamp)
add_custom_command(OUTPUT ${KV_TRANSLATE_INI_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:WriteTranslateIni> ${CMAKE_SOURCE_DIR}/data/texts/LG01_D.txt ${KV_PROGRAM_DIR}/Translate.ini
  COMMAND ${CMAKE_COMMAND} -E touch ${KV_TRANSLATE_INI_STAMP}
  DEPENDS WriteTranslateIni ${CMAKE_SOURCE_DIR}/data/texts/LG01_D.txt
  COMMENT "Writing Translate.ini into the program folder")
add_custom_target(translate_ini ALL DEPENDS ${KV_TRANSLATE_INI_STAMP})
