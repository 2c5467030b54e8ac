# Update program and information program.
# The update program's logic (updater/*.cpp) is also built on its own as
# kv_updater_core so that the headless tests reach it without the windows.
# libsodium provides the proxy-password box and the control-file signature.

find_package(Qt6 REQUIRED COMPONENTS Network)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

file(GLOB KV_UPD_CORE_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/updater/*.cpp ${CMAKE_SOURCE_DIR}/updater/*.h)
add_library(kv_updater_core STATIC ${KV_UPD_CORE_SRC})
target_link_libraries(kv_updater_core PUBLIC kv_common Qt6::Network PkgConfig::SODIUM)
kv_warnings_as_errors(kv_updater_core)

if(KOLVANTI_UI)
  # The main program listens for the update program's close request, so the
  # shared window layer carries the local-socket part of Qt.
  target_link_libraries(kv_common_ui PUBLIC Qt6::Network)
  target_link_libraries(kv_updater PUBLIC PkgConfig::SODIUM)
endif()

function(kv_updater_link_tests)
  if(TARGET test_updater)
    target_link_libraries(test_updater PRIVATE kv_updater_core)
  endif()
  if(TARGET test_updater_ui)
    target_link_libraries(test_updater_ui PRIVATE kv_updater)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_updater_link_tests)
