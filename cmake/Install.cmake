# The game finds its data at bin/../share/quillmere, so the build tree gets the same layout
# (links to the authored assets and the generated pack) and the installed tree uses fixed
# destinations under any prefix.
set(QUILLMERE_DATA_DESTINATION share/quillmere)
set(QUILLMERE_ICONS_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")

set(build_tree_data "${CMAKE_BINARY_DIR}/${QUILLMERE_DATA_DESTINATION}")
file(MAKE_DIRECTORY "${build_tree_data}")
file(CREATE_LINK "${QUILLMERE_ASSETS_DIR}" "${build_tree_data}/assets" SYMBOLIC)
file(CREATE_LINK "${QUILLMERE_GENERATED_DIR}" "${build_tree_data}/generated" SYMBOLIC)

install(TARGETS quillmere RUNTIME DESTINATION bin)
# A stripped install (the package's) also drops the compiler's notes, as Debian's own
# packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/quillmere\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY "${QUILLMERE_ASSETS_DIR}/" DESTINATION "${QUILLMERE_DATA_DESTINATION}/assets")
# The dot files are the generators' stamps, which only the build needs.
install(DIRECTORY "${QUILLMERE_GENERATED_DIR}/"
  DESTINATION "${QUILLMERE_DATA_DESTINATION}/generated" PATTERN ".*" EXCLUDE)

install(DIRECTORY "${QUILLMERE_ICONS_DIR}/" DESTINATION share/icons/hicolor)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${QUILLMERE_APP_ID}.desktop"
  DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${QUILLMERE_APP_ID}.metainfo.xml"
  DESTINATION share/metainfo)
