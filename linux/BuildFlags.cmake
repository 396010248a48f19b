# The hardening a distribution builds its packages with, for the build that makes the Linux
# program and its Debian package: the flags dpkg-buildflags gives with every hardening feature
# on (PIE, stack protector, _FORTIFY_SOURCE=2, -z relro -z now, ...). _FORTIFY_SOURCE needs the
# optimizer, so builds without it keep their own flags.
option(MX_DISTRO_FLAGS "Build the Linux program with dpkg-buildflags' hardening flags" ON)
if(NOT MX_QT OR NOT MX_DISTRO_FLAGS OR CMAKE_CROSSCOMPILING
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()
find_program(MX_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT MX_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: the Linux program is built without its hardening")
  return()
endif()

function(mx_dpkg_buildflags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${MX_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

mx_dpkg_buildflags(CPPFLAGS cppflags)
mx_dpkg_buildflags(CFLAGS cflags)
mx_dpkg_buildflags(CXXFLAGS cxxflags)
mx_dpkg_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} "$<$<COMPILE_LANGUAGE:C>:${cflags}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
add_link_options(${ldflags})
message(STATUS "Hardening from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
