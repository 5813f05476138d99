# The game's data files (board layouts, recorded counts) are found from the executable, never
# from the source tree or the working directory: <exe>/share/partyboard in a build tree,
# <exe>/../share/partyboard once installed (engine/core/DataDirectory.h). The build tree links
# the source folders there, so an edited layout needs no rebuild.
set(PB_DATA_NAME partyboard)
set(PB_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/${PB_DATA_NAME})
target_compile_definitions(pb_core PRIVATE PB_DATA_NAME="${PB_DATA_NAME}"
                           PB_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/${PB_DATA_NAME}")

# Data folder (relative to the data root) -> source folder.
set(PB_DATA_FOLDERS
    "boards=content/boards"
    "sounds/announcer=content/sound/announcer")
set(PB_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/share/${PB_DATA_NAME})
foreach(entry ${PB_DATA_FOLDERS})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 target)
  list(GET pair 1 source)
  get_filename_component(parent ${PB_BUILD_DATA_DIR}/${target} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${source} ${PB_BUILD_DATA_DIR}/${target} SYMBOLIC)
endforeach()
