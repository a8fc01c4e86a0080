# The Debian package: scripts/package runs CPack on the optimised build. The documents Debian
# asks of every package are installed by any build, so an install tree looks like the package.
set(doc_dir "${CMAKE_BINARY_DIR}/doc")
set(compressed_docs)
foreach(document changelog quillmere.6)
  configure_file("${CMAKE_SOURCE_DIR}/packaging/${document}" "${doc_dir}/${document}" COPYONLY)
  # -n leaves the time stamp out, so the package repeats byte for byte.
  add_custom_command(
    OUTPUT "${doc_dir}/${document}.gz"
    COMMAND gzip -9nkf "${doc_dir}/${document}"
    DEPENDS "${doc_dir}/${document}"
    VERBATIM)
  list(APPEND compressed_docs "${doc_dir}/${document}.gz")
endforeach()
# The copyright file is written from the one third-party list the film's credits read too.
add_custom_command(
  OUTPUT "${doc_dir}/copyright"
  COMMAND "${QUILLMERE_PYTHON3}" "${CMAKE_SOURCE_DIR}/packaging/make-copyright.py"
          "${CMAKE_SOURCE_DIR}/packaging/third-party.json" "${doc_dir}/copyright"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/make-copyright.py"
          "${CMAKE_SOURCE_DIR}/packaging/third-party.json"
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${compressed_docs} "${doc_dir}/copyright")
install(FILES "${doc_dir}/copyright" "${doc_dir}/changelog.gz"
  DESTINATION share/doc/quillmere)
install(FILES "${doc_dir}/quillmere.6.gz" DESTINATION share/man/man6)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/lintian-overrides"
  DESTINATION share/lintian/overrides RENAME quillmere)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "The Quillmere developers <quillmere@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short narrative puzzle game in a candlelit room")
set(CPACK_PACKAGE_DESCRIPTION
  "An opening quote revealed sentence by sentence, one illustrated room whose
story unlocks five puzzles in turn, then a point-and-click escape through a
bedroom, a study and a living room, and a short film at the end. The story is
told in Simplified Chinese with some English lines; progress is kept in manual
save slots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the binary links; FFmpeg's, loaded when the film starts, are
# named after their major versions as Debian names them; the fonts are found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(film_packages "")
foreach(library avutil swresample swscale avcodec avformat)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${library}_VERSION}")
  string(APPEND film_packages ", lib${library}${major}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-ebgaramond${film_packages}")
include(CPack)
