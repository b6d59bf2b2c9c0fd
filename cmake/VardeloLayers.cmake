# The layer map: each folder of src/ and the layers it may use. A layer may include the headers of
# the layers it uses and of everything below them, never of a layer above; only the layers marked
# QT may include Qt. tests/layers checks every #include of src/ against this table.
#
# A new layer adds one row here and, in its own CMakeLists.txt,
#   vardelo_add_layer_library(<folder> SOURCES a.cpp b.cpp [LIBS <third-party targets>...])
# (a static library vardelo_<folder> that links the layers it uses). The programs (cli, app,
# scripted) are executables that link their layers themselves; their rows govern their includes.

set(VARDELO_LAYERS "")

# vardelo_layer(<folder> [QT] [USES <folders>...])
function(vardelo_layer folder)
  cmake_parse_arguments(ARG "QT" "" "USES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VARDELO_LAYERS ${folder})
  set_property(GLOBAL PROPERTY VARDELO_LAYER_USES_${folder} ${ARG_USES})
  set_property(GLOBAL PROPERTY VARDELO_LAYER_QT_${folder} ${ARG_QT})
endfunction()

vardelo_layer(core)
vardelo_layer(fileio)
vardelo_layer(richtext USES fileio)
vardelo_layer(settings USES core fileio)
vardelo_layer(document USES core fileio settings panel)
vardelo_layer(search USES core document settings richtext insilico)
vardelo_layer(report USES core document settings richtext)
vardelo_layer(retrieve USES fileio settings)
vardelo_layer(insilico USES core fileio)
vardelo_layer(panel USES core insilico)
vardelo_layer(batch USES search panel insilico)
vardelo_layer(tile USES batch search panel insilico)
vardelo_layer(cli USES core fileio richtext settings document search report retrieve insilico panel batch tile)
vardelo_layer(guikit QT USES document fileio)
vardelo_layer(panelwindow QT USES guikit panel batch settings)
vardelo_layer(tilewindow QT USES guikit tile settings)
vardelo_layer(insilicowindow QT USES guikit insilico settings)
vardelo_layer(docwindow QT USES guikit panelwindow tilewindow insilicowindow core document settings search report richtext)
vardelo_layer(shell QT USES docwindow retrieve)
vardelo_layer(app QT USES shell)
vardelo_layer(scripted QT USES shell)

# The table for the include check, one line per layer: folder, QT or -, then the folders it uses.
function(vardelo_write_layer_table file)
  get_property(layers GLOBAL PROPERTY VARDELO_LAYERS)
  set(text "")
  foreach(folder IN LISTS layers)
    get_property(uses GLOBAL PROPERTY VARDELO_LAYER_USES_${folder})
    get_property(qt GLOBAL PROPERTY VARDELO_LAYER_QT_${folder})
    set(kind "-")
    if(qt)
      set(kind "QT")
    endif()
    string(REPLACE ";" " " uses "${uses}")
    string(APPEND text "${folder} ${kind} ${uses}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# vardelo_add_layer_library(<folder> SOURCES <files>... [LIBS <other public libraries>...]
#                           [PRIVATE_LIBS <libraries>...])
# A static library vardelo_<folder> from the sources of src/<folder>, linking the layers its row
# uses (those must be added before it); a QT layer gets AUTOMOC.
function(vardelo_add_layer_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  get_property(layers GLOBAL PROPERTY VARDELO_LAYERS)
  if(NOT folder IN_LIST layers)
    message(FATAL_ERROR "src/${folder} has no row in cmake/VardeloLayers.cmake")
  endif()
  get_property(uses GLOBAL PROPERTY VARDELO_LAYER_USES_${folder})
  get_property(qt GLOBAL PROPERTY VARDELO_LAYER_QT_${folder})
  set(target vardelo_${folder})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(used IN LISTS uses)
    target_link_libraries(${target} PUBLIC vardelo_${used})
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS} vardelo_warnings)
  if(qt)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()
