# Shared by the window tests: png_region(FILE LEFT TOP WIDTH HEIGHT OUT) runs png_probe on a screenshot
# and sets OUT to its JSON line (pixel classes inside the region, counted from the top-left corner);
# a picture that cannot be read fails the test.
function(png_region shot left top w h out_var)
  execute_process(COMMAND ${PNG_PROBE} ${shot} ${left} ${top} ${w} ${h}
    RESULT_VARIABLE rc OUTPUT_VARIABLE p ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${shot} cannot be read: ${e}")
  endif()
  set(${out_var} "${p}" PARENT_SCOPE)
endfunction()
