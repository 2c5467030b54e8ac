# Source layout
#   <area>/*.cpp        logic without QtWidgets (tested headless)
#   <area>/ui/*.cpp     forms and other widget code
#   <area>/main/*.cpp   the main() of a program
# Sources are globbed so that every area adds files without touching this file.

set(KV_VERSION_DEFINES
  KV_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  KV_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  KV_VERSION_RELEASE=${PROJECT_VERSION_PATCH}
  KV_VERSION_BUILD=${PROJECT_VERSION_TWEAK}
  KV_VERSION_TEXT="${PROJECT_VERSION}")

# kv_glob(<out-var> <ui|core|main> <area>...)
function(kv_glob out kind)
  set(result)
  foreach(area ${ARGN})
    if(kind STREQUAL "core")
      file(GLOB files CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${area}/*.cpp ${CMAKE_SOURCE_DIR}/${area}/*.h)
    else()
      file(GLOB_RECURSE files CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${area}/${kind}/*.cpp ${CMAKE_SOURCE_DIR}/${area}/${kind}/*.h)
    endif()
    list(APPEND result ${files})
  endforeach()
  list(FILTER result INCLUDE REGEX "\\.cpp$|\\.h$")
  set(has_cpp FALSE)
  foreach(f ${result})
    if(f MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    # an area without sources yet still yields a valid target
    set(empty ${CMAKE_BINARY_DIR}/empty/${out}.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// no sources in this area yet\n")
    endif()
    list(APPEND result ${empty})
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

option(KOLVANTI_WERROR "Treat compiler warnings as errors (the test command switches it on)" OFF)
function(kv_warnings_as_errors target)
  # Our own code carries no warnings; CI stops on any.
  if(KOLVANTI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# --- Version stamp, linked into every deliverable ----------------------------
add_library(kv_version_stamp OBJECT ${CMAKE_SOURCE_DIR}/common/stamp/VersionStamp.cpp)
target_compile_definitions(kv_version_stamp PRIVATE ${KV_VERSION_DEFINES})
set_target_properties(kv_version_stamp PROPERTIES AUTOMOC OFF)

# --- Layers -------------------------------------------------------------------
# Each folder is a layer and one static library kv_<layer> that links only the
# layers below it (scripts/layers.txt holds the order, scripts/check-layers.py
# checks the includes against it). Includes name their folder, so the source
# root is the only include directory. A layer's widgets (<layer>/ui/) form the
# library kv_<layer>_ui on top of its own core library and the ui library of
# the layer below; the core libraries use Qt's Core, Gui and Sql only.

# kv_layer(<layer> <core libraries below...>)
function(kv_layer layer)
  kv_glob(src core ${layer})
  add_library(kv_${layer} STATIC ${src})
  target_include_directories(kv_${layer} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kv_${layer} PUBLIC ${ARGN})
  kv_warnings_as_errors(kv_${layer})
endfunction()

# kv_layer_ui(<layer> <ui library below>): kv_<layer>_ui from <layer>/ui/
function(kv_layer_ui layer below)
  kv_glob(src ui ${layer})
  add_library(kv_${layer}_ui STATIC ${src})
  target_link_libraries(kv_${layer}_ui PUBLIC kv_${layer} ${below})
  kv_warnings_as_errors(kv_${layer}_ui)
endfunction()

kv_layer(platform Qt6::Core Qt6::Gui Qt6::Sql SQLite::SQLite3 GIF::GIF OpenSSL::Crypto)
kv_layer(common kv_platform kv_version_stamp)
target_compile_definitions(kv_common PUBLIC ${KV_VERSION_DEFINES})

# Calculation library libCalcuvar.so. The solver is an object library so that
# tests can reach its internals; the shared library exports only
# BemessungskonzeptKolvanti.
kv_glob(KV_CALC_SRC core calc)
add_library(kv_calc OBJECT ${KV_CALC_SRC})
target_include_directories(kv_calc PUBLIC ${CMAKE_SOURCE_DIR})
set_target_properties(kv_calc PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON AUTOMOC OFF)
target_compile_definitions(kv_calc PRIVATE CALCUVAR_BUILD)
kv_warnings_as_errors(kv_calc)
add_library(Calcuvar SHARED $<TARGET_OBJECTS:kv_calc>)
target_include_directories(Calcuvar PUBLIC ${CMAKE_SOURCE_DIR})
set_target_properties(Calcuvar PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(Calcuvar PRIVATE kv_version_stamp)

kv_layer(base kv_common Calcuvar)
kv_layer(catalogue kv_base)
kv_layer(model kv_catalogue)
kv_layer(fixings kv_model)
kv_layer(results kv_fixings)
kv_layer(frame kv_results)

if(KOLVANTI_UI)
  kv_layer_ui(platform "Qt6::Widgets;Qt6::PrintSupport")
  kv_layer_ui(common kv_platform_ui)
  kv_layer_ui(base kv_common_ui)
  kv_layer_ui(catalogue kv_base_ui)
  kv_layer_ui(results kv_catalogue_ui)
  kv_layer_ui(frame kv_results_ui)

  # Main program
  kv_glob(KV_MAIN_SRC main frame)
  add_executable(Kolvanti ${KV_MAIN_SRC})
  target_link_libraries(Kolvanti PRIVATE kv_frame_ui)
  kv_warnings_as_errors(Kolvanti)

  # Print-preview library, loaded by the main program at the first print; its
  # objects are those of kv_preview_core and kv_preview_ui
  # (cmake/parts/preview.cmake), which the tests link as well.
  add_library(KolvantiPreview SHARED $<TARGET_OBJECTS:kv_preview_core> $<TARGET_OBJECTS:kv_preview_ui>)
  set_target_properties(KolvantiPreview PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(KolvantiPreview PRIVATE kv_common_ui)
  kv_warnings_as_errors(KolvantiPreview)

  # Update program, shipped as NuvradoBack: its windows on top of its logic
  # kv_updater_core (cmake/parts/updater.cmake)
  kv_glob(KV_UPD_UI_SRC ui updater)
  kv_glob(KV_UPD_MAIN_SRC main updater)
  add_library(kv_updater STATIC ${KV_UPD_UI_SRC})
  target_link_libraries(kv_updater PUBLIC kv_updater_core kv_common_ui Qt6::Network)
  kv_warnings_as_errors(kv_updater)
  add_executable(Nuvrado ${KV_UPD_MAIN_SRC})
  set_target_properties(Nuvrado PROPERTIES OUTPUT_NAME NuvradoBack)
  target_link_libraries(Nuvrado PRIVATE kv_updater)
  kv_warnings_as_errors(Nuvrado)

  # Information program: its start (info/ui/, which the window tests link as
  # kv_info) and its main()
  kv_glob(KV_INFO_SRC core info)
  kv_glob(KV_INFO_UI_SRC ui info)
  kv_glob(KV_INFO_MAIN_SRC main info)
  add_library(kv_info STATIC ${KV_INFO_SRC} ${KV_INFO_UI_SRC})
  target_link_libraries(kv_info PUBLIC kv_common_ui)
  kv_warnings_as_errors(kv_info)
  add_executable(KolvantiInfo ${KV_INFO_MAIN_SRC})
  target_link_libraries(KolvantiInfo PRIVATE kv_info)
  kv_warnings_as_errors(KolvantiInfo)

  # The stamp object is not referenced by code, so a static library would
  # leave it out; every deliverable takes it directly.
  foreach(deliverable Kolvanti KolvantiPreview Nuvrado KolvantiInfo)
    target_sources(${deliverable} PRIVATE $<TARGET_OBJECTS:kv_version_stamp>)
  endforeach()
endif()

# --- Program folder data ------------------------------------------------------
# Folders below data/ that are copied as they are into the program folder.
set(KV_PLAIN_DATA_DIRS HTML image1 Produkt_Bilder Help)
set(KV_DATA_STAMPS)
foreach(d ${KV_PLAIN_DATA_DIRS})
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${d})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${d}/*)
    set(stamp ${CMAKE_BINARY_DIR}/stamps/copy_${d}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/${d} ${KV_PROGRAM_DIR}/${d}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${files}
      COMMENT "Copying ${d}/ into the program folder")
    list(APPEND KV_DATA_STAMPS ${stamp})
  endif()
endforeach()
add_custom_target(program_folder_data ALL DEPENDS ${KV_DATA_STAMPS})
