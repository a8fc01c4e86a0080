# Every library comes from the system's packages (scripts/setup-deps installs them); the
# Android build takes prebuilt ones instead.
if(ANDROID)
  include(cmake/AndroidDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
# JPEG pages decode through libjpeg itself, reduced in the decoder (src/platform/JpegReader.cpp).
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# Only to quiet the sound library's own messages (src/platform/audio/AlsaMessages.cpp).
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

# The generators' and checks' scripts run on Debian's own Python 3, never on one that a
# developer's PATH puts first.
find_program(QUILLMERE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

find_path(STB_INCLUDE_DIR stb_rect_pack.h PATH_SUFFIXES stb REQUIRED)
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE "${STB_INCLUDE_DIR}")

if(QUILLMERE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QUILLMERE_BENCH)
  find_package(benchmark REQUIRED)
endif()
