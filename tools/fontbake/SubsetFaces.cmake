# cmake -DPACK=DIR -DCHARACTERS=FILE -DHB_SUBSET=PROGRAM [-DOUT=DIR] -P SubsetFaces.cmake
# Cuts every face the pack's font assets were baked from down to the characters the game can
# draw, into OUT (the pack by default)/Fonts/Faces/<file stem>-<face index>.otf, where the game
# looks first. Glyph
# numbers and every layout feature stay, so text shapes as it does with the whole face and the
# baked atlases still match.
file(GLOB assets "${PACK}/Fonts/*.json")
set(faces)
foreach(asset IN LISTS assets)
  file(READ "${asset}" text)
  string(JSON count ERROR_VARIABLE missing LENGTH "${text}" faces)
  if(missing)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    foreach(weight regular bold)
      string(JSON path GET "${text}" faces ${index} ${weight} path)
      string(JSON face GET "${text}" faces ${index} ${weight} index)
      list(APPEND faces "${path}|${face}")
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES faces)
if(NOT OUT)
  set(OUT "${PACK}")
endif()
file(MAKE_DIRECTORY "${OUT}/Fonts/Faces")
foreach(entry IN LISTS faces)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 face)
  get_filename_component(stem "${path}" NAME_WE)
  execute_process(
    COMMAND "${HB_SUBSET}" "--font-file=${path}" "--face-index=${face}"
            "--text-file=${CHARACTERS}" --retain-gids "--layout-features=*" "--name-IDs=*"
            "--output-file=${OUT}/Fonts/Faces/${stem}-${face}.otf"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "hb-subset could not cut ${path} (face ${face})")
  endif()
endforeach()
