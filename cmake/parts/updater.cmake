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

# The maker's tool that makes the key pair and signs an update set
# (updater/tools/), built beside the tests, not shipped in the program folder.
add_executable(NuvradoSign ${CMAKE_SOURCE_DIR}/updater/tools/NuvradoSignTool.cpp)
target_link_libraries(NuvradoSign PRIVATE kv_updater_core)
set_target_properties(NuvradoSign PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
kv_warnings_as_errors(NuvradoSign)

if(KOLVANTI_UI)
  # The main program listens for the update program's close request, so the
  # shared window layer carries the local-socket part of Qt.
  target_link_libraries(kv_common_ui PUBLIC Qt6::Network)
  target_link_libraries(kv_updater PUBLIC PkgConfig::SODIUM)
endif()

function(kv_updater_link_tests)
  if(TARGET test_updater)
    target_link_libraries(test_updater PRIVATE kv_updater_core)
    add_dependencies(test_updater NuvradoSign)
    target_compile_definitions(test_updater PRIVATE KV_SIGN_TOOL="$<TARGET_FILE:NuvradoSign>")
  endif()
  if(TARGET test_updater_ui)
    target_link_libraries(test_updater_ui PRIVATE kv_updater kv_info)
    add_dependencies(test_updater_ui NuvradoSign)
    target_compile_definitions(test_updater_ui PRIVATE KV_SIGN_TOOL="$<TARGET_FILE:NuvradoSign>")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_updater_link_tests)
