# One warning set for every target of ours.
add_library(mx_warnings INTERFACE)
target_compile_options(mx_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion)
if(MX_WERROR)
  target_compile_options(mx_warnings INTERFACE -Werror)
endif()

# 32-bit x86 must not keep x87 80-bit intermediates: every operation is rounded to double.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
