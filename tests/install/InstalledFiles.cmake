# Every file an installation holds, relative to its prefix, in
# INSTALLED_FILES: the program and what the desktop needs to know it, an icon
# for each size in ICON_SIZES (given with commas between the sizes).
if(NOT ICON_SIZES)
    message(FATAL_ERROR "ICON_SIZES names no size")
endif()
string(REPLACE "," ";" icon_sizes "${ICON_SIZES}")
set(INSTALLED_FILES
    bin/mandelbrot
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man1/mandelbrot.1.gz
)
foreach(size IN LISTS icon_sizes)
    list(APPEND INSTALLED_FILES share/icons/hicolor/${size}x${size}/apps/mandelbrot.png)
endforeach()
