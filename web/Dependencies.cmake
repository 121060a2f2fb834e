# The platform libraries of the browser build, under the names the native build finds them by.
# TI_WEB_SYSROOT holds SDL2, Bullet and SQLite built for the browser and copies of the
# header-only libraries; OpenGL ES comes from Emscripten itself (WebGL 2).
if(NOT TI_WEB_SYSROOT)
  message(FATAL_ERROR "The browser build needs -DTI_WEB_SYSROOT=DIR (scripts/build-web.sh sets it)")
endif()
# Only the sysroot's headers: the host's /usr/include holds another platform's system headers.
set(ENV{PKG_CONFIG_LIBDIR} "${TI_WEB_SYSROOT}/lib/pkgconfig:${TI_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
pkg_check_modules(SDL2PC REQUIRED IMPORTED_TARGET sdl2)
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_link_libraries(SDL2::SDL2 INTERFACE PkgConfig::SDL2PC)
include_directories(SYSTEM ${TI_WEB_SYSROOT}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(PkgConfig::GLES INTERFACE IMPORTED)
set(TI_STB_INCLUDE ${TI_WEB_SYSROOT}/include/stb)

# C++ exceptions are caught (record and configuration parsing rely on it).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
