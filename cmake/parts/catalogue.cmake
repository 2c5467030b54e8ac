# The catalogue: a generator tool writes Data/Kolvanti.db from the product
# definitions in data/catalogue/ and the language texts in data/texts/, and
# draws the product pictures into Produkt_Bilder/, and
# creates Data/KolvantiUser.db when it is missing (it is never replaced, so the
# user's addresses survive a rebuild).

add_executable(kv_makecatalogue ${CMAKE_SOURCE_DIR}/catalogue/main/MakeKatalog.cpp)
target_link_libraries(kv_makecatalogue PRIVATE kv_catalogue)
set_target_properties(kv_makecatalogue PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
kv_warnings_as_errors(kv_makecatalogue)

file(GLOB KV_CATALOGUE_DEFS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/catalogue/*.json)
file(GLOB KV_CATALOGUE_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/texts/*.txt)
set(KV_DATA_DIR ${KV_PROGRAM_DIR}/Data)
set(KV_CATALOGUE_DB ${KV_DATA_DIR}/Kolvanti.db)

add_custom_command(OUTPUT ${KV_CATALOGUE_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:kv_makecatalogue> --bilder ${KV_PROGRAM_DIR}/Produkt_Bilder
          ${CMAKE_SOURCE_DIR}/data/catalogue ${CMAKE_SOURCE_DIR}/data/texts
          ${KV_CATALOGUE_DB} ${KV_DATA_DIR}/KolvantiUser.db
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/catalogue/README.md ${KV_DATA_DIR}/README
  # the stylesheet of the catalogue browser's article page
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/catalogue/style.css ${KV_PROGRAM_DIR}/style.css
  DEPENDS kv_makecatalogue ${KV_CATALOGUE_DEFS} ${KV_CATALOGUE_TEXTS} ${CMAKE_SOURCE_DIR}/data/catalogue/README.md
          ${CMAKE_SOURCE_DIR}/data/catalogue/style.css
  COMMENT "Building the catalogue Data/Kolvanti.db"
  VERBATIM)
add_custom_target(catalogue_db ALL DEPENDS ${KV_CATALOGUE_DB})
