# The optimised builds are hardened as Debian builds its packages: libc's checked functions,
# stack protection, and relocations made read-only and bound before the game starts.
if(NOT QUILLMERE_SANITIZE AND NOT ANDROID)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_definitions("$<${optimised}:_FORTIFY_SOURCE=2>")
  add_compile_options("$<${optimised}:-fstack-protector-strong>")
  add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")
endif()
