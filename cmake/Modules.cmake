# pb_module(<name> DIRS <folders...> [DEPS <public libs...>] [PRIVATE_DEPS <libs...>]
#           [EXCLUDE <files...>])
# A static library of every .cpp under the folders (an interface library while they have
# none). Includes are written from the repository root (#include "engine/core/Runtime.h"), but
# a module sees only its own folders and those of the modules it depends on: its include path
# is a folder of links to its own source folders (build/include/<name>/engine/core -> the
# source's engine/core), handed on to the modules that depend on it. Including a header of a
# module not depended on fails to compile.
function(pb_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
    get_filename_component(parent ${include_root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${include_root}/${dir} SYMBOLIC)
  endforeach()
  foreach(file ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_link_libraries(${name} PRIVATE ${M_PRIVATE_DEPS})
    set_property(GLOBAL APPEND PROPERTY PB_MODULES ${name})
  else()
    add_library(${name} INTERFACE)
    if(M_DIRS)
      target_include_directories(${name} INTERFACE ${include_root})
    endif()
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
  endif()
endfunction()

# pb_module_link_checks(): for every module, a program that links all of the module's code
# (whole archive) with only the modules and libraries it declares, so a call into a module it
# does not depend on fails the build. Headers are already held to the declared modules by
# pb_module; this holds the link to them too.
function(pb_module_link_checks)
  get_property(modules GLOBAL PROPERTY PB_MODULES)
  foreach(module ${modules})
    add_executable(layer_check_${module} ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cpp)
    target_link_libraries(layer_check_${module} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
    set_target_properties(layer_check_${module} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_checks)
  endforeach()
endfunction()

# pb_test(<name> DIRS <folders...> DEPS <libs...> [LABELS <labels...>] [ENV <NAME=value...>]):
# one GoogleTest binary, each test a CTest test. Every test gets the labels (always "unit" or
# what LABELS says, plus the binary's own name) and an environment that runs it without a
# display or a sound card (SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy, unless ENV sets
# them), so a plain `ctest` runs exactly what ./test runs.
function(pb_test name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;LABELS;ENV" ${ARGN})
  set(sources)
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Fixture files are found from the source tree's root (__FILE__ may be relative in a build
  # that rewrites paths, as ccache does).
  target_compile_definitions(${name} PRIVATE PB_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  string(REGEX REPLACE "^test_" "" short ${name})
  list(APPEND T_LABELS ${short})
  # The game's art cache on disk stays off in tests: they neither read nor write the player's.
  set(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PB_ART_CACHE=off)
  foreach(pair ${T_ENV})
    string(REGEX REPLACE "=.*" "" key ${pair})
    list(FILTER env EXCLUDE REGEX "^${key}=")
    list(APPEND env ${pair})
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  # gtest_discover_tests passes list-valued properties on badly (a second variable of
  # ENVIRONMENT became a property name), so the properties are set by a script of our own that
  # CTest runs after the discovered list.
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props}
       "foreach(test IN LISTS ${name}_TESTS)\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${T_LABELS}\" ENVIRONMENT \"${env}\")\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()
