# Manual pages, made from docs/: the programs in section 1, the file formats in section 5, the
# protocols and the settings in section 7. scripts/manual decides which page is which.

find_program(QRV_PRECONV preconv)
if(NOT QRV_PRECONV)
  message(WARNING "groff was not found: no manual pages will be made")
endif()

# qrv_manuals(): the manual pages of the programs that are built and of every other page in docs/.
# Called once every program is known.
function(qrv_manuals)
  if(NOT QRV_PRECONV)
    return()
  endif()
  set(script ${PROJECT_SOURCE_DIR}/scripts/manual)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md
       ${PROJECT_SOURCE_DIR}/docs/formats/*.md)
  execute_process(COMMAND ${script} --list ${sources} OUTPUT_VARIABLE listing
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" listing "${listing}")
  # The pages of this build first, for the links between them.
  set(entries)
  set(installed)
  foreach(entry IN LISTS listing)
    if(entry STREQUAL "")
      continue()
    endif()
    string(REPLACE " " ";" fields "${entry}")
    list(GET fields 1 name)
    list(GET fields 2 section)
    if(section EQUAL 1 AND NOT TARGET ${name})
      continue() # a program that this build leaves out
    endif()
    string(REPLACE " " "|" entry "${entry}")
    list(APPEND entries "${entry}")
    list(APPEND installed ${name}.${section})
  endforeach()
  string(REPLACE ";" " " installed "${installed}")
  set(pages)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 source)
    list(GET entry 1 name)
    list(GET entry 2 section)
    set(page ${PROJECT_BINARY_DIR}/man/man${section}/${name}.${section})
    add_custom_command(OUTPUT ${page} COMMAND ${script} --installed "${installed}" ${source} ${page}
                       DEPENDS ${script} ${script}.awk ${source})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    list(APPEND pages ${page})
  endforeach()
  add_custom_target(manuals ALL DEPENDS ${pages})
endfunction()
