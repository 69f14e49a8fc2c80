# Compiler warnings and sanitizers for the project's own targets.
set(STAGIO_WARNINGS -Wall -Wextra)

set(STAGIO_SANITIZE_FLAGS "")
if(STAGIO_SANITIZE STREQUAL "address,undefined")
  set(STAGIO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(STAGIO_SANITIZE STREQUAL "thread")
  set(STAGIO_SANITIZE_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT STAGIO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown STAGIO_SANITIZE value '${STAGIO_SANITIZE}'")
endif()

if(STAGIO_SANITIZE_FLAGS)
  add_compile_options(${STAGIO_SANITIZE_FLAGS})
  add_link_options(${STAGIO_SANITIZE_FLAGS})
endif()

function(stagio_target_defaults target)
  target_compile_options(${target} PRIVATE ${STAGIO_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()
