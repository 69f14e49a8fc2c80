# The resources of the user interface that are not QML: pictures and fonts. Every
# resource file of the program lies at the root of the resources, addressed as
# "qrc:/<name>" from QML and ":/<name>" from C++; pictures and fonts carry no extension
# there (qrc:/Logo, qrc:/RadialBalanceMeter, qrc:/opensans).

# rcc's options for every resource tree of the program: zlib (never zstd), at its best
# level, for each file that it makes smaller (rcc keeps a file as it is unless
# compression saves at least this many percent).
set(STAGIO_RCC_OPTIONS --compress-algo zlib --compress 9 --threshold 1)

# The two fonts, taken at build time from the Debian packages fonts-open-sans (Apache
# License 2.0) and fonts-dseg (SIL Open Font License 1.1), which scripts/deps.sh installs.
find_file(STAGIO_FONT_OPENSANS OpenSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/open-sans NO_DEFAULT_PATH
  DOC "Open Sans Regular (Debian package fonts-open-sans), the resource qrc:/opensans")
find_file(STAGIO_FONT_DIGITAL7 DSEG7Classic-Regular.ttf
  PATHS /usr/share/fonts/truetype/dseg NO_DEFAULT_PATH
  DOC "DSEG7 Classic Regular (Debian package fonts-dseg), the resource qrc:/digital7")
foreach(font STAGIO_FONT_OPENSANS STAGIO_FONT_DIGITAL7)
  if(NOT ${font})
    message(FATAL_ERROR "${font} not found: install fonts-open-sans and fonts-dseg (scripts/deps.sh) "
                        "or give its path with -D${font}=<file>")
  endif()
endforeach()

# stagio_add_pictures(<target>): every picture of qml/images and its folders (SVG or PNG)
# under its file name without extension, and the fonts "opensans" and "digital7". The
# folders (pages/, actions/, controls/, artwork/) only sort the sources: the resources
# stay flat. The program, every test that loads the interface and the benchmarks of the
# image effects take them.
function(stagio_add_pictures target)
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qml/images/*.svg ${PROJECT_SOURCE_DIR}/qml/images/*.png)
  set(names)
  foreach(picture ${pictures})
    get_filename_component(alias ${picture} NAME_WE)
    if(alias IN_LIST names)
      message(FATAL_ERROR "Two pictures named ${alias} in qml/images: the resources hold one")
    endif()
    list(APPEND names ${alias})
    set_source_files_properties(${picture} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()
  qt_add_resources(${target} "pictures" PREFIX "/" FILES ${pictures} OPTIONS ${STAGIO_RCC_OPTIONS})

  set_source_files_properties(${STAGIO_FONT_OPENSANS} PROPERTIES QT_RESOURCE_ALIAS opensans)
  set_source_files_properties(${STAGIO_FONT_DIGITAL7} PROPERTIES QT_RESOURCE_ALIAS digital7)
  qt_add_resources(${target} "fonts" PREFIX "/" FILES ${STAGIO_FONT_OPENSANS} ${STAGIO_FONT_DIGITAL7}
    OPTIONS ${STAGIO_RCC_OPTIONS})
endfunction()
