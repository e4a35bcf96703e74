# Read by cpack for each package it makes.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(WARNING
    "The Debian package installs under ${CPACK_PACKAGING_INSTALL_PREFIX}, the prefix this build "
    "was configured for (the programs look for their data files there). For a package in "
    "Debian's layout, configure with -DCMAKE_INSTALL_PREFIX=/usr.")
endif()
