# libFuzzer targets of the project file (tests/fuzz/). They need clang and are
# built only in a build configured with -DKOLVANTI_FUZZ=ON, which the test
# command does with clang for a short run over the corpus in tests/fuzz/.
option(KOLVANTI_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(KOLVANTI_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KOLVANTI_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  set(KV_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  # The code under test is instrumented too; clang's warnings are not
  # those of the normal build, so they do not stop this one.
  foreach(lib kv_platform kv_common kv_calc kv_base kv_catalogue kv_model kv_fixings kv_results kv_frame)
    target_compile_options(${lib} PRIVATE ${KV_FUZZ_FLAGS} -Wno-error)
  endforeach()
  foreach(kind begleitdatei projekttext)
    string(TOUPPER ${kind} KIND)
    add_executable(fuzz_${kind} ${CMAKE_SOURCE_DIR}/tests/fuzz/src/FuzzProjekt.cpp)
    target_compile_definitions(fuzz_${kind} PRIVATE FUZZ_${KIND})
    target_compile_options(fuzz_${kind} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(fuzz_${kind} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${kind} PRIVATE kv_frame)
    set_target_properties(fuzz_${kind} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endforeach()
  # The real reader: pairs of text file and companion through the program's
  # own fixing classes, parts lists and calculation on load.
  add_executable(fuzz_projektpaar ${CMAKE_SOURCE_DIR}/tests/fuzz/src/FuzzProjektPaar.cpp)
  target_compile_options(fuzz_projektpaar PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(fuzz_projektpaar PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_projektpaar PRIVATE kv_frame)
  # the seed writer builds the catalogue from the definitions in data/
  target_compile_definitions(fuzz_projektpaar PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(fuzz_projektpaar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
