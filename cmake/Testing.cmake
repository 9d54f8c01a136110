# Test registration.
#
# tavro_add_test(NAME name SOURCES ... LIBS ... [DATABASE | BACKEND sqlite|postgres])
# A DATABASE test is registered once per backend (name_sqlite, name_postgres), labelled
# "sqlite" or "postgres"; the test reads TAVRO_TEST_BACKEND to know which one it runs on.
# A BACKEND test is about one backend only and runs once, labelled with it.
# The PostgreSQL run needs TAVRO_TEST_PG (a libpq connection string of a server where it may
# create databases); scripts/test.sh starts such a server. Without it the test fails.
set(TAVRO_TEST_TIMEOUT 300 CACHE STRING "Seconds before ctest kills a test")

function(tavro_add_test)
  cmake_parse_arguments(T "DATABASE" "NAME;BACKEND" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  set(env "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=120000;TAVRO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(TAVRO_SANITIZER_ENV)
    list(APPEND env ${TAVRO_SANITIZER_ENV})
  endif()
  if(T_DATABASE)
    foreach(backend sqlite postgres)
      add_test(NAME ${T_NAME}_${backend} COMMAND ${T_NAME})
      set_tests_properties(${T_NAME}_${backend} PROPERTIES
        LABELS ${backend}
        TIMEOUT ${TAVRO_TEST_TIMEOUT}
        ENVIRONMENT "${env};TAVRO_TEST_BACKEND=${backend}")
    endforeach()
  elseif(T_BACKEND)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
      LABELS ${T_BACKEND} TIMEOUT ${TAVRO_TEST_TIMEOUT}
      ENVIRONMENT "${env};TAVRO_TEST_BACKEND=${T_BACKEND}")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
      LABELS unit TIMEOUT ${TAVRO_TEST_TIMEOUT} ENVIRONMENT "${env}")
  endif()
endfunction()
