# Print-preview library: libKolvantiPreview.so is assembled in
# KolvantiTargets.cmake. Here: the library exports nothing but ShowHtmlFile,
# and the tests reach the library's logic and windows through static copies
# of the same sources.

file(GLOB KV_PREVIEW_CORE_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/preview/*.cpp ${CMAKE_SOURCE_DIR}/preview/*.h)
add_library(kv_preview_core STATIC ${KV_PREVIEW_CORE_SRC})
target_link_libraries(kv_preview_core PUBLIC kv_common)
kv_warnings_as_errors(kv_preview_core)

if(KOLVANTI_UI)
  # Static libraries linked into the shared library keep their symbols
  # hidden: only the extern "C" export leaves it.
  target_link_options(KolvantiPreview PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)

  file(GLOB KV_PREVIEW_UI_ONLY_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/preview/ui/*.cpp ${CMAKE_SOURCE_DIR}/preview/ui/*.h)
  add_library(kv_preview_ui STATIC ${KV_PREVIEW_UI_ONLY_SRC})
  target_link_libraries(kv_preview_ui PUBLIC kv_preview_core kv_common_ui)
  kv_warnings_as_errors(kv_preview_ui)
endif()

# The test folders and the benchmark of the preview link these libraries
# once they exist.
function(kv_preview_link_tests)
  if(TARGET bench_preview_pages)
    target_link_libraries(bench_preview_pages PRIVATE kv_preview_core)
  endif()
  if(TARGET test_preview)
    target_link_libraries(test_preview PRIVATE kv_preview_core)
  endif()
  if(TARGET test_preview_ui)
    target_link_libraries(test_preview_ui PRIVATE kv_preview_ui)
    add_dependencies(test_preview_ui KolvantiPreview program_folder_data)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_preview_link_tests)
