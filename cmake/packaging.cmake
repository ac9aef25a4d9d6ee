# What is installed besides the programs and the data, and the Debian
# package of it all (cpack -G DEB), as Debian's checks (lintian) want it: the
# manual pages and the changelog compressed with gzip -9n, the copyright file
# in Debian's machine-readable form, stripped programs, a real maintainer.
#
# Nothing here names the programs: a program's forkwise_program() line in
# CMakeLists.txt installs it, and its manual page man/<program>.1 is found
# here. Those two are all it takes to add a program to the package.

set(FORKWISE_MAINTAINER "The Forkwise developers <developers@forkwise.org>")
find_program(FORKWISE_GZIP gzip REQUIRED)

# forkwise_gzip(SOURCE OUTPUT): OUTPUT (ending in .gz) is SOURCE compressed
# with neither a name nor a time stamp inside, so every build makes the same
# bytes.
function(forkwise_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${FORKWISE_GZIP} -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# Each program's manual page man/<program>.1, as man1/<program>.1.gz.
file(GLOB man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
set(compressed_pages)
foreach(page ${man_pages})
  get_filename_component(name ${page} NAME)
  forkwise_gzip(${page} ${PROJECT_BINARY_DIR}/man/${name}.gz)
  list(APPEND compressed_pages ${PROJECT_BINARY_DIR}/man/${name}.gz)
endforeach()
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog of this native package; its newest entry is this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^forkwise \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${changelog_top}', not version ${PROJECT_VERSION}")
endif()
forkwise_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_target(forkwise_compressed_docs ALL DEPENDS ${compressed_pages} ${PROJECT_BINARY_DIR}/doc/changelog.gz)

# The copyright file: packaging/copyright.in with the licence's terms taken
# from LICENSE (from "Permission" to the rule before the food data's
# paragraph), so the two never differ.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(FIND "${licence}" "\n---" terms_end)
if(terms_start LESS 0 OR terms_end LESS terms_start)
  message(FATAL_ERROR "LICENSE: the MIT terms and the rule after them are not where expected")
endif()
math(EXPR terms_length "${terms_end} - ${terms_start}")
string(SUBSTRING "${licence}" ${terms_start} ${terms_length} terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(FORKWISE_EXPAT_TEXT " ${terms}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The programs installed, one a line, for the install tests: written once
# every forkwise_program() line has been read.
function(forkwise_write_program_list)
  get_property(programs GLOBAL PROPERTY FORKWISE_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(WRITE ${PROJECT_BINARY_DIR}/programs.txt "${lines}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL forkwise_write_program_list)

# cpack -G DEB: a Debian package of everything installed, to /usr, with the
# shared libraries it runs on declared as its dependencies.
set(CPACK_PACKAGE_NAME forkwise)
set(CPACK_PACKAGE_CONTACT "${FORKWISE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FORKWISE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "diet planning with diabetic food exchanges, for a text terminal")
# Lines as they are to stand in the package, each under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Look up a food with its diabetic exchanges, evaluate a meal or a recipe
divided into servings, print reports for an Epson FX-80 compatible printer
and append foods of your own. Programs for an 80 x 25 colour text screen:
forkwise, its help pages forkinfo, forkplus, which adds foods from the USDA
food data, forklist and forkedit, which list the foods (also as CSV) and
change or delete any of them, forkplan, which keeps a meal plan of exchanges
and a diary of the foods eaten against it, and forkprint, which turns the
printer stream into PDF, PNG or text.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# forkprint sets its text in this font, which fontconfig finds; no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
