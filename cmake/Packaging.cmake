# `cpack` in the build folder makes vantora_VERSION_ARCH.deb of what `cmake --install`
# installs, under /usr. Its dependencies are the libraries the programs link, found by
# dpkg-shlibdeps (Debian package dpkg-dev), and the icon font the program reads from
# Debian's own package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantora developers")
set(CPACK_PACKAGE_CONTACT "${VANTORA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debugging information; the package does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VANTORA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-material-design-icons-iconfont")
# A school kept on a server needs PostgreSQL on one machine only.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "back-office program for a language school")
# CPack writes the summary above this text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantora keeps the students of a language school together with their parents,
the groups of each term with their rosters and teachers, marks, payments,
pre-registrations, events and messages to parents, in one window for the staff
listed as administrators.

The school is kept in an embedded store on the computer, backed up every day,
or on a PostgreSQL server shared by several staff computers. The package holds
the program, vantora, and its administration tool, vantora-admin, which writes
settings, manages administrators, seeds a demo school, and backs up, restores,
exports and copies a school.")

include(CPack)
