# The print-run benchmarks lay the print document out with the preview's
# own logic.
function(kv_printing_link_benchmarks)
  if(TARGET bench_print_document)
    target_link_libraries(bench_print_document PRIVATE kv_preview_core)
  endif()
  if(TARGET bench_programm_planerprojekt)
    target_link_libraries(bench_programm_planerprojekt PRIVATE kv_preview_core)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_printing_link_benchmarks)
