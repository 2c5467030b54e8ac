# The print-run window tests lay the print document out with the preview's
# own logic and load the built preview library.
function(kv_print_link_tests)
  if(TARGET test_print_ui)
    target_link_libraries(test_print_ui PRIVATE kv_preview_core)
    add_dependencies(test_print_ui KolvantiPreview program_folder_data)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_print_link_tests)
