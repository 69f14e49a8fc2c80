# The user interface's pictures, in the resources under their names without extensions
# (qrc:/Logo, qrc:/RefreshIcon, ...), as the pages name them. stagio_add_pictures(<target>)
# adds them to a target that loads the pages: the program and the page tests.
function(stagio_add_pictures target)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qml/images/*.svg)
  foreach(picture ${pictures})
    get_filename_component(alias ${picture} NAME_WE)
    set_source_files_properties(${picture} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()
  qt_add_resources(${target} "pictures" PREFIX "/" FILES ${pictures})
endfunction()
