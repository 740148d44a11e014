# Builds the Debian package from the build tree with CPack and checks what it holds: the
# programs, the menu entry, the icon, the manual, and the run-time dependencies apt must pull
# in. Run by CTest (test "paquete_deb"); prints the package's file list.
#   cmake -DCPACK=... -DBUILD_DIR=... -DSALIDA=... -P paquete_deb.cmake
file(REMOVE_RECURSE "${SALIDA}")
file(MAKE_DIRECTORY "${SALIDA}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${SALIDA}"
                WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "cpack falló (${resultado}):\n${salida}\n${errores}")
endif()
file(GLOB paquetes "${SALIDA}/quorvel_*.deb")
list(LENGTH paquetes cuantos)
if(NOT cuantos EQUAL 1)
  message(FATAL_ERROR "se esperaba un paquete quorvel_*.deb y hay ${cuantos}: ${paquetes}")
endif()
execute_process(COMMAND dpkg-deb -c "${paquetes}" OUTPUT_VARIABLE lista RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c falló")
endif()
message("${paquetes}:\n${lista}")
foreach(fichero
    "./usr/bin/quorvel"
    "./usr/bin/quorvel-cli"
    "./usr/share/applications/quorvel.desktop"
    "./usr/share/icons/hicolor/scalable/apps/quorvel.svg"
    "./usr/share/quorvel/Manual del usuario.pdf"
    "./usr/share/quorvel/verifica_sorteo_publico.py")
  string(FIND "${lista}" "${fichero}\n" posicion)
  if(posicion EQUAL -1)
    message(FATAL_ERROR "el paquete no contiene ${fichero}")
  endif()
endforeach()
# No office data travels in the package: it is made in the user's folder on first start.
foreach(prohibido "MESAS.FDB" "/usr/bin/WTextos")
  string(FIND "${lista}" "${prohibido}" posicion)
  if(NOT posicion EQUAL -1)
    message(FATAL_ERROR "el paquete no debe contener ${prohibido}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -f "${paquetes}" Depends OUTPUT_VARIABLE dependencias)
message("Depends: ${dependencias}")
foreach(paquete libqt6widgets6 libqt6pdfwidgets6 libfbclient2 libqt6sql6-ibase
        firebird3.0-server-core qt6-translations-l10n libreoffice-writer libreoffice-calc
        fonts-liberation2 xdg-utils)
  string(FIND "${dependencias}" "${paquete}" posicion)
  if(posicion EQUAL -1)
    message(FATAL_ERROR "el paquete no declara la dependencia ${paquete}")
  endif()
endforeach()
