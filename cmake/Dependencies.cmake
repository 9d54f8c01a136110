find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport SerialPort Multimedia Test LinguistTools)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
# The spreadsheet files of "Exporta" (Debian: libxlsxwriter-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
set(CMAKE_AUTOMOC ON)

# The name the dynamic loader knows libpq by (libpq.so.5): the PostgreSQL backend loads it when the
# first PostgreSQL connection is opened instead of linking it. Taken from the library found, so that
# a newer major version is loaded by its own name.
set(TAVRO_LIBPQ_FILE "" CACHE STRING "libpq's file name for dlopen (empty: the major version of the library found)")
if(NOT TAVRO_LIBPQ_FILE)
  list(GET PostgreSQL_LIBRARIES 0 _tavro_libpq)
  get_filename_component(_tavro_libpq "${_tavro_libpq}" REALPATH)
  get_filename_component(_tavro_libpq "${_tavro_libpq}" NAME)
  if(_tavro_libpq MATCHES "^(libpq\\.so\\.[0-9]+)")
    set(TAVRO_LIBPQ_FILE "${CMAKE_MATCH_1}")
  else()
    set(TAVRO_LIBPQ_FILE "libpq.so.5")
  endif()
  message(STATUS "libpq is loaded as ${TAVRO_LIBPQ_FILE}")
endif()
