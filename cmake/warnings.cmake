# Warnings are set per target so that system headers and peers stay out of it.
function(frostpick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(FROSTPICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
