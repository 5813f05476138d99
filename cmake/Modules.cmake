# pb_module(<name> DIRS <folders...> [DEPS <public libs...>] [PRIVATE_DEPS <libs...>])
# A static library of every .cpp under the folders (an interface library while they have
# none). Includes are rooted at the repository: #include "engine/core/Runtime.h".
function(pb_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_link_libraries(${name} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
  endif()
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
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  string(REGEX REPLACE "^test_" "" short ${name})
  list(APPEND T_LABELS ${short})
  set(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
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
