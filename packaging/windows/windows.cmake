# Sondavel for Windows: the program at the top of its folder with Qt's French translations beside
# it, its icon and version in the program; an NSIS installer (Program Files, Start menu, ".sdv"
# and ".sdvs" files opened by the program, an uninstaller) and a portable .zip, made by CPack.
set(SONDAVEL_ICONE_WINDOWS "" CACHE FILEPATH "The program's icon as a .ico file (scripts/windows draws it)")
set(SONDAVEL_TRADUCTIONS_QT "/usr/share/qt6/translations/qtbase_fr.qm" CACHE FILEPATH
    "Qt's French translations (package qt6-translations-l10n)")

set(SONDAVEL_VERSION_RC "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
if(SONDAVEL_ICONE_WINDOWS)
  set(SONDAVEL_LIGNE_ICONE "1 ICON \"${SONDAVEL_ICONE_WINDOWS}\"")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/sondavel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/sondavel.rc @ONLY)
target_sources(sondavel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/sondavel.rc)

# Qt's French translations beside the program in the build tree too, and beside the tests that
# load them.
foreach(dossier src tests/bureau)
  configure_file(${SONDAVEL_TRADUCTIONS_QT} ${CMAKE_BINARY_DIR}/${dossier}/translations/qtbase_fr.qm COPYONLY)
endforeach()

install(TARGETS sondavel RUNTIME DESTINATION .)
install(FILES ${SONDAVEL_TRADUCTIONS_QT} DESTINATION translations)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Sondavel)
set(CPACK_PACKAGE_VENDOR "Sondavel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rais sismiques à travers une coupe du globe terrestre")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Sondavel")
set(CPACK_PACKAGE_FILE_NAME "Sondavel-${PROJECT_VERSION}-windows-x64")
set(CPACK_PACKAGE_EXECUTABLES sondavel "Sondavel")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Sondavel")
set(CPACK_NSIS_PACKAGE_NAME "Sondavel")
set(CPACK_NSIS_INSTALLED_ICON_NAME "sondavel.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit, Unicode installer (NSIS's default stub is 32-bit).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
if(SONDAVEL_ICONE_WINDOWS)
  set(CPACK_NSIS_MUI_ICON "${SONDAVEL_ICONE_WINDOWS}")
  set(CPACK_NSIS_MUI_UNIICON "${SONDAVEL_ICONE_WINDOWS}")
endif()
# ".sdv" and ".sdvs" files open in the program (its icon on them); the uninstaller takes each
# association back only where it is still the program's.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include ${CMAKE_CURRENT_LIST_DIR}/associer_sdv.nsh")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!include ${CMAKE_CURRENT_LIST_DIR}/dissocier_sdv.nsh")
include(CPack)
