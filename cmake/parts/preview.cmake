# Print-preview library: libKolvantiPreview.so is assembled in
# KolvantiTargets.cmake from the objects built here, once: kv_preview_core
# (logic) and kv_preview_ui (windows). The library exports nothing but
# ShowHtmlFile; the tests and the benchmark link the same objects.

file(GLOB KV_PREVIEW_CORE_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/preview/*.cpp ${CMAKE_SOURCE_DIR}/preview/*.h)
add_library(kv_preview_core OBJECT ${KV_PREVIEW_CORE_SRC})
set_target_properties(kv_preview_core PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(kv_preview_core PUBLIC kv_common)
kv_warnings_as_errors(kv_preview_core)

if(KOLVANTI_UI)
  # Static libraries linked into the shared library keep their symbols
  # hidden: only the extern "C" export leaves it.
  target_link_options(KolvantiPreview PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)

  file(GLOB KV_PREVIEW_UI_ONLY_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/preview/ui/*.cpp ${CMAKE_SOURCE_DIR}/preview/ui/*.h)
  add_library(kv_preview_ui OBJECT ${KV_PREVIEW_UI_ONLY_SRC})
  set_target_properties(kv_preview_ui PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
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
    # an object library brings only its own objects: both are named
    target_link_libraries(test_preview_ui PRIVATE kv_preview_ui kv_preview_core)
    add_dependencies(test_preview_ui KolvantiPreview program_folder_data)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_preview_link_tests)
