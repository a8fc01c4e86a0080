# The Android build's libraries: prebuilt for each ABI, given by path (no pkg-config there).
# They get the names the desktop build's pkg-config gives them, so the rest of the build is
# the same on both. Layout (docs/android.md):
#   ${QUILLMERE_ANDROID_PREBUILT}/${ANDROID_ABI}/include/...  headers
#   ${QUILLMERE_ANDROID_PREBUILT}/${ANDROID_ABI}/lib/lib*.so  shared libraries
#   ${QUILLMERE_ANDROID_PREBUILT}/include/                    nlohmann/json.hpp, stb headers
set(QUILLMERE_ANDROID_PREBUILT "" CACHE PATH "Prebuilt Android libraries, one folder per ABI")
if(NOT IS_DIRECTORY "${QUILLMERE_ANDROID_PREBUILT}/${ANDROID_ABI}")
  message(FATAL_ERROR
    "No prebuilt libraries for ${ANDROID_ABI} under QUILLMERE_ANDROID_PREBUILT="
    "'${QUILLMERE_ANDROID_PREBUILT}' (see docs/android.md)")
endif()
set(abi_root "${QUILLMERE_ANDROID_PREBUILT}/${ANDROID_ABI}")
set(common_include "${QUILLMERE_ANDROID_PREBUILT}/include")

find_package(Threads REQUIRED)

# android_prebuilt(TARGET INCLUDE_SUBDIRS... LIBS names...): an imported interface target.
function(android_prebuilt target)
  cmake_parse_arguments(PARSE_ARGV 1 prebuilt "" "" "INCLUDE_SUBDIRS;LIBS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${abi_root}/include")
  foreach(subdir IN LISTS prebuilt_INCLUDE_SUBDIRS)
    list(APPEND includes "${abi_root}/include/${subdir}")
  endforeach()
  set(libraries)
  foreach(name IN LISTS prebuilt_LIBS)
    set(file "${abi_root}/lib/lib${name}.so")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "Missing prebuilt library ${file} (see docs/android.md)")
    endif()
    list(APPEND libraries "${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

android_prebuilt(PkgConfig::SDL2 INCLUDE_SUBDIRS SDL2 LIBS SDL2)
android_prebuilt(PkgConfig::SDL2_IMAGE INCLUDE_SUBDIRS SDL2 LIBS SDL2_image)
android_prebuilt(PkgConfig::JPEG LIBS jpeg)
android_prebuilt(PkgConfig::SDL2_MIXER INCLUDE_SUBDIRS SDL2 LIBS SDL2_mixer)
android_prebuilt(PkgConfig::EPOXY LIBS epoxy)
android_prebuilt(PkgConfig::FREETYPE INCLUDE_SUBDIRS freetype2 LIBS freetype)
android_prebuilt(PkgConfig::HARFBUZZ INCLUDE_SUBDIRS harfbuzz LIBS harfbuzz)
android_prebuilt(PkgConfig::FONTCONFIG LIBS fontconfig)
android_prebuilt(PkgConfig::FFMPEG LIBS avformat avcodec swscale swresample avutil)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${common_include}")
if(NOT EXISTS "${common_include}/nlohmann/json.hpp")
  message(FATAL_ERROR "Missing ${common_include}/nlohmann/json.hpp (see docs/android.md)")
endif()
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE "${common_include}")
