# Every benchmarks/*.cpp becomes a Google Benchmark program bench_<name>.
# A program ends with 1 when a benchmark reports an error in its set-up
# (state.SkipWithError, see benchmarks/support/BenchMain.h); the test command
# then stops.
find_package(benchmark REQUIRED)
add_library(kv_bench_main OBJECT ${CMAKE_SOURCE_DIR}/benchmarks/support/BenchMain.cpp)
target_include_directories(kv_bench_main PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(kv_bench_main PRIVATE benchmark::benchmark)
set_target_properties(kv_bench_main PROPERTIES AUTOMOC OFF)
kv_warnings_as_errors(kv_bench_main)
file(GLOB KV_BENCH_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/benchmarks/*.cpp)
foreach(src ${KV_BENCH_SRCS})
  get_filename_component(name ${src} NAME_WE)
  if(name MATCHES "^programm" AND NOT KOLVANTI_UI)
    continue() # needs the windows
  endif()
  set(target bench_${name})
  add_executable(${target} ${src})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  kv_warnings_as_errors(${target})
  target_compile_definitions(${target} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KV_PROGRAM_DIR="${KV_PROGRAM_DIR}")
  if(name MATCHES "^calc")
    target_link_libraries(${target} PRIVATE kv_calc benchmark::benchmark kv_bench_main)
  elseif(name MATCHES "^programm")
    # the running program: brings its own main() with the application object
    # and ends it with kvbench::Ausfuehren
    target_link_libraries(${target} PRIVATE kv_frame_ui benchmark::benchmark)
  else()
    target_link_libraries(${target} PRIVATE kv_frame benchmark::benchmark kv_bench_main)
  endif()
endforeach()
