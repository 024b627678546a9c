# The hardening flags Debian builds its packages with (stack protector,
# fortified functions, format checks, read-only relocations bound at start),
# as dpkg-buildflags gives them; the build type keeps the optimisation and
# debug flags. Sanitizer and fuzz builds stay without them: fortified
# functions hide accesses from the sanitizers.
option(CVN_DPKG_BUILDFLAGS "Compile and link with dpkg-buildflags' hardening flags" ON)
find_program(CVN_DPKG_BUILDFLAGS_EXE dpkg-buildflags)
if(CVN_DPKG_BUILDFLAGS AND NOT CVN_SANITIZE AND NOT CVN_FUZZ)
  if(NOT CVN_DPKG_BUILDFLAGS_EXE)
    message(STATUS "dpkg-buildflags not found (dpkg-dev): the programs are built without Debian's hardening flags")
  else()
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
      set(cvn_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    else()
      set(cvn_maint_options "hardening=+all")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${cvn_maint_options}"
                              ${CVN_DPKG_BUILDFLAGS_EXE} --get ${kind}
                      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                      OUTPUT_VARIABLE cvn_flags OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE cvn_result)
      if(NOT cvn_result EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
      endif()
      separate_arguments(cvn_flags UNIX_COMMAND "${cvn_flags}")
      list(FILTER cvn_flags EXCLUDE REGEX "^-(g|O.*)$")
      list(JOIN cvn_flags " " cvn_dpkg_${kind})
    endforeach()
    set(CMAKE_CXX_FLAGS "${cvn_dpkg_CPPFLAGS} ${cvn_dpkg_CXXFLAGS} ${CMAKE_CXX_FLAGS}")
    set(CMAKE_EXE_LINKER_FLAGS "${cvn_dpkg_LDFLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
    message(STATUS "Hardening from dpkg-buildflags: ${cvn_dpkg_CPPFLAGS} ${cvn_dpkg_CXXFLAGS} ${cvn_dpkg_LDFLAGS}")
  endif()
endif()
