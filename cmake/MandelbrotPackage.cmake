# The Debian package of the program, built by CPack from the install rules:
# `cmake --workflow --preset package` leaves
# build/package/mandelbrot_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mandelbrot)
set(CPACK_PACKAGE_VENDOR "Seed 10790f1a maintainers")
set(CPACK_PACKAGE_CONTACT "Seed 10790f1a maintainers <maintainers@users.noreply.c-seed-10790f1a.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws the Mandelbrot set at the press of a button")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program with one window: a push button and a drawing area.
Each press of the button clears the area to white and draws the escape-time
picture of the Mandelbrot set into it, point by point: every sampled point
that escapes within 50 iterations is painted in a shade of green that depends
on its iteration count, and the set itself stays white.

The picture is exact: every point's iteration count is the one that IEEE-754
doubles give when their products and sums are formed in the x87 extended
format and rounded to double when stored, on every processor.")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
# Debian wants 0755 directories whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws through X11 by itself, and through XWayland on a Wayland desktop;
# its Wayland platform plugin only lets the window talk to the compositor
# directly.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
