# SPDX-License-Identifier: GPL-3.0-or-later
# Installed layout (GNUInstallDirs):
#   bin/parlima
#   lib/<multiarch>/parlima/   the program's own shared libraries, found through the executable's RUNPATH
#   share/parlima/             the data folder (assets: catalog, pictograms, lexicon)
#   share/applications, share/metainfo, share/icons/hicolor   desktop entry, AppStream data, icons
# A build folder keeps its data folder beside the executable (bin/data); the installed executable
# finds share/parlima relative to itself, so the package can be moved to any prefix.
include(GNUInstallDirs)

set(PARLIMA_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/parlima)
set(PARLIMA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/parlima)
file(RELATIVE_PATH PARLIMA_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${PARLIMA_INSTALL_DATADIR})
file(RELATIVE_PATH PARLIMA_LIBDIR_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${PARLIMA_INSTALL_LIBDIR})
target_compile_definitions(parlima_host PRIVATE PARLIMA_DATA_FROM_BIN="${PARLIMA_DATA_FROM_BIN}")

# The program's own shared libraries are every shared library the product's folders define (not the
# tests' or the benchmarks'), so the list follows the libraries as they are split or renamed.
function(parlima_collect_shared_libraries folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        if(NOT subfolder MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
            parlima_collect_shared_libraries(${subfolder} below)
            list(APPEND found ${below})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
parlima_collect_shared_libraries(${PROJECT_SOURCE_DIR} PARLIMA_SHARED_LIBRARIES)

set_target_properties(parlima PROPERTIES INSTALL_RPATH "$ORIGIN/${PARLIMA_LIBDIR_FROM_BIN}")
# Our libraries load one another from their own folder. A library that needs none of the others
# still gets a RUNPATH in the build, so that install has one to rewrite.
set_target_properties(${PARLIMA_SHARED_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_RPATH "$ORIGIN")
install(TARGETS parlima RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT parlima)
install(TARGETS ${PARLIMA_SHARED_LIBRARIES} LIBRARY DESTINATION ${PARLIMA_INSTALL_LIBDIR} COMPONENT parlima
    NAMELINK_SKIP)

# The data folder as the build made it; without the ARASAAC export it may not exist, and the
# program then runs on its built-in cards.
install(DIRECTORY ${PARLIMA_BUILD_DATA_DIR}/ DESTINATION ${PARLIMA_INSTALL_DATADIR} OPTIONAL
    COMPONENT parlima)
if(EXISTS "${PARLIMA_ARASAAC_DIR}/LICENSE.md")
    install(FILES ${PARLIMA_ARASAAC_DIR}/LICENSE.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/parlima
        RENAME ARASAAC-LICENSE.md COMPONENT parlima)
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/linux)
include(${CMAKE_CURRENT_LIST_DIR}/ParlimaPackage.cmake)
