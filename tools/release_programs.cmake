# The programs as they ship (calvorna-pdf too): optimised and stripped, whatever this build
# is. An optimised build without sanitizers strips its own programs and keeps
# their debug information in release/debug/; any other build (Debug, the
# sanitizers) builds them once more in release-build/ as a plain Release
# build of this same source tree, then strips those.
#
# Sets CVN_RELEASE_CALVORNA, CVN_RELEASE_CVNSETUP and CVN_RELEASE_PDF (file paths) and the
# target release_programs that makes them.

set(CVN_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(CVN_RELEASE_CALVORNA ${CVN_RELEASE_DIR}/calvorna)
set(CVN_RELEASE_CVNSETUP ${CVN_RELEASE_DIR}/cvnsetup)
set(CVN_RELEASE_PDF ${CVN_RELEASE_DIR}/calvorna-pdf)

if(NOT CMAKE_OBJCOPY)
  find_program(CMAKE_OBJCOPY objcopy REQUIRED)
endif()

string(TOUPPER "${CMAKE_BUILD_TYPE}" cvn_build_type)
if(cvn_build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$" AND NOT CVN_SANITIZE AND NOT CVN_FUZZ)
  set(cvn_release_from_calvorna $<TARGET_FILE:calvorna>)
  set(cvn_release_from_cvnsetup $<TARGET_FILE:cvnsetup>)
  set(cvn_release_from_pdf $<TARGET_FILE:calvorna-pdf>)
  set(cvn_release_depends calvorna cvnsetup calvorna-pdf)
  set(cvn_debug_dir ${CVN_RELEASE_DIR}/debug)
  set(cvn_release_commands
      COMMAND ${CMAKE_COMMAND} -E make_directory ${cvn_debug_dir}
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${cvn_release_from_calvorna} ${cvn_debug_dir}/calvorna.debug
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${cvn_release_from_cvnsetup} ${cvn_debug_dir}/cvnsetup.debug
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${cvn_release_from_pdf} ${cvn_debug_dir}/calvorna-pdf.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note --add-gnu-debuglink=${cvn_debug_dir}/calvorna.debug
              ${cvn_release_from_calvorna} ${CVN_RELEASE_CALVORNA}
      COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note --add-gnu-debuglink=${cvn_debug_dir}/cvnsetup.debug
              ${cvn_release_from_cvnsetup} ${CVN_RELEASE_CVNSETUP}
      COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note --add-gnu-debuglink=${cvn_debug_dir}/calvorna-pdf.debug
              ${cvn_release_from_pdf} ${CVN_RELEASE_PDF})
else()
  include(ExternalProject)
  set(CVN_RELEASE_JOBS 4 CACHE STRING "Parallel jobs of the Release build of the shipped programs")
  set(cvn_sub ${CMAKE_BINARY_DIR}/release-build)
  ExternalProject_Add(release_programs_build
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${cvn_sub}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCVN_SANITIZE=OFF -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${cvn_sub} --target calvorna cvnsetup calvorna-pdf --parallel ${CVN_RELEASE_JOBS}
    BUILD_BYPRODUCTS ${cvn_sub}/calvorna ${cvn_sub}/cvnsetup ${cvn_sub}/calvorna-pdf
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
  set(cvn_release_from_calvorna ${cvn_sub}/calvorna)
  set(cvn_release_from_cvnsetup ${cvn_sub}/cvnsetup)
  set(cvn_release_from_pdf ${cvn_sub}/calvorna-pdf)
  set(cvn_release_depends release_programs_build ${cvn_sub}/calvorna ${cvn_sub}/cvnsetup ${cvn_sub}/calvorna-pdf)
  set(cvn_release_commands
      COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note ${cvn_release_from_calvorna} ${CVN_RELEASE_CALVORNA}
      COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note ${cvn_release_from_cvnsetup} ${CVN_RELEASE_CVNSETUP}
      COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment --remove-section=.note ${cvn_release_from_pdf} ${CVN_RELEASE_PDF})
endif()

add_custom_command(
  OUTPUT ${CVN_RELEASE_CALVORNA} ${CVN_RELEASE_CVNSETUP} ${CVN_RELEASE_PDF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CVN_RELEASE_DIR}
  ${cvn_release_commands}
  DEPENDS ${cvn_release_depends}
  COMMENT "Stripping the release programs into ${CVN_RELEASE_DIR}"
  VERBATIM)
add_custom_target(release_programs ALL DEPENDS ${CVN_RELEASE_CALVORNA} ${CVN_RELEASE_CVNSETUP} ${CVN_RELEASE_PDF})
