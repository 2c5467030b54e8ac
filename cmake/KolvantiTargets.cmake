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

function(kv_warnings_as_errors target)
  # Our own code carries no warnings.
  target_compile_options(${target} PRIVATE -Werror)
endfunction()

# --- Version stamp, linked into every deliverable ----------------------------
add_library(kv_version_stamp OBJECT ${CMAKE_SOURCE_DIR}/common/stamp/VersionStamp.cpp)
target_compile_definitions(kv_version_stamp PRIVATE ${KV_VERSION_DEFINES})
set_target_properties(kv_version_stamp PROPERTIES AUTOMOC OFF)

# --- Shared modules of every deliverable (common/, platform/) ---------------
kv_glob(KV_COMMON_SRC core common platform)
add_library(kv_common STATIC ${KV_COMMON_SRC})
target_include_directories(kv_common PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/common ${CMAKE_SOURCE_DIR}/platform)
target_compile_definitions(kv_common PUBLIC ${KV_VERSION_DEFINES})
target_link_libraries(kv_common PUBLIC kv_version_stamp Qt6::Core Qt6::Gui Qt6::Sql SQLite::SQLite3 GIF::GIF)
kv_warnings_as_errors(kv_common)

# --- Calculation library libCalcuvar.so ---------------------------------------
# The solver is an object library so that tests can reach its internals; the
# shared library exports only BemessungskonzeptKolvanti.
kv_glob(KV_CALC_SRC core calc)
add_library(kv_calc OBJECT ${KV_CALC_SRC})
target_include_directories(kv_calc PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/common ${CMAKE_SOURCE_DIR}/calc)
set_target_properties(kv_calc PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON AUTOMOC OFF)
target_compile_definitions(kv_calc PRIVATE CALCUVAR_BUILD)
kv_warnings_as_errors(kv_calc)
add_library(Calcuvar SHARED $<TARGET_OBJECTS:kv_calc>)
target_include_directories(Calcuvar PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/common ${CMAKE_SOURCE_DIR}/calc)
set_target_properties(Calcuvar PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(Calcuvar PRIVATE kv_version_stamp)

# --- Main program logic (frame/, fixings/, catalogue/, results/) -----------
kv_glob(KV_CORE_SRC core frame fixings catalogue results)
add_library(kv_core STATIC ${KV_CORE_SRC})
target_include_directories(kv_core PUBLIC ${CMAKE_SOURCE_DIR}/frame ${CMAKE_SOURCE_DIR}/fixings
  ${CMAKE_SOURCE_DIR}/catalogue ${CMAKE_SOURCE_DIR}/results)
target_link_libraries(kv_core PUBLIC kv_common Calcuvar)
kv_warnings_as_errors(kv_core)

if(KOLVANTI_UI)
  kv_glob(KV_COMMON_UI_SRC ui common platform)
  add_library(kv_common_ui STATIC ${KV_COMMON_UI_SRC})
  target_link_libraries(kv_common_ui PUBLIC kv_common Qt6::Widgets Qt6::PrintSupport)
  target_include_directories(kv_common_ui PUBLIC ${CMAKE_SOURCE_DIR}/common/ui)
  kv_warnings_as_errors(kv_common_ui)

  kv_glob(KV_UI_SRC ui frame fixings catalogue results)
  add_library(kv_ui STATIC ${KV_UI_SRC})
  target_link_libraries(kv_ui PUBLIC kv_core kv_common_ui)
  kv_warnings_as_errors(kv_ui)

  # Main program
  kv_glob(KV_MAIN_SRC main frame)
  add_executable(Kolvanti ${KV_MAIN_SRC})
  target_link_libraries(Kolvanti PRIVATE kv_ui)
  kv_warnings_as_errors(Kolvanti)

  # Print-preview library, loaded by the main program at the first print
  kv_glob(KV_PREVIEW_SRC core preview)
  kv_glob(KV_PREVIEW_UI_SRC ui preview)
  add_library(KolvantiPreview SHARED ${KV_PREVIEW_SRC} ${KV_PREVIEW_UI_SRC})
  set_target_properties(KolvantiPreview PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(KolvantiPreview PUBLIC ${CMAKE_SOURCE_DIR}/preview)
  target_link_libraries(KolvantiPreview PRIVATE kv_common_ui)
  kv_warnings_as_errors(KolvantiPreview)

  # Update program, shipped as NuvradoBack
  kv_glob(KV_UPD_SRC core updater)
  kv_glob(KV_UPD_UI_SRC ui updater)
  kv_glob(KV_UPD_MAIN_SRC main updater)
  add_library(kv_updater STATIC ${KV_UPD_SRC} ${KV_UPD_UI_SRC})
  target_include_directories(kv_updater PUBLIC ${CMAKE_SOURCE_DIR}/updater)
  target_link_libraries(kv_updater PUBLIC kv_common_ui Qt6::Network)
  kv_warnings_as_errors(kv_updater)
  add_executable(Nuvrado ${KV_UPD_MAIN_SRC})
  set_target_properties(Nuvrado PROPERTIES OUTPUT_NAME NuvradoBack)
  target_link_libraries(Nuvrado PRIVATE kv_updater)
  kv_warnings_as_errors(Nuvrado)

  # Information program
  kv_glob(KV_INFO_SRC core info)
  kv_glob(KV_INFO_UI_SRC ui info)
  kv_glob(KV_INFO_MAIN_SRC main info)
  add_executable(KolvantiInfo ${KV_INFO_SRC} ${KV_INFO_UI_SRC} ${KV_INFO_MAIN_SRC})
  target_include_directories(KolvantiInfo PRIVATE ${CMAKE_SOURCE_DIR}/info)
  target_link_libraries(KolvantiInfo PRIVATE kv_common_ui)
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
