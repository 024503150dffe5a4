# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack's DEB generator from the installed layout:
#   cmake -S . -B build -DCMAKE_INSTALL_PREFIX=/usr && cmake --build build && cpack --config build/CPackConfig.cmake
# (tools/setup.sh package does this). Library dependencies come from dpkg-shlibdeps; the packages the
# program loads at run time without linking them (QML modules, plug-ins, voices, fonts) are the
# "run" group of tools/debian-packages.txt.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/parlima
    COMPONENT parlima)

file(STRINGS ${PROJECT_SOURCE_DIR}/tools/debian-packages.txt parlima_run_packages REGEX "^run:")
string(REGEX REPLACE "^run:[ ]*" "" parlima_run_packages "${parlima_run_packages}")
string(STRIP "${parlima_run_packages}" parlima_run_packages)
string(REGEX REPLACE "[ ]+" ", " parlima_run_packages "${parlima_run_packages}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parlima)
set(CPACK_PACKAGE_VENDOR "The Parlima developers")
set(CPACK_PACKAGE_CONTACT "The Parlima developers <parlima@parlima.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture communication board that speaks in Rioplatense Spanish")
# The long description; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Parlima is an augmentative and alternative communication (AAC) application.
A person who cannot rely on speech touches pictogram cards; Parlima turns them into a grammatical
Spanish sentence, shows it for review and speaks it with a local eSpeak NG voice. Profiles are
stored encrypted on the computer; no network is used.

The ARASAAC pictograms it ships are by Sergio Palao, owned by the Gobierno de Aragon, under
CC BY-NC-SA 4.0.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://parlima.org")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${PARLIMA_INSTALL_LIBDIR})
# The text fields' accessibility builds on Qt Quick's private accessible item, whose binary form
# holds only for the Qt Quick version it was built against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${parlima_run_packages}, qt6-declarative-abi (= ${Qt6Quick_VERSION})")
# The keyring that keeps the profiles' key, the desktop's file chooser (Qt's own dialog stands in
# without it), and the desktop speech service with its eSpeak NG module, whose voices are offered
# beside the built-in ones (its client library is opened at run time; without it the built-in voice
# speaks).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gnome-keyring, xdg-desktop-portal, speech-dispatcher, speech-dispatcher-espeak-ng, libspeechd2")
include(CPack)
