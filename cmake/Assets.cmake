# Fills <build>/assets, where the programs look: the authored files, the font, and what tools/bake generates.
set(asset_folder ${PROJECT_BINARY_DIR}/assets)
set(asset_outputs)

function(install_asset source name)
  add_custom_command(OUTPUT ${asset_folder}/${name} DEPENDS ${source} COMMENT "Copying ${name}"
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${asset_folder}/${name})
  set(asset_outputs ${asset_outputs} ${asset_folder}/${name} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE authored CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets assets/*)
foreach(name IN LISTS authored)
  install_asset(${PROJECT_SOURCE_DIR}/assets/${name} ${name})
endforeach()

foreach(weight Regular Bold)
  find_file(FONT_${weight} Inter-${weight}.otf REQUIRED
            PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES opentype/inter inter OTF)
  install_asset(${FONT_${weight}} fonts/Inter-${weight}.otf)
endforeach()

rubblefield_target(PROGRAM rubblefield_bake tools/bake)
target_include_directories(rubblefield_bake PRIVATE tools)
target_link_libraries(rubblefield_bake PRIVATE game)

# Each folder of tools/bake is baked again when its own sources or the shared ones change.
file(GLOB shared_sources CONFIGURE_DEPENDS LIST_DIRECTORIES false tools/bake/*)
file(GLOB bake_entries CONFIGURE_DEPENDS tools/bake/*)
foreach(folder IN LISTS bake_entries)
  if(IS_DIRECTORY ${folder})
    get_filename_component(group ${folder} NAME)
    file(GLOB_RECURSE group_sources CONFIGURE_DEPENDS ${folder}/*)
    set(stamp ${PROJECT_BINARY_DIR}/baked-${group}.stamp)
    add_custom_command(OUTPUT ${stamp} DEPENDS ${group_sources} ${shared_sources} COMMENT "Baking ${group}"
                       COMMAND rubblefield_bake ${group} ${asset_folder}
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp})
    list(APPEND asset_outputs ${stamp})
  endif()
endforeach()

add_custom_target(assets ALL DEPENDS ${asset_outputs})
