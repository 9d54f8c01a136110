# Sanitizer build of the whole project: -DTAVRO_SANITIZE=address,undefined (any list that the
# compiler's -fsanitize= takes). Undefined behaviour stops the program at the first report, so a
# test cannot pass over one. The tests run with the options of TAVRO_SANITIZER_ENV (see tavro_add_test).
set(TAVRO_SANITIZE "" CACHE STRING "Sanitizers for the whole build (e.g. address,undefined); empty for none")
if(TAVRO_SANITIZE)
  # -O1 and line tables only (after the build type's flags, so they win): the reports keep their
  # file and line, and the instrumented build costs about what an ordinary one does.
  add_compile_options(-fsanitize=${TAVRO_SANITIZE} -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=${TAVRO_SANITIZE})
  if(TAVRO_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
  # Leaks of third-party libraries that are reachable only through their own caches (Qt's and
  # fontconfig's at exit) are listed in lsan.supp; leaks of ours are never listed there.
  set(TAVRO_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
else()
  set(TAVRO_SANITIZER_ENV "")
endif()
