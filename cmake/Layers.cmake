# One static library per layer. stagio_layer(<name> SOURCES ... LINKS ...) makes the
# library stagio_<name>, with src/ as its include root, linked to the layers named
# in LINKS (which must all be lower layers) and the Qt modules it needs.
function(stagio_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
  add_library(stagio_${name} STATIC ${L_SOURCES})
  target_include_directories(stagio_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(stagio_${name} PUBLIC ${L_LINKS})
  stagio_target_defaults(stagio_${name})
  stagio_build_speed_layer(stagio_${name})
endfunction()
