# The icon maker for builds whose target has no Qt (Windows here): it is
# built and run on the build machine, with the build machine's compiler and
# Qt.
include(ExternalProject)
ExternalProject_Add(host_icon_maker
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host
    BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/host
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/host/icon_maker
    BUILD_ALWAYS ON
)
set(ICON_MAKER ${CMAKE_CURRENT_BINARY_DIR}/host/icon_maker)
set(ICON_MAKER_DEPENDS
    host_icon_maker ${CMAKE_CURRENT_SOURCE_DIR}/IconMaker.cpp ${PROJECT_SOURCE_DIR}/render/PictureDefinition.h)
