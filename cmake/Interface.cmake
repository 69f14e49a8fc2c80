# The user interface in the resources, as the program runs it: every QML file and script
# of qml/ and all its folders (qml/controls, qml/connection, ... and any folder added
# later) lies at the root of the resources under its file name with its extension
# (qrc:/main.qml, qrc:/StandardButton.qml, qrc:/Gains.js), together with the pictures and
# fonts of cmake/Pictures.cmake. So every QML file sees every other one by its name, with
# no import: the folders of the source tree only order the sources, and file names must
# be unique across all of them. The files form the QML module TZStagio (a qmldir written
# here, at qrc:/qmldir and qrc:/TZStagio/qmldir, lists them all); a file that begins with
# "pragma Singleton" is listed as a singleton. The QML is compiled ahead of time
# (qmlcachegen), byte code only.
#
# All of it is built once, as the static library stagio_interface (stagio_interface_library(),
# called from the top-level CMakeLists.txt): the resources, the compiled QML and the
# loader that hands the compiled files to the QML engine. stagio_add_interface(<executable>)
# links it whole into an executable: the program, each Qt Quick test, whose tst_*.qml
# files reach the same files with import "qrc:/", the tests that read or load the files
# and the Qt Quick benchmarks. Each of them loads the compiled files; the QML engine
# compiles only what it reads from outside the resources (a test's tst_*.qml files, the
# scenes of bench/qml).

# The files themselves, found anew whenever a file is added or removed.
function(stagio_interface_files out_var)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qml/*.qml ${PROJECT_SOURCE_DIR}/qml/*.js)
  list(SORT files)
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# Writes a generated file only when its content changes, so that what depends on it is
# not rebuilt after a configure run that changed nothing.
function(stagio_interface_write_changed path content)
  set(old "")
  if(EXISTS ${path})
    file(READ ${path} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${path} "${content}")
  endif()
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
    stagio_interface_write_changed(${kept} "${content}")
    # Removed first: file(COPY) skips a target of the same time to the second.
    file(REMOVE ${description})
    file(COPY ${kept} DESTINATION ${rcc_dir})
  endforeach()
endfunction()

# The qmldir of the module, as Qt writes it for a module at the root of the resources:
# the module, its type description, "prefer :/" and one line for each file whose name
# begins with a capital, a singleton marked as such. Written only when it changes, so a
# configure run alone rebuilds nothing.
function(stagio_interface_write_qmldir target qmldir files)
  set(content "module TZStagio\ntypeinfo ${target}.qmltypes\nprefer :/\n")
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    get_filename_component(type ${file} NAME_WE)
    if(NOT type MATCHES "^[A-Z]")
      continue()
    endif()
    get_source_file_property(singleton ${file} QT_QML_SINGLETON_TYPE)
    if(singleton)
      string(APPEND content "singleton ")
    endif()
    string(APPEND content "${type} 1.0 ${name}\n")
  endforeach()
  string(APPEND content "\n")
  stagio_interface_write_changed(${qmldir} "${content}")
endfunction()

# The library itself, made once for the whole build.
function(stagio_interface_library)
  set(target stagio_interface)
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
  # Qt keeps the resource root ("NO_RESOURCE_TARGET_PATH") to a module built into an
  # executable: a library's module lies under its URI (qrc:/TZStagio/...). So the module
  # gets no files and no qmldir from Qt; the files are added at the root, and the qmldir is
  # written here and put in the resources at both places where Qt puts an executable's.
  set(module_dir ${CMAKE_CURRENT_BINARY_DIR}/TZStagio)
  qt_add_qml_module(${target}
    URI TZStagio
    VERSION 1.0
    STATIC
    NO_PLUGIN
    NO_GENERATE_QMLDIR
    OUTPUT_DIRECTORY ${module_dir})
  stagio_interface_write_qmldir(${target} ${module_dir}/qmldir "${files}")
  set_source_files_properties(${module_dir}/qmldir PROPERTIES QT_RESOURCE_ALIAS qmldir)
  qt_add_resources(${target} qmake_TZStagio PREFIX "/" FILES ${module_dir}/qmldir)
  qt_add_resources(${target} qmake_TZStagio_copy PREFIX "/TZStagio" FILES ${module_dir}/qmldir)
  # Byte code only, no functions compiled to C++ (Qt 6.4's C++ compilation moves the main
  # window's text by a fraction of a pixel against what the byte code draws).
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS "--only-bytecode")
  qt_target_qml_sources(${target} PREFIX "/" QML_FILES ${files})
  stagio_interface_compress_resources(${target})
  stagio_add_pictures(${target})
  stagio_target_defaults(${target})
  # Each compiled file is a block of bytes behind Qt's private QML header, which takes
  # most of its compile time: the header is compiled once for all of them.
  if(STAGIO_PCH)
    target_precompile_headers(${target} PRIVATE <QtQml/qqmlprivate.h>)
  endif()
endfunction()

# stagio_add_interface(<executable>): the library linked whole, every object of it, as if
# built into the executable. The resource trees and the loader of the compiled files come
# as object files anyway; the module's registration of TZStagio 1.0 with the QML engine is
# an object nothing refers to, which the linker would otherwise leave out of the archive.
function(stagio_add_interface target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,stagio_interface>")
endfunction()
