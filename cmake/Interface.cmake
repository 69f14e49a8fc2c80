# The user interface in the resources, as the program runs it: every QML file and script
# of qml/ and all its folders (qml/controls, qml/connection, ... and any folder added
# later) lies at the root of the resources under its file name with its extension
# (qrc:/main.qml, qrc:/StandardButton.qml, qrc:/Gains.js), together with the pictures and
# fonts of cmake/Pictures.cmake. So every QML file sees every other one by its name, with
# no import: the folders of the source tree only order the sources, and file names must
# be unique across all of them. The files form the QML module TZStagio (a generated
# qmldir at qrc:/qmldir lists them all); a file that begins with "pragma Singleton" is
# listed as a singleton. The QML is compiled ahead of time (qmlcachegen), byte code only.
#
# stagio_add_interface(<executable> [UNCOMPILED]) gives an executable all of it: the
# program, and each Qt Quick test, whose tst_*.qml files reach the same files with
# import "qrc:/". UNCOMPILED leaves out the byte code, for a test that only reads the
# files or loads one or two (the engine then compiles what it loads). One such executable
# per CMake directory: the module's generated files are named after the module.

# The files themselves, found anew whenever a file is added or removed.
function(stagio_interface_files out_var)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qml/*.qml ${PROJECT_SOURCE_DIR}/qml/*.js)
  list(SORT files)
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# Qt's functions hand rcc no options for the trees of a QML module; the module's
# resource descriptions get them per file instead, as STAGIO_RCC_OPTIONS gives them to
# the other trees. Qt writes the descriptions anew on every configure run: each patched
# one is kept in .rcc/zlib and copied back with the time it was first written, so a
# configure run alone rebuilds nothing that depends on it (the compiled QML does).
function(stagio_interface_compress_resources target)
  set(rcc_dir ${CMAKE_CURRENT_BINARY_DIR}/.rcc)
  file(GLOB descriptions ${rcc_dir}/${target}_raw_qml_*.qrc ${rcc_dir}/qmake_TZStagio*.qrc)
  if(NOT descriptions)
    message(FATAL_ERROR "No resource description of ${target} found in ${rcc_dir}")
  endif()
  foreach(description ${descriptions})
    file(READ ${description} content)
    string(REPLACE "<file alias=" "<file compression-algorithm=\"zlib\" compress=\"9\" threshold=\"1\" alias="
      content "${content}")
    get_filename_component(name ${description} NAME)
    set(kept ${rcc_dir}/zlib/${name})
    set(old "")
    if(EXISTS ${kept})
      file(READ ${kept} old)
    endif()
    if(NOT old STREQUAL content)
      file(WRITE ${kept} "${content}")
    endif()
    # Removed first: file(COPY) skips a target of the same time to the second.
    file(REMOVE ${description})
    file(COPY ${kept} DESTINATION ${rcc_dir})
  endforeach()
endfunction()

function(stagio_add_interface target)
  cmake_parse_arguments(interface "UNCOMPILED" "" "" ${ARGN})
  set(compiled)
  if(interface_UNCOMPILED)
    set(compiled NO_CACHEGEN)
  endif()
  stagio_interface_files(files)
  set(names)
  set(paths)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    list(FIND names ${name} seen)
    if(NOT seen EQUAL -1)
      list(GET paths ${seen} other)
      message(FATAL_ERROR "${file} and ${other} have the same name; the resources are flat and hold one")
    endif()
    list(APPEND names ${name})
    list(APPEND paths ${file})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
    if(name MATCHES "\\.qml$")
      file(STRINGS ${file} singleton REGEX "^pragma Singleton")
      if(singleton)
        set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
      endif()
    endif()
  endforeach()
  qt_add_qml_module(${target}
    URI TZStagio
    VERSION 1.0
    NO_RESOURCE_TARGET_PATH
    ${compiled}
    QML_FILES ${files})
  # Byte code only, no functions compiled to C++ (Qt 6.4's C++ compilation moves the main
  # window's text by a fraction of a pixel against what the byte code draws).
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS "--only-bytecode")
  stagio_interface_compress_resources(${target})
  stagio_add_pictures(${target})
endfunction()
