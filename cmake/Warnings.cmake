# Warnings on everywhere; CI (or -DTAVRO_WERROR=ON) turns them into errors.
option(TAVRO_WERROR "Treat compiler warnings as errors" OFF)
if(DEFINED ENV{CI})
  set(TAVRO_WERROR ON)
endif()
add_compile_options(-Wall -Wextra)
if(TAVRO_WERROR)
  add_compile_options(-Werror)
endif()
