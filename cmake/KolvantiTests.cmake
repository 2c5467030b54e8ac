# Every folder tests/<name>/ becomes one GoogleTest binary test_<name>.
# Folders whose name ends in "_ui" need the window parts and are built only
# with KOLVANTI_UI; all others run headless and also in the sanitizer build.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB KV_TEST_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir ${KV_TEST_DIRS})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(name ${dir} NAME)
  if(name STREQUAL "support")
    continue() # shared test helpers, included by the test folders
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    continue()
  endif()
  set(is_ui FALSE)
  if(name MATCHES "_ui$")
    set(is_ui TRUE)
    if(NOT KOLVANTI_UI)
      continue()
    endif()
  endif()
  set(target test_${name})
  add_executable(${target} ${srcs})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
    KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KV_TEST_DATA_DIR="${dir}/data"
    KV_PROGRAM_DIR="${KV_PROGRAM_DIR}")
  if(name STREQUAL "calc")
    target_link_libraries(${target} PRIVATE kv_calc GTest::gtest GTest::gmock)
  elseif(is_ui)
    target_link_libraries(${target} PRIVATE kv_frame_ui Qt6::Test GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE kv_frame GTest::gtest GTest::gmock)
  endif()
  if(EXISTS ${dir}/main.cpp)
    # the folder brings its own main() (e.g. one that creates a QApplication)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  if(is_ui)
    # window tests start the program from a copy of the assembled program folder
    add_dependencies(${target} Kolvanti KolvantiPreview Nuvrado KolvantiInfo
      catalogue_db translate_ini program_folder_data)
    set(labels ui)
  else()
    set(labels core)
  endif()
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endforeach()
