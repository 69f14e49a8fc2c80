# Build-time settings: precompiled headers, unity batches for the layer libraries and
# the linker. None of them changes what is compiled, only how often the same headers
# are parsed and how fast the executables link.
#   STAGIO_PCH          precompiled Qt and standard headers per layer and per test folder
#   STAGIO_UNITY        layer libraries compiled in batches of STAGIO_UNITY_BATCH files
#   STAGIO_LINKER       linker for -fuse-ld= ("lld" when installed; empty for the default)
# Unity batching puts several .cpp files of one layer into one translation unit: two
# files of a layer must never define file-local helpers (static functions,
# anonymous-namespace names, file-level constants) with the same name.
option(STAGIO_PCH "Precompiled headers for the layers and the tests" ON)
option(STAGIO_UNITY "Unity (batched) builds of the layer libraries" ON)
set(STAGIO_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

find_program(STAGIO_LLD_PROGRAM ld.lld)
if(STAGIO_LLD_PROGRAM)
  set(stagio_default_linker lld)
else()
  set(stagio_default_linker "")
endif()
set(STAGIO_LINKER "${stagio_default_linker}" CACHE STRING "Linker for -fuse-ld= (empty: the compiler's default)")
if(STAGIO_LINKER)
  add_link_options(-fuse-ld=${STAGIO_LINKER})
endif()

# What nearly every source file of the layers includes.
set(STAGIO_LAYER_PCH_HEADERS
  <algorithm> <array> <atomic> <cstddef> <cstdint> <cstring> <functional> <memory> <mutex>
  <string> <vector>
  <QByteArray> <QHash> <QList> <QMap> <QMetaType> <QMutex> <QMutexLocker> <QObject>
  <QPointer> <QString> <QStringList> <QTimer> <QVariant>)

# What the tests add: Qt Test and the signal spy.
set(STAGIO_TEST_PCH_HEADERS ${STAGIO_LAYER_PCH_HEADERS} <QTest> <QSignalSpy> <QThread> <QCoreApplication>)

# stagio_build_speed_layer(<target>): unity batches and precompiled headers for a layer.
function(stagio_build_speed_layer target)
  if(STAGIO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${STAGIO_UNITY_BATCH})
  endif()
  if(STAGIO_PCH)
    target_precompile_headers(${target} PRIVATE ${STAGIO_LAYER_PCH_HEADERS})
  endif()
endfunction()
