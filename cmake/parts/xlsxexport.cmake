# The parts-list export writes Office Open XML workbooks (.xlsx) with
# libxlsxwriter (Debian package libxlsxwriter-dev), found through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
if(TARGET kv_results)
  target_link_libraries(kv_results PUBLIC PkgConfig::XLSXWRITER)
else()
  target_link_libraries(kv_core PUBLIC PkgConfig::XLSXWRITER)
endif()
