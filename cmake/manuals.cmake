# Manual pages, made from the programs' pages in docs/.

find_program(LOWDOWN lowdown)
if(NOT LOWDOWN)
  message(WARNING "lowdown was not found: no manual pages will be installed")
endif()

function(qrv_manual name)
  if(NOT LOWDOWN)
    return()
  endif()
  set(source ${PROJECT_SOURCE_DIR}/docs/${name}.md)
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  set(script ${PROJECT_SOURCE_DIR}/scripts/manual)
  add_custom_command(OUTPUT ${page} COMMAND ${script} ${source} ${page} DEPENDS ${script} ${source})
  add_custom_target(${name}_manual ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
