# Installs the build into an empty prefix and starts the installed game from another folder:
# it must find its content beside its program, with no path of the build or source tree.
if(NOT BUILD_DIR OR NOT PREFIX OR NOT SOURCE_DIR)
  message(FATAL_ERROR "BUILD_DIR, PREFIX and SOURCE_DIR must be given")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file bin/fourfloors share/fourfloors/assets/Scenes/Game.json
             share/applications/fourfloors.desktop share/icons/hicolor/256x256/apps/fourfloors.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB_RECURSE scripts "${PREFIX}/share/fourfloors/assets/*.py")
if(scripts)
  message(FATAL_ERROR "content tools were installed with the content: ${scripts}")
endif()
# The program may not look for its content in the source tree.
file(STRINGS "${PREFIX}/bin/fourfloors" baked REGEX "${SOURCE_DIR}/assets")
if(baked)
  message(FATAL_ERROR "the program holds the source tree's content folder: ${baked}")
endif()
# Moved, so a path baked into the program could not be found by chance.
file(RENAME "${PREFIX}" "${PREFIX}-moved")
file(MAKE_DIRECTORY "${PREFIX}-elsewhere")
execute_process(COMMAND "${PREFIX}-moved/bin/fourfloors" --headless --frames 60
                        --data-dir "${PREFIX}-data" --screenshot "${PREFIX}-shot.png"
                WORKING_DIRECTORY "${PREFIX}-elsewhere"
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${PREFIX}-moved" "${PREFIX}-elsewhere" "${PREFIX}-data")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${ran}):\n${out}\n${err}")
endif()
if(err MATCHES "cannot|failed|missing")
  message(FATAL_ERROR "the installed game complained:\n${err}")
endif()
file(SIZE "${PREFIX}-shot.png" shot)
file(REMOVE "${PREFIX}-shot.png")
if(shot LESS 10000)
  message(FATAL_ERROR "the installed game drew an empty frame (${shot} bytes)")
endif()
