# The HTML manual: docs/manual/VardeloHelp.html with its reference filled in by tools/manual from the
# settings tables and vardelo-cli's own help, written with its images to share/doc/vardelo in the
# build folder: bin/../share/doc/vardelo, where Help looks in an installed program too.
include(GNUInstallDirs)

add_executable(vardelo-manual ${CMAKE_SOURCE_DIR}/tools/manual/manualreference.cpp)
target_link_libraries(vardelo-manual PRIVATE vardelo_settings vardelo_tile vardelo_warnings)
# Not a program of bin/: the build's bin folder is the program's ApplicationDir.
set_target_properties(vardelo-manual PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(VARDELO_MANUAL_SOURCE_DIR ${CMAKE_SOURCE_DIR}/docs/manual)
set(VARDELO_MANUAL_DIR ${CMAKE_BINARY_DIR}/share/doc/vardelo)
file(GLOB VARDELO_MANUAL_IMAGES CONFIGURE_DEPENDS ${VARDELO_MANUAL_SOURCE_DIR}/images/*.png)

add_custom_command(
  OUTPUT ${VARDELO_MANUAL_DIR}/VardeloHelp.html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${VARDELO_MANUAL_SOURCE_DIR}/images ${VARDELO_MANUAL_DIR}/images
  COMMAND vardelo-manual ${VARDELO_MANUAL_SOURCE_DIR}/VardeloHelp.html $<TARGET_FILE:vardelo-cli>
          ${VARDELO_MANUAL_DIR}/VardeloHelp.html
  DEPENDS vardelo-manual vardelo-cli ${VARDELO_MANUAL_SOURCE_DIR}/VardeloHelp.html ${VARDELO_MANUAL_IMAGES}
  COMMENT "Writing the manual"
  VERBATIM)
add_custom_target(vardelo_manual ALL DEPENDS ${VARDELO_MANUAL_DIR}/VardeloHelp.html)

install(FILES ${VARDELO_MANUAL_DIR}/VardeloHelp.html DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vardelo)
install(FILES ${VARDELO_MANUAL_IMAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vardelo/images)

# `cmake --build build --target manual_images`: new pictures of the current program under Xvfb.
if(TARGET vardelo-scripted)
  add_custom_target(manual_images
    COMMAND ${CMAKE_COMMAND} -E env BUILD_DIR=${CMAKE_BINARY_DIR}
            bash ${CMAKE_SOURCE_DIR}/scripts/screenshot.sh ${VARDELO_MANUAL_SOURCE_DIR}/images
    DEPENDS vardelo-scripted
    USES_TERMINAL)
endif()
