# Gives every test run a fresh HOME: removes the test homes and makes them anew.
# Usage: cmake -DROOT=<homes folder> -DNAMES=<a,b,c> -P ResetHome.cmake
file(REMOVE_RECURSE "${ROOT}")
string(REPLACE "," ";" NAMES "${NAMES}")
foreach(name ${NAMES})
  file(MAKE_DIRECTORY "${ROOT}/${name}/config" "${ROOT}/${name}/data" "${ROOT}/${name}/run")
endforeach()
