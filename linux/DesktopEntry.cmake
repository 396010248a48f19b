# The desktop entry, written for the program's full path: a menu's PATH need not hold the
# installation's bin folder (~/.local/bin is on none by default), and the entry of a program
# the menu cannot find is hidden. The prefix is known only when installing (cmake --install
# --prefix, CPack's staging), so the install rules call this again then.

# The Exec line's form of a path: as it is when it is plain, else in double quotes, inside
# which ", `, $ and \ take a backslash; then the value's own escapes (\\ for a backslash) and
# %% for a percent sign.
function(mx_desktop_exec_path path out)
  if(path MATCHES "[^A-Za-z0-9/._+-]")
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "\"" "\\\"" path "${path}")
    string(REPLACE "`" "\\`" path "${path}")
    string(REPLACE "$" "\\$" path "${path}")
    string(REPLACE "\\" "\\\\" path "${path}")
    set(path "\"${path}\"")
  endif()
  string(REPLACE "%" "%%" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Writes output from template for the program at program (an absolute path).
function(mx_configure_desktop_entry template output program)
  mx_desktop_exec_path("${program}" MX_EXEC)
  configure_file("${template}" "${output}" @ONLY)
endfunction()

# In an install script: writes the entry for this installation's prefix (a relative bindir
# and datadir taken under it) into a folder of its own below work, and installs it.
function(mx_install_desktop_entry template work app_id bindir datadir)
  foreach(dir bindir datadir)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
  endforeach()
  string(MD5 key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(entry "${work}/${key}/${app_id}.desktop")
  mx_configure_desktop_entry("${template}" "${entry}" "${bindir}/mensuratrix")
  file(INSTALL DESTINATION "${datadir}" TYPE FILE FILES "${entry}")
endfunction()
