# Every folder tests/<name>/ becomes one GoogleTest binary test_<name>.
# Folders whose name ends in "_ui" need the window parts and are built only
# with KOLVANTI_UI; all others run headless and also in the sanitizer build.
find_package(GTest REQUIRED)
include(GoogleTest)
if(KOLVANTI_UI)
  # the window tests drive the program with QTest
  find_package(Qt6 REQUIRED COMPONENTS Test)
endif()

# Time limits per test in seconds: a test that hangs (a dialog nobody
# answers, a lost event) fails after this instead of stopping the run.
set(KV_TEST_TIMEOUT_CORE 300)
set(KV_TEST_TIMEOUT_UI 600)

# The layers from the bottom up (scripts/layers.txt: a line with a name only).
file(STRINGS ${CMAKE_SOURCE_DIR}/scripts/layers.txt KV_LAYER_ORDER REGEX "^[a-z_]+$")

# kv_test_layer(<out> <files...>): the highest layer the files name in
# #include "<layer>/...", following the includes of tests/ headers.
function(kv_test_layer out)
  set(todo ${ARGN})
  set(seen)
  set(best -1)
  while(todo)
    list(POP_FRONT todo f)
    if(f IN_LIST seen OR NOT EXISTS ${f})
      continue()
    endif()
    list(APPEND seen ${f})
    file(STRINGS ${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
    foreach(inc ${incs})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" path "${inc}")
      string(REGEX REPLACE "/.*" "" folder "${path}")
      if(folder STREQUAL "tests")
        list(APPEND todo ${CMAKE_SOURCE_DIR}/${path})
      else()
        list(FIND KV_LAYER_ORDER ${folder} idx)
        if(idx GREATER best)
          set(best ${idx})
        endif()
      endif()
    endforeach()
  endwhile()
  if(best LESS 0)
    set(${out} "" PARENT_SCOPE)
  else()
    list(GET KV_LAYER_ORDER ${best} layer)
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

# One precompiled header per kind of test binary (headless, window), made by
# a small program with the same flags as the tests and reused by them.
set(KV_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h>
  <QCoreApplication> <QString> <QStringList> <QByteArray> <QVariant> <QFile> <QFileInfo> <QDir>
  <QTemporaryDir> <QRegularExpression> <QTimer> <QImage> <QSqlQuery>
  <cmath> <functional> <map> <memory> <string> <vector>)
set(KV_TEST_PCH_UI_HEADERS ${KV_TEST_PCH_HEADERS} <QApplication> <QWidget> <QDialog> <QTest>
  <QAction> <QComboBox> <QLabel> <QLineEdit> <QPushButton> <QTabWidget> <QTableWidget> <QToolButton>)
set(KV_TEST_PCH_MAIN ${CMAKE_BINARY_DIR}/empty/test_pch_main.cpp)
if(NOT EXISTS ${KV_TEST_PCH_MAIN})
  file(WRITE ${KV_TEST_PCH_MAIN} "int main() { return 0; }\n")
endif()
set(KV_TEST_CCACHE)
if(CCACHE_PROGRAM)
  # ccache caches compiles that use a precompiled header only with these
  set(KV_TEST_CCACHE ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()
function(kv_test_flags target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    # moc of the tests reads only their own sources: it need not wait for the libraries
    AUTOGEN_ORIGIN_DEPENDS OFF)
  target_compile_definitions(${target} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KV_PROGRAM_DIR="${KV_PROGRAM_DIR}")
  # The code under test is built as the program is (-O3 in Release); the
  # test sources themselves at -O1, which compiles them in about three
  # quarters of the time and keeps the flow-based warnings.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  # the same warning rules as the code under test
  kv_warnings_as_errors(${target})
  if(KV_TEST_CCACHE)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${KV_TEST_CCACHE}")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
add_executable(kv_test_pch_core ${KV_TEST_PCH_MAIN})
kv_test_flags(kv_test_pch_core)
target_link_libraries(kv_test_pch_core PRIVATE kv_common GTest::gtest GTest::gmock)
target_precompile_headers(kv_test_pch_core PRIVATE ${KV_TEST_PCH_HEADERS})
if(KOLVANTI_UI)
  add_executable(kv_test_pch_ui ${KV_TEST_PCH_MAIN})
  kv_test_flags(kv_test_pch_ui)
  target_link_libraries(kv_test_pch_ui PRIVATE kv_frame_ui Qt6::Test GTest::gtest GTest::gmock)
  target_precompile_headers(kv_test_pch_ui PRIVATE ${KV_TEST_PCH_UI_HEADERS})
endif()

# What the tests read at run time: the calculation library and the program
# folder's data (catalogue, texts, pictures), so that building one test
# target is enough to run it.
set(KV_TEST_RUNTIME_DEPS)
foreach(t Calcuvar catalogue_db translate_ini program_folder_data)
  if(TARGET ${t})
    list(APPEND KV_TEST_RUNTIME_DEPS ${t})
  endif()
endforeach()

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
  kv_test_flags(${target})
  target_compile_definitions(${target} PRIVATE KV_TEST_DATA_DIR="${dir}/data")
  if(name STREQUAL "calc")
    # the solver's internals; the exported function through libCalcuvar.so
    target_link_libraries(${target} PRIVATE kv_calc GTest::gtest GTest::gmock)
  elseif(is_ui)
    target_link_libraries(${target} PRIVATE kv_frame_ui Qt6::Test GTest::gtest GTest::gmock)
    target_precompile_headers(${target} REUSE_FROM kv_test_pch_ui)
  else()
    # the highest layer the folder's sources name; at least common
    kv_test_layer(layer ${srcs})
    list(FIND KV_LAYER_ORDER "${layer}" idx)
    if(idx LESS 0)
      set(layer common)
    elseif(layer STREQUAL "calc")
      set(layer base) # the first static layer on libCalcuvar.so
    endif()
    target_link_libraries(${target} PRIVATE kv_${layer} GTest::gtest GTest::gmock)
    target_precompile_headers(${target} REUSE_FROM kv_test_pch_core)
  endif()
  if(KV_TEST_RUNTIME_DEPS)
    add_dependencies(${target} ${KV_TEST_RUNTIME_DEPS})
  endif()
  if(EXISTS ${dir}/main.cpp)
    # the folder brings its own main() (e.g. one that creates a QApplication)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  if(is_ui)
    # window tests start the program from the assembled program folder
    add_dependencies(${target} Kolvanti KolvantiPreview Nuvrado KolvantiInfo)
    set(labels ui)
    set(timeout ${KV_TEST_TIMEOUT_UI})
  else()
    set(labels core)
    set(timeout ${KV_TEST_TIMEOUT_CORE})
  endif()
  # Listed when ctest runs, not at build time.
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endforeach()
