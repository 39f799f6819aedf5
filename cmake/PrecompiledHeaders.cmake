# Parsing Qt's headers takes most of a compilation's time. With QX_PRECOMPILED_HEADERS (./test
# turns it on) each library parses them once and the tests reuse their support library's result.
# Off by default, so an ordinary build still shows a file that misses an include of its own.
option(QX_PRECOMPILED_HEADERS "Precompile Qt's headers once per library" OFF)

# qx_precompile(TARGET HEADER...): TARGET's files start from these headers, parsed once.
function(qx_precompile target)
  if(QX_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# qx_precompile_reuse(TARGET FROM): TARGET takes FROM's precompiled headers; both are compiled
# with the same definitions and options.
function(qx_precompile_reuse target from)
  if(QX_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
